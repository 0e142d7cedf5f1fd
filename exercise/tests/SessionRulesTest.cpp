// Long seeded runs of keys on the core, each key judged by the session rules, and the rules
// themselves shown to name what a broken record or a broken key breaks, so that a run that keeps
// them proves something.
#include <gtest/gtest.h>

#include <random>

#include "JudgedSession.h"
#include "ScriptedBoard.h"
#include "Shrinking.h"

namespace exercise {
namespace {

using testing::Step;
using testing::TBox;
using testing::TBoxKind;
using testing::TJudgedSession;
using testing::TKey;
using testing::TKeyKind;
using testing::TSeededRandom;

// The one notation of key runs: what KeyNames prints reads back, runs of digits included, and a
// token that is no key is named.
TEST(KeyNotation, PrintedRunsReadBackAndAnythingElseIsRefused) {
    EXPECT_EQ(testing::ParseKeys(testing::KeyNames(testing::AllKeys())), testing::AllKeys());
    // Any white space parts the tokens. "1:12" is two digit keys, and the parts a key does not use
    // stay 0: the digit of a check or a clear, and both step and digit of "next" and "reset".
    EXPECT_EQ(testing::ParseKeys("  1:12\t1:check 2:<<<\n next reset 4:0 "),
              (std::vector<TKey>{{TKeyKind::kkDigit, 1, 1},
                                 {TKeyKind::kkDigit, 1, 2},
                                 {TKeyKind::kkCheck, 1, 0},
                                 {TKeyKind::kkClear, 2, 0},
                                 {TKeyKind::kkNextTask, 0, 0},
                                 {TKeyKind::kkReset, 0, 0},
                                 {TKeyKind::kkDigit, 4, 0}}));
    EXPECT_TRUE(testing::ParseKeys("").empty());
    // A good key stands before each bad token, so the message must name the bad token alone and
    // not the whole run. It names all of it: "1:12x" and not just "x".
    for (const char* wrong : {"close", "5:1", "0:1", "0:check", "1:", "1:<", "12<", "type", "1:1a",
                              "1:12x", "1:x", "11:2", "Next"}) {
        // Caught by hand rather than with EXPECT_THROW, because the text of the error is compared
        // as well.
        try {
            (void)testing::ParseKeys(std::string("1:2 ") + wrong);
            ADD_FAILURE() << wrong << " was read";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), std::string("no key: ") + wrong);
        }
    }
}

// A pupil who mostly presses any key and now and then types a step's right answer and checks it,
// so that runs reach the later steps and the result.
void PressLikeAPupil(TJudgedSession& session, TOperation operation, std::mt19937& hand,
                     std::vector<std::string>& broken) {
    const auto& keys = testing::AllKeys();
    auto press = [&](const TKey& key) {
        // Once a rule is broken the remaining keys are not pressed. The caller thus keeps the
        // first broken rules, and the session's list of pressed keys ends with the key that broke
        // them.
        if (broken.empty()) broken = session.Press(key);
    };
    // Three moves in ten type an answer, so one move may be several keys: a right 17 in step 4 is
    // clear, 1, 7 and check.
    if (std::uniform_int_distribution<int>(0, 9)(hand) < 3) {
        const int step = std::uniform_int_distribution<int>(1, 4)(hand);
        press({TKeyKind::kkClear, step, 0});
        for (const char digit : testing::RightAnswer(session.Record(), step, operation)) {
            // There is no minus key, so a negative answer goes in without its sign.
            if (digit != '-') press({TKeyKind::kkDigit, step, digit - '0'});
        }
        press({TKeyKind::kkCheck, step, 0});
        return;
    }
    press(keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(hand)]);
}

// The first rules that a run of keys breaks, played from the start on the seed's draws.
std::vector<std::string> Replay(TOperation operation, std::uint32_t seed,
                                const std::vector<TKey>& keys) {
    // The same seed poses the same tasks in the same order, so the result depends on the operation
    // and the keys alone and the run can be repeated at will.
    TSeededRandom draws(seed);
    TJudgedSession session(operation, draws);
    std::vector<std::string> broken = session.Start();
    // Stops at the first key that breaks a rule. If the start itself breaks one, no key is pressed
    // and that rule is returned.
    for (auto key = keys.begin(); key != keys.end() && broken.empty(); ++key) {
        broken = session.Press(*key);
    }
    return broken;
}

TEST(SessionRules, SeededRunsOfKeysOnTheCoreKeepEveryRule) {
    for (const TOperation operation : {TOperation::opAdd, TOperation::opSubtract}) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            TSeededRandom draws(seed);
            // Separate from the draws of the tasks: Replay() seeds only those and takes the keys
            // from a list, so the two must not share a generator.
            std::mt19937 hand(seed);
            TJudgedSession session(operation, draws);
            std::vector<std::string> broken = session.Start();
            for (int move = 0; move < 300 && broken.empty(); ++move) {
                PressLikeAPupil(session, operation, hand, broken);
            }
            if (broken.empty()) continue;
            // A shorter run counts as failing if it breaks any rule, not necessarily the one that
            // the long run broke.
            const auto shrunk =
                testing::ShrinkFailingRun(session.Pressed(), [&](const std::vector<TKey>& keys) {
                    return !Replay(operation, seed, keys).empty();
                });
            // The shrunk run is played once more to get the rule it breaks itself, which may
            // differ from what is in broken. front() relies on the shrunk run still failing. FAIL
            // ends the test, so later seeds are not tried.
            FAIL() << (operation == TOperation::opAdd ? "sum" : "difference") << ", seed " << seed
                   << ": " << Replay(operation, seed, shrunk).front()
                   << "\nkeys: " << testing::KeyNames(shrunk);
        }
    }
}

// A record after 2/3 + 3/4 with step 1 right and 5 typed for step 2.
TExercise ValidRecord() {
    // The right multiplier is 12/3 = 4, so the 5 is a wrong answer not yet checked, and the error
    // counter is still 0. The record is returned by value because the fixture ends with this
    // function.
    testing::TTrainerFixture t(TOperation::opAdd, 2, 3, 3, 4);
    t.Type(1, "12");
    t.Trainer.CheckStep(Step(1));
    t.Type(2, "5");
    return t.Record();
}

// Looks for a part of the text, so a case names only the words that matter and not the whole
// sentence of a rule.
bool Mentions(const std::vector<std::string>& broken, const std::string& part) {
    for (const std::string& rule : broken) {
        if (rule.find(part) != std::string::npos) return true;
    }
    return false;
}

std::string Joined(const std::vector<std::string>& broken) {
    std::string all;
    for (const std::string& rule : broken) all += rule + "; ";
    return all;
}

TEST(SessionRules, ARecordThatBreaksARuleIsNamed) {
    // The untouched record must pass first; otherwise a complaint about a tampered one could have
    // been there all along.
    ASSERT_EQ(testing::BrokenRecordRules(ValidRecord(), TOperation::opAdd),
              std::vector<std::string>{});
    struct TTampered {
        const char* Name;
        void (*Tamper)(TExercise&);
        const char* Named;
    };
    // Each change spoils one thing in the record of 2/3 + 3/4. The common denominator 24, for
    // example, is divisible by both 3 and 4, but 12 is the least, and a second denominator of 3
    // equals the first.
    const TTampered cases[] = {
        {"task counter 0",
         [](TExercise& r) {
             // The counter and its label change together, so the record breaks the lower bound and
             // not merely the match between the two.
             r.TaskCount = 0;
             r.Lbl_zad = "0";
         },
         "below 1"},
        {"counter shown otherwise", [](TExercise& r) { r.Lbl_osh = "2"; }, "Lbl_osh"},
        {"leading zero", [](TExercise& r) { r.Lbl_zn3 = "012"; }, "plain decimal"},
        {"four digits of step 1", [](TExercise& r) { r.Lbl_zn3 = "1200"; }, "up to 3 digits"},
        {"mark without its entry", [](TExercise& r) { r.Lbl_dm1 = "7/"; }, "typed multiplier"},
        {"group without its verdict", [](TExercise& r) { r.GB_03Visible = true; }, "GB_03"},
        {"right in red", [](TExercise& r) { r.Nod_ver.Color = TColor::clRed; }, "Nod_ver"},
        {"equal denominators", [](TExercise& r) { r.SecondDenominator = 3; }, "equal"},
        {"wrong common denominator", [](TExercise& r) { r.CommonDenominator = 24; },
         "least common"},
        {"result begun without =", [](TExercise& r) { r.Lbl_zn5 = "12"; }, "equals sign"},
    };
    for (const auto& tampered : cases) {
        TExercise record = ValidRecord();
        tampered.Tamper(record);
        const auto broken = testing::BrokenRecordRules(record, TOperation::opAdd);
        // One change may break several rules at once, so the expected one need only be among them.
        EXPECT_TRUE(Mentions(broken, tampered.Named)) << tampered.Name << ": " << Joined(broken);
    }
}

TEST(SessionRules, AKeyThatBreaksARuleIsNamed) {
    const TExercise before = ValidRecord();
    struct TBrokenKey {
        const char* Name;
        TKey Key;
        // The box handed to the judge along with the tampered record; {} means that no box opened.
        TBox Shown;
        void (*Tamper)(TExercise&);  // applied to what the key rightly gives
        const char* Named;
    };
    // Every key is pressed on the record of ValidRecord(), with 5 typed for step 2 and nothing for
    // step 3. A case spoils either the record or the box: the last check of the "missing box" case
    // leaves the record alone and hides the message that an empty step 3 calls for.
    const TBrokenKey cases[] = {
        {"digit not typed",
         {TKeyKind::kkDigit, 2, 3},
         {},
         [](TExercise& r) {
             // The key 3 rightly turns 5 into 53; both the entry and its mark are put back, as if
             // the digit had been lost.
             r.Multiplier1Entry = "5";
             r.Lbl_dm1 = "5/";
         },
         "Multiplier1Entry"},
        {"digit typed into another step",
         {TKeyKind::kkDigit, 2, 3},
         {},
         [](TExercise& r) { r.Lbl_ch5 = "3"; },
         "Lbl_ch5"},
        {"wrong check not counted",
         {TKeyKind::kkCheck, 2, 0},
         {},
         [](TExercise& r) {
             // Checking 5 against the right 4 rightly raises the count from 0 to 1; the label is
             // lowered with it so that the two still agree.
             r.ErrorCount = 0;
             r.Lbl_osh = "0";
         },
         "ErrorCount"},
        {"wrong check counted twice",
         {TKeyKind::kkCheck, 2, 0},
         {},
         [](TExercise& r) {
             r.ErrorCount = 2;
             r.Lbl_osh = "2";
         },
         "ErrorCount"},
        {"box where none belongs",
         {TKeyKind::kkCheck, 2, 0},
         {TBoxKind::bkMessage, "Не записан дополнительный множитель"},
         [](TExercise&) {},
         "expected no box"},
        {"missing box", {TKeyKind::kkCheck, 3, 0}, {}, [](TExercise&) {}, "expected message box"},
        {"new task keeps the typed digits",
         {TKeyKind::kkNextTask, 0, 0},
         {},
         [](TExercise& r) { r.Lbl_zn3 = "12"; },
         "Lbl_zn3"},
        {"reset keeps the errors",
         {TKeyKind::kkReset, 0, 0},
         {},
         [](TExercise& r) {
             r.ErrorCount = 1;
             r.Lbl_osh = "1";
         },
         "ErrorCount"},
    };
    for (const auto& broken_key : cases) {
        SCOPED_TRACE(broken_key.Name);
        // These steps must stay the same as in ValidRecord(), because before is compared with what
        // the key makes of this trainer's record.
        testing::TTrainerFixture t(TOperation::opAdd, 2, 3, 3, 4);
        t.Type(1, "12");
        t.Trainer.CheckStep(Step(1));
        t.Type(2, "5");
        // The next task and the reset draw a new task, and without this one the scripted source
        // would throw. The other keys leave it unused.
        t.Random.QueueTask(5, 6, 7, 8);
        switch (broken_key.Key.Kind) {
            case TKeyKind::kkDigit:
                t.Trainer.PressDigit(Step(broken_key.Key.Step), broken_key.Key.Digit);
                break;
            case TKeyKind::kkCheck:
                t.Trainer.CheckStep(Step(broken_key.Key.Step));
                break;
            case TKeyKind::kkNextTask:
                t.Trainer.NewTask();
                break;
            // Stands for the reset, the only other kind in the table. A case with a clear key
            // would need a branch of its own.
            default:
                t.Trainer.ResetCounters();
                break;
        }
        TExercise after = t.Record();
        const TBox rightBox = testing::BoxFor(before, broken_key.Key);
        // With the right box and the untouched result the judge must find nothing, so whatever it
        // names below comes from the tampering.
        ASSERT_EQ(
            testing::BrokenKeyRules(before, broken_key.Key, rightBox, after, TOperation::opAdd),
            std::vector<std::string>{});
        broken_key.Tamper(after);
        const auto broken = testing::BrokenKeyRules(before, broken_key.Key, broken_key.Shown, after,
                                                    TOperation::opAdd);
        EXPECT_TRUE(Mentions(broken, broken_key.Named)) << Joined(broken);
    }
}

}  // namespace
}  // namespace exercise
