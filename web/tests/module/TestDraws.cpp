// The test build's draws: each one the page's test asks for in turn (globalThis.trainerTestDraws,
// set before the page loads), then, when they run out, a generator seeded with the test's seed,
// so a random session can be replayed from its seed. The site's own module has no such way in.
#include <cstdint>
#include <random>

#include "web/bindings/TrainerModule.h"

extern "C" {
// Given by draws.js: the next scripted draw, or -1 when none is left.
int trainer_test_next_draw();
// Given by draws.js: the test's seed, or 0 for a fixed one.
std::uint32_t trainer_test_seed();
}

namespace web {

namespace {

class TTestDraws final : public exercise::TRandomSource {
  public:
    void Randomize() override { Generator_.seed(trainer_test_seed()); }

    std::int32_t Uniform(std::int32_t low, std::int32_t high) override {
        const int scripted = trainer_test_next_draw();
        if (scripted >= 0) {
            return scripted;
        }
        return std::uniform_int_distribution<std::int32_t>(low, high)(Generator_);
    }

  private:
    std::mt19937 Generator_;
};

}  // namespace

exercise::TRandomSource& Draws() {
    static TTestDraws draws;
    return draws;
}

}  // namespace web
