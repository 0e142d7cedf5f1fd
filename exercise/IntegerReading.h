// Reading a board text as a signed 32-bit integer, the way the checks of the result step read
// the numbers they multiply. A text that is empty, not plain decimal, or out of range fails with
// EConvertError, whose message the window shows in its error box.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace exercise {

class EConvertError : public std::runtime_error {
  public:
    // "'<text>' is not a valid integer value"; the window adds the closing full stop.
    explicit EConvertError(std::string_view text);
};

[[nodiscard]] std::int32_t ReadInteger(std::string_view text);

}  // namespace exercise
