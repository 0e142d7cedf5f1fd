// A class's results made from the pupils' files: each pupil's row the sum of their sessions'
// reports, a pupil of one name in two classes kept apart, a session brought twice counted once,
// every file not read named with why, and the same class whatever order the files come in.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "JournaledSession.h"
#include "ScriptedBoard.h"
#include "exercise/TClassReport.h"

namespace exercise {
namespace {

using testing::TJournaledSession;
using testing::TScriptedRandom;

// 2/3 + 3/4 solved at once, and entries judged wrong at the first step before it.
const std::string kRight = "1:12 1:check 2:4 2:check 3:3 3:check 4:17 4:check next ";
// The closing "1:<<<" empties the entry. Without it the "1:12" that opens kRight would be added to
// the 7, and step 1 would be checked as 712.
const std::string kSum = "1:7 1:check 1:<<< ";    // the denominators' sum
const std::string kOther = "1:6 1:check 1:<<< ";  // no mistake the core names
// A check of an empty entry is told as missing and leaves the error count alone, so it must show
// up under Missing and not under Wrong.
const std::string kNothing = "1:check ";          // a check with nothing typed

// A played session kept with its subject, so that a test can write its file and also compare the
// class's sums with the report the file was made from.
struct TLesson {
    TLessonSubject Subject;
    std::string Keys;
    TLessonReport Report;
};

// Plays the keys on a board where each task is 2/3 + 3/4, so the same answers fit every task. Each
// "next" draws one more task after the first; the longest lesson here needs four of the eight
// queued.
TLesson Lesson(const std::string& pupil, const std::string& group, const std::string& session,
               const std::string& keys) {
    TScriptedRandom draws;
    for (int task = 0; task < 8; ++task) draws.QueueTask(2, 3, 3, 4);
    TJournaledSession lesson(TOperation::opAdd, draws);
    lesson.Press(keys);
    // Date and time are the same for every lesson, so in the subjects of First and Again only the
    // session tells them apart.
    const TLessonSubject subject{pupil, group, TOperation::opAdd, "2027-01-15", "09:15", session};
    return {subject, keys, MakeReport(lesson.Journal, subject, true)};
}

// A title that is not found fails the test and counts as 0, so the remaining checks still run.
int TotalOf(const TLessonReport& report, const std::string& title) {
    for (const TReportTotal& total : report.Totals) {
        if (total.Title == title) return std::stoi(total.Value);
    }
    ADD_FAILURE() << "no total " << title;
    return 0;
}

// Changes the first occurrence only. When the text is absent the failure is recorded and replace
// then throws std::out_of_range, so a changed file format cannot pass off an unaltered file as a
// spoiled one.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

class ClassReport : public ::testing::Test {
  protected:
    // Three tasks solved with a wrong 7 in the first two. The last "next" draws a fourth task that
    // gets no answer but still has its number in the report.
    const TLesson First = Lesson("Иванова", "5а", "s1", kSum + kRight + kSum + kRight + kRight);
    const TLesson Second = Lesson("Петров", "5а", "s2", kNothing + kRight + kOther + kRight);
    const TLesson OtherClass = Lesson("Иванова", "5б", "s3", kRight + kRight);
    const TLesson Again = Lesson("Иванова", "5а", "s4", kSum + kRight);

    std::string FileOf(const TLesson& lesson) const {
        return WriteLessonFile(lesson.Report, lesson.Subject);
    }

    // The first four files are to be read and the last five refused. The spoiled copies differ
    // from a good file in one place each, so the fault reported can come only from that change.
    std::vector<TClassFile> Files() const {
        return {
            {"a.csv", FileOf(First)},
            {"b.csv", FileOf(Second)},
            {"c.csv", FileOf(OtherClass)},
            {"d.csv", FileOf(Again)},
            {"e-копия.csv", FileOf(First)},
            {"f.csv", Replaced(FileOf(Second), "версия 1", "версия 2")},
            {"g.csv", Replaced(FileOf(Second), "Шаг;Ошибок", "Шаг;Ошибки")},
            {"h.csv", "Фамилия;Оценка\r\nИванова;5\r\n"},
            {"i.csv", Replaced(FileOf(OtherClass), "\r\n1;1;", "\r\n1;один;")},
        };
    }
};

TEST_F(ClassReport, EachPupilsRowIsTheSumOfTheirSessions) {
    const TClassReport report = MakeClassReport(Files());
    // Asserted, because the loop below indexes the rows by position.
    ASSERT_EQ(report.Pupils.size(), 3U);
    EXPECT_EQ(report.Read, 4);
    struct TExpected {
        std::string Class;
        std::string Pupil;
        std::vector<const TLesson*> Lessons;
        std::vector<std::string> Files;
        int FirstStepWrong;
        int FirstStepMissing;
        bool HelpAtFirstStep;
    };
    // Rows are matched by index, so this is also the order the report must keep: by class, then by
    // pupil. Иванова of 5а has 2 wrong answers from First and 1 from Again, 3 in all.
    const TExpected expected[] = {
        {"5а", "Иванова", {&First, &Again}, {"a.csv", "d.csv"}, 3, 0, true},
        {"5а", "Петров", {&Second}, {"b.csv"}, 1, 1, false},
        {"5б", "Иванова", {&OtherClass}, {"c.csv"}, 0, 0, false},
    };
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const TExpected& want = expected[index];
        const TClassPupil& pupil = report.Pupils[index];
        SCOPED_TRACE(want.Class + " " + want.Pupil);
        EXPECT_EQ(pupil.Class, want.Class);
        EXPECT_EQ(pupil.Pupil, want.Pupil);
        EXPECT_EQ(pupil.Files, want.Files);
        EXPECT_EQ(pupil.Sessions, static_cast<int>(want.Lessons.size()));
        int tasks = 0;
        int solved = 0;
        std::array<TPupilStep, kSteps.size()> steps{};
        for (const TLesson* lesson : want.Lessons) {
            tasks += TotalOf(lesson->Report, "Задач дано");
            solved += TotalOf(lesson->Report, "Решено");
            for (std::size_t step = 0; step < kSteps.size(); ++step) {
                steps[step].Wrong += lesson->Report.Steps[step].Wrong;
                steps[step].Missing += lesson->Report.Steps[step].Missing;
            }
        }
        EXPECT_EQ(pupil.Tasks, tasks);
        EXPECT_EQ(pupil.Solved, solved);
        EXPECT_EQ(pupil.Steps, steps);
        // The sums above come from the same reports the files were written from, so a miscount
        // there would agree with itself; these counts are worked out by hand from the keys.
        EXPECT_EQ(pupil.Steps[0], (TPupilStep{want.FirstStepWrong, want.FirstStepMissing}));
        EXPECT_EQ(pupil.NeedsHelp[0], want.HelpAtFirstStep);
        EXPECT_GT(pupil.Seconds, 0);
    }
}

TEST_F(ClassReport, StepsRatesAndMeaningsOfTheClass) {
    const TClassReport report = MakeClassReport(Files());
    ASSERT_EQ(report.Steps.size(), kSteps.size());
    const TClassStep& first = report.Steps[0];
    EXPECT_EQ(first.Name, "Общий знаменатель");
    // Two from First, one from Again and one from Second, whose 6 is the only wrong entry that is
    // not the denominators' sum.
    EXPECT_EQ(first.Wrong, 4);
    EXPECT_EQ(first.Missing, 1);
    EXPECT_TRUE(first.Most);
    // Equal entries are listed once: 7 was typed three times but stands as a single example beside
    // the count of 3.
    EXPECT_EQ(first.Meanings, (std::vector<TClassMeaning>{{"сумма знаменателей", 3, {"7"}},
                                                          {"другая ошибка", 1, {"6"}}}));
    EXPECT_EQ(first.NeedHelp, std::vector<std::string>{"Иванова (5а)"});
    // Task 1: two of four pupils' first tasks had an error; task 2: two of four; task 3 in the
    // three longer lessons; task 4 only in the longest, so one lesson's task, not the class's.
    ASSERT_EQ(first.Rates.size(), 3U);
    // The two errors are in First and Again. Second's first task had only a check with nothing
    // typed, which is no error here; counting it would give 3.
    EXPECT_EQ(first.Rates[0], (TNumberRate{1, 4, 2}));
    // The errors are in First and Second. Again only had its second task drawn, yet that task is
    // among the four.
    EXPECT_EQ(first.Rates[1], (TNumberRate{2, 4, 2}));
    EXPECT_EQ(first.Rates[2].Tasks, 3);
    EXPECT_EQ(report.RatesLeftOut,
              "Не показаны номера задач, до которых дошло лишь одно занятие: 1, последний — №4.");
    for (std::size_t index = 1; index < kSteps.size(); ++index) {
        EXPECT_EQ(report.Steps[index].Wrong, 0);
        EXPECT_FALSE(report.Steps[index].Most);
        EXPECT_TRUE(report.Steps[index].Meanings.empty());
    }
    EXPECT_EQ(report.Practise, "Повторить с классом шаг «Общий знаменатель»: в нём 4 ошибки.");
}

// Numbers reached by a single lesson are left out only when there are other lessons to compare
// with; otherwise this report would have no rates at all.
TEST_F(ClassReport, OneLessonAloneKeepsEveryTaskNumber) {
    const TClassReport report = MakeClassReport({{"a.csv", FileOf(First)}});
    EXPECT_EQ(report.Steps[0].Rates.size(), 4U);
    EXPECT_EQ(report.RatesLeftOut, "");
}

TEST_F(ClassReport, FilesLeftOutAreNamedWithWhy) {
    const TClassReport report = MakeClassReport(Files());
    std::map<std::string, std::string> faults;
    for (const TClassSkipped& skipped : report.Skipped) {
        faults[skipped.Name] = skipped.Fault;
        EXPECT_FALSE(skipped.Why.empty()) << skipped.Name;
    }
    // Files f and g carry the session of b.csv, and i that of c.csv, yet they must be named for
    // what is wrong with their text and not as duplicates.
    EXPECT_EQ(faults, (std::map<std::string, std::string>{{"e-копия.csv", "duplicate"},
                                                          {"f.csv", "newer"},
                                                          {"g.csv", "damaged"},
                                                          {"h.csv", "not-ours"},
                                                          {"i.csv", "damaged"}}));
    const auto duplicate =
        std::find_if(report.Skipped.begin(), report.Skipped.end(),
                     [](const TClassSkipped& s) { return s.Fault == "duplicate"; });
    ASSERT_NE(duplicate, report.Skipped.end());
    // The reason must point to the file that was counted, so the teacher can find the pair.
    EXPECT_NE(duplicate->Why.find("a.csv"), std::string::npos) << duplicate->Why;
}

TEST_F(ClassReport, TheSameClassInAnyOrder) {
    std::vector<TClassFile> files = Files();
    const TClassReport inOrder = MakeClassReport(files);
    std::reverse(files.begin(), files.end());
    // Reversed, and rotated below, the copy e comes before a.csv, so which of the two is kept
    // cannot depend on which came first.
    EXPECT_EQ(MakeClassReport(files), inOrder);
    std::rotate(files.begin(), files.begin() + 4, files.end());
    EXPECT_EQ(MakeClassReport(files), inOrder);
    // Files of one name from two folders: a session and a copy of it, and another session.
    std::vector<TClassFile> sameNames{
        {"итоги.csv", FileOf(Again)}, {"итоги.csv", FileOf(First)}, {"итоги.csv", FileOf(First)}};
    // The shared name must not make Again a duplicate of First: two sessions are read and only the
    // second copy of First is skipped.
    const TClassReport named = MakeClassReport(sameNames);
    std::reverse(sameNames.begin(), sameNames.end());
    EXPECT_EQ(MakeClassReport(sameNames), named);
    EXPECT_EQ(named.Read, 2);
    ASSERT_EQ(named.Skipped.size(), 1U);
    EXPECT_EQ(named.Skipped[0].Fault, "duplicate");
}

// A suite of its own, since GoogleTest does not allow TEST and TEST_F under one suite name. With
// no files the steps are still all listed, so a reader may index them.
TEST(ClassReportEmpty, NoFilesNoErrors) {
    const TClassReport report = MakeClassReport({});
    EXPECT_TRUE(report.Pupils.empty());
    EXPECT_EQ(report.Steps.size(), kSteps.size());
    EXPECT_EQ(report.Practise, "Ошибок нет ни в одном шаге.");
}

TEST_F(ClassReport, TheClassFileReadsAsItsTable) {
    const std::string text = WriteClassFile(MakeClassReport(Files()));
    EXPECT_TRUE(
        text.starts_with("\xEF\xBB\xBF"
                         "Класс;Ученик;Сеансов;Задач дано;Решено;"));
    // The leading line break ties the match to the start of a row, and the 1 is Петров's single
    // session: the refused f and g must not add to it.
    EXPECT_NE(text.find("\r\n5а;Петров;1;"), std::string::npos);
    // The heading and three pupils, each line ended by a line break, the last one too.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

}  // namespace
}  // namespace exercise
