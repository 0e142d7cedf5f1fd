// The keys of the four step groups. Each handler runs its key's deed (form/TKeys.h) on the model.
#include "window/Unit1.h"

namespace window {

// Step 1, the common denominator.
void TForm1::SpeedButton36Click() {
    // The string picks the deed, not the method's name. BindHandlers connects the button by its
    // own name, and the compiler does not compare the two, so a mistyped string here would send a
    // press of SpeedButton36 to the model under another name.
    Click("SpeedButton36");
}
void TForm1::SpeedButton33Click() {
    Click("SpeedButton33");
}
void TForm1::SpeedButton34Click() {
    Click("SpeedButton34");
}
void TForm1::SpeedButton35Click() {
    Click("SpeedButton35");
}
void TForm1::SpeedButton30Click() {
    Click("SpeedButton30");
}
void TForm1::SpeedButton31Click() {
    Click("SpeedButton31");
}
void TForm1::SpeedButton32Click() {
    Click("SpeedButton32");
}
void TForm1::SpeedButton27Click() {
    Click("SpeedButton27");
}
void TForm1::SpeedButton28Click() {
    Click("SpeedButton28");
}
void TForm1::SpeedButton29Click() {
    Click("SpeedButton29");
}
// Handlers do no work of their own, so rules about what a key may do belong in the model. Click
// also brings the board up to date, and nothing needs refreshing here.
void TForm1::SpeedButton37Click() {
    Click("SpeedButton37");
}
void TForm1::SpeedButton38Click() {
    Click("SpeedButton38");
}

// Step 2, the multiplier of the first fraction.
void TForm1::SpeedButton48Click() {
    // The names in this step are those of step 1 raised by 12, in the same order: 36 becomes 48,
    // 33 becomes 45 and 38 becomes 50.
    Click("SpeedButton48");
}
void TForm1::SpeedButton45Click() {
    Click("SpeedButton45");
}
void TForm1::SpeedButton46Click() {
    Click("SpeedButton46");
}
void TForm1::SpeedButton47Click() {
    Click("SpeedButton47");
}
void TForm1::SpeedButton42Click() {
    Click("SpeedButton42");
}
void TForm1::SpeedButton43Click() {
    Click("SpeedButton43");
}
void TForm1::SpeedButton44Click() {
    Click("SpeedButton44");
}
void TForm1::SpeedButton39Click() {
    Click("SpeedButton39");
}
void TForm1::SpeedButton40Click() {
    Click("SpeedButton40");
}
void TForm1::SpeedButton41Click() {
    Click("SpeedButton41");
}
void TForm1::SpeedButton49Click() {
    Click("SpeedButton49");
}
void TForm1::SpeedButton50Click() {
    Click("SpeedButton50");
}

// Step 3, the multiplier of the second fraction.
void TForm1::SpeedButton60Click() {
    // The same shift of 12 leads from step 2 to this step, so 48 becomes 60 and 50 becomes 62.
    Click("SpeedButton60");
}
void TForm1::SpeedButton57Click() {
    Click("SpeedButton57");
}
void TForm1::SpeedButton58Click() {
    Click("SpeedButton58");
}
void TForm1::SpeedButton59Click() {
    Click("SpeedButton59");
}
void TForm1::SpeedButton54Click() {
    Click("SpeedButton54");
}
void TForm1::SpeedButton55Click() {
    Click("SpeedButton55");
}
void TForm1::SpeedButton56Click() {
    Click("SpeedButton56");
}
void TForm1::SpeedButton51Click() {
    Click("SpeedButton51");
}
void TForm1::SpeedButton52Click() {
    Click("SpeedButton52");
}
void TForm1::SpeedButton53Click() {
    Click("SpeedButton53");
}
void TForm1::SpeedButton61Click() {
    Click("SpeedButton61");
}
void TForm1::SpeedButton62Click() {
    Click("SpeedButton62");
}

// Step 4, the numerator of the result.
void TForm1::SpeedButton16Click() {
    // The shift does not carry over to this step. Its names run from 4 to 8 and from 12 to 18,
    // with 9, 10 and 11 missing, so a name here cannot be worked out from its counterpart in
    // another step.
    Click("SpeedButton16");
}
void TForm1::SpeedButton13Click() {
    Click("SpeedButton13");
}
void TForm1::SpeedButton14Click() {
    Click("SpeedButton14");
}
void TForm1::SpeedButton15Click() {
    Click("SpeedButton15");
}
// Here the order jumps: 7 and 8 are followed by 12, not 9.
void TForm1::SpeedButton7Click() {
    Click("SpeedButton7");
}
void TForm1::SpeedButton8Click() {
    Click("SpeedButton8");
}
void TForm1::SpeedButton12Click() {
    Click("SpeedButton12");
}
void TForm1::SpeedButton4Click() {
    Click("SpeedButton4");
}
void TForm1::SpeedButton5Click() {
    Click("SpeedButton5");
}
void TForm1::SpeedButton6Click() {
    Click("SpeedButton6");
}
void TForm1::SpeedButton17Click() {
    Click("SpeedButton17");
}
void TForm1::SpeedButton18Click() {
    Click("SpeedButton18");
}

}  // namespace window
