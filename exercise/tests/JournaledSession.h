// A trainer judged key by key by the session rules, its lesson's journal kept by a pupil's clock
// on which every key press takes one second: the fixture of the journal's tests and of those of
// what is made from it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "JudgedSession.h"
#include "exercise/TLessonJournal.h"

namespace exercise::testing {

// A pupil's clock: every key press takes one second.
class TKeyClock final : public TLessonClock {
  public:
    [[nodiscard]] std::int64_t Milliseconds() const override { return Now; }
    std::int64_t Now = 0;
};

// A trainer judged key by key, its journal kept by the pupil's clock.
struct TJournaledSession {
    TJournaledSession(TOperation operation, TRandomSource& random)
        : Session(operation, random), Journal(Clock) {
        Session.Listen(&Journal);
        EXPECT_EQ(Session.Start(), std::vector<std::string>{});
    }

    void Press(const TKey& key) {
        Clock.Now += 1000;
        const std::vector<std::string> broken = Session.Press(key);
        ASSERT_EQ(broken, std::vector<std::string>{}) << testing::KeyName(key);
    }
    void Press(const std::string& keys) {
        for (const TKey& key : ParseKeys(keys)) Press(key);
    }

    TKeyClock Clock;
    TJudgedSession Session;
    TLessonJournal Journal;
};

}  // namespace exercise::testing
