/*
 * Runs each operation on the trainer and copies the trainer's record into the control states that
 * an edition draws. The constructor resolves the names in the tables once, into label pointers and
 * control indices, so a design that lacks one is refused before the first click. After that, every
 * operation but closing goes through Perform: the trainer works and may call back into Layout and
 * ShowMessage, the record is shown, and the collected outcome is handed over. Design_, Controls_,
 * Labels_ and Shapes_ share one index, and Index_ leads from a name to it.
 */
#include "TFormModel.h"

#include <stdexcept>
#include <utility>

#include "TKeys.h"
#include "exercise/IntegerReading.h"
#include "exercise/TRecordFields.h"

namespace form {

using exercise::TStep;
using exercise::TTrainer;

std::string ErrorBoxText(const exercise::EConvertError& error) {
    return std::string(error.what()) + ".";
}

TFormModel::TFormModel(exercise::TOperation operation, const TTextMeasure& measure,
                       exercise::TRandomSource* random)
    : TFormModel(operation, FormDesign(operation), measure, random) {}

TFormModel::TFormModel(exercise::TOperation operation, std::vector<TControlDesign> designs,
                       const TTextMeasure& measure, exercise::TRandomSource* random)
    : Design_(std::move(designs)),
      Trainer_(random ? std::make_unique<TTrainer>(operation, *random, nullptr)
                      : std::make_unique<TTrainer>(operation)) {
    Controls_.reserve(Design_.size());
    Labels_.resize(Design_.size());
    Shapes_.resize(Design_.size());
    for (const TControlDesign& design : Design_) {
        // The key is a view into the name held by Design_, so Design_ must not change after this.
        // The value is the position about to be filled. If two controls shared a name, emplace
        // would keep the first.
        Index_.emplace(design.Name, Controls_.size());
        Controls_.push_back(DesignedState(design));
    }
    // This needs a second pass: each geometry keeps a pointer to its element of Controls_, so the
    // vector must have reached its final size first.
    for (std::size_t index = 0; index < Design_.size(); ++index) {
        const TControlDesign& design = Design_[index];
        if (design.Kind == TControlKind::ckLabel) {
            Labels_[index] = std::make_unique<TLabelGeometry>(Controls_[index], design.Alignment,
                                                              design.Font, measure);
            // A self-sizing label fits its design text as it is created.
            Labels_[index]->SetAutoSize(design.AutoSize);
        } else if (design.Kind == TControlKind::ckShape) {
            Shapes_[index] = std::make_unique<TShapeGeometry>(Controls_[index]);
        }
    }

    for (const auto& [name, field] : exercise::kBoardTexts) {
        Texts_.emplace_back(&LabelNamed(name), field);
    }
    // A verdict needs both its label and its control's colour, so the index is stored. LabelNamed
    // is called only because it throws when the control is no label.
    for (const auto& [name, field] : exercise::kBoardVerdicts) {
        (void)LabelNamed(name);
        Verdicts_.emplace_back(IndexOf(name), field);
    }
    for (const auto& [name, field] : exercise::kBoardGroups) {
        Groups_.emplace_back(IndexOf(name), field);
    }
    // Nothing is stored here. The pass makes a missing button, or a control of another kind under
    // a button's name, fail at construction.
    for (const TButtonDeed& deed : ButtonDeeds()) {
        if (Design_[IndexOf(deed.Name)].Kind != TControlKind::ckButton) {
            throw std::logic_error("the form's control " + std::string(deed.Name) +
                                   " is no button");
        }
    }
// The member of Board_ and the control in the design bear the same name: the macro uses it once as
// a member and once as a string.
#define FORM_FIND_LABEL(name) Board_.name = &LabelNamed(#name);
#define FORM_FIND_BAR(name) Board_.name = &ShapeNamed(#name);
    FORM_BOARD_LABELS(FORM_FIND_LABEL)
    FORM_BOARD_BARS(FORM_FIND_BAR)
#undef FORM_FIND_LABEL
#undef FORM_FIND_BAR
    Trainer_->SetHooks(this);
}

// The hooks are withdrawn while the model is still whole, because the trainer is a member and is
// destroyed only after this body.
TFormModel::~TFormModel() {
    Trainer_->SetHooks(nullptr);
}

std::size_t TFormModel::IndexOf(std::string_view name) const {
    const auto found = Index_.find(name);
    if (found == Index_.end()) {
        throw std::logic_error("the form has no control named " + std::string(name));
    }
    return found->second;
}

TLabelGeometry& TFormModel::LabelNamed(std::string_view name) {
    const auto& label = Labels_[IndexOf(name)];
    if (!label) {
        throw std::logic_error("the form's control " + std::string(name) + " is no label");
    }
    return *label;
}

TShapeGeometry& TFormModel::ShapeNamed(std::string_view name) {
    const auto& shape = Shapes_[IndexOf(name)];
    if (!shape) {
        throw std::logic_error("the form's control " + std::string(name) + " is no shape");
    }
    return *shape;
}

// Every operation on the trainer passes here, so the boxes and the shown record are handled alike.
// Only EConvertError becomes an outcome; any other exception goes on to the caller.
template <typename Operation>
TOutcome TFormModel::Perform(Operation operation) {
    Pending_ = {};
    try {
        operation(*Trainer_);
    } catch (const exercise::EConvertError& error) {
        // The operation stopped where the reading failed; the pupil is told which text it was.
        Pending_.Error = ErrorBoxText(error);
    }
    // The record is shown after a failed reading too, so the controls match whatever the trainer
    // had set before it stopped.
    ShowRecord();
    // Leaves Pending_ empty, so no message is returned a second time.
    return std::exchange(Pending_, {});
}

// Captions go through the geometry, so a self-sizing label is refitted when its text changes;
// colours and visibility are written straight into the control state.
void TFormModel::ShowRecord() {
    const exercise::TExercise& record = Trainer_->Exercise();
    for (const auto& [label, field] : Texts_) {
        label->SetCaption(record.*field);
    }
    for (const auto& [index, field] : Verdicts_) {
        Labels_[index]->SetCaption((record.*field).Text);
        Controls_[index].Color = (record.*field).Color;
    }
    for (const auto& [index, field] : Groups_) {
        Controls_[index].Visible = record.*field;
    }
}

TOutcome TFormModel::Start() {
    return Perform([](TTrainer& trainer) { trainer.Start(); });
}

TOutcome TFormModel::NewTask() {
    return Perform([](TTrainer& trainer) { trainer.NewTask(); });
}

TOutcome TFormModel::ResetCounters() {
    return Perform([](TTrainer& trainer) { trainer.ResetCounters(); });
}

TOutcome TFormModel::PressDigit(TStep step, int digit) {
    return Perform([step, digit](TTrainer& trainer) { trainer.PressDigit(step, digit); });
}

TOutcome TFormModel::ClearEntry(TStep step) {
    return Perform([step](TTrainer& trainer) { trainer.ClearEntry(step); });
}

TOutcome TFormModel::CheckStep(TStep step) {
    return Perform([step](TTrainer& trainer) { trainer.CheckStep(step); });
}

// A name without a deed gives an empty outcome and leaves the trainer and the controls untouched.
TOutcome TFormModel::Click(std::string_view name) {
    const std::optional<TButtonDeed> button = DeedOf(name);
    if (!button) {
        return {};
    }
    switch (button->Deed) {
        case TDeed::dDigit:
            return PressDigit(button->Step, button->Digit);
        case TDeed::dClear:
            return ClearEntry(button->Step);
        case TDeed::dCheck:
            return CheckStep(button->Step);
        case TDeed::dNextTask:
            return NewTask();
        case TDeed::dReset:
            return ResetCounters();
        case TDeed::dClose:
            // Closing bypasses Perform: the trainer is not asked, and the edition closes the
            // window when it sees the flag.
            return {.Close = true};
    }
    return {};
}

// The record is shown first, so the layout measures the texts the trainer has just set.
void TFormModel::Layout(exercise::TLayout layout) {
    ShowRecord();
    RunLayout(layout, Board_);
}

// Called by the trainer in the middle of an operation. The text waits in Pending_, in order of
// arrival, until Perform returns it.
void TFormModel::ShowMessage(const std::string& text) {
    Pending_.Messages.push_back(text);
}

}  // namespace form
