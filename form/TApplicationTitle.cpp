#include "TApplicationTitle.h"

#include <cstddef>
#include <optional>

namespace form {

namespace {

struct TCodePoint {
    char32_t Value = 0;
    std::size_t Length = 1;
};

// The code point that starts at text[0]; nothing for a byte that starts none.
std::optional<TCodePoint> DecodeUtf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return TCodePoint{lead, 1};
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length) {
        return std::nullopt;
    }
    char32_t value = lead & (0x7F >> length);
    for (std::size_t index = 1; index < length; ++index) {
        const auto next = static_cast<unsigned char>(text[index]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        value = (value << 6) | (next & 0x3F);
    }
    return TCodePoint{value, length};
}

void EncodeUtf8(char32_t value, std::string& out) {
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

// Upper-case letters of one range and their lower case: the letter plus Shift, for every letter
// of the range or, with Alternate, for every second one from First on.
struct TCaseRange {
    char32_t First;
    char32_t Last;
    int Shift;
    bool Alternate;
};

// The capitals of the alphabets a program's file may be named in at a school: Latin with its
// accented letters, Greek and Cyrillic. Written out here rather than asked of std::locale, which
// would bring the C++ library's whole locale machinery into the browser's module (150 KB).
constexpr TCaseRange kCapitals[] = {
    {U'A', U'Z', 32, false},     {0x00C0, 0x00D6, 32, false},    {0x00D8, 0x00DE, 32, false},
    {0x0100, 0x012E, 1, true},   {0x0132, 0x0136, 1, true},      {0x0139, 0x0147, 1, true},
    {0x014A, 0x0176, 1, true},   {0x0178, 0x0178, -0x79, false}, {0x0179, 0x017D, 1, true},
    {0x0391, 0x03A1, 32, false}, {0x03A3, 0x03AB, 32, false},    {0x0400, 0x040F, 80, false},
    {0x0410, 0x042F, 32, false}, {0x0460, 0x0480, 1, true},      {0x048A, 0x04BE, 1, true},
    {0x04C0, 0x04C0, 15, false}, {0x04C1, 0x04CD, 1, true},      {0x04D0, 0x052E, 1, true},
};

char32_t Lower(char32_t letter) {
    for (const TCaseRange& range : kCapitals) {
        if (letter >= range.First && letter <= range.Last &&
            (!range.Alternate || (letter - range.First) % 2 == 0)) {
            return static_cast<char32_t>(static_cast<int>(letter) + range.Shift);
        }
    }
    return letter;
}

}  // namespace

std::string ApplicationTitle(std::string_view programPath) {
    std::string_view name = programPath.substr(programPath.rfind('/') + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    std::string title;
    bool first = true;
    while (!name.empty()) {
        const std::optional<TCodePoint> letter = DecodeUtf8(name);
        if (!letter) {
            title += name[0];
            name.remove_prefix(1);
            continue;
        }
        if (first) {
            title.append(name.substr(0, letter->Length));
        } else {
            EncodeUtf8(Lower(letter->Value), title);
        }
        first = false;
        name.remove_prefix(letter->Length);
    }
    return title;
}

}  // namespace form
