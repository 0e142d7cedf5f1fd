// The trainer's window without a platform: the controls of the design with what each shows, the
// trainer that owns the record, and the board's hooks, which show the record in the labels and
// lay the fractions out. An edition creates its controls from Design(), runs one operation per
// click and then shows Controls() as they are, and shows the outcome's boxes. The model draws
// nothing and knows no window; it measures text through the edition's TTextMeasure.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TBoardLayout.h"
#include "TControlState.h"
#include "TFormDesign.h"
#include "TGeometry.h"
#include "TTextMeasure.h"
#include "exercise/IntegerReading.h"
#include "exercise/TRandomSource.h"
#include "exercise/TStep.h"
#include "exercise/TTrainer.h"

namespace form {

// What an operation leaves for the pupil to read: the messages of a missing entry, each in a
// modal message box, and the text of the error box when a number could not be read (empty when
// none), full stop included.
struct TOutcome {
    std::vector<std::string> Messages{};
    std::string Error{};
    bool Close = false;  // "Закрыть": the edition closes its window
    friend bool operator==(const TOutcome&, const TOutcome&) = default;
};

// The error box's text when a text could not be read as a number: the reading's message with its
// full stop.
[[nodiscard]] std::string ErrorBoxText(const exercise::EConvertError& error);

class TFormModel final : private exercise::TBoardHooks {
  public:
    // The measure and, when given, the random source must outlive the model; without a source the
    // trainer draws from an entropy-seeded generator. Throws std::logic_error naming the control
    // when a table names a control that the design lacks.
    TFormModel(exercise::TOperation operation, const TTextMeasure& measure,
               exercise::TRandomSource* random = nullptr);
    // On a design of one's own, as a test of a damaged design gives it.
    TFormModel(exercise::TOperation operation, std::vector<TControlDesign> design,
               const TTextMeasure& measure, exercise::TRandomSource* random = nullptr);
    ~TFormModel() override;

    TFormModel(const TFormModel&) = delete;
    TFormModel& operator=(const TFormModel&) = delete;

    [[nodiscard]] const std::vector<TControlDesign>& Design() const { return Design_; }
    // In the order of Design().
    [[nodiscard]] const std::vector<TControlState>& Controls() const { return Controls_; }
    // Throws std::logic_error naming the control when there is none of that name.
    [[nodiscard]] std::size_t IndexOf(std::string_view name) const;
    [[nodiscard]] const TControlState& Control(std::string_view name) const {
        return Controls_[IndexOf(name)];
    }
    [[nodiscard]] const exercise::TTrainer& Trainer() const { return *Trainer_; }
    // Who hears the trainer's events (the lesson's journal of an edition that keeps one).
    void SetTrainerEvents(exercise::TTrainerEvents* events) { Trainer_->SetEvents(events); }

    // The window's creation: the first task.
    TOutcome Start();
    TOutcome NewTask();
    TOutcome ResetCounters();
    TOutcome PressDigit(exercise::TStep step, int digit);
    TOutcome ClearEntry(exercise::TStep step);
    TOutcome CheckStep(exercise::TStep step);
    // The deed of the button so named (form/TKeys.h); a control that is no button does nothing.
    TOutcome Click(std::string_view name);

  private:
    template <typename Operation>
    TOutcome Perform(Operation operation);
    void ShowRecord();
    [[nodiscard]] TLabelGeometry& LabelNamed(std::string_view name);
    [[nodiscard]] TShapeGeometry& ShapeNamed(std::string_view name);

    void Layout(exercise::TLayout layout) override;
    void ShowMessage(const std::string& text) override;

    std::vector<TControlDesign> Design_;
    std::vector<TControlState> Controls_;
    std::unordered_map<std::string_view, std::size_t> Index_;
    // By the index of their control; empty for controls of other kinds.
    std::vector<std::unique_ptr<TLabelGeometry>> Labels_;
    std::vector<std::unique_ptr<TShapeGeometry>> Shapes_;

    // The record's fields and the labels and groups that show them, resolved once.
    std::vector<std::pair<TLabelGeometry*, std::string exercise::TExercise::*>> Texts_;
    std::vector<std::pair<std::size_t, exercise::TVerdict exercise::TExercise::*>> Verdicts_;
    std::vector<std::pair<std::size_t, bool exercise::TExercise::*>> Groups_;
    TBoardControls Board_;

    std::unique_ptr<exercise::TTrainer> Trainer_;
    TOutcome Pending_;
};

}  // namespace form
