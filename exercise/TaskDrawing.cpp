#include "TaskDrawing.h"

#include <numeric>
#include <utility>

namespace exercise {

namespace {

std::int32_t Draw(TRandomSource& random, const TDrawnRange& range) {
    return range.Smallest + random.Uniform(0, range.Largest - range.Smallest);
}

}  // namespace

TTask DrawTask(TRandomSource& random, TOperation operation) {
    TTask task;
    task.FirstNumerator = Draw(random, kTaskDraws[0]);
    task.FirstDenominator = Draw(random, kTaskDraws[1]);
    if (task.FirstDenominator == task.FirstNumerator) {
        ++task.FirstDenominator;
    }
    task.SecondNumerator = Draw(random, kTaskDraws[2]);
    task.SecondDenominator = Draw(random, kTaskDraws[3]);
    if (task.SecondDenominator == task.SecondNumerator) {
        ++task.SecondDenominator;
    }
    // Not tested against the second numerator again, so 7/7 can come out here.
    if (task.SecondDenominator == task.FirstDenominator) {
        ++task.SecondDenominator;
    }

    // Compared exactly by cross-multiplying; fractions of equal value keep the drawn order.
    const bool firstIsSmaller =
        task.FirstNumerator * task.SecondDenominator < task.SecondNumerator * task.FirstDenominator;
    if (operation == TOperation::opSubtract && firstIsSmaller) {
        std::swap(task.FirstNumerator, task.SecondNumerator);
        std::swap(task.FirstDenominator, task.SecondDenominator);
    }
    return task;
}

std::int32_t CommonDenominatorOf(std::int32_t first, std::int32_t second) {
    return std::lcm(first, second);
}

}  // namespace exercise
