// The lesson's journal: an account of the session for the teacher, kept while the trainer runs.
// It hears the trainer's events (TTrainerEvents) and keeps each task drawn, every check of each
// step with its verdict, the messages of missing entries and the numbers that could not be read,
// whether the task was solved and how the pupil went on from it, and the time spent on it. The
// core has no clock: the edition gives the journal its own (TLessonClock).
//
// A session can run for hours, so memory is bounded: the totals are kept for the whole session,
// the tasks in detail only for the last kKeptTasks, and of each step the first kKeptChecks checks.
// An entry that gets a verdict has at most ten digits (a longer one cannot be read); of one that
// could not be read only the count is kept, as the message quotes the whole entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "TTrainerEvents.h"

namespace exercise {

// Milliseconds from any fixed moment; never goes back.
class TLessonClock {
  public:
    virtual ~TLessonClock() = default;
    [[nodiscard]] virtual std::int64_t Milliseconds() const = 0;
};

inline constexpr std::size_t kKeptTasks = 300;
inline constexpr std::size_t kKeptChecks = 12;

struct TStepCheck {
    std::string Entry;  // as read
    bool Right = false;
    std::int64_t At = 0;  // when it was checked, by the journal's clock
    friend bool operator==(const TStepCheck&, const TStepCheck&) = default;
};

struct TStepAccount {
    int Checks = 0;   // verdicts given
    int Wrong = 0;    // of them "ошибка", each one counted by the board's error counter
    int Missing = 0;  // checks with nothing typed: the pupil was told the entry is missing
    std::vector<TStepCheck> Kept;  // the first kKeptChecks verdicts in order
    friend bool operator==(const TStepAccount&, const TStepAccount&) = default;
};

// How the pupil went on from a task.
enum class TTaskEnd {
    teOpen,   // still on the board
    teNext,   // "Далее"
    teReset,  // "Сброс"
};

struct TTaskAccount {
    int Count = 1;   // the count the task belongs to: 1, then one more after each "Сброс"
    int Number = 1;  // its number within the count, as the board's task counter showed it
    TOperation Operation = TOperation::opAdd;
    TTask Task;
    std::array<TStepAccount, kSteps.size()> Steps;
    int ReadingFailures = 0;  // result checks whose numbers could not be read
    bool Solved = false;      // the result was once judged right
    TTaskEnd End = TTaskEnd::teOpen;
    std::int64_t DrawnAt = 0;  // by the journal's clock
    // From the draw until solved, or until left unsolved; for an open task, until now.
    std::int64_t SpentMs = 0;

    [[nodiscard]] const TStepAccount& Step(TStep step) const {
        return Steps[static_cast<std::size_t>(step)];
    }
    [[nodiscard]] int Wrong() const;
    friend bool operator==(const TTaskAccount&, const TTaskAccount&) = default;
};

struct TLessonTotals {
    int Tasks = 0;  // drawn
    int Solved = 0;
    int Unsolved = 0;  // left by "Далее" or "Сброс" without being solved
    int Resets = 0;
    std::array<int, kSteps.size()> Wrong{};
    std::array<int, kSteps.size()> Missing{};
    int ReadingFailures = 0;
    std::int64_t StartedAt = 0;  // the first task's draw, by the journal's clock
    std::int64_t TaskMs = 0;     // the time of every task, the open one until now

    [[nodiscard]] int Errors() const;
    friend bool operator==(const TLessonTotals&, const TLessonTotals&) = default;
};

class TLessonJournal final : public TTrainerEvents {
  public:
    // The clock must outlive the journal.
    explicit TLessonJournal(const TLessonClock& clock) : Clock_(clock) {}

    void TaskDrawn(const TTask& task, TOperation operation) override;
    void CountersReset() override;
    void StepChecked(TStep step, const std::string& entry, bool right) override;
    void EntryMissing(TStep step, const std::string& message) override;
    void ReadingFailed(TStep step, const std::string& message) override;

    // The totals of the whole session, the open task's time counted until now.
    [[nodiscard]] TLessonTotals Totals() const;
    // The last kKeptTasks tasks in the order they were drawn, the open one last with its time
    // until now.
    [[nodiscard]] std::vector<TTaskAccount> Tasks() const;
    // The tasks kept from the one drawn `ordinal`-th in the session on (0 the first), as Tasks()
    // gives them: a reader that follows the session asks only for what it has not yet seen.
    [[nodiscard]] std::vector<TTaskAccount> TasksFrom(int ordinal) const;
    // How many tasks were drawn before the first one kept.
    [[nodiscard]] int Dropped() const { return Totals_.Tasks - static_cast<int>(Tasks_.size()); }
    // From the first task's draw until now; 0 before it.
    [[nodiscard]] std::int64_t LessonMs() const;

  private:
    // The task on the board; null before the first draw.
    [[nodiscard]] TTaskAccount* Open();
    // Ends the open task, if any, as the pupil went on from it.
    void Leave(TTaskEnd end);
    [[nodiscard]] std::int64_t SpentUntil(const TTaskAccount& task, std::int64_t now) const;

    const TLessonClock& Clock_;
    TLessonTotals Totals_;
    std::deque<TTaskAccount> Tasks_;
    int Count_ = 1;
    bool ResetPending_ = false;
};

}  // namespace exercise
