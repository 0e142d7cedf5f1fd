// The names of the window's buttons, written once, in the order of ButtonDeeds() (form/TKeys.h):
// the keys of steps 1 to 4, each group's digits 0 to 9, then "<<<" and "проверка"; then "Далее",
// "Сброс" and "Закрыть". FORM_BUTTONS(X) expands X(name) for each, so the key table and the
// window's handlers, each named after its button with Click appended, come from this one list.
#pragma once

// clang-format off
#define FORM_BUTTONS(X)                                                                            \
    /* Step 1, the common denominator. */                                                          \
    X(SpeedButton36) X(SpeedButton33) X(SpeedButton34) X(SpeedButton35) X(SpeedButton30)           \
    X(SpeedButton31) X(SpeedButton32) X(SpeedButton27) X(SpeedButton28) X(SpeedButton29)           \
    X(SpeedButton37) X(SpeedButton38)                                                              \
    /* Step 2, the multiplier of the first fraction. */                                            \
    X(SpeedButton48) X(SpeedButton45) X(SpeedButton46) X(SpeedButton47) X(SpeedButton42)           \
    X(SpeedButton43) X(SpeedButton44) X(SpeedButton39) X(SpeedButton40) X(SpeedButton41)           \
    X(SpeedButton49) X(SpeedButton50)                                                              \
    /* Step 3, the multiplier of the second fraction. */                                           \
    X(SpeedButton60) X(SpeedButton57) X(SpeedButton58) X(SpeedButton59) X(SpeedButton54)           \
    X(SpeedButton55) X(SpeedButton56) X(SpeedButton51) X(SpeedButton52) X(SpeedButton53)           \
    X(SpeedButton61) X(SpeedButton62)                                                              \
    /* Step 4, the numerator of the result. */                                                     \
    X(SpeedButton16) X(SpeedButton13) X(SpeedButton14) X(SpeedButton15) X(SpeedButton7)            \
    X(SpeedButton8)  X(SpeedButton12) X(SpeedButton4)  X(SpeedButton5)  X(SpeedButton6)            \
    X(SpeedButton17) X(SpeedButton18)                                                              \
    /* The commands. */                                                                            \
    X(Btn_dal) X(SpeedButton2) X(SpeedButton3)
// clang-format on
