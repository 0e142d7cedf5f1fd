// Median, minimum and maximum of a series of measurements, and the median of paired ratios, the
// figures the benchmarks print. The median of the pairs cancels drifts of the machine that hit a
// program and its baseline of the same round alike.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace bench {

struct TSummary {
    double Median = 0;
    double Min = 0;
    double Max = 0;
};

[[nodiscard]] inline double MedianOf(std::vector<double> values) {
    if (values.empty()) {
        throw std::invalid_argument("median of no values");
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

[[nodiscard]] inline TSummary Summarise(const std::vector<double>& values) {
    const auto [min, max] = std::minmax_element(values.begin(), values.end());
    return {MedianOf(values), *min, *max};
}

// The median of values[i] / baseline[i] over the rounds both were measured in.
[[nodiscard]] inline double MedianRatio(const std::vector<double>& values,
                                        const std::vector<double>& baseline) {
    std::vector<double> ratios;
    for (std::size_t round = 0; round < std::min(values.size(), baseline.size()); ++round) {
        ratios.push_back(values[round] / baseline[round]);
    }
    return MedianOf(ratios);
}

}  // namespace bench
