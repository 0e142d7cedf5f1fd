/*
 * EntryMeaning works out the right answer of all four steps from the task, drops entries that are
 * right or can't be judged, and passes the rest to the explainer for the step. Each explainer
 * tries known mistakes from the most telling to the least, and the first match wins. An entry can
 * fit several, so the order of the tests is part of the result.
 */
#include "TEntryMeaning.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace exercise {

namespace {

// A minus sign is accepted, since a numerator can be negative.
std::optional<std::int64_t> Number(const std::string& entry) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), number);
    if (entry.empty() || error != std::errc() || end != entry.data() + entry.size()) {
        return std::nullopt;
    }
    return number;
}

// The product is a common multiple too, so it is told first; the right entry never comes here.
std::string CommonDenominatorMeaning(std::int64_t entry, std::int64_t b, std::int64_t d) {
    // For 4 and 6 the least multiple is 12: 24 is told as the product, 10 as the sum, 6 as one of
    // the denominators and 36 as a common multiple. For 4 and 4, 8 is both the sum and a multiple,
    // and is told as the sum.
    if (entry == b * d) {
        return "произведение знаменателей, а не наименьшее общее кратное";
    }
    if (entry == b + d) {
        return "сумма знаменателей";
    }
    if (entry == b || entry == d) {
        return "один из знаменателей";
    }
    if (entry > 0 && entry % b == 0 && entry % d == 0) {
        return "общее кратное, но не наименьшее";
    }
    return kOtherMistake;
}

// `own` is the fraction's multiplier, `other` the other fraction's, `otherDenominator` the
// other fraction's denominator.
std::string MultiplierMeaning(std::int64_t entry, std::int64_t own, std::int64_t other,
                              std::int64_t otherDenominator, std::int64_t least) {
    // For 4 and 8 the common denominator 8 is also the other fraction's denominator; this test
    // comes first, so 8 is told as the common denominator.
    if (entry == least) {
        return "сам общий знаменатель";
    }
    if (entry == otherDenominator && otherDenominator != own) {
        return "знаменатель другой дроби";
    }
    if (entry == other && other != own) {
        return "множители перепутаны";
    }
    return kOtherMistake;
}

// For 3/4 + 5/6 the products are 9 and 10 and the right entry is 19. Then 8 is 3 + 5 without
// multipliers, -1 is 9 - 10, and 24 is off by 5, as if 5 were taken three times instead of twice.
std::string NumeratorMeaning(std::int64_t entry, const TTask& task, TOperation operation,
                             std::int64_t first, std::int64_t second) {
    const bool adds = operation == TOperation::opAdd;
    const std::int64_t a = task.FirstNumerator;
    const std::int64_t c = task.SecondNumerator;
    if (entry == (adds ? a + c : a - c)) {
        return adds ? "числители сложены без множителей" : "числители вычтены без множителей";
    }
    if (entry == (adds ? first - second : first + second)) {
        return adds ? "вычитание вместо сложения" : "сложение вместо вычитания";
    }
    // One product off by one step of its times table: a multiplier or a numerator taken once
    // too often or too seldom.
    const std::int64_t right = adds ? first + second : first - second;
    const std::int64_t slip = std::llabs(entry - right);
    // Exact, as the products were made from these numerators, and EntryMeaning lets no zero
    // numerator through.
    const std::int64_t m1 = first / a;
    const std::int64_t m2 = second / c;
    if (slip == a || slip == c || slip == m1 || slip == m2) {
        return "ошибка в одном произведении";
    }
    return kOtherMistake;
}

}  // namespace

std::string EntryMeaning(const TTask& task, TOperation operation, TStep step,
                         const std::string& entry) {
    const std::optional<std::int64_t> typed = Number(entry);
    const std::int64_t b = task.FirstDenominator;
    const std::int64_t d = task.SecondDenominator;
    // Must come before the divisions: the denominators and numerators are divisors here and in the
    // explainers.
    if (!typed || b <= 0 || d <= 0 || task.FirstNumerator <= 0 || task.SecondNumerator <= 0) {
        return "";
    }
    const std::int64_t least = CommonDenominatorOf(task.FirstDenominator, task.SecondDenominator);
    const std::int64_t m1 = least / b;
    const std::int64_t m2 = least / d;
    const std::int64_t first = task.FirstNumerator * m1;
    const std::int64_t second = task.SecondNumerator * m2;
    // Indexed by the value of TStep, so the order must stay that of the steps.
    const std::int64_t right[] = {least, m1, m2,
                                  operation == TOperation::opAdd ? first + second : first - second};
    if (*typed == right[static_cast<std::size_t>(step)]) {
        return "";
    }
    switch (step) {
        case TStep::stCommonDenominator:
            return CommonDenominatorMeaning(*typed, b, d);
        case TStep::stFirstMultiplier:
            return MultiplierMeaning(*typed, m1, m2, d, least);
        case TStep::stSecondMultiplier:
            return MultiplierMeaning(*typed, m2, m1, b, least);
        case TStep::stResultNumerator:
            return NumeratorMeaning(*typed, task, operation, first, second);
    }
    return kOtherMistake;
}

}  // namespace exercise
