// The trainer's logic: it owns the state record, draws tasks and carries out the keys of the four
// answer steps on the record. It draws nothing and measures nothing: at fixed points it asks the
// board (TBoardHooks) to lay the fractions out or to show a message, and the window shows the
// record after every operation.
#pragma once

#include <cstdint>
#include <memory>

#include "TBoardHooks.h"
#include "TExercise.h"
#include "TRandomSource.h"
#include "TStep.h"
#include "TTrainerEvents.h"

namespace exercise {

inline constexpr const char* kMissingCommonDenominator = "Не записан НОД";
inline constexpr const char* kMissingMultiplier = "Не записан дополнительный множитель";
inline constexpr const char* kMissingNumerator = "Не записан числитель";

class TTrainer {
  public:
    // Draws from an entropy-seeded generator and runs without a board.
    explicit TTrainer(TOperation operation);
    // The random source and the hooks must outlive the trainer; hooks may be null.
    TTrainer(TOperation operation, TRandomSource& random, TBoardHooks* hooks);

    TTrainer(const TTrainer&) = delete;
    TTrainer& operator=(const TTrainer&) = delete;

    [[nodiscard]] const TExercise& Exercise() const { return Exercise_; }
    [[nodiscard]] TOperation Operation() const { return Operation_; }

    void SetHooks(TBoardHooks* hooks);
    // Who hears of each task, check and message; null for no one. Must outlive the trainer.
    void SetEvents(TTrainerEvents* events);

    // Once, as the window is created: seeds the generator and draws the first task.
    void Start();
    // "Далее": a new task; the error counter stays.
    void NewTask();
    // "Сброс": both counters back to zero, then a new task, so the task counter reads 1.
    void ResetCounters();

    // The keys of a step group. A digit outside 0..9 does nothing.
    void PressDigit(TStep step, int digit);
    void ClearEntry(TStep step);
    // May throw EConvertError from step 4, before anything has changed.
    void CheckStep(TStep step);

  private:
    void PressCommonDenominatorDigit(char digit);
    void PressMultiplierDigit(const TStepFields& fields, char digit);
    void PressResultDigit(char digit);

    void CheckCommonDenominator();
    // Nothing when the mark holds no digit (the pupil is told so); otherwise the verdict is given,
    // a wrong one counted, and the next group shown or hidden.
    void CheckMultiplier(TStep step, std::int32_t denominator);
    void CheckResult();
    // Gives the step its verdict and counts a wrong answer; returns whether it was right.
    bool Judge(TStep step, bool right);
    // A right answer shows the group of the next step, a wrong one hides it.
    void ShowNextGroup(TStep step, bool right);

    void CountError();
    // Tells the pupil that the step's entry is missing.
    void ShowMissing(TStep step, const char* message);

    TOperation Operation_;
    std::unique_ptr<TRandomSource> OwnRandom_;
    TRandomSource* Random_;
    TBoardHooks NoBoard_;
    TBoardHooks* Hooks_;
    TTrainerEvents NoEvents_;
    TTrainerEvents* Events_ = &NoEvents_;
    TExercise Exercise_;
};

}  // namespace exercise
