// A trainer driven key by key, every key judged by the session rules (TrainerRules.h). The
// session is the trainer's board: it hears the messages the trainer asks for and catches a failed
// reading as the window does, so it knows which box each key opened.
#pragma once

#include <string>
#include <vector>

#include "TrainerRules.h"
#include "exercise/TTrainer.h"

namespace exercise::testing {

class TJudgedSession final : private TBoardHooks {
  public:
    // The random source must outlive the session.
    TJudgedSession(TOperation operation, TRandomSource& random);

    // Starts the trainer; the rules the start broke.
    [[nodiscard]] std::vector<std::string> Start();
    // Carries out one key; the rules it broke.
    [[nodiscard]] std::vector<std::string> Press(const TKey& key);

    // Who hears the trainer's events, as TTrainer::SetEvents.
    void Listen(TTrainerEvents* events) { Trainer_.SetEvents(events); }

    [[nodiscard]] const TExercise& Record() const { return Trainer_.Exercise(); }
    // Every key pressed so far, in order.
    [[nodiscard]] const std::vector<TKey>& Pressed() const { return Pressed_; }

  private:
    void ShowMessage(const std::string& text) override;

    TOperation Operation_;
    TTrainer Trainer_;
    std::vector<TKey> Pressed_;
    std::vector<std::string> Messages_;
};

}  // namespace exercise::testing
