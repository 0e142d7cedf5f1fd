/*
 * Plays a trainer key by key and returns the rules each key broke, an empty list when all held.
 * The session is itself the trainer's board, so messages raised during a key collect in Messages_
 * and are judged with the record before and after it.
 */
#include "JudgedSession.h"

#include "StepNumbers.h"
#include "exercise/IntegerReading.h"

namespace exercise::testing {

TJudgedSession::TJudgedSession(TOperation operation, TRandomSource& random)
    : Operation_(operation), Trainer_(operation, random, this) {}

std::vector<std::string> TJudgedSession::Start() {
    Trainer_.Start();
    std::vector<std::string> broken = BrokenStartRules(Record(), Operation_);
    if (!Messages_.empty()) {
        broken.push_back("the start showed a message");
    }
    return broken;
}

std::vector<std::string> TJudgedSession::Press(const TKey& key) {
    Pressed_.push_back(key);
    Messages_.clear();
    // A copy, because the key changes the trainer's record in place.
    const TExercise before = Record();
    TBox shown;
    try {
        PressKey(Trainer_, key);
    } catch (const EConvertError& error) {
        // The window shows the reading's message as a sentence.
        shown = {TBoxKind::bkError, std::string(error.what()) + "."};
    }
    // Counted before a message replaces the error in shown: afterwards a single message would
    // count as 1 + 1 boxes.
    const bool severalBoxes = Messages_.size() + (shown.Kind == TBoxKind::bkNone ? 0 : 1) > 1;
    if (!Messages_.empty()) {
        shown = {TBoxKind::bkMessage, Messages_.front()};
    }
    std::vector<std::string> broken = BrokenKeyRules(before, key, shown, Record(), Operation_);
    for (std::string& rule : BrokenRecordRules(Record(), Operation_)) {
        broken.push_back(std::move(rule));
    }
    if (severalBoxes) {
        broken.push_back("one key opened more than one box");
    }
    return broken;
}

void TJudgedSession::ShowMessage(const std::string& text) {
    Messages_.push_back(text);
}

}  // namespace exercise::testing
