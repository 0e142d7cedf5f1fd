/*
 * Writes the fragments that several replies share: WriteTotals a whole array, which needs the
 * caller's key before it, and WriteCounts three members of an object already open.
 */
#include "web/bindings/ReportJson.h"

namespace web {

void WriteTotals(TJsonWriter& json, const std::vector<exercise::TReportTotal>& totals) {
    json.BeginArray();
    for (const exercise::TReportTotal& total : totals) {
        json.BeginObject()
            .Key("title")
            .Value(total.Title)
            .Key("value")
            .Value(total.Value)
            .EndObject();
    }
    json.EndArray();
}

void WriteCounts(TJsonWriter& json, int wrong, int missing, bool most) {
    json.Key("wrong").Value(wrong).Key("missing").Value(missing).Key("most").Value(most);
}

}  // namespace web
