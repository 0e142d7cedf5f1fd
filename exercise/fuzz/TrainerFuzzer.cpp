// libFuzzer's target for the core. An input is a run of bytes read one at a time: the first picks
// the operation (even: sum, odd: difference); after it, whenever the trainer draws a task each of
// its four draws takes the next byte, and otherwise the next byte is the next key, its number in
// AllKeys() modulo their count (12 per step group: digits 0 to 9, "<<<", "проверка"; then 48
// "Далее", 49 "Сброс"). Every key is judged by the session rules; a broken rule ends the process
// with the rule and the keys that broke it, which libFuzzer reports as a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "exercise/tests/JudgedSession.h"

namespace {

using exercise::TOperation;
using exercise::testing::TJudgedSession;

struct TInput {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;

    [[nodiscard]] bool Exhausted() const { return At >= Size; }
    // A spent input reads as zeros, so a task can always be drawn.
    std::uint8_t Next() { return At < Size ? Data[At++] : 0; }
};

class TInputDraws final : public exercise::TRandomSource {
  public:
    explicit TInputDraws(TInput& input) : Input_(input) {}
    void Randomize() override {}
    std::int32_t Uniform(std::int32_t low, std::int32_t high) override {
        return low + Input_.Next() % (high - low + 1);
    }

  private:
    TInput& Input_;
};

[[noreturn]] void Report(const std::vector<std::string>& broken, const TJudgedSession& session) {
    std::fprintf(stderr, "broken rule: %s\nkeys: %s\n", broken.front().c_str(),
                 exercise::testing::KeyNames(session.Pressed()).c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const TOperation operation = data[0] % 2 == 0 ? TOperation::opAdd : TOperation::opSubtract;
    TInput input{data + 1, size - 1};
    TInputDraws draws(input);
    TJudgedSession session(operation, draws);
    if (const auto broken = session.Start(); !broken.empty()) {
        Report(broken, session);
    }
    const auto& keys = exercise::testing::AllKeys();
    while (!input.Exhausted()) {
        if (const auto broken = session.Press(keys[input.Next() % keys.size()]); !broken.empty()) {
            Report(broken, session);
        }
    }
    return 0;
}
