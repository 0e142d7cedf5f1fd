// The file of a lesson: its report as a CSV file that a spreadsheet opens and the teacher's page
// reads back. Its first line names the format and its version; a reader of a later version reads
// every earlier one, and this one says so of a file newer than itself. Then who and when, the
// totals and notes as pairs of a title and a value, the errors by step, and the tasks under the
// titles of the report's columns, found by title so that added columns break no reader.
//
// The dialect a spreadsheet in a Russian locale expects: UTF-8 with a byte order mark, ";"
// between fields, a field quoted when it holds ";", ",", a quote or a line break, CRLF after
// each line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TLessonReport.h"

namespace exercise {

inline constexpr int kLessonFileVersion = 1;

// The lines of the lesson's file, each a list of fields: the format's line, who and when, the
// totals and notes, an empty line, the steps, an empty line, the tasks' head and rows (the
// report's file columns only).
[[nodiscard]] std::vector<std::vector<std::string>> LessonRecords(const TLessonReport& report,
                                                                  const TLessonSubject& subject);

// Records as the file's CSV dialect writes them, with its byte order mark.
[[nodiscard]] std::string CsvText(const std::vector<std::vector<std::string>>& records);

// The lesson's file as CSV.
[[nodiscard]] std::string WriteLessonFile(const TLessonReport& report,
                                          const TLessonSubject& subject);

struct TLessonFile {
    int Version = 0;
    TLessonSubject Subject;
    std::vector<TReportTotal> Totals;
    std::vector<std::string> Notes;
    std::vector<TReportStep> Steps;
    std::vector<std::string> Columns;  // the titles of the tasks' columns
    std::vector<std::vector<std::string>> Rows;
    friend bool operator==(const TLessonFile&, const TLessonFile&) = default;
};

enum class TFileFault {
    ffNone,
    ffNotOurs,  // no lesson's file at all
    ffDamaged,  // ours, but cut short or changed by hand
    ffNewer,    // of a later version than this reader
};

struct TFileReading {
    TFileFault Fault = TFileFault::ffNone;
    std::string Why;  // what is wrong with the file, in Russian; empty when it was read
    TLessonFile File;
};

[[nodiscard]] TFileReading ReadLessonFile(std::string_view text);

}  // namespace exercise
