// The lesson's report as the page asks for it: the journal of the session the page runs, kept by
// the page's clock, made into the core's report and handed over as JSON, or as the lesson's
// file. Kept only in the module's memory, for as long as the page is open; the pupil and the
// class come with each call, from the page, and stay nowhere.
#pragma once

#include "exercise/TLessonJournal.h"
#include "exercise/TOperation.h"
#include "form/TFormModel.h"

namespace web {

// Starts a new journal of the model's session with a new random id; the model must stay until
// the next call.
void KeepJournal(form::TFormModel& model, exercise::TOperation operation);
// The journal of the session the page runs; null before KeepJournal.
[[nodiscard]] const exercise::TLessonJournal* CurrentJournal();

}  // namespace web

// The replies are JSON, described in seam.d.ts (TReport, TReportFile). `ended` is non-zero once
// the program has ended; the date ("2027-01-15") and time ("09:15") are when the lesson began by
// the page's clock; a null text stands for an empty one.
extern "C" {
// The report as it stands: who and when, the totals, the steps, notes, the columns and the rows.
const char* TrainerReport(int ended, const char* pupil, const char* className, const char* date,
                          const char* time);
// The lesson's file as it stands and its name, and the same as a workbook for a spreadsheet
// program (base64) and its name.
const char* TrainerReportFile(int ended, const char* pupil, const char* className, const char* date,
                              const char* time);
}
