// A text measure for tests of the form without a platform: each text has the width a table gives
// it in its font, the widths the board's fonts give on the desktop; an unknown text is a fault of
// the test and fails it by name.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "form/TTextMeasure.h"

namespace form::testing {

class TTableMeasure final : public TTextMeasure {
  public:
    using TKey = std::pair<std::string, int>;  // text, pixel size

    explicit TTableMeasure(std::map<TKey, int> widths) : Widths_(std::move(widths)) {}

    [[nodiscard]] TTextSize Measure(const std::string& text, const TFont& font) const override {
        const auto found = Widths_.find({text, font.PixelSize});
        if (found == Widths_.end()) {
            throw std::logic_error("no width for \"" + text + "\" at " +
                                   std::to_string(font.PixelSize) + " pixels");
        }
        return {found->second, font.PixelSize};
    }

  private:
    std::map<TKey, int> Widths_;
};

// Every character of a text as wide as half the font's pixel size, a Cyrillic letter (two UTF-8
// bytes) counted once; enough to lay a whole board out and derive the places expected from it.
class THalfEmMeasure final : public TTextMeasure {
  public:
    [[nodiscard]] TTextSize Measure(const std::string& text, const TFont& font) const override {
        int characters = 0;
        for (const char byte : text) {
            // UTF-8 continuation bytes are 10xxxxxx.
            if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U) ++characters;
        }
        return {characters * font.PixelSize / 2, font.PixelSize};
    }
};

}  // namespace form::testing
