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

void TTrainer::Start() {
    Random_->Randomize();
    Exercise_.Lbl_ch3.clear();
    Exercise_.Lbl_zn3.clear();
    Exercise_.Lbl_osh = std::to_string(Exercise_.ErrorCount);
    NewTask();
}

void TTrainer::NewTask() {
    TExercise& board = Exercise_;

    for (TVerdict* verdict : {&board.Nod_ver, &board.Mn1_ver, &board.Mn2_ver, &board.Lbl_ver}) {
        verdict->Text.clear();
    }
    for (std::string* text : {&board.Lbl_pl2, &board.Lbl_r2, &board.Lbl_ch3, &board.Lbl_zn3,
                              &board.Lbl_ch4, &board.Lbl_ch5, &board.Lbl_zn5}) {
        text->clear();
    }

    Hooks_->ResetBoardGeometry();

    board.Multiplier1Entry.clear();
    board.Multiplier2Entry.clear();
    board.Lbl_dm1.clear();
    board.Lbl_dm2.clear();

    board.GB_02Visible = false;
    board.GB_03Visible = false;
    board.GB_04Visible = false;

    const TTask task = DrawTask(*Random_, Operation_);
    board.FirstNumerator = task.FirstNumerator;
    board.FirstDenominator = task.FirstDenominator;
    board.SecondNumerator = task.SecondNumerator;
    board.SecondDenominator = task.SecondDenominator;
    board.Lbl_ch1 = std::to_string(task.FirstNumerator);
    board.Lbl_zn1 = std::to_string(task.FirstDenominator);
    board.Lbl_ch2 = std::to_string(task.SecondNumerator);
    board.Lbl_zn2 = std::to_string(task.SecondDenominator);
    Hooks_->FitGivenFractions();

    board.CommonDenominator = CommonDenominatorOf(task.FirstDenominator, task.SecondDenominator);

    ++board.TaskCount;
    board.Lbl_zad = std::to_string(board.TaskCount);
}

void TTrainer::ResetCounters() {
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
    TExercise& board = Exercise_;
    if ((digit == '0' && board.Lbl_zn3.empty()) || board.Lbl_zn3.size() >= kShortEntryLength) {
        return;
    }
    // Every accepted digit writes the expanded fraction anew, so the marks go back to a lone "/"
    // while the typed multipliers keep their digits.
    board.Lbl_ch3 = board.Lbl_ch1;
    board.Lbl_dm1 = "/";
    board.Lbl_pl2 = OperationSign(Operation_);
    board.Lbl_ch4 = board.Lbl_ch2;
    board.Lbl_dm2 = "/";
    Hooks_->LayoutExpandedFraction();
    board.Lbl_zn3 += digit;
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
    Hooks_->FitResultNumerator();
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
    TExercise& board = Exercise_;
    if (board.Lbl_zn3.empty()) {
        Hooks_->ShowMessage(kMissingCommonDenominator);
        return;
    }
    const bool right =
        Judge(TStep::stCommonDenominator, board.Lbl_zn3 == std::to_string(board.CommonDenominator));
    ShowNextGroup(TStep::stCommonDenominator, right);
}

void TTrainer::CheckMultiplier(TStep step, std::int32_t denominator) {
    const std::string& mark = Exercise_.*FieldsOf(step).Mark;
    if (!MarkHoldsDigits(mark)) {
        Hooks_->ShowMessage(kMissingMultiplier);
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
        Hooks_->LayoutResultFraction();
    }
    ShowNextGroup(step, right);
}

void TTrainer::CheckResult() {
    TExercise& board = Exercise_;
    if (board.Lbl_ch5.empty()) {
        Hooks_->ShowMessage(kMissingNumerator);
        return;
    }
    // Read in this order, so the first text that fails names itself in the error box. The
    // multipliers are taken as typed, whether or not their own checks passed.
    const std::int32_t a = ReadInteger(board.Lbl_ch1);
    const std::int32_t b = ReadInteger(board.Multiplier1Entry);
    const std::int32_t c = ReadInteger(board.Lbl_ch2);
    const std::int32_t d = ReadInteger(board.Multiplier2Entry);
    const std::int32_t r = ReadInteger(board.Lbl_ch5);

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
    return right;
}

void TTrainer::ShowNextGroup(TStep step, bool right) {
    if (bool TExercise::*group = FieldsOf(step).Opens) {
        Exercise_.*group = right;
    }
}

void TTrainer::CountError() {
    ++Exercise_.ErrorCount;
    Exercise_.Lbl_osh = std::to_string(Exercise_.ErrorCount);
}

}  // namespace exercise
