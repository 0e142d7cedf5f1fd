// The lesson's report as the teacher reads it, made from the journal: who and when, the totals,
// the errors at each step, notes, and one row per task kept. Its columns are one list: a title,
// where the column shows (on the screen, in the file or both) and the function of a task account
// that gives its cell, so the screen's table and the file say the same in the same words. The
// editions draw the report and save it; every rule and every text of it is here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "TLessonJournal.h"

namespace exercise {

// Who and when, as the edition knows them: the pupil and the class as typed in the report (kept
// only there), the date ("2027-01-15") and the time ("09:15") the lesson began by the edition's
// wall clock, and a random id of the session that tells two files of one pupil apart.
struct TLessonSubject {
    std::string Pupil;
    std::string Class;
    TOperation Operation = TOperation::opAdd;
    std::string Date;
    std::string Time;
    std::string Session;
    friend bool operator==(const TLessonSubject&, const TLessonSubject&) = default;
};

// "задача", "задачи" or "задач" by the count, as Russian agrees a noun with a number.
[[nodiscard]] const std::string& Plural(std::int64_t count, const std::string& one,
                                        const std::string& few, const std::string& many);
// The names in quotes, as a sentence lists them: «A», «A» и «B», «A», «B» и «C».
[[nodiscard]] std::string Quoted(const std::vector<std::string>& names);
// "2 мин 05 с", or "35 с" under a minute; to the nearest second.
[[nodiscard]] std::string Duration(std::int64_t milliseconds);
// "сложение" or "вычитание".
[[nodiscard]] std::string ProgramName(TOperation operation);
// The steps as a teacher names them, in the order the pupil takes them.
[[nodiscard]] const std::string& StepName(TStep step);

enum class TReportPlace {
    rpBoth,
    rpScreen,
    rpFile,
};

struct TReportColumn {
    std::string Key;  // what a view styles the column by: "number", "task", "entries", ...
    std::string Title;
    TReportPlace Place = TReportPlace::rpBoth;
    // The cell of a task; `step` is the column's own (the first for a column of no step),
    // `ended` true once the lesson is over, when a task still on the board counts as not solved.
    std::string (*Cell)(const TTaskAccount& task, TStep step, bool ended) = nullptr;
    TStep Step = TStep::stCommonDenominator;
};

// Every column of the report, in order.
[[nodiscard]] const std::vector<TReportColumn>& ReportColumns();

struct TReportTotal {
    std::string Title;
    std::string Value;
    friend bool operator==(const TReportTotal&, const TReportTotal&) = default;
};

struct TReportStep {
    std::string Name;
    int Wrong = 0;
    int Missing = 0;
    bool Most = false;  // among the steps with the most errors, when there are any
    friend bool operator==(const TReportStep&, const TReportStep&) = default;
};

struct TReportRow {
    std::string Before;  // a line shown before the row ("Сброс: ..."); empty for none
    bool Solved = false;
    std::vector<std::string> Cells;  // one per column of ReportColumns()
    friend bool operator==(const TReportRow&, const TReportRow&) = default;
};

struct TLessonReport {
    bool Ended = false;
    std::string When;  // "Занятие 15.01.2027, начало в 09:15, длится 5 мин 02 с."
    std::vector<TReportTotal> Totals;
    std::vector<TReportStep> Steps;
    std::string StepsSummary;        // the sentence the chart of the steps' errors says
    std::vector<std::string> Notes;  // early tasks left out, numbers that could not be read
    std::vector<TReportRow> Rows;
};

// Marks the steps with the most errors, when there are any.
void MarkMost(std::vector<TReportStep>& steps);

// The report of the journal as it stands; `ended` once the lesson is over.
[[nodiscard]] TLessonReport MakeReport(const TLessonJournal& journal, const TLessonSubject& subject,
                                       bool ended);

// The name of the lesson's file: the class, the pupil, the date and the time, in lower-case
// letters, digits and "-", which every file system takes ("итоги-5б-иванова-2027-01-15-0915.csv").
[[nodiscard]] std::string ReportFileName(const TLessonSubject& subject);

}  // namespace exercise
