// The toolkit tests run with a font configuration that hides the machine's fonts (see
// CMakeLists.txt), so every figure here is measured in the fonts embedded in the library.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <ostream>

#include "toolkit/TFonts.h"

namespace toolkit {
namespace {

struct TWidthCase {
    const char* Font;
    int Height;
    const char* Text;
    int Width;
};

// The widths the board was drawn with, in the families that stand in for the designed ones: the
// fraction lines and signs of the board in Liberation Serif 48, a typed denominator in Liberation
// Serif 27, the counters' words in Liberation Sans 19.
const TWidthCase kDesignWidths[] = {
    {"Liberation Serif", 48, "12", 48},     {"Liberation Serif", 48, "=", 27},
    {"Liberation Serif", 48, "_", 24},      {"Liberation Serif", 48, "+", 27},
    {"Liberation Serif", 27, "12/", 36},    {"Liberation Sans", 19, "верно", 53},
    {"Liberation Sans", 19, "задания", 70}, {"Liberation Sans", 19, "ошибки", 64},
};

void PrintTo(const TWidthCase& row, std::ostream* out) {
    *out << row.Font << " " << row.Height << " \"" << row.Text << "\"";
}

class FontWidth : public testing::TestWithParam<TWidthCase> {};

TEST_P(FontWidth, MeasuresAsDrawn) {
    const TWidthCase& row = GetParam();
    const QFont font = MakeFont({QString::fromLatin1(row.Font), row.Height});
    EXPECT_EQ(QFontMetrics(font).horizontalAdvance(QString::fromUtf8(row.Text)), row.Width)
        << row.Font << " " << row.Height << " \"" << row.Text << "\"";
}

INSTANTIATE_TEST_SUITE_P(DesignReference, FontWidth, testing::ValuesIn(kDesignWidths));

TEST(MakeFont, ResolvesToTheEmbeddedFamilyAtPixelHeight) {
    for (const char* family : {"Liberation Serif", "Liberation Sans"}) {
        const QFontInfo resolved(MakeFont({QString::fromLatin1(family), 23}));
        EXPECT_EQ(resolved.family(), QString::fromLatin1(family));
        EXPECT_EQ(resolved.pixelSize(), 23) << family;
    }
}

TEST(LoadEmbeddedFonts, RegistersTheTwoFilesOnceHoweverOftenCalled) {
    LoadEmbeddedFonts();
    LoadEmbeddedFonts();
    // Application fonts are numbered from 0 as they are added; nothing else adds any here.
    QStringList registered;
    for (int id = 0; id < 10; ++id) {
        registered += QFontDatabase::applicationFontFamilies(id);
    }
    registered.sort();
    EXPECT_EQ(registered, QStringList({"Liberation Sans", "Liberation Serif"}));
}

}  // namespace
}  // namespace toolkit
