// The lesson's file as a workbook (Office Open XML, .xlsx) for a spreadsheet program: the same
// lines as the CSV file, one sheet, its cells text or whole numbers. Every common office suite
// opens it by a double click with its Cyrillic and columns intact, whatever the locale, which a
// CSV file cannot promise. It is a ZIP archive of stored (uncompressed) parts.
#pragma once

#include <string>

#include "TLessonReport.h"

namespace exercise {

// The bytes of the .xlsx file.
[[nodiscard]] std::string WriteLessonWorkbook(const TLessonReport& report,
                                              const TLessonSubject& subject);

// The name of the workbook beside the lesson's file: ReportFileName with ".xlsx".
[[nodiscard]] std::string WorkbookFileName(const TLessonSubject& subject);

}  // namespace exercise
