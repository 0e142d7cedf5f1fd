#include <gtest/gtest.h>

#include <string>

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

// Every range of capitals the rule lowers, by its first and its last letter, so that a range that
// starts or ends one letter off is found; beside them the letters just outside a range, and the
// small letters between the capitals of an alternating range, which stay as they are.
TEST(ApplicationTitle, LowersTheFirstAndLastCapitalOfEveryRangeAndNothingBeside) {
    struct TRow {
        const char* Letter;
        const char* Lowered;
    };
    for (const TRow& row : {
             TRow{"A", "a"}, TRow{"Z", "z"},                      // U+0041, U+005A
             TRow{"À", "à"}, TRow{"Ö", "ö"},                      // U+00C0, U+00D6
             TRow{"Ø", "ø"}, TRow{"Þ", "þ"},                      // U+00D8, U+00DE
             TRow{"Ā", "ā"}, TRow{"Į", "į"},                      // U+0100, U+012E
             TRow{"Ĳ", "ĳ"}, TRow{"Ķ", "ķ"},                      // U+0132, U+0136
             TRow{"Ĺ", "ĺ"}, TRow{"Ň", "ň"},                      // U+0139, U+0147
             TRow{"Ŋ", "ŋ"}, TRow{"Ŷ", "ŷ"},                      // U+014A, U+0176
             TRow{"Ÿ", "ÿ"},                                      // U+0178
             TRow{"Ź", "ź"}, TRow{"Ž", "ž"},                      // U+0179, U+017D
             TRow{"Α", "α"}, TRow{"Ρ", "ρ"},                      // U+0391, U+03A1
             TRow{"Σ", "σ"}, TRow{"Ϋ", "ϋ"},                      // U+03A3, U+03AB
             TRow{"Ѐ", "ѐ"}, TRow{"Џ", "џ"},                      // U+0400, U+040F
             TRow{"А", "а"}, TRow{"Я", "я"},                      // U+0410, U+042F
             TRow{"Ѡ", "ѡ"}, TRow{"Ҁ", "ҁ"},                      // U+0460, U+0480
             TRow{"Ҋ", "ҋ"}, TRow{"Ҿ", "ҿ"},                      // U+048A, U+04BE
             TRow{"Ӏ", "ӏ"},                                      // U+04C0
             TRow{"Ӂ", "ӂ"}, TRow{"Ӎ", "ӎ"},                      // U+04C1, U+04CD
             TRow{"Ӑ", "ӑ"}, TRow{"Ԯ", "ԯ"},                    // U+04D0, U+052E
             TRow{"@", "@"}, TRow{"[", "["},                      // beside A and Z
             TRow{"×", "×"}, TRow{"ß", "ß"},                      // U+00D7, U+00DF
             TRow{"İ", "İ"}, TRow{"΢", "΢"},                    // U+0130, U+03A2
             TRow{"ā", "ā"}, TRow{"į", "į"},   TRow{"ԯ", "ԯ"},  // small, in alternating ranges
             TRow{"ѐ", "ѐ"}, TRow{"а", "а"},                      // small Cyrillic
         }) {
        EXPECT_EQ(ApplicationTitle(std::string("X") + row.Letter), std::string("X") + row.Lowered)
            << row.Letter;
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
