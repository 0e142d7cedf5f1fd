// libjpeg reports a fatal error by calling error_exit, which must not return; ours
// longjmps back to the step that called libjpeg. Each such step is a function of its own that
// holds no C++ object with a destructor, so the jump skips no destructor, and the decoder object
// is destroyed on every path.
#include <csetjmp>
#include <cstdio>

#include "toolkit/TImage.h"
// jpeglib.h uses FILE and size_t without including their header.
#include <jpeglib.h>

namespace toolkit {

namespace {

// A damaged or hostile header may declare up to 65500 x 65500 pixels; the board's picture is a
// few hundred pixels across, so anything beyond this is refused before memory is allocated.
constexpr JDIMENSION kMaxSide = 16384;

// In a sequential JPEG every 8 x 8 block of every component is coded, and no block takes fewer
// than two bits (a DC difference and an end of block); so data shorter than a quarter byte a
// block cannot hold the picture its header declares, and is refused before the pixels are
// allocated. Progressive pictures can code whole runs of blocks in a few bits and are not judged
// so.
bool CanHoldDeclaredBlocks(const jpeg_decompress_struct& info, unsigned long size) {
    if (info.progressive_mode) {
        return true;
    }
    unsigned long long blocks = 0;
    for (int component = 0; component < info.num_components; ++component) {
        const jpeg_component_info& coded = info.comp_info[component];
        blocks += static_cast<unsigned long long>(coded.width_in_blocks) * coded.height_in_blocks;
    }
    return blocks / 4 <= size;
}

struct TErrorManager {
    jpeg_error_mgr Base;  // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf Escape;
    char Message[JMSG_LENGTH_MAX];
};

TErrorManager& ManagerOf(jpeg_error_mgr* base) {
    return *reinterpret_cast<TErrorManager*>(base);
}

[[noreturn]] void EscapeWithMessage(j_common_ptr info) {
    TErrorManager& manager = ManagerOf(info->err);
    manager.Base.format_message(info, manager.Message);
    std::longjmp(manager.Escape, 1);
}

// libjpeg only warns about data it had to patch up (a premature end, bytes out of place) and
// then paints the missing part grey. A damaged picture is refused as a whole instead, so
// warnings end decoding like errors; trace messages (level 0 and up) are dropped.
void EmitMessage(j_common_ptr info, int level) {
    if (level < 0) {
        EscapeWithMessage(info);
    }
}

// Nothing of libjpeg's own reaches stderr: the caller decides where the message goes.
void OutputNothing(j_common_ptr /*info*/) {}

bool ReadHeader(jpeg_decompress_struct& info, const JOCTET* data, unsigned long size) {
    if (setjmp(ManagerOf(info.err).Escape) != 0) {
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Straight into the layout of QImage::Format_RGB32, the screen's own, so that painting the
    // picture is a plain copy; libjpeg-turbo sets the fourth byte to 0xFF.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_calc_output_dimensions(&info);
    return true;
}

bool ReadPixels(jpeg_decompress_struct& info, uchar* pixels, qsizetype bytesPerLine) {
    if (setjmp(ManagerOf(info.err).Escape) != 0) {
        return false;
    }
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + static_cast<qsizetype>(info.output_scanline) * bytesPerLine;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// Decodes into image or leaves the reason in manager.Message.
bool Decode(QByteArrayView data, TErrorManager& manager, QImage& image) {
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&manager.Base);
    manager.Base.error_exit = EscapeWithMessage;
    manager.Base.emit_message = EmitMessage;
    manager.Base.output_message = OutputNothing;

    bool decoded = ReadHeader(info, reinterpret_cast<const JOCTET*>(data.data()),
                              static_cast<unsigned long>(data.size()));
    if (decoded && (info.output_width > kMaxSide || info.output_height > kMaxSide)) {
        std::snprintf(manager.Message, sizeof manager.Message,
                      "picture of %u x %u pixels is larger than %u pixels a side",
                      info.output_width, info.output_height, kMaxSide);
        decoded = false;
    }
    if (decoded && !CanHoldDeclaredBlocks(info, static_cast<unsigned long>(data.size()))) {
        std::snprintf(manager.Message, sizeof manager.Message,
                      "picture data of %lld bytes is too short for %u x %u pixels",
                      static_cast<long long>(data.size()), info.output_width, info.output_height);
        decoded = false;
    }
    if (decoded) {
        image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                       QImage::Format_RGB32);
        if (image.isNull()) {
            std::snprintf(manager.Message, sizeof manager.Message, "out of memory for the picture");
            decoded = false;
        }
    }
    if (decoded) {
        decoded = ReadPixels(info, image.bits(), image.bytesPerLine());
    }
    jpeg_destroy_decompress(&info);
    return decoded;
}

}  // namespace

TDecodedJpeg DecodeJpeg(QByteArrayView data) {
    if (data.isEmpty()) {
        return {QImage(), QStringLiteral("empty picture data")};
    }
    TErrorManager manager{};
    QImage image;
    if (!Decode(data, manager, image)) {
        return {QImage(), QString::fromLocal8Bit(manager.Message)};
    }
    return {image, QString()};
}

}  // namespace toolkit
