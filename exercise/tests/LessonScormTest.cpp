// What a SCORM 1.2 platform is told of a lesson: key runs with an update after every key, as the
// browser's page asks for them, read back as one line per element set (an interaction's or an
// objective's fields on one line), then a long session past the journal's bounds, and the formats
// of the times.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "JournaledSession.h"
#include "ScriptedBoard.h"
#include "exercise/TLessonScorm.h"

namespace exercise {
namespace {

using testing::ParseKeys;
using testing::TJournaledSession;
using testing::TScriptedRandom;
using testing::TSeededRandom;

// 08:30 by the pupil's clock, which starts at 0 with the lesson.
constexpr std::int64_t kMidnight = -std::int64_t{8 * 60 + 30} * 60 * 1000;

// "interactions.0" for the fields of an interaction or an objective, "" for cmi.core's.
std::string Group(const std::string& element) {
    for (const char* kind : {"cmi.interactions.", "cmi.objectives."}) {
        const std::string prefix = kind;
        if (element.starts_with(prefix)) {
            return element.substr(4, element.find('.', prefix.size()) - 4);
        }
    }
    return "";
}

// One line per element of cmi.core, one per interaction or objective, "commit" where the update
// asks for one.
void Describe(const TScormUpdate& update, std::vector<std::string>& lines) {
    std::string group;
    for (const TScormValue& value : update.Values) {
        const std::string now = Group(value.Element);
        if (now.empty()) {
            lines.push_back(value.Element.substr(4) + '=' + value.Value);
        } else if (now == group) {
            lines.back() += ' ' + value.Element.substr(5 + now.size()) + '=' + value.Value;
        } else {
            lines.push_back(now + ' ' + value.Element.substr(5 + now.size()) + '=' + value.Value);
        }
        group = now;
    }
    if (update.Commit) {
        lines.emplace_back("commit");
    }
}

// An interaction's line as Describe gives it.
std::string Interaction(int index, int task, const std::string& step, const std::string& time,
                        const std::string& entry, const std::string& result) {
    return "interactions." + std::to_string(index) + " id=task" + std::to_string(task) + '-' +
           step + " objectives.0.id=" + step + " time=" + time +
           " type=numeric student_response=" + entry + " result=" + result;
}

// The line of an objective told for the first time.
std::string Objective(int index, const std::string& step, int raw, const std::string& status) {
    return "objectives." + std::to_string(index) + " id=" + step +
           " score.min=0 score.max=100 score.raw=" + std::to_string(raw) + " status=" + status;
}

// The lesson's keys with an update after the start and after each key, and one at the end.
struct TScormLesson {
    TScormLesson(TOperation operation, TRandomSource& draws) : Lesson(operation, draws) {
        Update(TScormMoment::smClick);
    }
    void Update(TScormMoment moment) {
        Describe(Report.Update(Lesson.Journal, moment, Lesson.Clock.Now, kMidnight), Lines);
    }
    void Press(const std::string& keys) {
        for (const testing::TKey& key : ParseKeys(keys)) {
            Lesson.Press(key);
            Update(TScormMoment::smClick);
        }
    }

    TJournaledSession Lesson;
    TScormReport Report;
    std::vector<std::string> Lines;
};

struct TScormCase {
    const char* Name;
    std::vector<TTask> Tasks;
    const char* Keys;
    TScormMoment End;
    std::vector<std::string> Lines;
};

TEST(LessonScorm, KeyRunsTellThePlatformEachCheck) {
    const TTask twoThirdsThreeQuarters{2, 3, 3, 4};
    const TTask twoFifthsThreeSevenths{2, 5, 3, 7};
    const TScormCase cases[] = {
        {"2/3 + 3/4 right at every first check, the next task begun, then \"Закрыть\"",
         {twoThirdsThreeQuarters, twoFifthsThreeSevenths},
         "1:12 1:check 2:4 2:check 3:3 3:check 4:17 4:check next 1:35 1:check",
         TScormMoment::smClose,
         {"core.lesson_status=incomplete",
          Interaction(0, 1, "common-denominator", "08:30:03", "12", "correct"),
          Objective(0, "common-denominator", 100, "passed"), "core.score.min=0",
          "core.score.max=100", "core.score.raw=100",
          Interaction(1, 1, "first-multiplier", "08:30:05", "4", "correct"),
          Objective(1, "first-multiplier", 100, "passed"),
          Interaction(2, 1, "second-multiplier", "08:30:07", "3", "correct"),
          Objective(2, "second-multiplier", 100, "passed"),
          Interaction(3, 1, "result-numerator", "08:30:10", "17", "correct"),
          Objective(3, "result-numerator", 100, "passed"), "core.session_time=0000:00:10.00",
          "commit",
          // "Далее": the task left is kept.
          "core.session_time=0000:00:11.00", "commit",
          Interaction(4, 2, "common-denominator", "08:30:14", "35", "correct"),
          "core.lesson_status=completed", "core.session_time=0000:00:14.00", "commit"}},
        {"wrong first checks lower the scores and fail their step; the page left",
         {twoThirdsThreeQuarters},
         "1:6 1:check 1:<<< 1:12 1:check 2:4 2:check",
         TScormMoment::smLeave,
         {"core.lesson_status=incomplete",
          Interaction(0, 1, "common-denominator", "08:30:02", "6", "wrong"),
          Objective(0, "common-denominator", 0, "failed"), "core.score.min=0", "core.score.max=100",
          "core.score.raw=0",
          // The step put right later keeps the score of its first check.
          Interaction(1, 1, "common-denominator", "08:30:06", "12", "correct"),
          Interaction(2, 1, "first-multiplier", "08:30:08", "4", "correct"),
          Objective(1, "first-multiplier", 100, "passed"), "core.score.raw=50",
          "core.session_time=0000:00:08.00", "commit"}},
        {"a check with nothing typed is no interaction; \"Сброс\" keeps the task it leaves",
         {twoThirdsThreeQuarters, twoFifthsThreeSevenths},
         "1:check 1:12 1:check 2:3 2:check reset 1:check",
         TScormMoment::smClick,
         {"core.lesson_status=incomplete",
          Interaction(0, 1, "common-denominator", "08:30:04", "12", "correct"),
          Objective(0, "common-denominator", 100, "passed"), "core.score.min=0",
          "core.score.max=100", "core.score.raw=100",
          Interaction(1, 1, "first-multiplier", "08:30:06", "3", "wrong"),
          Objective(1, "first-multiplier", 0, "failed"), "core.score.raw=50",
          "core.session_time=0000:00:07.00", "commit"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        TScriptedRandom draws;
        draws.QueueTasks(test.Tasks);
        TScormLesson lesson(TOperation::opAdd, draws);
        lesson.Press(test.Keys);
        lesson.Update(test.End);
        EXPECT_EQ(lesson.Lines, test.Lines);
        // Nothing new, nothing said; "completed" is said once.
        const TScormUpdate again =
            lesson.Report.Update(lesson.Lesson.Journal, TScormMoment::smClick, 0, kMidnight);
        EXPECT_TRUE(again.Values.empty());
        EXPECT_FALSE(again.Commit);
    }
}

// Past the journal's bounds: every kept check is one interaction, numbered on across the tasks
// the journal drops, each named by its task's place in the lesson.
TEST(LessonScorm, ALongSessionIsToldWhole) {
    TSeededRandom draws(7);
    TScormLesson lesson(TOperation::opAdd, draws);
    for (int check = 0; check < 15; ++check) lesson.Press("1:1 1:check");
    for (int task = 1; task < 400; ++task) lesson.Press("next 1:1 1:check");
    const auto interactions =
        std::count_if(lesson.Lines.begin(), lesson.Lines.end(),
                      [](const std::string& line) { return line.starts_with("interactions."); });
    EXPECT_EQ(interactions, static_cast<long>(kKeptChecks) + 399);
    EXPECT_TRUE(lesson.Lines.back().starts_with("interactions." + std::to_string(interactions - 1) +
                                                " id=task400-common-denominator"))
        << lesson.Lines.back();
    EXPECT_EQ(lesson.Lesson.Journal.Dropped(), 400 - static_cast<int>(kKeptTasks));
}

// A lesson continued in an attempt that holds interactions already adds its own after them.
TEST(LessonScorm, AContinuedAttemptKeepsItsInteractions) {
    TScriptedRandom draws;
    draws.QueueTask(2, 3, 3, 4);
    TJournaledSession lesson(TOperation::opAdd, draws);
    lesson.Press("1:12 1:check");
    TScormReport report(7);
    std::vector<std::string> lines;
    Describe(report.Update(lesson.Journal, TScormMoment::smClick, lesson.Clock.Now, kMidnight),
             lines);
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[1], Interaction(7, 1, "common-denominator", "08:30:03", "12", "correct"));
}

TEST(LessonScorm, TimesInScormsFormats) {
    const std::pair<std::int64_t, const char*> spans[] = {
        {0, "0000:00:00.00"},  {61239, "0000:01:01.23"},          {3'600'000, "0001:00:00.00"},
        {-5, "0000:00:00.00"}, {36'000'000'000, "9999:59:59.99"},
    };
    for (const auto& [milliseconds, text] : spans) {
        EXPECT_EQ(ScormTimespan(milliseconds), text) << milliseconds;
    }
    const std::pair<std::int64_t, const char*> times[] = {
        {0, "00:00:00"},
        {(13 * 3600 + 5 * 60 + 9) * 1000 + 999, "13:05:09"},
        {-1000, "23:59:59"},
        {86'400'000 + 5000, "00:00:05"},
    };
    for (const auto& [milliseconds, text] : times) {
        EXPECT_EQ(ScormTimeOfDay(milliseconds), text) << milliseconds;
    }
}

}  // namespace
}  // namespace exercise
