// The keys of the four step groups. Each handler runs one key of its step on the trainer.
#include "window/Unit1.h"

namespace window {

// Step 1, the common denominator.
void TForm1::SpeedButton36Click() {
    PressDigit(1, 0);
}
void TForm1::SpeedButton33Click() {
    PressDigit(1, 1);
}
void TForm1::SpeedButton34Click() {
    PressDigit(1, 2);
}
void TForm1::SpeedButton35Click() {
    PressDigit(1, 3);
}
void TForm1::SpeedButton30Click() {
    PressDigit(1, 4);
}
void TForm1::SpeedButton31Click() {
    PressDigit(1, 5);
}
void TForm1::SpeedButton32Click() {
    PressDigit(1, 6);
}
void TForm1::SpeedButton27Click() {
    PressDigit(1, 7);
}
void TForm1::SpeedButton28Click() {
    PressDigit(1, 8);
}
void TForm1::SpeedButton29Click() {
    PressDigit(1, 9);
}
void TForm1::SpeedButton37Click() {
    ClearEntry(1);
}
void TForm1::SpeedButton38Click() {
    CheckStep(1);
}

// Step 2, the multiplier of the first fraction.
void TForm1::SpeedButton48Click() {
    PressDigit(2, 0);
}
void TForm1::SpeedButton45Click() {
    PressDigit(2, 1);
}
void TForm1::SpeedButton46Click() {
    PressDigit(2, 2);
}
void TForm1::SpeedButton47Click() {
    PressDigit(2, 3);
}
void TForm1::SpeedButton42Click() {
    PressDigit(2, 4);
}
void TForm1::SpeedButton43Click() {
    PressDigit(2, 5);
}
void TForm1::SpeedButton44Click() {
    PressDigit(2, 6);
}
void TForm1::SpeedButton39Click() {
    PressDigit(2, 7);
}
void TForm1::SpeedButton40Click() {
    PressDigit(2, 8);
}
void TForm1::SpeedButton41Click() {
    PressDigit(2, 9);
}
void TForm1::SpeedButton49Click() {
    ClearEntry(2);
}
void TForm1::SpeedButton50Click() {
    CheckStep(2);
}

// Step 3, the multiplier of the second fraction.
void TForm1::SpeedButton60Click() {
    PressDigit(3, 0);
}
void TForm1::SpeedButton57Click() {
    PressDigit(3, 1);
}
void TForm1::SpeedButton58Click() {
    PressDigit(3, 2);
}
void TForm1::SpeedButton59Click() {
    PressDigit(3, 3);
}
void TForm1::SpeedButton54Click() {
    PressDigit(3, 4);
}
void TForm1::SpeedButton55Click() {
    PressDigit(3, 5);
}
void TForm1::SpeedButton56Click() {
    PressDigit(3, 6);
}
void TForm1::SpeedButton51Click() {
    PressDigit(3, 7);
}
void TForm1::SpeedButton52Click() {
    PressDigit(3, 8);
}
void TForm1::SpeedButton53Click() {
    PressDigit(3, 9);
}
void TForm1::SpeedButton61Click() {
    ClearEntry(3);
}
void TForm1::SpeedButton62Click() {
    CheckStep(3);
}

// Step 4, the numerator of the result.
void TForm1::SpeedButton16Click() {
    PressDigit(4, 0);
}
void TForm1::SpeedButton13Click() {
    PressDigit(4, 1);
}
void TForm1::SpeedButton14Click() {
    PressDigit(4, 2);
}
void TForm1::SpeedButton15Click() {
    PressDigit(4, 3);
}
void TForm1::SpeedButton7Click() {
    PressDigit(4, 4);
}
void TForm1::SpeedButton8Click() {
    PressDigit(4, 5);
}
void TForm1::SpeedButton12Click() {
    PressDigit(4, 6);
}
void TForm1::SpeedButton4Click() {
    PressDigit(4, 7);
}
void TForm1::SpeedButton5Click() {
    PressDigit(4, 8);
}
void TForm1::SpeedButton6Click() {
    PressDigit(4, 9);
}
void TForm1::SpeedButton17Click() {
    ClearEntry(4);
}
void TForm1::SpeedButton18Click() {
    CheckStep(4);
}

}  // namespace window
