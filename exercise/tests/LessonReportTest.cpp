// The lesson's report made from the journal of key runs: the cells of every column, the outcomes
// while the lesson runs and once it is over, the totals, the steps' sentence with its ties, and
// the texts of numbers, durations and file names.
#include <gtest/gtest.h>

#include <map>

#include "JournaledSession.h"
#include "ScriptedBoard.h"
#include "exercise/TLessonReport.h"

namespace exercise {
namespace {

using testing::TJournaledSession;
using testing::TScriptedRandom;

const TLessonSubject kSubject{"Иванова", "5б", TOperation::opAdd, "2027-01-15", "09:15", "x"};

// The report of a key run on the tasks given in turn.
TLessonReport ReportOf(const std::vector<TTask>& tasks, const std::string& keys, bool ended,
                       TOperation operation = TOperation::opAdd) {
    // The lesson and its draws end with this function while the report lives on in the test, so a
    // report must not refer back to the journal it was made from.
    TScriptedRandom draws;
    draws.QueueTasks(tasks);
    TJournaledSession lesson(operation, draws);
    lesson.Press(keys);
    return MakeReport(lesson.Journal, kSubject, ended);
}

// A row as "title=cell" for each column shown at the place, empty cells left out.
std::vector<std::string> Cells(const TReportRow& row, TReportPlace place) {
    std::vector<std::string> cells;
    const std::vector<TReportColumn>& columns = ReportColumns();
    for (std::size_t index = 0; index < columns.size(); ++index) {
        // A row's cells and the columns share one index, so a row needs a cell for every column,
        // including those the place does not show. Columns marked rpBoth pass for the screen and
        // for the file.
        if (columns[index].Place != TReportPlace::rpBoth && columns[index].Place != place) continue;
        // Because of this, a title absent from an expected row means that its cell is empty or its
        // column belongs to the other place. A count of 0 is not empty and does appear.
        if (row.Cells[index].empty()) continue;
        cells.push_back(columns[index].Title + "=" + row.Cells[index]);
    }
    return cells;
}

// The map drops the order of the totals, so the tests check titles and values but not the
// sequence. Should a title occur twice, the later value wins.
std::map<std::string, std::string> Totals(const TLessonReport& report) {
    std::map<std::string, std::string> totals;
    for (const TReportTotal& total : report.Totals) totals[total.Title] = total.Value;
    return totals;
}

const TTask kTwoThirdsThreeQuarters{2, 3, 3, 4};
const TTask kTwoFifthsThreeSevenths{2, 5, 3, 7};

TEST(LessonReport, ColumnsGiveEachTasksCells) {
    struct TCase {
        const char* Name;
        std::vector<TTask> Tasks;
        const char* Keys;
        TReportPlace Place;
        std::vector<std::vector<std::string>> Rows;
        // It stands last with a default, so only the subtraction case has to name it.
        TOperation Operation = TOperation::opAdd;
    };
    // In the screen case, 7 is explained as the sum of the denominators 3 + 4, while 6 fits no
    // known mistake. In the file case only the entries 5 and 1 make "Ошибок=2": the empty check of
    // step 1 and the number too long to read have columns of their own and are not errors. Its 27
    // seconds include the eleven nines, one second each, and the "next" key.
    const TCase cases[] = {
        {"the screen: wrong entries by step, outcome and time",
         {kTwoThirdsThreeQuarters, kTwoFifthsThreeSevenths},
         "1:6 1:check 1:<<< 1:7 1:check 1:<<< 1:12 1:check 2:4 2:check 3:3 3:check 4:17 4:check "
         "next 1:check",
         TReportPlace::rpScreen,
         {{"№=1", "Задача=2/3 + 3/4", "Общий знаменатель=6 (другая ошибка), 7 (сумма знаменателей)",
           "Итог=решена", "Время=16 с"},
          {"№=2", "Задача=2/5 + 3/7", "Итог=решается", "Время=1 с"}}},
        {"the file: counts of every step, missing entries, unreadable numbers, seconds",
         {kTwoThirdsThreeQuarters, kTwoFifthsThreeSevenths},
         "1:check 1:12 1:check 2:5 2:check 2:<<< 2:4 2:check 3:3 3:check 4:99999999999 4:check "
         "4:<<< 4:1 4:check next",
         TReportPlace::rpFile,
         {{"Серия=1", "№=1", "Задача=2/3 + 3/4", "Общий знаменатель: ошибок=0",
           "Множитель первой дроби: ошибок=1", "Множитель первой дроби: неверные ответы=5",
           "Множитель первой дроби: что значат=другая ошибка", "Множитель второй дроби: ошибок=0",
           "Числитель ответа: ошибок=1", "Числитель ответа: неверные ответы=1",
           "Числитель ответа: что значат=другая ошибка", "Не записан ответ=1",
           "Не прочитано число=1", "Ошибок=2", "Итог=не решена", "Время, с=27"},
          {"Серия=1", "№=2", "Задача=2/5 + 3/7", "Общий знаменатель: ошибок=0",
           "Множитель первой дроби: ошибок=0", "Множитель второй дроби: ошибок=0",
           "Числитель ответа: ошибок=0", "Не записан ответ=0", "Не прочитано число=0", "Ошибок=0",
           "Итог=решается", "Время, с=0"}}},
        {"a difference, its task written with a minus",
         {{2, 4, 3, 6}},
         "1:12 1:check",
         TReportPlace::rpScreen,
         {{"№=1", "Задача=2/4 - 3/6", "Итог=решается", "Время=3 с"}},
         TOperation::opSubtract},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const TLessonReport report = ReportOf(test.Tasks, test.Keys, false, test.Operation);
        // This must stop the case on a mismatch, since the loop below uses one index for both
        // lists and would read past the end of the shorter one.
        ASSERT_EQ(report.Rows.size(), test.Rows.size());
        for (std::size_t index = 0; index < test.Rows.size(); ++index) {
            EXPECT_EQ(Cells(report.Rows[index], test.Place), test.Rows[index]) << "row " << index;
            EXPECT_EQ(report.Rows[index].Cells.size(), ReportColumns().size());
        }
    }
}

TEST(LessonReport, OutcomesAndTotalsWhileRunningAndOnceOver) {
    struct TCase {
        const char* Name;
        const char* Keys;
        bool Ended;
        std::vector<std::string> Outcomes;
        std::map<std::string, std::string> Totals;
        std::vector<std::string> Befores;
    };
    // The first two cases press the same keys and differ only in Ended: the open task turns from
    // "решается" to "не решена" and moves into "Не решено", while the errors and the 5 seconds
    // stay. In the third, the reset takes one second and the solution ten, which makes 11.
    const TCase cases[] = {
        {"an open task is being solved",
         "1:5 1:check next 1:3 1:check",
         false,
         {"не решена", "решается"},
         {{"Задач дано", "2"},
          {"Решено", "0"},
          {"Не решено", "1"},
          {"Ошибок", "2"},
          {"Время на задачи", "5 с"}},
         {"", ""}},
        {"once over, the open task counts as not solved",
         "1:5 1:check next 1:3 1:check",
         true,
         {"не решена", "не решена"},
         {{"Задач дано", "2"},
          {"Решено", "0"},
          {"Не решено", "2"},
          {"Ошибок", "2"},
          {"Время на задачи", "5 с"}},
         {"", ""}},
        {"a solved open task stays solved once over; a reset is told before its count",
         "reset 1:12 1:check 2:4 2:check 3:3 3:check 4:17 4:check",
         true,
         {"не решена", "решена"},
         {{"Задач дано", "2"},
          {"Решено", "1"},
          {"Не решено", "1"},
          {"Ошибок", "0"},
          {"Время на задачи", "11 с"},
          {"Сбросов счёта", "1"}},
         {"", "Сброс: счёт задач и ошибок начат заново."}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const TLessonReport report =
            ReportOf({kTwoThirdsThreeQuarters, kTwoThirdsThreeQuarters}, test.Keys, test.Ended);
        std::vector<std::string> outcomes;
        std::vector<std::string> befores;
        for (const TReportRow& row : report.Rows) {
            for (const std::string& cell : Cells(row, TReportPlace::rpScreen)) {
                // The cut is in bytes: in UTF-8 the four Cyrillic letters of "Итог" take two bytes
                // each and the equals sign one, 9 in all. Another title would need another number.
                if (cell.starts_with("Итог=")) outcomes.push_back(cell.substr(9));
            }
            befores.push_back(row.Before);
        }
        EXPECT_EQ(outcomes, test.Outcomes);
        // The whole map is compared, so "Сбросов счёта" must be absent when there was no reset,
        // not shown as 0.
        EXPECT_EQ(Totals(report), test.Totals);
        EXPECT_EQ(befores, test.Befores);
        EXPECT_EQ(report.Ended, test.Ended);
    }
}

TEST(LessonReport, TheStepsSentenceNamesTheMostAndTies) {
    struct TCase {
        const char* Keys;
        std::vector<bool> Most;
        const char* Summary;
    };
    // With no errors, all four steps tie at 0, yet none is marked as having the most. In the
    // second case 6 is typed after 5 without clearing, and the two checks make two errors in step
    // 1. The last two cases fix the wording for ties: two names are joined by "и", three by a
    // comma and then "и".
    const TCase cases[] = {
        {"1:12 1:check", {false, false, false, false}, "Ошибок нет ни в одном шаге."},
        {"1:5 1:check 1:6 1:check 1:<<< 1:12 1:check 2:3 2:check",
         {true, false, false, false},
         "Больше всего ошибок в шаге «Общий знаменатель»: 2. Общий знаменатель: 2, Множитель "
         "первой дроби: 1, Множитель второй дроби: 0, Числитель ответа: 0."},
        {"1:12 1:check 2:3 2:check 2:<<< 2:4 2:check 3:4 3:check",
         {false, true, true, false},
         "Больше всего ошибок, поровну, в шагах «Множитель первой дроби» и «Множитель второй "
         "дроби»: по 1. Общий знаменатель: 0, Множитель первой дроби: 1, Множитель второй "
         "дроби: 1, Числитель ответа: 0."},
        {"1:5 1:check 1:<<< 1:12 1:check 2:3 2:check 2:<<< 2:4 2:check 3:4 3:check",
         {true, true, true, false},
         "Больше всего ошибок, поровну, в шагах «Общий знаменатель», «Множитель первой дроби» "
         "и «Множитель второй дроби»: по 1. Общий знаменатель: 1, Множитель первой дроби: 1, "
         "Множитель второй дроби: 1, Числитель ответа: 0."},
    };
    for (const TCase& test : cases) {
        // The cases have no names, so the key run itself tells which one failed.
        SCOPED_TRACE(test.Keys);
        const TLessonReport report = ReportOf({kTwoThirdsThreeQuarters}, test.Keys, false);
        std::vector<bool> most;
        for (const TReportStep& step : report.Steps) most.push_back(step.Most);
        EXPECT_EQ(most, test.Most);
        EXPECT_EQ(report.StepsSummary, test.Summary);
    }
}

TEST(LessonReport, EntriesLeftOutAndEarlyTasksDroppedAreSaid) {
    std::string keys;
    // The remainder keeps the entries to one digit: 1 to 9, then 1 to 6. Without it the twelfth
    // check would type 12, the right answer, and would not be a wrong entry.
    for (int check = 0; check < 15; ++check)
        keys += "1:<<< 1:" + std::to_string(check % 9 + 1) + " 1:check ";
    const TLessonReport many = ReportOf({kTwoThirdsThreeQuarters}, keys, false);
    const std::vector<std::string> cells = Cells(many.Rows.front(), TReportPlace::rpFile);
    // Cells are counted among the non-empty ones shown in the file: series, number, task and error
    // count come first, so the wrong answers are at 4 and their meanings at 5. The first 12 of the
    // 15 entries are listed, and "…" stands for the rest. In the meanings, 3 and 4 are the task's
    // own denominators and 7 is their sum.
    EXPECT_EQ(cells[4], "Общий знаменатель: неверные ответы=1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, …");
    EXPECT_EQ(cells[5],
              "Общий знаменатель: что значат=другая ошибка; другая ошибка; один из знаменателей; "
              "один из знаменателей; другая ошибка; другая ошибка; сумма знаменателей; другая "
              "ошибка; другая ошибка; другая ошибка; другая ошибка; один из знаменателей; …");

    testing::TSeededRandom draws(3);
    TJournaledSession lesson(TOperation::opAdd, draws);
    // After 321 "next" keys there are 322 tasks, so with 300 kept the first 22 are dropped. The
    // unreadable numerators are still counted over the whole lesson, 321 of them, more than the
    // kept tasks could hold. The nines typed into step 1 add no note.
    for (int task = 0; task < 321; ++task)
        lesson.Press("1:99999999999 1:check 4:99999999999 4:check next");
    const TLessonReport report = MakeReport(lesson.Journal, kSubject, false);
    EXPECT_EQ(report.Rows.size(), kKeptTasks);
    EXPECT_EQ(report.Notes, (std::vector<std::string>{
                                "Первые 22 задачи занятия не вошли в отчёт: в нём последние 300.",
                                "Числитель ответа слишком длинный, число не прочитано: 321 раз."}));
}

TEST(LessonReport, WhenTheLessonWasAndHowLongItIsOrWas) {
    TScriptedRandom draws;
    draws.QueueTask(2, 3, 3, 4);
    TJournaledSession lesson(TOperation::opAdd, draws);
    // The lesson's time runs during its first task already.
    lesson.Press("1:1 1:2");
    // The two digits took 2 s, and moving the clock by 63 s without a key makes 65 s, or 1 min 05
    // s. The report must therefore read the clock itself, not the time of the last key.
    lesson.Clock.Now += 63000;
    EXPECT_EQ(MakeReport(lesson.Journal, kSubject, false).When,
              "Занятие 15.01.2027, начало в 09:15, длится 1 мин 05 с.");
    EXPECT_EQ(MakeReport(lesson.Journal, kSubject, true).When,
              "Занятие 15.01.2027, начало в 09:15, длилось 1 мин 05 с.");
    // With an empty subject the date and the start are left out of the sentence, and only the
    // length remains.
    EXPECT_EQ(MakeReport(lesson.Journal, {}, true).When, "Занятие длилось 1 мин 05 с.");
}

TEST(LessonReport, PluralAgreesWithTheNumber) {
    // The last two digits decide before the last one does: 11, 12 and 14 take "задач", and so do
    // 111 and 112, although 1, 21 and 101 take "задача" and 22 and 122 take "задачи".
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "задач"},    {1, "задача"},   {2, "задачи"},   {4, "задачи"},  {5, "задач"},
        {11, "задач"},   {12, "задач"},   {14, "задач"},   {15, "задач"},  {21, "задача"},
        {22, "задачи"},  {25, "задач"},   {101, "задача"}, {111, "задач"}, {112, "задач"},
        {122, "задачи"}, {1000, "задач"},
    };
    for (const auto& [count, word] : cases) {
        EXPECT_EQ(Plural(count, "задача", "задачи", "задач"), word) << count;
    }
}

TEST(LessonReport, DurationsToTheNearestSecondPadded) {
    // Rounding comes before the split into minutes: 59500 ms becomes 60 s and then "1 мин 00 с",
    // where splitting first would give 60 seconds. Half a second rounds up, a negative time counts
    // as 0, seconds get two digits only after minutes, and an hour stays 60 minutes.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 с"},
        {-20, "0 с"},
        {499, "0 с"},
        {500, "1 с"},
        {35000, "35 с"},
        {59499, "59 с"},
        {59500, "1 мин 00 с"},
        {65000, "1 мин 05 с"},
        {754000, "12 мин 34 с"},
        {3600000, "60 мин 00 с"},
    };
    for (const auto& [milliseconds, text] : cases) {
        EXPECT_EQ(Duration(milliseconds), text) << milliseconds;
    }
}

TEST(LessonReport, FileNamesEveryFileSystemTakes) {
    struct TCase {
        TLessonSubject Subject;
        const char* Name;
    };
    // The class comes before the pupil, letters become lower case, Cyrillic ones too, and each run
    // of other characters becomes one hyphen: "O'Neil / Smith?" gives "o-neil-smith". A part with
    // no usable characters vanishes together with its hyphen, down to plain "итоги.csv". The time
    // loses its colon, and a very long name is cut short.
    const TCase cases[] = {
        {{"Иванова", "5б", TOperation::opAdd, "2027-01-15", "09:15", ""},
         "итоги-5б-иванова-2027-01-15-0915.csv"},
        {{"Ёлкина Мария", "5 «Б»", TOperation::opAdd, "2027-01-15", "14:05", ""},
         "итоги-5-б-ёлкина-мария-2027-01-15-1405.csv"},
        {{"O'Neil / Smith?", "", TOperation::opAdd, "2027-01-15", "09:15", ""},
         "итоги-o-neil-smith-2027-01-15-0915.csv"},
        {{"", "", TOperation::opAdd, "2027-01-15", "09:15", ""}, "итоги-2027-01-15-0915.csv"},
        {{"   ", ":*<>|\\\"", TOperation::opAdd, "", "", ""}, "итоги.csv"},
        {{std::string(60, 'a'), "", TOperation::opAdd, "", "", ""},
         "итоги-aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.csv"},
    };
    for (const TCase& test : cases) {
        EXPECT_EQ(ReportFileName(test.Subject), test.Name) << test.Subject.Pupil;
    }
}

}  // namespace
}  // namespace exercise
