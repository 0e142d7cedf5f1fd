// The rules a session of the trainer keeps, written down apart from TTrainer so that long runs of
// random keys can be judged key by key: what any record may hold, which box a key opens and what
// one key may change. The window's random sessions and the fuzzer of the core judge every key by
// them; they say what must hold, not how the trainer gets there, and know nothing of a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exercise/TExercise.h"
#include "exercise/TTrainer.h"

namespace exercise::testing {

// A key of the board the core carries out: a digit, "<<<" or "проверка" of a step group, "Далее"
// or "Сброс". "Закрыть" belongs to the window alone.
enum class TKeyKind { kkDigit, kkClear, kkCheck, kkNextTask, kkReset };

struct TKey {
    TKeyKind Kind = TKeyKind::kkDigit;
    int Step = 0;  // 1 to 4 for the keys of a step group
    int Digit = 0;
    friend bool operator==(const TKey&, const TKey&) = default;
};

// The one notation of key runs, which the tests of both editions write and read: tokens separated
// by white space, "S:DIGITS" for the digit keys of step S (1 to 4) in order ("1:12" types 1, then
// 2), "S:<<<" and "S:check" for its "<<<" and "проверка", "next" for "Далее" and "reset" for
// "Сброс". "close" ("Закрыть") belongs to a window or page alone. The road of 2/3 + 3/4:
// "1:12 1:check 2:4 2:check 3:3 3:check 4:17 4:check next".
//
// "2:7" for digit 7 of step 2, "2:<<<", "2:check", "next", "reset".
[[nodiscard]] std::string KeyName(const TKey& key);
// The names of a run of keys, separated by spaces; ParseKeys reads them back.
[[nodiscard]] std::string KeyNames(const std::vector<TKey>& keys);
// The keys of a run so written; throws std::invalid_argument naming the first token that is none
// of the core's keys.
[[nodiscard]] std::vector<TKey> ParseKeys(std::string_view keys);

// Carries out the key on the trainer, as its button does.
void PressKey(TTrainer& trainer, const TKey& key);

// Every key: the twelve of each step group in order (digits 0 to 9, "<<<", "проверка"), then
// "Далее" and "Сброс".
[[nodiscard]] const std::vector<TKey>& AllKeys();

enum class TBoxKind { bkNone, bkMessage, bkError };

// A modal box as the pupil reads it: the message box of a missing entry or the error box of a
// number that cannot be read, whose text ends with a full stop.
struct TBox {
    TBoxKind Kind = TBoxKind::bkNone;
    std::string Text;
    friend bool operator==(const TBox&, const TBox&) = default;
};

[[nodiscard]] std::string Describe(const TBox& box);

// The box that the key opens, judged from the record before it.
[[nodiscard]] TBox BoxFor(const TExercise& before, const TKey& key);

// The entry that a check of the step takes as right. Step 4 multiplies the multipliers as typed,
// or the right ones where none is typed.
[[nodiscard]] std::string RightAnswer(const TExercise& record, int step, TOperation operation);

// The rules that hold of the record at any moment after the start; each broken one is named.
[[nodiscard]] std::vector<std::string> BrokenRecordRules(const TExercise& record,
                                                         TOperation operation);

// The rules of the start: the record rules, both counters fresh, nothing typed or checked yet.
[[nodiscard]] std::vector<std::string> BrokenStartRules(const TExercise& record,
                                                        TOperation operation);

// The rules of one key: after is what the key made of before, shown the box it opened. A new task
// may draw any task; the record rules judge the task drawn.
[[nodiscard]] std::vector<std::string> BrokenKeyRules(const TExercise& before, const TKey& key,
                                                      const TBox& shown, const TExercise& after,
                                                      TOperation operation);

}  // namespace exercise::testing
