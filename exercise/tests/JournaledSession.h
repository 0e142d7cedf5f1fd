// A trainer judged key by key with its journal kept by a pupil's clock, for the tests of the
// journal, its report and its file.
#pragma once

#include <gtest/gtest.h>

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
