// Damaged versions of a baseline JPEG, each with a word that the decoder's message must hold:
// no data, data cut at several points, wrong markers, and sizes declared far beyond the data.
// The toolkit's decoder tests and the window's start without its picture both use them.
#pragma once

#include <QByteArray>
#include <algorithm>
#include <string>
#include <vector>

namespace toolkit::tests {

struct TDamagedJpeg {
    std::string Name;
    QByteArray Data;
    // The word the message holds; "a|b" where either may stand, as when a cut scan is found
    // too short before decoding a large picture and only while decoding a small one.
    const char* ErrorMentions;
};

inline bool MentionsError(const std::string& message, const TDamagedJpeg& damaged) {
    const std::string mentions = damaged.ErrorMentions;
    for (std::size_t from = 0; from <= mentions.size();) {
        const std::size_t bar = std::min(mentions.find('|', from), mentions.size());
        if (message.find(mentions.substr(from, bar - from)) != std::string::npos) {
            return true;
        }
        from = bar + 1;
    }
    return false;
}

// The offset of the first marker of the kind given (0xC0 the frame header, 0xDA the scan).
inline qsizetype MarkerAt(const QByteArray& jpeg, unsigned char marker) {
    const char bytes[] = {'\xFF', static_cast<char>(marker)};
    return jpeg.indexOf(QByteArray(bytes, 2));
}

inline QByteArray WithByte(QByteArray jpeg, qsizetype at, unsigned char value) {
    if (at >= 0 && at < jpeg.size()) {
        jpeg[at] = static_cast<char>(value);
    }
    return jpeg;
}

// Sets the height and width in the frame header to the given values.
inline QByteArray WithDeclaredSize(QByteArray jpeg, int width, int height) {
    const qsizetype frame = MarkerAt(jpeg, 0xC0);
    if (frame < 0) {
        return {};
    }
    // Marker, length (2), precision (1), then height and width, each big-endian.
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

// The damaged versions of a valid baseline JPEG.
inline std::vector<TDamagedJpeg> DamagedVersionsOf(const QByteArray& valid) {
    const qsizetype frame = MarkerAt(valid, 0xC0);
    const qsizetype scan = MarkerAt(valid, 0xDA);
    const qsizetype tables = MarkerAt(valid, 0xC4);
    return {
        {"empty", QByteArray(), "empty"},
        {"first byte only", valid.left(1), "Premature end"},
        {"start marker only", valid.left(2), "Premature end"},
        {"cut inside the tables", valid.left(40), "Premature end"},
        {"cut inside the frame header", valid.left(frame + 6), "Premature end"},
        {"cut at the start of the scan", valid.left(scan + 20), "Premature end|too short"},
        {"cut halfway through the scan", valid.left((scan + valid.size()) / 2), "Premature end"},
        {"end marker missing", valid.left(valid.size() - 2), "Premature end"},
        {"garbage", QByteArray(300, '\x5A'), "Not a JPEG"},
        {"wrong first marker", WithByte(valid, 1, 0xD9), "Not a JPEG"},
        // A lossless arithmetic-coded frame, which the decoder does not take.
        {"wrong frame marker", WithByte(valid, frame + 1, 0xCF), "Unsupported JPEG process"},
        {"a table declares 65535 bytes",
         WithByte(WithByte(valid, tables + 2, 0xFF), tables + 3, 0xFF), "Bogus Huffman table"},
        {"declares 16000 x 12000", WithDeclaredSize(valid, 16000, 12000), "too short"},
        {"declares 60000 x 60000", WithDeclaredSize(valid, 60000, 60000), "60000"},
        {"declares 0 wide", WithDeclaredSize(valid, 0, 48), "Empty JPEG image"},
    };
}

}  // namespace toolkit::tests
