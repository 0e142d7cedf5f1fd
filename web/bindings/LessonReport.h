// The lesson's report as the page asks for it: the journal of the session the page runs, kept by
// the page's clock, handed over as JSON. Kept only in the module's memory, for as long as the
// page is open.
#pragma once

#include "exercise/TLessonJournal.h"
#include "form/TFormModel.h"

namespace web {

// Starts a new journal of the model's session; the model must stay until the next call.
void KeepJournal(form::TFormModel& model);
// The journal of the session the page runs; null before KeepJournal.
[[nodiscard]] const exercise::TLessonJournal* CurrentJournal();

}  // namespace web

extern "C" {
// The report as JSON: the session's totals, the time since its first task, and the tasks kept, in
// the order they were drawn.
const char* TrainerReport();
}
