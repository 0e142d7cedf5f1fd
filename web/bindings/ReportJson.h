// The parts of the core's reports that more than one reply carries (seam.d.ts): the lesson's
// totals, and a step's counts of errors. Written alike wherever they stand.
#pragma once

#include <vector>

#include "exercise/TLessonReport.h"
#include "web/bindings/TJsonWriter.h"

namespace web {

// The totals as an array of titles and values (TReportTotal).
void WriteTotals(TJsonWriter& json, const std::vector<exercise::TReportTotal>& totals);

// A step's wrong entries, answers not written and whether it is among those with the most
// errors, into the object being written.
void WriteCounts(TJsonWriter& json, int wrong, int missing, bool most);

}  // namespace web
