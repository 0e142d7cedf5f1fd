// The lesson's file: written from a report and read back to the same facts, whatever a pupil's
// name or a cell holds; a file of today's version read as it is written; and what the reader
// says of files that are not ours, damaged or newer.
#include <gtest/gtest.h>

#include "JournaledSession.h"
#include "ScriptedBoard.h"
#include "exercise/TLessonFile.h"

namespace exercise {
namespace {

using testing::TJournaledSession;
using testing::TSeededRandom;

// The file's columns of a report's rows, as the reader gives them back.
std::vector<std::vector<std::string>> FileRows(const TLessonReport& report) {
    std::vector<std::vector<std::string>> rows;
    for (const TReportRow& row : report.Rows) {
        std::vector<std::string> cells;
        // Cells are matched to columns by position, so each row needs at least as many cells as
        // ReportColumns() has entries. Columns shown only on the screen are left out because the
        // file does not carry them.
        for (std::size_t index = 0; index < ReportColumns().size(); ++index) {
            if (ReportColumns()[index].Place != TReportPlace::rpScreen) {
                cells.push_back(row.Cells[index]);
            }
        }
        rows.push_back(cells);
    }
    return rows;
}

// The filter and order are the same as in FileRows, which keeps each title over its own cells.
std::vector<std::string> FileTitles() {
    std::vector<std::string> titles;
    for (const TReportColumn& column : ReportColumns()) {
        if (column.Place != TReportPlace::rpScreen) titles.push_back(column.Title);
    }
    return titles;
}

// The parts are compared one by one, so a failure names the part that changed on the way. The rows
// and titles go through the filter first, since the report also holds the screen's columns. A
// failed ASSERT_EQ leaves only this helper, and the calling test goes on.
void ExpectReadBack(const TLessonReport& report, const TLessonSubject& subject) {
    const TFileReading reading = ReadLessonFile(WriteLessonFile(report, subject));
    ASSERT_EQ(reading.Fault, TFileFault::ffNone) << reading.Why;
    const TLessonFile& file = reading.File;
    EXPECT_EQ(file.Version, kLessonFileVersion);
    EXPECT_EQ(file.Subject, subject);
    EXPECT_EQ(file.Totals, report.Totals);
    EXPECT_EQ(file.Notes, report.Notes);
    EXPECT_EQ(file.Steps, report.Steps);
    EXPECT_EQ(file.Columns, FileTitles());
    EXPECT_EQ(file.Rows, FileRows(report));
}

TEST(LessonFile, ALongLessonReadsBackWithItsDroppedTasks) {
    TSeededRandom draws(11);
    TJournaledSession lesson(TOperation::opSubtract, draws);
    for (int task = 0; task < 320; ++task) {
        // Every seventh round checks two entries at step 1 and ends with a reset; the others check
        // one entry and move to the next task.
        lesson.Press(task % 7 == 0 ? "1:1 1:check 1:<<< 1:2 1:check reset" : "1:5 1:check next");
    }
    const TLessonSubject subject{"Ёлкина Мария", "5б",    TOperation::opSubtract,
                                 "2027-01-15",   "09:15", "k7qm-2x9p-fd3a"};
    const TLessonReport report = MakeReport(lesson.Journal, subject, true);
    // These two checks make sure that the report was really cut to kKeptTasks and carries its one
    // note; otherwise the read-back would not cover a lesson with dropped tasks.
    ASSERT_EQ(report.Rows.size(), kKeptTasks);
    ASSERT_EQ(report.Notes.size(), 1U);
    ExpectReadBack(report, subject);
}

TEST(LessonFile, AnyTextInAFieldReadsBack) {
    // The semicolon separates fields, the quote encloses them and a line break ends a row, so each
    // must survive inside a field. An empty text and a single space must stay distinct, and both
    // kinds of line break must come back unchanged.
    const std::string awkward[] = {
        "Ёжикова \"Ёлка\"",
        "a;b",
        "1, 2, 3",
        "строка\r\nвторая",
        "одна\nвторая",
        "",
        " ",
        "\"",
        ";",
        "в конце;",
        "ё",
    };
    for (const std::string& text : awkward) {
        SCOPED_TRACE(text);
        const TLessonSubject subject{text, text, TOperation::opAdd, text, text, text};
        TLessonReport report;
        // The added mark keeps the second label from being empty when the text is.
        report.Totals = {{"Задач дано", text}, {text + "!", "1"}};
        report.Notes = {text};
        // The step table in the file has two counts and no column for the flag, so the flag must
        // agree with the counts: 2 mistakes beside 1 give true and false.
        report.Steps = {{text, 2, 0, true}, {"второй", 1, 3, false}};
        // The second row has nothing but empty cells and must still come back as a row, not be
        // taken for the blank line between tables.
        report.Rows = {{"", false, std::vector<std::string>(ReportColumns().size(), text)},
                       {"", true, std::vector<std::string>(ReportColumns().size(), "")}};
        ExpectReadBack(report, subject);
    }
}

// Today's file as it is written: every later reader must read it so.
TEST(LessonFile, TodaysFormatIsReadAsWritten) {
    // The text is spelled out instead of coming from WriteLessonFile, so a format change made in
    // writer and reader alike still fails here. Blank lines part the heading, the steps and the
    // tasks. The task table has just five columns, which the reader must take from the file's own
    // titles.
    const std::string text =
        "\xEF\xBB\xBF"
        "Файл итогов тренажёра дробей;версия 1\r\n"
        "Ученик;\"Петров; Пётр\"\r\n"
        "Класс;6а\r\n"
        "Программа;вычитание\r\n"
        "Дата;2027-01-15\r\n"
        "Начало;09:15\r\n"
        "Сеанс;abcd-efgh-jkmn\r\n"
        "Задач дано;1\r\n"
        "Примечание;Первые 2 задачи занятия не вошли в отчёт: в нём последние 1.\r\n"
        "\r\n"
        "Шаг;Ошибок;Не записан ответ\r\n"
        "Общий знаменатель;1;0\r\n"
        "Числитель ответа;1;2\r\n"
        "\r\n"
        "Серия;№;Задача;Общий знаменатель: неверные ответы;Итог\r\n"
        "1;3;2/3 - 1/4;\"6, 7\";не решена\r\n";
    const TFileReading reading = ReadLessonFile(text);
    ASSERT_EQ(reading.Fault, TFileFault::ffNone) << reading.Why;
    // Both steps carry the flag, as they tie at 1 mistake; the 2 in the other count does not
    // affect it.
    const TLessonFile expected{
        1,
        {"Петров; Пётр", "6а", TOperation::opSubtract, "2027-01-15", "09:15", "abcd-efgh-jkmn"},
        {{"Задач дано", "1"}},
        {"Первые 2 задачи занятия не вошли в отчёт: в нём последние 1."},
        {{"Общий знаменатель", 1, 0, true}, {"Числитель ответа", 1, 2, true}},
        {"Серия", "№", "Задача", "Общий знаменатель: неверные ответы", "Итог"},
        {{"1", "3", "2/3 - 1/4", "6, 7", "не решена"}}};
    EXPECT_EQ(reading.File, expected);
    // The same without the byte order mark and with bare line feeds, as an editor may leave it.
    std::string plain = text.substr(3);
    // The byte order mark is three bytes in UTF-8, cut off above; this removes every carriage
    // return.
    std::erase(plain, '\r');
    EXPECT_EQ(ReadLessonFile(plain).File, expected);
}

TEST(LessonFile, WhatCannotBeReadIsSaid) {
    TLessonReport report;
    report.Steps = {{"Общий знаменатель", 0, 0, false}};
    report.Rows = {{"", false, std::vector<std::string>(ReportColumns().size(), "1")}};
    const std::string good = WriteLessonFile(report, {});
    // The damaged cases prove something only if the text they are cut from reads well.
    ASSERT_EQ(ReadLessonFile(good).Fault, TFileFault::ffNone);
    const std::string head = "Файл итогов тренажёра дробей;версия ";

    struct TCase {
        const char* Name;
        // A std::string with an explicit length can hold the zero bytes of the picture case, where
        // a plain C string would end early.
        std::string Text;
        TFileFault Fault;
        const char* Why;
    };
    // The later version must be recognised before the rest is parsed, or its unknown second line
    // would count as damage. Cutting 4 bytes from the end takes the line break, the last cell "1"
    // and its semicolon, which leaves the row one field short. The 16 in the last case is a byte
    // count, two for each of the eight Cyrillic letters replaced.
    const TCase cases[] = {
        {"an empty file", "", TFileFault::ffNotOurs, "это не файл итогов занятия"},
        {"another program's CSV", "Фамилия,Оценка\r\nИванов,5\r\n", TFileFault::ffNotOurs,
         "это не файл итогов занятия"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0", 10), TFileFault::ffNotOurs,
         "это не файл итогов занятия"},
        {"a later version", head + "2\r\nчто-то новое\r\n", TFileFault::ffNewer,
         "файл новой версии (2), эта программа читает версии до 1"},
        {"a version that is no number", head + "два\r\n", TFileFault::ffDamaged,
         "файл повреждён: версия формата не прочитана"},
        {"cut after the totals", good.substr(0, good.find("Шаг;")), TFileFault::ffDamaged,
         "файл повреждён: нет таблицы ошибок по шагам"},
        {"cut before the tasks", good.substr(0, good.find("Серия;")), TFileFault::ffDamaged,
         "файл повреждён: нет таблицы задач"},
        {"a task's row cut short", good.substr(0, good.size() - 4), TFileFault::ffDamaged,
         "файл повреждён: в строке 13 не столько полей, сколько столбцов"},
        {"a quote left open", good + "\"1;2\r\n", TFileFault::ffDamaged,
         "файл повреждён: кавычка не закрыта"},
        {"a step's count that is no number",
         std::string(good).replace(good.find("Общий знаменатель;0"), 22, "Общий знаменатель;x"),
         TFileFault::ffDamaged, "файл повреждён: в строке 10 не числа шага"},
        {"an unknown program", std::string(good).replace(good.find("сложение"), 16, "умножение"),
         TFileFault::ffDamaged, "файл повреждён: программа «умножение» неизвестна"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const TFileReading reading = ReadLessonFile(test.Text);
        EXPECT_EQ(reading.Fault, test.Fault);
        EXPECT_EQ(reading.Why, test.Why);
        // A failed reading hands back a default file, with nothing of what was parsed before the
        // fault.
        EXPECT_EQ(reading.File, TLessonFile{});
    }
}

}  // namespace
}  // namespace exercise
