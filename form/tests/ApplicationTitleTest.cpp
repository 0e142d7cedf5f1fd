/*
 * Checks, by tables of inputs and expected results, how a path becomes the application's title and
 * which family stands in for a designed font.
 */
#include <gtest/gtest.h>

#include "form/TApplicationTitle.h"
#include "form/TStandInFonts.h"

namespace form {
namespace {

TEST(ApplicationTitle, DropsFolderAndExtensionAndLowersAllButTheFirstLetter) {
    struct TRow {
        const char* Path;
        const char* Title;
    };
    // Only the last extension goes, so "Sum.Trainer.EXE" keeps its inner dot, and a leading dot
    // starts no extension. A small first letter is not raised. The literal with \xFF is split
    // because the escape would otherwise take the following B as a hexadecimal digit.
    for (const TRow& row : {
             TRow{"/usr/bin/sumtrainer", "sumtrainer"},
             TRow{"/usr/bin/difftrainer", "difftrainer"},
             TRow{"DiffTrainer", "Difftrainer"},
             TRow{"a/b.c/Prog.exe", "Prog"},
             TRow{"./SUMTRAINER", "Sumtrainer"},
             TRow{"build/Sum.Trainer.EXE", "Sum.trainer"},
             TRow{".Hidden", ".hidden"},
             TRow{"/opt/ДРОБИ/СложениеДробей", "Сложениедробей"},
             TRow{"/opt/ÉCOLE", "École"},
             TRow{"ΑΛΦΑ", "Αλφα"},
             TRow{"ЁЖИКЇЎ", "Ёжикїў"},
             TRow{"XŸŁĲ", "Xÿłĳ"},
             TRow{"𝐀BC", "𝐀bc"},  // a first letter of four bytes is kept whole
             TRow{"A\xFF"
                  "B",
                  "A\xFF"
                  "b"},  // a byte that is no UTF-8 is kept
             TRow{"/usr/bin/", ""},
             TRow{"", ""},
         }) {
        EXPECT_EQ(ApplicationTitle(row.Path), row.Title) << row.Path;
    }
}

// "Courier New" and the empty name are not among the form's fonts and show the fallback.
TEST(StandInFamily, DrawsTimesNewRomanInSerifAndEveryOtherFontInSans) {
    struct TRow {
        const char* Designed;
        std::string_view Family;
    };
    for (const TRow& row : {TRow{"Times New Roman", kStandInSerif}, TRow{"Arial", kStandInSans},
                            TRow{"MS Sans Serif", kStandInSans}, TRow{"Courier New", kStandInSans},
                            TRow{"", kStandInSans}}) {
        EXPECT_EQ(StandInFamily(row.Designed), row.Family) << row.Designed;
    }
    // Pins the names themselves, which the rows above compare only through the constants.
    EXPECT_EQ(kStandInSerif, "Liberation Serif");
    EXPECT_EQ(kStandInSans, "Liberation Sans");
}

}  // namespace
}  // namespace form
