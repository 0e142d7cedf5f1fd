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

// The widths the board was drawn with: the fraction lines and signs of the board in Times New
// Roman 48, a typed denominator in Times New Roman 27, the counters' words in Arial 19.
const TWidthCase kDesignWidths[] = {
    {"Times New Roman", 48, "12", 48},  {"Times New Roman", 48, "=", 27},
    {"Times New Roman", 48, "_", 24},   {"Times New Roman", 48, "+", 27},
    {"Times New Roman", 27, "12/", 36}, {"Arial", 19, "верно", 53},
    {"Arial", 19, "задания", 70},       {"Arial", 19, "ошибки", 64},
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

TEST(MakeFont, MapsDesignedNamesToEmbeddedFamiliesAtPixelHeight) {
    struct TRow {
        const char* Name;
        const char* Family;
    };
    for (const TRow& row :
         {TRow{"Times New Roman", "Liberation Serif"}, TRow{"Arial", "Liberation Sans"},
          TRow{"MS Sans Serif", "Liberation Sans"}, TRow{"Courier New", "Liberation Sans"},
          TRow{"", "Liberation Sans"}}) {
        const QFont font = MakeFont({QString::fromLatin1(row.Name), 23});
        const QFontInfo resolved(font);
        EXPECT_EQ(resolved.family(), QString::fromLatin1(row.Family)) << row.Name;
        EXPECT_EQ(resolved.pixelSize(), 23) << row.Name;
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
