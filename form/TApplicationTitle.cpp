#include "TApplicationTitle.h"

#include <cstddef>
#include <cwctype>
#include <locale>
#include <optional>
#include <stdexcept>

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

// The C.UTF-8 locale's lower case, whatever locale the program runs in; ASCII's without it.
char32_t Lower(char32_t letter) {
    static const std::optional<std::locale> unicode = []() -> std::optional<std::locale> {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }();
    if (!unicode) {
        return letter >= U'A' && letter <= U'Z' ? letter - U'A' + U'a' : letter;
    }
    return static_cast<char32_t>(
        std::use_facet<std::ctype<wchar_t>>(*unicode).tolower(static_cast<wchar_t>(letter)));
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
