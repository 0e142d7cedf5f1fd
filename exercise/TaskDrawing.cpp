#include "TaskDrawing.h"

#include <numeric>
#include <utility>

namespace exercise {

TTask DrawTask(TRandomSource& random, TOperation operation) {
    TTask task;
    task.FirstNumerator = 2 + random.Uniform(0, 17);
    task.FirstDenominator = 2 + random.Uniform(0, 17);
    if (task.FirstDenominator == task.FirstNumerator) {
        ++task.FirstDenominator;
    }
    task.SecondNumerator = 2 + random.Uniform(0, 24);
    task.SecondDenominator = 2 + random.Uniform(0, 24);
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
