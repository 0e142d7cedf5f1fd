// The trainer's WebAssembly module as the page calls it: the form's design once, then one call
// per click by the control's name, each answered with what changed on the form and the boxes to
// show. The functions are plain C, listed with their replies in exports.list beside this file,
// from which the page's calls are made. A call the module cannot carry out (an operation or a
// control it does not know, a click before the form is made) is refused with the reason, never
// guessed at.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exercise/TOperation.h"
#include "exercise/TRandomSource.h"
#include "form/TFormModel.h"

namespace web {

// What each build of the module links its own of (EntropyDraws.cpp for the site, the tests'
// own for theirs): where the draws come from, and who is shown each form TrainerCreate makes.
[[nodiscard]] exercise::TRandomSource& Draws();
void FormMade(form::TFormModel& model);

// The operations by the names the pages give them (data-operation="add").
inline constexpr std::pair<const char*, exercise::TOperation> kOperationNames[] = {
    {"add", exercise::TOperation::opAdd}, {"subtract", exercise::TOperation::opSubtract}};
[[nodiscard]] std::optional<exercise::TOperation> OperationNamed(std::string_view name);

// The title of the program of the operation, which titles every box (form/TApplicationTitle.h).
// The browser runs no program file: each page stands for the program of its operation.
[[nodiscard]] std::string ApplicationTitleOf(exercise::TOperation operation);

}  // namespace web

// The replies are JSON, described once in seam.d.ts beside this file (TDesign, TOutcome), or a
// refusal (TRefusal).
extern "C" {
// Makes the form of the operation named ("add" or "subtract") and returns its design (TDesign),
// the boxes' title among it.
const char* TrainerCreate(const char* operation);
// Starts the trainer, as the window's creation does; returns the outcome (TOutcome).
const char* TrainerStart();
// Carries out the click of the control named; returns the outcome (TOutcome). A control of the
// form that is no button does nothing.
const char* TrainerClick(const char* name);
}
