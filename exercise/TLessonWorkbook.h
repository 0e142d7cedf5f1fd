// The lesson's file as a workbook (Office Open XML, .xlsx) for a spreadsheet program: the same
// lines as the CSV file, one sheet, its cells text or whole numbers. Every common office suite
// opens it by a double click with its Cyrillic and columns intact, whatever the locale, which a
// CSV file cannot promise. It is a ZIP archive of stored (uncompressed) parts.
// Written here, not by a library: the npm registry's SheetJS (xlsx) is a 2022 release with known
// faults left unfixed there, ExcelJS would add some 240 KB gzip to the site that every pupil's
// browser keeps and makes code at run time, which the pages' security policy refuses, and
// Debian's libxlsxwriter has no WebAssembly build. One sheet of texts and whole numbers takes
// these 200 lines (2 KB of the module), from the same lines as the CSV file.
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
