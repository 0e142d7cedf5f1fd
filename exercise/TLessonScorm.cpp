/*
 * Turns what a lesson journal gained since the last call into SCORM elements and values, and
 * decides whether to commit them. Update drives it all: it resumes at the task it last read,
 * passes each new check to Interaction and counts first checks into sums, which Objectives and
 * Score then turn into percentages, sent only when they change. One object must serve the whole
 * lesson, since the reading position, the interaction index and the sums carry over between calls.
 */
#include "TLessonScorm.h"

#include <algorithm>
#include <cstdio>

namespace exercise {

namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
// CMITimespan has four digits of hours.
constexpr std::int64_t kLongestSpan = 10000 * kHour - 10;

// The per-step arrays are indexed by enumerator value, so these values must stay below
// kSteps.size().
std::size_t IndexOf(TStep step) {
    return static_cast<std::size_t>(step);
}

// The share in per cent, rounded half up.
int Percent(int part, int whole) {
    // Doubling both sides adds the half in whole numbers: 1 of 8, exactly 12.5, gives (200 + 8) /
    // 16 = 13. `whole` must not be zero; both callers stop before that.
    return (200 * part + whole) / (2 * whole);
}

std::string Element(int index, const char* field, const char* kind) {
    return std::string("cmi.") + kind + '.' + std::to_string(index) + '.' + field;
}

}  // namespace

std::string ScormTimespan(std::int64_t milliseconds) {
    // A negative span becomes zero and too long a one 9999:59:59.99. Hundredths are cut, not
    // rounded: 302459 ms gives 0000:05:02.45.
    const std::int64_t span = std::clamp<std::int64_t>(milliseconds, 0, kLongestSpan);
    char text[32];
    std::snprintf(text, sizeof text, "%04d:%02d:%02d.%02d", static_cast<int>(span / kHour),
                  static_cast<int>(span % kHour / kMinute),
                  static_cast<int>(span % kMinute / kSecond),
                  static_cast<int>(span % kSecond / 10));
    return text;
}

std::string ScormTimeOfDay(std::int64_t milliseconds) {
    // A remainder keeps its sign in C++, so a day is added and the remainder taken again: -1000
    // becomes 86399000, or 23:59:59.
    const std::int64_t time = (milliseconds % kDay + kDay) % kDay;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(time / kHour),
                  static_cast<int>(time % kHour / kMinute),
                  static_cast<int>(time % kMinute / kSecond));
    return text;
}

const char* ScormObjective(TStep step) {
    switch (step) {
        case TStep::stCommonDenominator:
            return "common-denominator";
        case TStep::stFirstMultiplier:
            return "first-multiplier";
        case TStep::stSecondMultiplier:
            return "second-multiplier";
        case TStep::stResultNumerator:
            return "result-numerator";
    }
    // Reached only by a value outside the four enumerators; callers build strings from the result,
    // so it must not be null.
    return "result-numerator";
}

void TScormReport::Interaction(std::vector<TScormValue>& values, int ordinal, TStep step,
                               const TStepCheck& check, std::int64_t midnight) {
    const int index = Interactions_++;
    const char* objective = ScormObjective(step);
    values.push_back(
        {Element(index, "id", "interactions"), "task" + std::to_string(ordinal) + '-' + objective});
    values.push_back({Element(index, "objectives.0.id", "interactions"), objective});
    values.push_back({Element(index, "time", "interactions"), ScormTimeOfDay(check.At - midnight)});
    values.push_back({Element(index, "type", "interactions"), "numeric"});
    values.push_back({Element(index, "student_response", "interactions"), check.Entry});
    values.push_back({Element(index, "result", "interactions"), check.Right ? "correct" : "wrong"});
}

// Each step once it has a verdict: its score, and "passed" while it has no error in the lesson,
// "failed" once it has one.
void TScormReport::Objectives(std::vector<TScormValue>& values, const TLessonTotals& totals) {
    for (const TStep step : kSteps) {
        TStepScore& score = Steps_[IndexOf(step)];
        if (score.FirstChecks == 0) {
            continue;
        }
        const int index = static_cast<int>(IndexOf(step));
        const std::string raw = std::to_string(Percent(score.FirstRight, score.FirstChecks));
        const char* status = totals.Wrong[IndexOf(step)] > 0 ? "failed" : "passed";
        // Compared as one string, such as "67 failed", so a change of either the score or the
        // status sends both again.
        const std::string sent = raw + ' ' + status;
        if (sent == score.Sent) {
            continue;
        }
        if (score.Sent.empty()) {
            values.push_back({Element(index, "id", "objectives"), ScormObjective(step)});
            values.push_back({Element(index, "score.min", "objectives"), "0"});
            values.push_back({Element(index, "score.max", "objectives"), "100"});
        }
        values.push_back({Element(index, "score.raw", "objectives"), raw});
        values.push_back({Element(index, "status", "objectives"), status});
        score.Sent = sent;
    }
}

void TScormReport::Score(std::vector<TScormValue>& values) {
    int checks = 0;
    int right = 0;
    // The first checks of all steps are pooled, not their percentages averaged: 1 of 1 and 1 of 3
    // make 2 of 4, so 50 and not 67.
    for (const TStepScore& step : Steps_) {
        checks += step.FirstChecks;
        right += step.FirstRight;
    }
    if (checks == 0) {
        return;
    }
    const std::string raw = std::to_string(Percent(right, checks));
    if (raw == ScoreSent_) {
        return;
    }
    if (ScoreSent_.empty()) {
        values.push_back({"cmi.core.score.min", "0"});
        values.push_back({"cmi.core.score.max", "100"});
    }
    values.push_back({"cmi.core.score.raw", raw});
    ScoreSent_ = raw;
}

TScormUpdate TScormReport::Update(const TLessonJournal& journal, TScormMoment moment,
                                  std::int64_t now, std::int64_t midnight) {
    TScormUpdate update;
    std::vector<TScormValue>& values = update.Values;
    if (!Started_) {
        values.push_back({"cmi.core.lesson_status", "incomplete"});
        Started_ = true;
    }
    const TLessonTotals totals = journal.Totals();
    // The last task read is read again, as it may have gained checks or been solved since. If the
    // journal has dropped it, reading starts at the oldest task left.
    const int first = std::max(Task_, journal.Dropped());
    const std::vector<TTaskAccount> tasks = journal.TasksFrom(first);
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        const TTaskAccount& task = tasks[index];
        const int ordinal = first + static_cast<int>(index);
        // Read_ and Solved_ describe Task_ alone, so a later task is read from its first check.
        const bool known = ordinal == Task_;
        for (const TStep step : kSteps) {
            const std::vector<TStepCheck>& kept = task.Step(step).Kept;
            TStepScore& score = Steps_[IndexOf(step)];
            for (std::size_t check = known ? Read_[IndexOf(step)] : 0; check < kept.size();
                 ++check) {
                Interaction(values, ordinal + 1, step, kept[check], midnight);
                // Later updates start at Read_, so index 0 comes up once per task and step and no
                // first check is counted twice.
                if (check == 0) {
                    ++score.FirstChecks;
                    score.FirstRight += kept[check].Right ? 1 : 0;
                }
            }
        }
        // Only the change to solved asks for a commit; a task already solved at the last reading
        // does not ask again.
        update.Commit = update.Commit || (task.Solved && !(known && Solved_));
    }
    if (!tasks.empty()) {
        const TTaskAccount& last = tasks.back();
        Task_ = first + static_cast<int>(tasks.size()) - 1;
        for (const TStep step : kSteps) {
            Read_[IndexOf(step)] = last.Step(step).Kept.size();
        }
        Solved_ = last.Solved;
    }
    // A task left: the one before the new task on the board.
    update.Commit = update.Commit || (Drawn_ > 0 && totals.Tasks > Drawn_);
    // Stored after the comparison above, which needs the old count. That count is 0 at first, so
    // drawing the first task is not taken for leaving one.
    Drawn_ = totals.Tasks;
    Objectives(values, totals);
    Score(values);
    if (moment == TScormMoment::smClose && !Completed_) {
        values.push_back({"cmi.core.lesson_status", "completed"});
        Completed_ = true;
    }
    update.Commit = update.Commit || moment != TScormMoment::smClick;
    // Session time goes out only with a commit, and is zero until a task has been drawn, when
    // StartedAt is not yet used.
    if (update.Commit) {
        values.push_back({"cmi.core.session_time",
                          ScormTimespan(totals.Tasks > 0 ? now - totals.StartedAt : 0)});
    }
    return update;
}

}  // namespace exercise
