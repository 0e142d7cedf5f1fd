// The test build's draws: each one the page's test asks for in turn (globalThis.trainerTestDraws,
// set before the page loads), then the draws that pose each task it asks for
// (globalThis.trainerTestTasks, by the core's own rule), then, when they run out, a generator
// seeded with the test's seed, so a random session can be replayed from its seed. The site's own
// module has no such way in.
#include <array>
#include <cstdint>
#include <deque>
#include <random>

#include "exercise/TaskDrawing.h"
#include "web/bindings/TrainerModule.h"

extern "C" {
// Given by draws.js: the next scripted draw, or -1 when none is left.
int trainer_test_next_draw();
// Given by draws.js: the next number of the scripted tasks, or -1 when none is left.
int trainer_test_next_task_number();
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
        if (TaskDraws_.empty()) {
            QueueScriptedTask();
        }
        if (!TaskDraws_.empty()) {
            const std::int32_t draw = TaskDraws_.front();
            TaskDraws_.pop_front();
            return draw;
        }
        return std::uniform_int_distribution<std::int32_t>(low, high)(Generator_);
    }

  private:
    void QueueScriptedTask() {
        std::array<std::int32_t, 4> task{};
        for (std::int32_t& number : task) {
            number = trainer_test_next_task_number();
            if (number < 0) {
                return;
            }
        }
        const std::array<std::int32_t, 4> draws =
            exercise::DrawsFor(task[0], task[1], task[2], task[3]);
        TaskDraws_.assign(draws.begin(), draws.end());
    }

    std::mt19937 Generator_;
    std::deque<std::int32_t> TaskDraws_;
};

}  // namespace

exercise::TRandomSource& Draws() {
    static TTestDraws draws;
    return draws;
}

}  // namespace web
