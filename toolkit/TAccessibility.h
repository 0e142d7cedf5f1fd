// The accessible interfaces of the toolkit's own controls, so a screen reader reads the form as
// the pupil sees it. A label speaks its caption in the spoken form its form gave it (see
// TLabel::SetSpokenForm); an empty label speaks nothing, where Qt would speak the caption of the
// frame around it. A form is a window to a screen reader, not a pane of some other window.
// Every other control keeps Qt's own interface and speaks its accessible name or its text.
#pragma once

namespace toolkit {

// Installs the interfaces once. The controls' constructors call it, so it holds whichever
// application object made them.
void InstallAccessibleInterfaces();

}  // namespace toolkit
