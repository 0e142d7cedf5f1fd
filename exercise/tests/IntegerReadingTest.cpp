/*
 * Pins down which texts ReadInteger accepts and what its EConvertError says about the others,
 * running a table of texts first and then checking the exact message for two failures.
 */
#include <gtest/gtest.h>

#include <optional>

#include "exercise/IntegerReading.h"

namespace exercise {
namespace {

struct TReading {
    const char* Text;
    // Zero is a value here, so a failure needs the empty optional and not a 0.
    std::optional<std::int32_t> Value;  // empty: the reading fails
};

TEST(IntegerReading, ReadsPlainDecimalWithinThirtyTwoBitsAndRejectsTheRest) {
    // 2147483647 is the last value that fits and 2147483648 the first that does not; the twenty
    // nines overflow even 64 bits, so widening the sum alone would not catch them.
    const TReading cases[] = {
        {"17", 17},
        {"0", 0},
        {"1033", 1033},
        {"2147483647", 2147483647},
        {"", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"12a", std::nullopt},
        {"/", std::nullopt},
    };
    for (const auto& reading : cases) {
        SCOPED_TRACE(reading.Text);
        if (reading.Value) {
            EXPECT_EQ(ReadInteger(reading.Text), *reading.Value);
        } else {
            EXPECT_THROW((void)ReadInteger(reading.Text), EConvertError);
        }
    }
}

TEST(IntegerReading, FailureNamesTheTextItCouldNotRead) {
    try {
        (void)ReadInteger("2147483648");
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'2147483648' is not a valid integer value");
    }
    try {
        (void)ReadInteger("");
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'' is not a valid integer value");
    }
}

}  // namespace
}  // namespace exercise
