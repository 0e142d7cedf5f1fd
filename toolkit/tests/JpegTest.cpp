/*
 * Round-trips small pictures through JPEG and checks what the decoder and the picture control make
 * of them. EncodeJpeg builds the JPEG bytes in memory, DecodeJpeg reads them back, and colours are
 * compared through Near because JPEG is lossy. Damaged versions of the same bytes must give a null
 * image together with a message. The control's test passes no JPEG, so it compares pixels exactly.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DamagedJpeg.h"
#include "Snapshots.h"
#include "toolkit/TImage.h"
// jpeglib.h uses FILE and size_t without including their header.
#include <jpeglib.h>

namespace toolkit {
namespace {

// Encodes with libjpeg itself, so the tests need no Qt image plugin. The image must be RGB888
// or Grayscale8; the default error handler is fine here, as these inputs are always valid.
QByteArray EncodeJpeg(const QImage& image) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and replaces it when it grows; the final pointer and size are
    // stored in these two variables only by jpeg_finish_compress, so they are read after it.
    jpeg_mem_dest(&info, &buffer, &size);
    const bool gray = image.format() == QImage::Format_Grayscale8;
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = gray ? 1 : 3;
    info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults are chosen from in_color_space, so that has to be set first. The quality comes
    // after, or the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, though compression only reads it.
        JSAMPROW row =
            const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray encoded(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    // jpeg_destroy_compress leaves this malloc'ed buffer to the caller. The QByteArray holds its
    // own copy by now.
    std::free(buffer);
    return encoded;
}

const QColor kRed(220, 30, 40);
const QColor kBlue(20, 50, 210);

// 64 x 48, red on the left half, blue on the right.
QImage TwoColourPicture() {
    QImage image(64, 48, QImage::Format_RGB888);
    image.fill(kRed);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 32; x < image.width(); ++x) {
            image.setPixelColor(x, y, kBlue);
        }
    }
    return image;
}

bool Near(const QColor& actual, const QColor& expected) {
    // The distance is the sum of the three channel differences, so 30 allows about 10 for each.
    // Red against blue gives 200 + 20 + 170 = 390, so the two halves cannot be mistaken for each
    // other.
    return tests::ColourDistance(actual, expected) <= 30;
}

TEST(DecodeJpeg, DecodesAColourPictureToItsSizeAndColours) {
    const TDecodedJpeg decoded = DecodeJpeg(EncodeJpeg(TwoColourPicture()));
    ASSERT_FALSE(decoded.Image.isNull()) << decoded.Error.toStdString();
    EXPECT_TRUE(decoded.Error.isEmpty());
    EXPECT_EQ(decoded.Image.size(), QSize(64, 48));
    // The points keep at least four pixels away from the border at x = 32, where lossy compression
    // may mix the two colours.
    for (const QPoint where : {QPoint(2, 2), QPoint(16, 24), QPoint(28, 45)}) {
        EXPECT_TRUE(Near(decoded.Image.pixelColor(where), kRed)) << where.x() << "," << where.y();
    }
    for (const QPoint where : {QPoint(36, 2), QPoint(48, 24), QPoint(61, 45)}) {
        EXPECT_TRUE(Near(decoded.Image.pixelColor(where), kBlue)) << where.x() << "," << where.y();
    }
}

TEST(DecodeJpeg, DecodesAGreyPictureToEqualChannels) {
    QImage grey(40, 24, QImage::Format_Grayscale8);
    grey.fill(QColor(90, 90, 90));
    for (int y = 12; y < grey.height(); ++y) {
        std::fill_n(grey.scanLine(y), grey.width(), uchar{200});
    }
    const TDecodedJpeg decoded = DecodeJpeg(EncodeJpeg(grey));
    ASSERT_FALSE(decoded.Image.isNull()) << decoded.Error.toStdString();
    EXPECT_EQ(decoded.Image.size(), QSize(40, 24));
    // JPEG works in blocks of 8 x 8. The edge at row 12 lies in the block of rows 8 to 15, while
    // rows 4 and 20 lie in blocks of one even grey.
    EXPECT_TRUE(Near(decoded.Image.pixelColor(20, 4), QColor(90, 90, 90)));
    EXPECT_TRUE(Near(decoded.Image.pixelColor(20, 20), QColor(200, 200, 200)));
}

TEST(DecodeJpeg, RefusesDamagedDataWithAMessage) {
    for (const tests::TDamagedJpeg& row :
         tests::DamagedVersionsOf(EncodeJpeg(TwoColourPicture()))) {
        const TDecodedJpeg decoded = DecodeJpeg(row.Data);
        EXPECT_TRUE(decoded.Image.isNull()) << row.Name;
        EXPECT_FALSE(decoded.Error.isEmpty()) << row.Name;
        EXPECT_TRUE(MentionsError(decoded.Error.toStdString(), row))
            << row.Name << ": " << decoded.Error.toStdString();
    }
}

TEST(TImage, TakesThePictureSizeAndPaintsItFromTheTopLeft) {
    QWidget carrier;
    carrier.resize(100, 80);
    tests::FillBackground(carrier, Qt::white);
    TImage image(&carrier);
    image.move(10, 5);
    image.SetPicture(TwoColourPicture());
    EXPECT_EQ(image.size(), QSize(64, 48));
    const QImage shown = tests::Snapshot(carrier);
    EXPECT_EQ(shown.pixelColor(10, 5), kRed);
    // The last pixel is at the origin plus the size less one, so x = 10 + 63 = 73 is still blue
    // and x = 74 is the carrier again.
    EXPECT_EQ(shown.pixelColor(10 + 63, 5 + 47), kBlue);
    EXPECT_EQ(shown.pixelColor(10 + 64, 5 + 47), QColor(Qt::white));
    // A null picture takes the control back to no size, and a snapshot without ink gives the null
    // rectangle.
    image.SetPicture(QImage());
    EXPECT_EQ(image.size(), QSize(0, 0));
    EXPECT_EQ(tests::InkBounds(tests::Snapshot(carrier), Qt::white), QRect());
}

}  // namespace
}  // namespace toolkit
