// The trainer's WebAssembly module as the page calls it: the form's design once, then one call
// per click by the control's name, each answered with what changed on the form and the boxes to
// show. The functions are plain C, so the page calls them with emscripten's ccall.
#pragma once

#include <string>

#include "exercise/TRandomSource.h"
#include "form/TFormModel.h"
#include "web/bindings/TJsonWriter.h"

namespace web {

// Where the module's draws come from; each module links its own (EntropyDraws.cpp for the site).
[[nodiscard]] exercise::TRandomSource& Draws();

// "frame", "image", "shape", "button" or "label", as the page names the kinds.
[[nodiscard]] const char* KindName(form::TControlKind kind);
// "#rrggbb" of a label's text colour; empty for the system's window text.
[[nodiscard]] std::string CssColour(exercise::TColor colour);

// A control as it stands, into the object being written: its name, place and size, text,
// colour ("" for the system's window text) and whether it shows.
void WriteStanding(TJsonWriter& json, const form::TControlDesign& design,
                   const form::TControlState& state);

// The title of the program of the operation, which titles every box (form/TApplicationTitle.h).
// The browser runs no program file: each page stands for the program of its operation.
[[nodiscard]] std::string ApplicationTitleOf(exercise::TOperation operation);

// The form the page runs, once TrainerCreate has made it; null before.
[[nodiscard]] form::TFormModel* CurrentModel();

}  // namespace web

// The replies are JSON, described once in seam.d.ts beside this file (TDesign, TOutcome).
extern "C" {
// Makes the form of the operation (0 subtracts, 1 adds) and returns its design (TDesign), the
// boxes' title among it.
const char* TrainerCreate(int operation);
// Starts the trainer, as the window's creation does; returns the outcome (TOutcome).
const char* TrainerStart();
// Carries out the click of the control named; returns the outcome (TOutcome).
const char* TrainerClick(const char* name);
}
