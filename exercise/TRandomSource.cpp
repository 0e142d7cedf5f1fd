#include "TRandomSource.h"

#include <chrono>

namespace exercise {

void TClockRandomSource::Randomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Generator_.seed(static_cast<std::mt19937::result_type>(ticks));
}

std::int32_t TClockRandomSource::Uniform(std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(Generator_);
}

}  // namespace exercise
