/*
 * Accepts a text only if std::from_chars consumes it whole.
 */
#include "IntegerReading.h"

#include <charconv>

namespace exercise {

EConvertError::EConvertError(std::string_view text)
    : std::runtime_error("'" + std::string(text) + "' is not a valid integer value") {}

std::int32_t ReadInteger(std::string_view text) {
    std::int32_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12a" gives 12 but stops before the end, so it fails, as do "+5" and " 5".
    if (text.empty() || error != std::errc{} || stop != end) {
        throw EConvertError(text);
    }
    return value;
}

}  // namespace exercise
