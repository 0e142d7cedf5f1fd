// The form as the module writes it for the page (seam.d.ts): a control's design, which the page
// builds it from, and a control as it stands, which the page shows. Knows nothing of sessions.
#pragma once

#include "form/TFormDesign.h"
#include "form/TFormModel.h"
#include "web/bindings/TJsonWriter.h"

namespace web {

// A font's web family and pixel size, into the object being written (TFont).
void WriteFont(TJsonWriter& json, const form::TFont& font);

// What a control is made with, as an object (TControlDesign).
void WriteDesign(TJsonWriter& json, const form::TControlDesign& control);

// A control as it stands, as an object (TControlState).
void WriteState(TJsonWriter& json, const form::TControlDesign& design,
                const form::TControlState& state);

}  // namespace web
