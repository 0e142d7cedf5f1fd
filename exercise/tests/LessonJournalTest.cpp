// The lesson's journal, fed by a real trainer: tables of key runs, each key judged by the session
// rules, and the account of every task they must leave; then the bounds of a long session, and
// long random sessions whose totals must agree with the board's own counters.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "JournaledSession.h"
#include "ScriptedBoard.h"
#include "exercise/TLessonJournal.h"

namespace exercise {
namespace {

using testing::TJournaledSession;
using testing::TKey;
using testing::TKeyKind;
using testing::TScriptedRandom;
using testing::TSeededRandom;

// A task's account in one line: "count.number task step:[entry and verdict...] ... how it ended".
std::string Describe(const TTaskAccount& task) {
    std::ostringstream line;
    line << task.Count << '.' << task.Number << ' ' << task.Task.FirstNumerator << '/'
         << task.Task.FirstDenominator << (task.Operation == TOperation::opAdd ? '+' : '-')
         << task.Task.SecondNumerator << '/' << task.Task.SecondDenominator;
    // Steps with neither a judged check nor a missing entry are left out, so a step whose check
    // only failed to read leaves no bracket: reading failures are counted for the task and written
    // after all its steps. A step that was checked only while empty would show as "1:[] missing
    // 1".
    for (const TStep step : kSteps) {
        const TStepAccount& account = task.Step(step);
        if (account.Checks == 0 && account.Missing == 0) continue;
        line << ' ' << StepNumber(step) << ":[";
        for (std::size_t index = 0; index < account.Kept.size(); ++index) {
            line << (index ? "," : "") << account.Kept[index].Entry
                 << (account.Kept[index].Right ? '+' : '-');
        }
        line << ']';
        if (account.Missing) line << " missing " << account.Missing;
    }
    if (task.ReadingFailures) {
        line << " unreadable " << task.ReadingFailures;
    }
    // Solved and how the task ended are independent: a task can be solved and still open, or left
    // by "next" unsolved. The division drops any part of a second, and whatever is neither teOpen
    // nor teNext is written as "reset".
    line << (task.Solved ? " solved " : " ") << task.SpentMs / 1000 << "s "
         << (task.End == TTaskEnd::teOpen   ? "open"
             : task.End == TTaskEnd::teNext ? "next"
                                            : "reset");
    return line.str();
}

std::vector<std::string> Describe(const std::vector<TTaskAccount>& tasks) {
    std::vector<std::string> lines;
    lines.reserve(tasks.size());
    for (const TTaskAccount& task : tasks) lines.push_back(Describe(task));
    return lines;
}

// In Keys, "1:12" types two digits into step 1, "1:check" checks that step, "1:<<<" empties its
// entry, and "next" and "reset" stand for "Далее" and "Сброс". Each digit and each other key takes
// one second, which is where the expected times come from.
struct TJournalCase {
    const char* Name;
    TOperation Operation;
    // A case needs one task more than its "next" and "reset" keys together.
    std::vector<TTask> Tasks;  // drawn in turn: at the start, then at each "Далее" or "Сброс"
    const char* Keys;
    std::vector<std::string> Journal;
    // Tasks, solved, left unsolved, resets, wrong by step, missing by step, unreadable, time.
    TLessonTotals Totals;
};

TEST(LessonJournal, KeyRunsLeaveTheirAccount) {
    // The right entries are 12 for the common denominator, 4 and 3 for the multipliers (12/3 and
    // 12/4) and 17 for the result, as 2*4 + 3*3 = 17.
    const TTask twoThirdsThreeQuarters{2, 3, 3, 4};
    const TTask twoFifthsThreeSevenths{2, 5, 3, 7};
    // The first run shows the timing: 12 and its check end at 3 s, step 2 at 5 s, step 3 at 7 s
    // and step 4 at 10 s, so the task is solved in 10 s and the "next" key adds nothing to it. An
    // unsolved task runs on until the key that leaves it: the second run's first task takes 12 s,
    // "next" included. In the last run the wrong check comes at 12 s, yet the time stays 9 s.
    const TJournalCase cases[] = {
        {"the road of 2/3 + 3/4, then the next task",
         TOperation::opAdd,
         {twoThirdsThreeQuarters, twoFifthsThreeSevenths},
         "1:12 1:check 2:4 2:check 3:3 3:check 4:17 4:check next",
         {"1.1 2/3+3/4 1:[12+] 2:[4+] 3:[3+] 4:[17+] solved 10s next", "1.2 2/5+3/7 0s open"},
         {2, 1, 0, 0, {}, {}, 0, 0, 10000}},
        {"wrong answers put right, then left by \"Далее\" before the result",
         TOperation::opAdd,
         {twoThirdsThreeQuarters, twoFifthsThreeSevenths},
         "1:6 1:check 1:<<< 1:12 1:check 2:3 2:check 2:<<< 2:4 2:check next 1:35 1:check",
         {"1.1 2/3+3/4 1:[6-,12+] 2:[3-,4+] 12s next", "1.2 2/5+3/7 1:[35+] 3s open"},
         {2, 0, 1, 0, {1, 1, 0, 0}, {}, 0, 0, 15000}},
        {"missing entries and a numerator too long to read",
         TOperation::opAdd,
         {twoThirdsThreeQuarters},
         "1:check 1:12 1:check 2:check 2:4 2:check 3:3 3:check 4:check 4:99999999999 4:check "
         "4:<<< 4:17 4:check",
         {"1.1 2/3+3/4 1:[12+] missing 1 2:[4+] missing 1 3:[3+] 4:[17+] missing 1 unreadable 1 "
          "solved 26s open"},
         {1, 1, 0, 0, {}, {1, 1, 0, 1}, 1, 0, 26000}},
        {"\"Сброс\" ends the task and starts a new count",
         TOperation::opAdd,
         {twoThirdsThreeQuarters, twoFifthsThreeSevenths, twoThirdsThreeQuarters},
         "1:5 1:check reset 1:35 1:check next",
         {"1.1 2/3+3/4 1:[5-] 3s reset", "2.1 2/5+3/7 1:[35+] 4s next", "2.2 2/3+3/4 0s open"},
         {3, 0, 2, 1, {1, 0, 0, 0}, {}, 0, 0, 7000}},
        {"a difference of 0, then a wrong check after it was solved keeps the time of solving",
         TOperation::opSubtract,
         {{2, 4, 3, 6}},
         "1:12 1:check 2:3 2:check 3:2 3:check 4:0 4:check 4:<<< 4:5 4:check",
         {"1.1 2/4-3/6 1:[12+] 2:[3+] 3:[2+] 4:[0+,5-] solved 9s open"},
         {1, 1, 0, 0, {0, 0, 0, 1}, {}, 0, 0, 9000}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        TScriptedRandom draws;
        // The tasks are queued before the session is built, because it draws its first task at the
        // start.
        draws.QueueTasks(test.Tasks);
        TJournaledSession lesson(test.Operation, draws);
        lesson.Press(test.Keys);
        // Comparing whole lists of lines also checks the number and the order of the tasks, not
        // just their contents.
        EXPECT_EQ(Describe(lesson.Journal.Tasks()), test.Journal);
        TLessonTotals totals = lesson.Journal.Totals();
        EXPECT_EQ(totals.StartedAt, 0);
        EXPECT_EQ(totals, test.Totals);
        EXPECT_EQ(lesson.Journal.Dropped(), 0);
    }
}

TEST(LessonJournal, ALongSessionKeepsItsTotalsAndTheLastTasks) {
    TSeededRandom draws(7);
    TJournaledSession lesson(TOperation::opAdd, draws);
    // Far more checks of one step than are kept, all of them wrong.
    for (int check = 0; check < 40; ++check) lesson.Press("1:1 1:check");
    // The first pass still works on task 1, giving it a 41st wrong check, and the last "next"
    // opens task 1000 with no check at all. Hence 40 + 999 = 1039 wrong checks, and 999 tasks left
    // unsolved with one still open.
    for (int task = 1; task < 1000; ++task) lesson.Press("1:1 1:check next");

    const TLessonTotals totals = lesson.Journal.Totals();
    EXPECT_EQ(totals.Tasks, 1000);
    EXPECT_EQ(totals.Unsolved, 999);
    EXPECT_EQ(totals.Wrong[0], 1039);
    // No task is solved, so no task's time stops early and the tasks together fill the whole
    // clock.
    EXPECT_EQ(totals.TaskMs, lesson.Clock.Now);

    const std::vector<TTaskAccount> kept = lesson.Journal.Tasks();
    ASSERT_EQ(kept.size(), kKeptTasks);
    EXPECT_EQ(lesson.Journal.Dropped(), 1000 - static_cast<int>(kKeptTasks));
    // The oldest tasks go first. With 300 kept, 700 are dropped and the first one left is number
    // 701, while the totals above still count all 1000.
    EXPECT_EQ(kept.front().Number, 1001 - static_cast<int>(kKeptTasks));
    EXPECT_EQ(kept.back().Number, 1000);

    // Task 1 has been dropped from the long session's journal by now, so a second session with the
    // same seed brings it back to look at its step. Checks and Wrong go on counting to 40 although
    // Kept stops at its limit.
    TSeededRandom again(7);
    TJournaledSession first(TOperation::opAdd, again);
    for (int check = 0; check < 40; ++check) first.Press("1:1 1:check");
    // Tasks() hands a copy: the step is read from a task the test holds.
    const TTaskAccount task = first.Journal.Tasks().front();
    const TStepAccount& step = task.Step(TStep::stCommonDenominator);
    EXPECT_EQ(step.Checks, 40);
    EXPECT_EQ(step.Wrong, 40);
    EXPECT_EQ(step.Kept.size(), kKeptChecks);
}

// However long the entry, a number that cannot be read is counted, and checks nothing.
TEST(LessonJournal, AReadingFailureOfAnyLengthIsCounted) {
    TScriptedRandom draws;
    draws.QueueTask(2, 3, 3, 4);
    TJournaledSession lesson(TOperation::opAdd, draws);
    // The steps before the result are filled in but not checked. The single check of step 4 must
    // show up as one reading failure in both the task and the totals, and must not count as a
    // check of the step.
    lesson.Press("2:4 3:3 4:" + std::string(200, '9') + " 4:check");
    const TTaskAccount task = lesson.Journal.Tasks().front();
    EXPECT_EQ(task.ReadingFailures, 1);
    EXPECT_EQ(lesson.Journal.Totals().ReadingFailures, 1);
    EXPECT_EQ(task.Step(TStep::stResultNumerator).Checks, 0);
}

// The judge: the board's own counters, read before every "Сброс" and at the end, against the
// journal's totals; and each kept task's checks against its verdicts.
TEST(LessonJournal, RandomSessionsAgreeWithTheBoardsCounters) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        for (const TOperation operation : {TOperation::opAdd, TOperation::opSubtract}) {
            TSeededRandom draws(seed);
            TJournaledSession lesson(operation, draws);
            // The hand that presses the keys has its own generator, apart from the one that draws
            // the tasks, so a failing seed can be run again. The standard leaves the
            // distributions' algorithm to the library, so another standard library may press other
            // keys for the same seed.
            std::mt19937 hand(seed);
            const auto& keys = testing::AllKeys();
            int tasks = 0;
            int errors = 0;
            int solved = 0;
            bool solvedNow = false;
            // HasFatalFailure ends the run after a failed ASSERT in code called from here; a
            // failed EXPECT does not stop it.
            for (int press = 0; press < 3000 && !HasFatalFailure(); ++press) {
                TKey key =
                    keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(hand)];
                // Three presses in ten, on average, replace the random key with a cleared entry,
                // the right digits and a check.
                if (std::uniform_int_distribution<int>(0, 9)(hand) < 3) {
                    // Now and then the right answer of a step, so runs reach the result.
                    const int step = std::uniform_int_distribution<int>(1, 4)(hand);
                    lesson.Press({TKeyKind::kkClear, step, 0});
                    for (const char digit :
                         testing::RightAnswer(lesson.Session.Record(), step, operation)) {
                        // A minus sign is skipped, so a negative answer is typed as its digits
                        // alone. The test does not assume how that is judged; it follows what the
                        // board shows.
                        if (digit != '-') lesson.Press({TKeyKind::kkDigit, step, digit - '0'});
                    }
                    key = {TKeyKind::kkCheck, step, 0};
                }
                // This has to be a copy, since the press changes the record. A reset starts the
                // board's counters again, so their last values are added up from here: two tasks
                // before a reset and three after it make 2 + 3 = 5 in the journal.
                const TExercise before = lesson.Session.Record();
                lesson.Press(key);
                const TExercise& after = lesson.Session.Record();
                if (key.Kind == TKeyKind::kkReset) {
                    tasks += before.TaskCount;
                    errors += before.ErrorCount;
                }
                if (key.Kind == TKeyKind::kkReset || key.Kind == TKeyKind::kkNextTask) {
                    solvedNow = false;
                }
                // A task counts as solved once, at its first right check of step 4, so solvedNow
                // stays set until the task is left. The text alone could be taken for an answer,
                // so the error counter must also be unchanged by this press.
                if (!solvedNow && key.Kind == TKeyKind::kkCheck && key.Step == 4 &&
                    after.Lbl_ver.Text == "верно" && after.ErrorCount == before.ErrorCount) {
                    solvedNow = true;
                    ++solved;
                }
            }
            const TLessonTotals totals = lesson.Journal.Totals();
            EXPECT_EQ(totals.Tasks, tasks + lesson.Session.Record().TaskCount);
            EXPECT_EQ(totals.Errors(), errors + lesson.Session.Record().ErrorCount);
            EXPECT_EQ(totals.Solved, solved);
            // The sum may be less than the clock, because a solved task's time stops while the
            // keys pressed after it still take time.
            EXPECT_LE(totals.TaskMs, lesson.Clock.Now);
            for (const TTaskAccount& task : lesson.Journal.Tasks()) {
                for (const TStepAccount& step : task.Steps) {
                    int wrong = 0;
                    for (const TStepCheck& check : step.Kept) wrong += check.Right ? 0 : 1;
                    // While Kept is below its limit it holds every check of the step, so its wrong
                    // ones must add up to Wrong. Once it is full, later checks may be absent from
                    // it, and the comparison is made to hold whatever the count.
                    EXPECT_EQ(wrong, step.Kept.size() < kKeptChecks ? step.Wrong : wrong);
                    EXPECT_LE(step.Wrong, step.Checks);
                }
            }
        }
    }
}

}  // namespace
}  // namespace exercise
