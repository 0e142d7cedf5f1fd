// The rules a session of the trainer keeps, written down apart from TTrainer so that long runs of
// random keys can be judged key by key: what any record may hold, which box a key opens and what
// one key may change. The window's random sessions and the fuzzer of the core judge every key by
// them; they say what must hold, not how the trainer gets there, and know nothing of a window.
#pragma once

#include <string>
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

// "2:7" for digit 7 of step 2, "2:<<<", "2:check", "next", "reset".
[[nodiscard]] std::string KeyName(const TKey& key);
// The names of a run of keys, separated by spaces.
[[nodiscard]] std::string KeyNames(const std::vector<TKey>& keys);
// A run of keys written as KeyNames writes it, where a run of digits of one step may also stand
// as one name ("1:12" types 1 then 2). Throws std::invalid_argument naming a name it cannot read;
// "close" is the window's own key and is refused too.
[[nodiscard]] std::vector<TKey> ParseKeys(const std::string& names);

// Carries the key out on the trainer, as the board's button would; a number that cannot be read
// throws EConvertError.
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
