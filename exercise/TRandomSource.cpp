#include "TRandomSource.h"

#include <algorithm>
#include <array>
#include <functional>

namespace exercise {

void TEntropyRandomSource::Randomize() {
    // Eight words of entropy, so that no two starts share a seed by more than a vanishing chance
    // (one 32-bit seed would repeat among some tens of thousands of starts).
    std::random_device entropy;
    std::array<std::random_device::result_type, 8> words{};
    std::generate(words.begin(), words.end(), std::ref(entropy));
    std::seed_seq seed(words.begin(), words.end());
    Generator_.seed(seed);
}

std::int32_t TEntropyRandomSource::Uniform(std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(Generator_);
}

}  // namespace exercise
