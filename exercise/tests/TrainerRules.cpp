/*
 * Restates the trainer's rules a second time, on plain records, so that tests can judge the real
 * one. BrokenKeyRules copies the record before a key, applies the key to the copy through
 * TypeDigit, ClearStep, CheckStep or BeginTask, and lists the fields where the real record after
 * the key differs; BoxFor tells which box the key must show. BrokenRecordRules needs no earlier
 * record and checks what must hold between keys. ParseKeys and KeyName convert between keys and
 * their text, and PressKey sends a key to a TTrainer. None of the judging functions calls the
 * trainer.
 */
#include "TrainerRules.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <stdexcept>

#include "StepNumbers.h"
#include "exercise/TRecordFields.h"
#include "exercise/TaskDrawing.h"

namespace exercise::testing {

namespace {

const std::string kRight = "верно";
const std::string kWrong = "ошибка";

bool IsDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// "0" or digits without a leading zero: the only way the board writes a number.
bool IsPlainDecimal(const std::string& text) {
    return text == "0" || (IsDigits(text) && text.front() != '0');
}

// What a signed 32-bit reading of the text gives, if anything.
std::optional<std::int64_t> Int32Value(const std::string& text) {
    // INT32_MAX, 2147483647, has ten digits, so longer text is refused before std::stoll could
    // overflow. Ten digits always fit 64 bits, and the comparison below then turns away 2147483648
    // and above.
    if (!IsDigits(text) || text.size() > 10) {
        return std::nullopt;
    }
    const std::int64_t value = std::stoll(text);
    if (value > INT32_MAX) {
        return std::nullopt;
    }
    return value;
}

std::string SignOf(TOperation operation) {
    return operation == TOperation::opAdd ? "+" : "_";
}

std::int64_t CommonDenominatorOf(const TExercise& record) {
    // Worked out from the two denominators and not read from the record's CommonDenominator, so
    // that field can itself be judged. For 3 and 4 it gives 12.
    return std::lcm(std::int64_t{record.FirstDenominator}, std::int64_t{record.SecondDenominator});
}

// A multiplier mark holds its digits and a closing "/"; a lone "/" or nothing holds none.
std::string MarkDigits(const std::string& mark) {
    return mark.size() > 1 ? mark.substr(0, mark.size() - 1) : std::string();
}

TVerdict& VerdictOf(TExercise& record, int step) {
    return record.*FieldsOf(Step(step)).Verdict;
}

// Whether the check of a step with a readable entry is right.
bool CheckIsRight(const TExercise& before, int step, TOperation operation) {
    // Needs a record for which BoxFor shows no box: std::stoll throws on an empty text. The
    // products below are taken in 64 bits.
    const std::int64_t common = CommonDenominatorOf(before);
    switch (Step(step)) {
        case TStep::stCommonDenominator:
            return before.Lbl_zn3 == std::to_string(common);
        case TStep::stFirstMultiplier:
            // Read from the mark the board shows, not from Multiplier1Entry. With "4/" and the
            // denominator 3, 4 * 3 = 12 is right.
            return std::stoll(MarkDigits(before.Lbl_dm1)) * before.FirstDenominator == common;
        case TStep::stSecondMultiplier:
            return std::stoll(MarkDigits(before.Lbl_dm2)) * before.SecondDenominator == common;
        case TStep::stResultNumerator: {
            // Uses the multipliers as typed, right or wrong: 2/3 + 3/4 with 4 and 3 wants 8 + 9 =
            // 17, but with 8 and 6 it wants 16 + 18 = 34.
            const std::int64_t first =
                std::int64_t{before.FirstNumerator} * std::stoll(before.Multiplier1Entry);
            const std::int64_t second =
                std::int64_t{before.SecondNumerator} * std::stoll(before.Multiplier2Entry);
            const std::int64_t expected =
                operation == TOperation::opAdd ? first + second : first - second;
            return std::stoll(before.Lbl_ch5) == expected;
        }
    }
    return false;
}

void TypeDigit(TExercise& record, int step, int digit, TOperation operation) {
    const char key = static_cast<char>('0' + digit);
    // Steps 1 to 3 take at most three digits and none may start with 0; step 4 takes any number
    // of digits, and a lone 0 ends it.
    auto takes = [key](const std::string& entry) {
        // An empty entry refuses 0, "1" takes it and becomes "10", and "123" takes nothing more. A
        // refused digit changes no field at all.
        return entry.size() < 3 && !(entry.empty() && key == '0');
    };
    switch (Step(step)) {
        case TStep::stCommonDenominator:
            if (takes(record.Lbl_zn3)) {
                record.Lbl_ch3 = record.Lbl_ch1;
                record.Lbl_pl2 = SignOf(operation);
                record.Lbl_ch4 = record.Lbl_ch2;
                // Each digit taken in step 1 puts both marks back to a bare "/" while the
                // multiplier entries stay. From then on a mark and its entry can differ, which
                // BoxFor and CheckTexts allow for.
                record.Lbl_dm1 = "/";
                record.Lbl_dm2 = "/";
                record.Lbl_zn3 += key;
            }
            break;
        case TStep::stFirstMultiplier:
            if (takes(record.Multiplier1Entry)) {
                record.Multiplier1Entry += key;
                // Rebuilt from the whole entry: if the entry is "4" under a bare "/", typing 5
                // shows "45/".
                record.Lbl_dm1 = record.Multiplier1Entry + "/";
            }
            break;
        case TStep::stSecondMultiplier:
            if (takes(record.Multiplier2Entry)) {
                record.Multiplier2Entry += key;
                record.Lbl_dm2 = record.Multiplier2Entry + "/";
            }
            break;
        case TStep::stResultNumerator:
            // No length limit applies, so the text can grow past 32 bits; BoxFor then expects an
            // error box at the check.
            if (record.Lbl_ch5 != "0") {
                record.Lbl_ch5 += key;
            }
            break;
    }
}

void ClearStep(TExercise& record, int step) {
    switch (Step(step)) {
        case TStep::stCommonDenominator:
            // Only the entry goes. The expanded fraction, the marks, the verdict and the open
            // group stay as they were.
            record.Lbl_zn3.clear();
            break;
        case TStep::stFirstMultiplier:
            record.Multiplier1Entry.clear();
            record.Lbl_dm1.clear();
            break;
        case TStep::stSecondMultiplier:
            record.Multiplier2Entry.clear();
            record.Lbl_dm2.clear();
            break;
        case TStep::stResultNumerator:
            record.Lbl_ch5.clear();
            break;
    }
}

void CheckStep(TExercise& record, int step, TOperation operation) {
    const bool right = CheckIsRight(record, step, operation);
    TVerdict& verdict = VerdictOf(record, step);
    verdict.Text = right ? kRight : kWrong;
    verdict.Color = right ? TColor::clGreen : TColor::clRed;
    if (!right) {
        ++record.ErrorCount;
        record.Lbl_osh = std::to_string(record.ErrorCount);
    }
    switch (Step(step)) {
        case TStep::stCommonDenominator:
            // A wrong check closes the group again. It touches just the group after its own step,
            // so later groups that are already open stay open.
            record.GB_02Visible = right;
            break;
        case TStep::stFirstMultiplier:
            record.GB_03Visible = right;
            break;
        case TStep::stSecondMultiplier:
            record.GB_04Visible = right;
            // A wrong check of step 3 leaves a result that was begun earlier on the board. The
            // denominator is copied as it stands now, so a later change in step 1 does not reach
            // it.
            if (right) {
                record.Lbl_r2 = "=";
                record.Lbl_zn5 = record.Lbl_zn3;
            }
            break;
        case TStep::stResultNumerator:
            break;
    }
}

// A new task wipes everything the pupil wrote and takes the task that was drawn.
void BeginTask(TExercise& record, const TExercise& drawn) {
    // Only the texts go; each colour stays as the last check left it.
    for (const auto& [name, verdict] : kBoardVerdicts) {
        (record.*verdict).Text.clear();
    }
    // ErrorCount and Lbl_osh are left alone, so errors carry over to the next task; a reset sets
    // them to 0 before it calls this.
    for (std::string* text :
         {&record.Lbl_ch3, &record.Lbl_ch4, &record.Lbl_pl2, &record.Lbl_dm1, &record.Lbl_dm2,
          &record.Lbl_zn3, &record.Lbl_r2, &record.Lbl_ch5, &record.Lbl_zn5,
          &record.Multiplier1Entry, &record.Multiplier2Entry}) {
        text->clear();
    }
    record.GB_02Visible = record.GB_03Visible = record.GB_04Visible = false;
    // A model cannot foresee random draws, so the four numbers are taken over from the real
    // record. The labels and CommonDenominator are worked out from them again and can therefore
    // disagree with it.
    record.FirstNumerator = drawn.FirstNumerator;
    record.FirstDenominator = drawn.FirstDenominator;
    record.SecondNumerator = drawn.SecondNumerator;
    record.SecondDenominator = drawn.SecondDenominator;
    record.CommonDenominator = static_cast<std::int32_t>(CommonDenominatorOf(drawn));
    record.Lbl_ch1 = std::to_string(drawn.FirstNumerator);
    record.Lbl_zn1 = std::to_string(drawn.FirstDenominator);
    record.Lbl_ch2 = std::to_string(drawn.SecondNumerator);
    record.Lbl_zn2 = std::to_string(drawn.SecondDenominator);
    // Counts up from what the record holds, so a reset puts TaskCount to 0 first and ends at 1.
    ++record.TaskCount;
    record.Lbl_zad = std::to_string(record.TaskCount);
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The overload follows the type of the field compared. A bare string literal would pick the bool
// overload, since a pointer converts to bool ahead of std::string.
std::string ValueText(const std::string& text) {
    return Quoted(text);
}
std::string ValueText(std::int32_t number) {
    return std::to_string(number);
}
std::string ValueText(bool value) {
    return value ? "true" : "false";
}
std::string ValueText(const TVerdict& verdict) {
    const char* colours[] = {"window text", "green", "red"};
    return Quoted(verdict.Text) + " in " + colours[static_cast<int>(verdict.Color)];
}

// Every field whose value differs, as "name: expected X, got Y". The colour of a verdict without
// text is not shown, so it is not judged.
std::vector<std::string> Differences(const TExercise& expected, const TExercise& actual) {
    std::vector<std::string> found;
    // Takes one table of names and member pointers and the test for equal values. A field added to
    // a table is then compared without a change here, as long as ValueText knows its type.
    auto compare = [&](const auto& fields, auto same) {
        for (const auto& [name, field] : fields) {
            if (!same(expected.*field, actual.*field)) {
                found.push_back(std::string(name) + ": expected " + ValueText(expected.*field) +
                                ", got " + ValueText(actual.*field));
            }
        }
    };
    auto equal = [](const auto& wanted, const auto& got) { return wanted == got; };
    compare(kNumberFields, equal);
    compare(kEntryFields, equal);
    compare(kBoardTexts, equal);
    compare(kBoardGroups, equal);
    compare(kBoardVerdicts, [](const TVerdict& wanted, const TVerdict& got) {
        return wanted.Text == got.Text && (wanted.Text.empty() || wanted.Color == got.Color);
    });
    return found;
}

// The rules of a record that are broken, in the order they are checked.
class TBrokenRules {
  public:
    void Check(bool kept, const std::string& text) {
        // The flag is the rule's condition, true when it holds. Checking goes on after a broken
        // rule, so one record can list several.
        if (!kept) Rules.push_back(text);
    }
    std::vector<std::string> Rules;
};

// The counters and the task: in range, shown as they stand.
void CheckTask(const TExercise& record, TOperation operation, TBrokenRules& broken) {
    broken.Check(record.TaskCount >= 1, "the task counter is below 1");
    broken.Check(record.ErrorCount >= 0, "the error counter is below 0");
    broken.Check(record.Lbl_zad == std::to_string(record.TaskCount),
                 "Lbl_zad " + Quoted(record.Lbl_zad) + " is not the task count");
    broken.Check(record.Lbl_osh == std::to_string(record.ErrorCount),
                 "Lbl_osh " + Quoted(record.Lbl_osh) + " is not the error count");

    const bool add = operation == TOperation::opAdd;
    auto within = [](std::int32_t number, std::int32_t low, std::int32_t high) {
        return number >= low && number <= high;
    };
    // The drawn ranges, a denominator moved up by one past its numerator, the second once more
    // past the first denominator. Sums keep the drawn order; a difference may have its fractions
    // swapped.
    const TDrawnRange& first = kFirstFractionDrawn;
    const TDrawnRange& second = kSecondFractionDrawn;
    // With the present ranges firstTop is 19 + 1 = 20 and secondTop is max(27, 21) = 27. The 21 is
    // a second denominator that was equal to a first one of 20 and moved past it.
    const std::int32_t firstTop = first.Largest + 1;
    const std::int32_t secondTop = std::max(second.Largest + 1, firstTop + 1);
    const std::int32_t smallest = std::min(first.Smallest, second.Smallest);
    // For a difference either fraction may stand first, so both places get the wider limits: 26 is
    // then allowed as the first numerator, where a sum allows 19.
    broken.Check(within(record.FirstNumerator, smallest, add ? first.Largest : second.Largest) &&
                     within(record.FirstDenominator, smallest, add ? firstTop : secondTop) &&
                     within(record.SecondNumerator, smallest, second.Largest) &&
                     within(record.SecondDenominator, smallest, secondTop),
                 "the task's numbers are out of the drawn ranges");
    broken.Check(record.FirstDenominator != record.SecondDenominator, "the denominators are equal");
    // Cross-multiplied to stay in whole numbers: 3/4 against 2/3 compares 3 * 3 = 9 with 2 * 4 =
    // 8. Equal values pass and give the result 0.
    broken.Check(add || std::int64_t{record.FirstNumerator} * record.SecondDenominator >=
                            std::int64_t{record.SecondNumerator} * record.FirstDenominator,
                 "a difference would be negative");
    broken.Check(record.CommonDenominator == CommonDenominatorOf(record),
                 "CommonDenominator is not the least common multiple");
    broken.Check(record.Lbl_ch1 == std::to_string(record.FirstNumerator) &&
                     record.Lbl_zn1 == std::to_string(record.FirstDenominator) &&
                     record.Lbl_ch2 == std::to_string(record.SecondNumerator) &&
                     record.Lbl_zn2 == std::to_string(record.SecondDenominator),
                 "the given fractions do not show the task");
}

// The numbers, entries and marks: each text well formed.
void CheckTexts(const TExercise& record, TBrokenRules& broken) {
    const std::pair<const char*, const std::string*> numbers[] = {
        {"Lbl_ch1", &record.Lbl_ch1}, {"Lbl_zn1", &record.Lbl_zn1}, {"Lbl_ch2", &record.Lbl_ch2},
        {"Lbl_zn2", &record.Lbl_zn2}, {"Lbl_ch3", &record.Lbl_ch3}, {"Lbl_ch4", &record.Lbl_ch4},
        {"Lbl_zn3", &record.Lbl_zn3}, {"Lbl_ch5", &record.Lbl_ch5}, {"Lbl_zn5", &record.Lbl_zn5},
        {"Lbl_zad", &record.Lbl_zad}, {"Lbl_osh", &record.Lbl_osh},
    };
    for (const auto& [name, text] : numbers) {
        broken.Check(text->empty() || IsPlainDecimal(*text),
                     std::string(name) + " " + Quoted(*text) + " is not a plain decimal number");
    }

    // Stricter than a plain decimal: these steps refuse a leading 0, so even a lone "0" is broken.
    const std::pair<const char*, const std::string*> shortEntries[] = {
        {"Lbl_zn3", &record.Lbl_zn3},
        {"Multiplier1Entry", &record.Multiplier1Entry},
        {"Multiplier2Entry", &record.Multiplier2Entry},
    };
    for (const auto& [name, entry] : shortEntries) {
        broken.Check(
            entry->empty() || (entry->size() <= 3 && IsDigits(*entry) && entry->front() != '0'),
            std::string(name) + " " + Quoted(*entry) + " is no entry of up to 3 digits");
    }
    const std::pair<const char*, const std::pair<const std::string*, const std::string*>> marks[] =
        {{"Lbl_dm1", {&record.Lbl_dm1, &record.Multiplier1Entry}},
         {"Lbl_dm2", {&record.Lbl_dm2, &record.Multiplier2Entry}}};
    // Three states are lawful: empty after a new task or a clearing, a bare "/" after a step 1
    // digit, and the typed entry with its slash. With the entry "45", a mark of "4/" is broken.
    for (const auto& [name, mark] : marks) {
        const std::string& shown = *mark.first;
        broken.Check(shown.empty() || shown == "/" || shown == *mark.second + "/",
                     std::string(name) + " " + Quoted(shown) + " is not the typed multiplier");
    }
}

// The expanded and the result fraction, the verdicts and the groups they open.
void CheckBoard(const TExercise& record, TOperation operation, TBrokenRules& broken) {
    broken.Check(record.Lbl_ch3.empty() == record.Lbl_pl2.empty() &&
                     record.Lbl_ch3.empty() == record.Lbl_ch4.empty(),
                 "the expanded fraction is partly written");
    broken.Check(record.Lbl_ch3.empty() ||
                     (record.Lbl_ch3 == record.Lbl_ch1 && record.Lbl_ch4 == record.Lbl_ch2 &&
                      record.Lbl_pl2 == SignOf(operation)),
                 "the expanded fraction is not the task's");
    broken.Check(record.Lbl_r2.empty() || record.Lbl_r2 == "=",
                 "Lbl_r2 is neither empty nor \"=\"");
    // The result's denominator copies step 1's entry as it stands, which may be empty.
    broken.Check(record.Lbl_zn5.empty() || record.Lbl_r2 == "=", "the result has no equals sign");

    const std::pair<const char*, const TVerdict*> verdicts[] = {
        {"Nod_ver", &record.Nod_ver},
        {"Mn1_ver", &record.Mn1_ver},
        {"Mn2_ver", &record.Mn2_ver},
        {"Lbl_ver", &record.Lbl_ver},
    };
    // Colour is judged only beside a text, because a new task empties the text and keeps the
    // colour.
    for (const auto& [name, verdict] : verdicts) {
        broken.Check(verdict->Text.empty() ||
                         (verdict->Text == kRight && verdict->Color == TColor::clGreen) ||
                         (verdict->Text == kWrong && verdict->Color == TColor::clRed),
                     std::string(name) + " shows " + ValueText(*verdict));
    }
    // A group is open exactly while the check before it stands right.
    broken.Check(record.GB_02Visible == (record.Nod_ver.Text == kRight),
                 "GB_02 does not follow Nod_ver");
    broken.Check(record.GB_03Visible == (record.Mn1_ver.Text == kRight),
                 "GB_03 does not follow Mn1_ver");
    broken.Check(record.GB_04Visible == (record.Mn2_ver.Text == kRight),
                 "GB_04 does not follow Mn2_ver");
    // Holds in one direction only: a wrong check of step 3 closes GB_04 and leaves the equals sign
    // standing.
    broken.Check(!record.GB_04Visible || record.Lbl_r2 == "=",
                 "GB_04 is open before the result is begun");
}

}  // namespace

std::string Describe(const TBox& box) {
    switch (box.Kind) {
        case TBoxKind::bkNone:
            return "no box";
        case TBoxKind::bkMessage:
            return "message box " + Quoted(box.Text);
        case TBoxKind::bkError:
            return "error box " + Quoted(box.Text);
    }
    return {};
}

// Gives one key in the notation ParseKeys reads, such as "1:5", "2:<<<" or "3:check". The step is
// left out for the next task and the reset, which belong to no step.
std::string KeyName(const TKey& key) {
    const std::string step = std::to_string(key.Step) + ":";
    switch (key.Kind) {
        case TKeyKind::kkDigit:
            return step + std::to_string(key.Digit);
        case TKeyKind::kkClear:
            return step + "<<<";
        case TKeyKind::kkCheck:
            return step + "check";
        case TKeyKind::kkNextTask:
            return "next";
        case TKeyKind::kkReset:
            return "reset";
    }
    return {};
}

std::string KeyNames(const std::vector<TKey>& keys) {
    std::string names;
    for (const TKey& key : keys) {
        names += (names.empty() ? "" : " ") + KeyName(key);
    }
    return names;
}

std::vector<TKey> ParseKeys(std::string_view keys) {
    std::vector<TKey> parsed;
    std::size_t at = 0;
    while ((at = keys.find_first_not_of(" \t\n", at)) != std::string_view::npos) {
        // The last token may have no blank after it; find_first_of then gives npos, which std::min
        // cuts to the length of the text.
        const std::size_t end = std::min(keys.find_first_of(" \t\n", at), keys.size());
        const std::string_view token = keys.substr(at, end - at);
        // Moved on before the branches below, whose continue would otherwise read the same token
        // for ever.
        at = end;
        if (token == "next") {
            parsed.push_back({TKeyKind::kkNextTask, 0, 0});
            continue;
        }
        if (token == "reset") {
            parsed.push_back({TKeyKind::kkReset, 0, 0});
            continue;
        }
        // Guards substr, which throws std::out_of_range when the token is shorter than 2, before
        // the check below can name the bad token.
        const std::string_view keysOfStep = token.size() > 2 ? token.substr(2) : "";
        if (token.size() < 3 || token[1] != ':' || token[0] < '1' || token[0] > '4') {
            throw std::invalid_argument("no key: " + std::string(token));
        }
        const int step = token[0] - '0';
        if (keysOfStep == "<<<") {
            parsed.push_back({TKeyKind::kkClear, step, 0});
        } else if (keysOfStep == "check") {
            parsed.push_back({TKeyKind::kkCheck, step, 0});
        } else if (IsDigits(std::string(keysOfStep))) {
            for (const char digit : keysOfStep) {
                parsed.push_back({TKeyKind::kkDigit, step, digit - '0'});
            }
        } else {
            throw std::invalid_argument("no key: " + std::string(token));
        }
    }
    return parsed;
}

void PressKey(TTrainer& trainer, const TKey& key) {
    switch (key.Kind) {
        case TKeyKind::kkDigit:
            trainer.PressDigit(Step(key.Step), key.Digit);
            break;
        case TKeyKind::kkClear:
            trainer.ClearEntry(Step(key.Step));
            break;
        case TKeyKind::kkCheck:
            trainer.CheckStep(Step(key.Step));
            break;
        // This key and the reset carry step 0, for which Step would throw, so it is not called for
        // them.
        case TKeyKind::kkNextTask:
            trainer.NewTask();
            break;
        case TKeyKind::kkReset:
            trainer.ResetCounters();
            break;
    }
}

// Lists 4 * 12 + 2 = 50 keys in a fixed order. The list is built once, at the first call, and the
// reference stays good until the program ends.
const std::vector<TKey>& AllKeys() {
    static const std::vector<TKey> keys = [] {
        std::vector<TKey> all;
        for (int step = 1; step <= 4; ++step) {
            for (int digit = 0; digit <= 9; ++digit) {
                all.push_back({TKeyKind::kkDigit, step, digit});
            }
            all.push_back({TKeyKind::kkClear, step, 0});
            all.push_back({TKeyKind::kkCheck, step, 0});
        }
        all.push_back({TKeyKind::kkNextTask, 0, 0});
        all.push_back({TKeyKind::kkReset, 0, 0});
        return all;
    }();
    return keys;
}

TBox BoxFor(const TExercise& before, const TKey& key) {
    if (key.Kind != TKeyKind::kkCheck) {
        return {};
    }
    switch (Step(key.Step)) {
        case TStep::stCommonDenominator:
            return before.Lbl_zn3.empty() ? TBox{TBoxKind::bkMessage, "Не записан НОД"} : TBox{};
        case TStep::stFirstMultiplier:
        case TStep::stSecondMultiplier: {
            // Asks the mark and not the entry: after a new step 1 digit the mark is a bare "/",
            // and the check reports a missing multiplier even though the entry still holds "4".
            const std::string& mark = before.*FieldsOf(Step(key.Step)).Mark;
            return MarkDigits(mark).empty()
                       ? TBox{TBoxKind::bkMessage, "Не записан дополнительный множитель"}
                       : TBox{};
        }
        case TStep::stResultNumerator:
            break;
    }
    if (before.Lbl_ch5.empty()) {
        return {TBoxKind::bkMessage, "Не записан числитель"};
    }
    // The numbers are read in the order they are multiplied; the first one that cannot be read
    // names itself. The multipliers count as typed, whatever their marks show.
    for (const std::string* text : {&before.Lbl_ch1, &before.Multiplier1Entry, &before.Lbl_ch2,
                                    &before.Multiplier2Entry, &before.Lbl_ch5}) {
        // Covers a multiplier that was cleared, which is quoted as '', and a numerator such as
        // 2147483648, which is one too large.
        if (!Int32Value(*text)) {
            return {TBoxKind::bkError, "'" + *text + "' is not a valid integer value."};
        }
    }
    return {};
}

// Gives the entry the check of this step would accept on this record. It is worked out from the
// task alone in steps 1 to 3.
std::string RightAnswer(const TExercise& record, int step, TOperation operation) {
    const std::int64_t common = CommonDenominatorOf(record);
    const std::int64_t first = common / record.FirstDenominator;
    const std::int64_t second = common / record.SecondDenominator;
    switch (Step(step)) {
        case TStep::stCommonDenominator:
            return std::to_string(common);
        case TStep::stFirstMultiplier:
            return std::to_string(first);
        case TStep::stSecondMultiplier:
            return std::to_string(second);
        case TStep::stResultNumerator: {
            // Step 4 is judged by the typed multipliers, so they win over the right ones: 2/3 +
            // 3/4 with 5 typed first gives 2 * 5 + 3 * 3 = 19. Wrong multipliers can make a
            // difference negative, as in 3/4 - 2/3 with 1 typed first: 3 - 8 = -5.
            auto typedOr = [](const std::string& entry, std::int64_t right) {
                return entry.empty() ? right : std::stoll(entry);
            };
            const std::int64_t a = record.FirstNumerator * typedOr(record.Multiplier1Entry, first);
            const std::int64_t b =
                record.SecondNumerator * typedOr(record.Multiplier2Entry, second);
            return std::to_string(operation == TOperation::opAdd ? a + b : a - b);
        }
    }
    return {};
}

std::vector<std::string> BrokenRecordRules(const TExercise& record, TOperation operation) {
    TBrokenRules broken;
    CheckTask(record, operation, broken);
    CheckTexts(record, broken);
    CheckBoard(record, operation, broken);
    return broken.Rules;
}

std::vector<std::string> BrokenStartRules(const TExercise& record, TOperation operation) {
    std::vector<std::string> broken = BrokenRecordRules(record, operation);
    // The start is the first task on a fresh record, whose error counter shows 0.
    TExercise expected;
    expected.Lbl_osh = "0";
    BeginTask(expected, record);
    for (std::string& difference : Differences(expected, record)) {
        broken.push_back("at the start, " + std::move(difference));
    }
    return broken;
}

// Judges one key press. The drawn numbers of a new task are taken from the record after the key,
// so a task outside its rules shows up only in BrokenRecordRules, which has to be run as well.
std::vector<std::string> BrokenKeyRules(const TExercise& before, const TKey& key, const TBox& shown,
                                        const TExercise& after, TOperation operation) {
    std::vector<std::string> broken;
    const TBox box = BoxFor(before, key);
    if (shown != box) {
        broken.push_back("expected " + Describe(box) + ", got " + Describe(shown));
    }

    TExercise expected = before;
    switch (key.Kind) {
        case TKeyKind::kkDigit:
            TypeDigit(expected, key.Step, key.Digit, operation);
            break;
        case TKeyKind::kkClear:
            ClearStep(expected, key.Step);
            break;
        case TKeyKind::kkCheck:
            // A box means nothing was checked and nothing changes.
            if (box.Kind == TBoxKind::bkNone) {
                CheckStep(expected, key.Step, operation);
            }
            break;
        case TKeyKind::kkNextTask:
            BeginTask(expected, after);
            break;
        case TKeyKind::kkReset:
            // Set before BeginTask, which adds 1 to the count and writes Lbl_zad from it.
            expected.TaskCount = 0;
            expected.ErrorCount = 0;
            expected.Lbl_osh = "0";
            BeginTask(expected, after);
            break;
    }
    for (std::string& difference : Differences(expected, after)) {
        broken.push_back(std::move(difference));
    }
    return broken;
}

}  // namespace exercise::testing
