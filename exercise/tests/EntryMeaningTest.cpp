// What a wrong entry means, a table of cases for each kind, each step's right entry meaning
// nothing, and every entry of random tasks meaning something without touching a verdict.
#include <gtest/gtest.h>

#include <random>

#include "exercise/TEntryMeaning.h"

namespace exercise {
namespace {

// An empty Meaning stands for an entry with nothing wrong to explain, such as 24 at step 1 of 5/6
// + 3/8.
struct TMeaningCase {
    TTask Task;
    TOperation Operation;
    TStep Step;
    const char* Entry;
    const char* Meaning;
};

// The rows share one EXPECT_EQ, so the streamed task, step number and entry are what identify a
// failing row. A mismatch does not stop the rows after it.
void ExpectMeanings(const std::vector<TMeaningCase>& cases) {
    for (const TMeaningCase& test : cases) {
        EXPECT_EQ(EntryMeaning(test.Task, test.Operation, test.Step, test.Entry), test.Meaning)
            << test.Task.FirstNumerator << '/' << test.Task.FirstDenominator << ' '
            << test.Task.SecondNumerator << '/' << test.Task.SecondDenominator << " step "
            << StepNumber(test.Step) << " entry " << test.Entry;
    }
}

constexpr auto kAdd = TOperation::opAdd;
constexpr auto kSubtract = TOperation::opSubtract;
constexpr auto kStep1 = TStep::stCommonDenominator;
constexpr auto kStep2 = TStep::stFirstMultiplier;
constexpr auto kStep3 = TStep::stSecondMultiplier;
constexpr auto kStep4 = TStep::stResultNumerator;

// 5/6 + 3/8: the least common multiple 24, the product 48, the multipliers 4 and 3.
const TTask kSixthsEighths{5, 6, 3, 8};
// 2/3 + 3/4: the least common multiple is the product, 12; the multipliers 4 and 3.
const TTask kThirdsQuarters{2, 3, 3, 4};

// The sharper meaning has to win where two fit: 48 is a common multiple of 6 and 8 but also their
// product 6·8, and is named as the product. 72 is 3·24 and not the product, so it gets the general
// wording. 36 divides by 6 but not by 8, and 0 must not pass as a common multiple although both
// denominators divide it.
TEST(EntryMeaning, TheCommonDenominator) {
    ExpectMeanings({
        {kSixthsEighths, kAdd, kStep1, "48",
         "произведение знаменателей, а не наименьшее общее кратное"},
        {kSixthsEighths, kAdd, kStep1, "14", "сумма знаменателей"},
        {kSixthsEighths, kAdd, kStep1, "6", "один из знаменателей"},
        {kSixthsEighths, kAdd, kStep1, "8", "один из знаменателей"},
        {kSixthsEighths, kAdd, kStep1, "72", "общее кратное, но не наименьшее"},
        {kSixthsEighths, kAdd, kStep1, "36", kOtherMistake},
        {kSixthsEighths, kAdd, kStep1, "0", kOtherMistake},
        {kSixthsEighths, kAdd, kStep1, "24", ""},
        // Where the product is the least common multiple it is right, and its double is not.
        {kThirdsQuarters, kAdd, kStep1, "12", ""},
        {kThirdsQuarters, kAdd, kStep1, "24", "общее кратное, но не наименьшее"},
        {kThirdsQuarters, kSubtract, kStep1, "7", "сумма знаменателей"},
    });
}

// The multipliers are 24/6 = 4 and 24/8 = 3, so a 3 at step 2 or a 4 at step 3 is the right number
// at the wrong fraction. 5 is neither a multiplier nor a denominator of the task.
TEST(EntryMeaning, TheMultipliers) {
    ExpectMeanings({
        {kSixthsEighths, kAdd, kStep2, "8", "знаменатель другой дроби"},
        {kSixthsEighths, kAdd, kStep3, "6", "знаменатель другой дроби"},
        {kSixthsEighths, kAdd, kStep2, "24", "сам общий знаменатель"},
        {kSixthsEighths, kAdd, kStep3, "24", "сам общий знаменатель"},
        {kSixthsEighths, kAdd, kStep2, "3", "множители перепутаны"},
        {kSixthsEighths, kAdd, kStep3, "4", "множители перепутаны"},
        {kSixthsEighths, kAdd, kStep2, "5", kOtherMistake},
        {kSixthsEighths, kAdd, kStep2, "4", ""},
        {kSixthsEighths, kAdd, kStep3, "3", ""},
        // 2/3 + 3/4: the other fraction's denominator is the multiplier itself, so 3 at the
        // first fraction is the second's multiplier: swapped.
        {kThirdsQuarters, kAdd, kStep2, "3", "множители перепутаны"},
        {kThirdsQuarters, kAdd, kStep3, "4", "множители перепутаны"},
        {kThirdsQuarters, kAdd, kStep2, "12", "сам общий знаменатель"},
    });
}

// The operation decides the meaning as much as the number does: 29 is right for the sum and a
// wrong operation for the difference, and 11 the reverse. 16 is 5·5 - 9, the same slip as 34 under
// subtraction.
TEST(EntryMeaning, TheResultNumerator) {
    // 5/6 + 3/8 = 20/24 + 9/24 = 29/24; 5/6 - 3/8 = 11/24.
    ExpectMeanings({
        {kSixthsEighths, kAdd, kStep4, "8", "числители сложены без множителей"},
        {kSixthsEighths, kSubtract, kStep4, "2", "числители вычтены без множителей"},
        {kSixthsEighths, kAdd, kStep4, "11", "вычитание вместо сложения"},
        {kSixthsEighths, kSubtract, kStep4, "29", "сложение вместо вычитания"},
        // 5·4 taken as 5·5 (25 + 9), 3·3 as 3·4 (20 + 12), 5·4 as 6·4 (24 + 9).
        {kSixthsEighths, kAdd, kStep4, "34", "ошибка в одном произведении"},
        {kSixthsEighths, kAdd, kStep4, "32", "ошибка в одном произведении"},
        {kSixthsEighths, kAdd, kStep4, "33", "ошибка в одном произведении"},
        {kSixthsEighths, kSubtract, kStep4, "16", "ошибка в одном произведении"},
        {kSixthsEighths, kAdd, kStep4, "100", kOtherMistake},
        {kSixthsEighths, kAdd, kStep4, "29", ""},
        {kSixthsEighths, kSubtract, kStep4, "11", ""},
    });
}

// The fixed seed repeats the same tasks on each run with a given standard library, so a failure
// can be reproduced.
TEST(EntryMeaning, RightEntriesMeanNothingAndEveryWrongOneSomething) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> numerator(2, 19);
    std::uniform_int_distribution<int> denominator(2, 26);
    std::uniform_int_distribution<int> entry(0, 999);
    for (int round = 0; round < 2000; ++round) {
        // Braced initialisers are evaluated left to right, so the draws reach the fields in a
        // fixed order.
        const TTask task{numerator(random), denominator(random), numerator(random),
                         denominator(random)};
        const TOperation operation = round % 2 ? kAdd : kSubtract;
        const std::int32_t least =
            CommonDenominatorOf(task.FirstDenominator, task.SecondDenominator);
        const std::int32_t first = task.FirstNumerator * (least / task.FirstDenominator);
        const std::int32_t second = task.SecondNumerator * (least / task.SecondDenominator);
        // A negative difference is left out, while equal fractions stay and have the answer 0.
        if (operation == kSubtract && first < second) continue;
        // The order must follow the numeric values of TStep, because the loop below uses the step
        // as an index here.
        const std::int32_t right[] = {least, least / task.FirstDenominator,
                                      least / task.SecondDenominator,
                                      operation == kAdd ? first + second : first - second};
        for (const TStep step : kSteps) {
            const std::int32_t answer = right[static_cast<std::size_t>(step)];
            EXPECT_EQ(EntryMeaning(task, operation, step, std::to_string(answer)), "");
            const int typed = entry(random);
            // The draw can hit the right answer by chance, and then the check for a wrong entry
            // does not apply.
            if (typed == answer) continue;
            EXPECT_NE(EntryMeaning(task, operation, step, std::to_string(typed)), "");
        }
    }
    // An empty entry and one too long for a 64-bit integer also give an empty meaning, so an empty
    // result alone does not prove an entry right.
    EXPECT_EQ(EntryMeaning(kSixthsEighths, kAdd, kStep1, ""), "");
    EXPECT_EQ(EntryMeaning(kSixthsEighths, kAdd, kStep1, "9999999999999999999999"), "");
}

}  // namespace
}  // namespace exercise
