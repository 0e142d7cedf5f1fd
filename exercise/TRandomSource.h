// Where the trainer's draws come from. The program draws from a Mersenne twister seeded from the
// system's entropy at every start; tests script the draws so that they can ask for "2/3 and 3/4"
// and get it.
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

// Seeded from std::random_device: the kernel's entropy on the desktop, crypto.getRandomValues in
// the browser. A clock is no seed there: the browser's clock counts from the page's opening, so
// two loads would often draw the same tasks.
class TEntropyRandomSource final : public TRandomSource {
  public:
    void Randomize() override;
    std::int32_t Uniform(std::int32_t low, std::int32_t high) override;

  private:
    std::mt19937 Generator_;
};

}  // namespace exercise
