/*
 * Turns the trainer's events into a running account: a draw closes the task on the board and opens
 * the next, while checks, missing entries and unread numbers go to the open task. The session's
 * totals are raised beside the task's own counts, so they stay whole when old tasks drop out of
 * the queue. Callers get copies, in which the open task's time is worked out at the moment of
 * asking.
 */
#include "TLessonJournal.h"

#include <algorithm>
#include <numeric>

namespace exercise {

namespace {

std::size_t IndexOf(TStep step) {
    return static_cast<std::size_t>(step);
}

}  // namespace

int TTaskAccount::Wrong() const {
    return std::accumulate(Steps.begin(), Steps.end(), 0,
                           [](int sum, const TStepAccount& step) { return sum + step.Wrong; });
}

int TLessonTotals::Errors() const {
    return std::accumulate(Wrong.begin(), Wrong.end(), 0);
}

// Only the last task can be open, as TaskDrawn ends the one before it first.
TTaskAccount* TLessonJournal::Open() {
    if (Tasks_.empty() || Tasks_.back().End != TTaskEnd::teOpen) {
        return nullptr;
    }
    return &Tasks_.back();
}

std::int64_t TLessonJournal::SpentUntil(const TTaskAccount& task, std::int64_t now) const {
    return task.Solved || task.End != TTaskEnd::teOpen ? task.SpentMs : now - task.DrawnAt;
}

void TLessonJournal::Leave(TTaskEnd end) {
    TTaskAccount* task = Open();
    if (!task) {
        return;
    }
    // A solved task keeps its time: solved after 20 s and left after 50 s, it adds 20 s to the
    // total.
    if (!task->Solved) {
        task->SpentMs = Clock_.Milliseconds() - task->DrawnAt;
        ++Totals_.Unsolved;
    }
    Totals_.TaskMs += task->SpentMs;
    task->End = end;
}

void TLessonJournal::TaskDrawn(const TTask& task, TOperation operation) {
    // Comes before the flag is cleared and the new task is added: it needs the flag to choose the
    // end, and the old task to be last.
    Leave(ResetPending_ ? TTaskEnd::teReset : TTaskEnd::teNext);
    const std::int64_t now = Clock_.Milliseconds();
    if (Totals_.Tasks == 0) {
        Totals_.StartedAt = now;
    }
    TTaskAccount account;
    account.Count = Count_;
    account.Number = Tasks_.empty() || ResetPending_ ? 1 : Tasks_.back().Number + 1;
    account.Operation = operation;
    account.Task = task;
    account.DrawnAt = now;
    ResetPending_ = false;
    if (Tasks_.size() == kKeptTasks) {
        Tasks_.pop_front();
    }
    Tasks_.push_back(std::move(account));
    ++Totals_.Tasks;
}

void TLessonJournal::CountersReset() {
    // The reset's own draw ends the task and starts the new count.
    if (Totals_.Tasks > 0) {
        ++Count_;
        ++Totals_.Resets;
        ResetPending_ = true;
    }
}

void TLessonJournal::StepChecked(TStep step, const std::string& entry, bool right) {
    TTaskAccount* task = Open();
    if (!task) {
        return;
    }
    TStepAccount& account = task->Steps[IndexOf(step)];
    ++account.Checks;
    if (!right) {
        ++account.Wrong;
        ++Totals_.Wrong[IndexOf(step)];
    }
    // Checks and Wrong count on past this limit, which is how the report knows that entries were
    // left out.
    if (account.Kept.size() < kKeptChecks) {
        account.Kept.push_back({entry, right, Clock_.Milliseconds()});
    }
    // Only the first right result stops the clock; later checks, even wrong ones, leave the task
    // solved.
    if (right && step == TStep::stResultNumerator && !task->Solved) {
        task->Solved = true;
        task->SpentMs = Clock_.Milliseconds() - task->DrawnAt;
        ++Totals_.Solved;
    }
}

void TLessonJournal::EntryMissing(TStep step, const std::string& /*message*/) {
    if (TTaskAccount* task = Open()) {
        ++task->Steps[IndexOf(step)].Missing;
        ++Totals_.Missing[IndexOf(step)];
    }
}

void TLessonJournal::ReadingFailed(TStep /*step*/, const std::string& /*message*/) {
    if (TTaskAccount* task = Open()) {
        ++task->ReadingFailures;
        ++Totals_.ReadingFailures;
    }
}

TLessonTotals TLessonJournal::Totals() const {
    TLessonTotals totals = Totals_;
    // Leave adds a task's time when it ends, so the open one's goes into the copy only; in Totals_
    // it would be counted twice.
    if (!Tasks_.empty() && Tasks_.back().End == TTaskEnd::teOpen) {
        totals.TaskMs += SpentUntil(Tasks_.back(), Clock_.Milliseconds());
    }
    return totals;
}

std::int64_t TLessonJournal::LessonMs() const {
    return Totals_.Tasks > 0 ? Clock_.Milliseconds() - Totals_.StartedAt : 0;
}

std::vector<TTaskAccount> TLessonJournal::Tasks() const {
    return TasksFrom(Dropped());
}

std::vector<TTaskAccount> TLessonJournal::TasksFrom(int ordinal) const {
    // With 305 drawn and 300 kept, ordinal 7 skips 2 tasks; ordinal 3, already dropped, skips
    // none, and one past the end gives an empty list.
    const auto skipped = static_cast<std::size_t>(std::max(0, ordinal - Dropped()));
    std::vector<TTaskAccount> tasks(
        Tasks_.begin() + static_cast<std::ptrdiff_t>(std::min(skipped, Tasks_.size())),
        Tasks_.end());
    if (!tasks.empty()) {
        tasks.back().SpentMs = SpentUntil(tasks.back(), Clock_.Milliseconds());
    }
    return tasks;
}

}  // namespace exercise
