// Where the trainer's draws come from. The program draws from a clock-seeded Mersenne twister;
// tests script the draws so that they can ask for "2/3 and 3/4" and get it.
#pragma once

#include <cstdint>
#include <random>

namespace exercise {

class TRandomSource {
  public:
    virtual ~TRandomSource() = default;

    // Gives the source a fresh seed; the trainer calls it once, when it starts.
    virtual void Randomize() = 0;
    // A uniform integer from low to high, both included.
    virtual std::int32_t Uniform(std::int32_t low, std::int32_t high) = 0;
};

class TClockRandomSource final : public TRandomSource {
  public:
    void Randomize() override;
    std::int32_t Uniform(std::int32_t low, std::int32_t high) override;

  private:
    std::mt19937 Generator_;
};

}  // namespace exercise
