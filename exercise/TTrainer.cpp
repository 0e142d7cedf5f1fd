#include "TTrainer.h"

#include <string>

#include "IntegerReading.h"
#include "TaskDrawing.h"

namespace exercise {

namespace {

constexpr std::size_t kShortEntryLength = 3;

// The multiplier mark shows the typed digits followed by "/"; a lone "/" holds no multiplier.
bool MarkHoldsDigits(const std::string& mark) {
    return mark.find_first_of("0123456789") != std::string::npos;
}

std::string MarkDigits(const std::string& mark) {
    return mark.ends_with('/') ? mark.substr(0, mark.size() - 1) : mark;
}

}  // namespace

TTrainer::TTrainer(TOperation operation)
    : Operation_(operation),
      OwnRandom_(std::make_unique<TEntropyRandomSource>()),
      Random_(OwnRandom_.get()),
      Hooks_(&NoBoard_) {}

TTrainer::TTrainer(TOperation operation, TRandomSource& random, TBoardHooks* hooks)
    : Operation_(operation), Random_(&random), Hooks_(hooks ? hooks : &NoBoard_) {}

void TTrainer::SetHooks(TBoardHooks* hooks) {
    Hooks_ = hooks ? hooks : &NoBoard_;
}

void TTrainer::SetEvents(TTrainerEvents* events) {
    Events_ = events ? events : &NoEvents_;
}

void TTrainer::Start() {
    Random_->Randomize();
    Exercise_.Lbl_ch3.clear();
    Exercise_.Lbl_zn3.clear();
    Exercise_.Lbl_osh = std::to_string(Exercise_.ErrorCount);
    NewTask();
}

void TTrainer::NewTask() {
    TExercise& record = Exercise_;

    for (TVerdict* verdict : {&record.Nod_ver, &record.Mn1_ver, &record.Mn2_ver, &record.Lbl_ver}) {
        verdict->Text.clear();
    }
    for (std::string* text : {&record.Lbl_pl2, &record.Lbl_r2, &record.Lbl_ch3, &record.Lbl_zn3,
                              &record.Lbl_ch4, &record.Lbl_ch5, &record.Lbl_zn5}) {
        text->clear();
    }

    Hooks_->Layout(TLayout::ResetBoardGeometry);

    record.Multiplier1Entry.clear();
    record.Multiplier2Entry.clear();
    record.Lbl_dm1.clear();
    record.Lbl_dm2.clear();

    record.GB_02Visible = false;
    record.GB_03Visible = false;
    record.GB_04Visible = false;

    const TTask task = DrawTask(*Random_, Operation_);
    record.FirstNumerator = task.FirstNumerator;
    record.FirstDenominator = task.FirstDenominator;
    record.SecondNumerator = task.SecondNumerator;
    record.SecondDenominator = task.SecondDenominator;
    record.Lbl_ch1 = std::to_string(task.FirstNumerator);
    record.Lbl_zn1 = std::to_string(task.FirstDenominator);
    record.Lbl_ch2 = std::to_string(task.SecondNumerator);
    record.Lbl_zn2 = std::to_string(task.SecondDenominator);
    Hooks_->Layout(TLayout::FitGivenFractions);

    record.CommonDenominator = CommonDenominatorOf(task.FirstDenominator, task.SecondDenominator);

    ++record.TaskCount;
    record.Lbl_zad = std::to_string(record.TaskCount);
    Events_->TaskDrawn(task, Operation_);
}

void TTrainer::ResetCounters() {
    Events_->CountersReset();
    Exercise_.TaskCount = 0;
    Exercise_.Lbl_zad = std::to_string(Exercise_.TaskCount);
    Exercise_.ErrorCount = 0;
    Exercise_.Lbl_osh = std::to_string(Exercise_.ErrorCount);
    NewTask();
}

void TTrainer::PressDigit(TStep step, int digit) {
    if (digit < 0 || digit > 9) {
        return;
    }
    const char key = static_cast<char>('0' + digit);
    switch (step) {
        case TStep::stCommonDenominator:
            PressCommonDenominatorDigit(key);
            break;
        case TStep::stFirstMultiplier:
        case TStep::stSecondMultiplier:
            PressMultiplierDigit(FieldsOf(step), key);
            break;
        case TStep::stResultNumerator:
            PressResultDigit(key);
            break;
    }
}

void TTrainer::PressCommonDenominatorDigit(char digit) {
    TExercise& record = Exercise_;
    if ((digit == '0' && record.Lbl_zn3.empty()) || record.Lbl_zn3.size() >= kShortEntryLength) {
        return;
    }
    // Every accepted digit writes the expanded fraction anew, so the marks go back to a lone "/"
    // while the typed multipliers keep their digits.
    record.Lbl_ch3 = record.Lbl_ch1;
    record.Lbl_dm1 = "/";
    record.Lbl_pl2 = OperationSign(Operation_);
    record.Lbl_ch4 = record.Lbl_ch2;
    record.Lbl_dm2 = "/";
    Hooks_->Layout(TLayout::LayoutExpandedFraction);
    record.Lbl_zn3 += digit;
}

void TTrainer::PressMultiplierDigit(const TStepFields& fields, char digit) {
    std::string& entry = Exercise_.*fields.Entry;
    if ((digit == '0' && entry.empty()) || entry.size() >= kShortEntryLength) {
        return;
    }
    entry += digit;
    Exercise_.*fields.Mark = entry + "/";
}

void TTrainer::PressResultDigit(char digit) {
    std::string& entry = Exercise_.Lbl_ch5;
    // A difference of two equal fractions is 0, so 0 may stand alone; nothing may follow it,
    // and no number on the board ever shows a leading zero.
    if (entry == "0") {
        return;
    }
    entry += digit;
    Hooks_->Layout(TLayout::FitResultNumerator);
}

void TTrainer::ClearEntry(TStep step) {
    const TStepFields& fields = FieldsOf(step);
    // A multiplier's mark goes with its entry; the other steps keep the entry in the label.
    Exercise_.*fields.Entry = std::string();
    Exercise_.*fields.Mark = std::string();
}

void TTrainer::CheckStep(TStep step) {
    switch (step) {
        case TStep::stCommonDenominator:
            CheckCommonDenominator();
            break;
        case TStep::stFirstMultiplier:
            CheckMultiplier(step, Exercise_.FirstDenominator);
            break;
        case TStep::stSecondMultiplier:
            CheckMultiplier(step, Exercise_.SecondDenominator);
            break;
        case TStep::stResultNumerator:
            CheckResult();
            break;
    }
}

void TTrainer::CheckCommonDenominator() {
    TExercise& record = Exercise_;
    if (record.Lbl_zn3.empty()) {
        ShowMissing(TStep::stCommonDenominator, kMissingCommonDenominator);
        return;
    }
    const bool right = Judge(TStep::stCommonDenominator,
                             record.Lbl_zn3 == std::to_string(record.CommonDenominator));
    ShowNextGroup(TStep::stCommonDenominator, right);
}

void TTrainer::CheckMultiplier(TStep step, std::int32_t denominator) {
    const std::string& mark = Exercise_.*FieldsOf(step).Mark;
    if (!MarkHoldsDigits(mark)) {
        ShowMissing(step, kMissingMultiplier);
        return;
    }
    // At most three digits, so the reading cannot fail. The mark is read, not the entry: after a
    // step-1 digit the mark is a lone "/" again while the entry keeps its digits.
    const std::int32_t typed = ReadInteger(MarkDigits(mark));
    const bool right = Judge(step, typed == Exercise_.CommonDenominator / denominator);
    if (right && step == TStep::stSecondMultiplier) {
        // The result fraction is begun after the verdict and before its group shows.
        Exercise_.Lbl_r2 = "=";
        Exercise_.Lbl_zn5 = Exercise_.Lbl_zn3;
        Hooks_->Layout(TLayout::LayoutResultFraction);
    }
    ShowNextGroup(step, right);
}

void TTrainer::CheckResult() {
    TExercise& record = Exercise_;
    if (record.Lbl_ch5.empty()) {
        ShowMissing(TStep::stResultNumerator, kMissingNumerator);
        return;
    }
    const auto read = [this](const std::string& text) {
        try {
            return ReadInteger(text);
        } catch (const EConvertError& error) {
            Events_->ReadingFailed(TStep::stResultNumerator, error.what());
            throw;
        }
    };
    // Read in this order, so the first text that fails names itself in the error box. The
    // multipliers are taken as typed, whether or not their own checks passed.
    const std::int32_t a = read(record.Lbl_ch1);
    const std::int32_t b = read(record.Multiplier1Entry);
    const std::int32_t c = read(record.Lbl_ch2);
    const std::int32_t d = read(record.Multiplier2Entry);
    const std::int32_t r = read(record.Lbl_ch5);

    // Numerators reach 26 and multipliers 999, so the products stay far inside 32 bits.
    const std::int32_t expected =
        Operation_ == TOperation::opSubtract ? a * b - c * d : a * b + c * d;
    Judge(TStep::stResultNumerator, r == expected);
}

bool TTrainer::Judge(TStep step, bool right) {
    TVerdict& verdict = Exercise_.*FieldsOf(step).Verdict;
    verdict.Text = right ? kVerdictRight : kVerdictWrong;
    verdict.Color = right ? TColor::clGreen : TColor::clRed;
    if (!right) {
        CountError();
    }
    Events_->StepChecked(step, MarkDigits(Exercise_.*FieldsOf(step).Mark), right);
    return right;
}

void TTrainer::ShowNextGroup(TStep step, bool right) {
    if (bool TExercise::*group = FieldsOf(step).Opens) {
        Exercise_.*group = right;
    }
}

void TTrainer::ShowMissing(TStep step, const char* message) {
    Events_->EntryMissing(step, message);
    Hooks_->ShowMessage(message);
}

void TTrainer::CountError() {
    ++Exercise_.ErrorCount;
    Exercise_.Lbl_osh = std::to_string(Exercise_.ErrorCount);
}

}  // namespace exercise
