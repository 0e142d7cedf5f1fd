/*
 * Checks, pixel by pixel, what a shape paints on a white carrier. Each row of the table gives a
 * shape's kind, geometry and colours with the points to look at, both inside the shape and just
 * outside it. The parameterised test sets up the shape, takes one snapshot of the carrier and
 * compares the points exactly. A separate test narrows a visible shape to width 0.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "Snapshots.h"
#include "toolkit/TShape.h"

namespace toolkit {
namespace {

using tests::FillBackground;
using tests::Snapshot;

struct TPixel {
    QPoint Where;
    QColor Colour;
};

struct TShapeCase {
    const char* Name;
    TShapeType Type;
    QRect Geometry;
    QColor Pen;
    QColor Brush;
    std::vector<TPixel> Pixels;  // in the white carrier's coordinates
};

// A rectangle of {5, 5, 20, 12} covers columns 5 to 24 and rows 5 to 16: (24, 16) is still
// outline, (23, 15) is fill and (25, 10) is the carrier. When the height is only 2, both rows are
// outline and no fill is left.
const std::vector<TShapeCase> kShapeCases = {
    {"a fraction bar two pixels high is two solid lines of outline",
     TShapeType::shRectangle,
     {10, 10, 30, 2},
     Qt::black,
     Qt::white,
     {{{10, 10}, Qt::black},
      {{39, 10}, Qt::black},
      {{25, 10}, Qt::black},
      {{10, 11}, Qt::black},
      {{25, 11}, Qt::black},
      {{39, 11}, Qt::black},
      {{9, 10}, Qt::white},
      {{40, 11}, Qt::white},
      {{25, 9}, Qt::white},
      {{25, 12}, Qt::white}}},
    {"a rectangle's outline is its outermost pixels round the fill",
     TShapeType::shRectangle,
     {5, 5, 20, 12},
     Qt::red,
     Qt::blue,
     {{{5, 5}, Qt::red},
      {{24, 5}, Qt::red},
      {{5, 16}, Qt::red},
      {{24, 16}, Qt::red},
      {{15, 5}, Qt::red},
      {{15, 16}, Qt::red},
      {{6, 6}, Qt::blue},
      {{23, 15}, Qt::blue},
      {{4, 10}, Qt::white},
      {{25, 10}, Qt::white},
      {{15, 17}, Qt::white}}},
    {"a rounded rectangle has its outline at the edges and open corners",
     TShapeType::shRoundRect,
     {4, 4, 40, 40},
     Qt::red,
     Qt::blue,
     {{{24, 4}, Qt::red},
      {{24, 43}, Qt::red},
      {{4, 24}, Qt::red},
      {{43, 24}, Qt::red},
      {{24, 24}, Qt::blue},
      {{24, 5}, Qt::blue},
      {{4, 4}, Qt::white},
      {{43, 43}, Qt::white}}},
    {"a shape of width 0 shows nothing",
     TShapeType::shRectangle,
     {10, 10, 0, 20},
     Qt::black,
     Qt::black,
     {{{10, 10}, Qt::white}, {{9, 20}, Qt::white}, {{10, 29}, Qt::white}}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TShapeCase; without it a failing case is printed as raw bytes.
void PrintTo(const TShapeCase& row, std::ostream* out) {
    *out << row.Name;
}

class ShapePaint : public testing::TestWithParam<TShapeCase> {};

TEST_P(ShapePaint, CoversTheExpectedPixels) {
    const TShapeCase& row = GetParam();
    QWidget carrier;
    carrier.resize(60, 60);
    FillBackground(carrier, Qt::white);
    TShape shape(&carrier);
    shape.setGeometry(row.Geometry);
    shape.SetShape(row.Type);
    shape.SetPenColor(row.Pen);
    shape.SetBrushColor(row.Brush);
    const QImage image = Snapshot(carrier);
    for (const TPixel& pixel : row.Pixels) {
        EXPECT_EQ(image.pixelColor(pixel.Where), pixel.Colour)
            << row.Name << " at " << pixel.Where.x() << "," << pixel.Where.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapePaint, testing::ValuesIn(kShapeCases));

// A plain TEST may share the name ShapePaint with the fixture, because the parameterised cases are
// registered as Shapes/ShapePaint.
TEST(ShapePaint, NarrowedToNothingLeavesNoTrace) {
    QWidget carrier;
    carrier.resize(60, 60);
    FillBackground(carrier, Qt::white);
    TShape shape(&carrier);
    shape.setGeometry(10, 10, 30, 20);
    shape.SetBrushColor(Qt::black);
    // Proves that the shape was visible first; otherwise the empty snapshot after the resize would
    // prove nothing.
    ASSERT_NE(tests::InkBounds(Snapshot(carrier), Qt::white), QRect());
    shape.resize(0, shape.height());
    EXPECT_EQ(tests::InkBounds(Snapshot(carrier), Qt::white), QRect());
    // The width of 0 is kept as it is, and position and height do not change.
    EXPECT_EQ(shape.geometry(), QRect(10, 10, 0, 20));
    EXPECT_TRUE(shape.grab().isNull());
}

}  // namespace
}  // namespace toolkit
