// Test doubles for the trainer: a random source that plays back scripted draws, and a board that
// records which hook ran, in order, with a copy of the record as it stood at that moment.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "StepNumbers.h"
#include "TrainerRules.h"
#include "exercise/TBoardHooks.h"
#include "exercise/TRandomSource.h"
#include "exercise/TTrainer.h"
#include "exercise/TaskDrawing.h"

namespace exercise::testing {

// Draws tasks from a generator seeded once, so a run is the same every time.
class TSeededRandom final : public TRandomSource {
  public:
    explicit TSeededRandom(std::uint32_t seed) : Generator(seed) {}
    void Randomize() override {}
    std::int32_t Uniform(std::int32_t low, std::int32_t high) override {
        return std::uniform_int_distribution<std::int32_t>(low, high)(Generator);
    }
    std::mt19937 Generator;
};

class TScriptedRandom final : public TRandomSource {
  public:
    TScriptedRandom() = default;
    explicit TScriptedRandom(std::initializer_list<std::int32_t> draws) : Draws_(draws) {}

    void Queue(const std::vector<std::int32_t>& draws) {
        Draws_.insert(Draws_.end(), draws.begin(), draws.end());
    }
    // The draws that make the trainer pose n1/d1 and n2/d2 when no "+1" rule applies.
    void QueueTask(std::int32_t n1, std::int32_t d1, std::int32_t n2, std::int32_t d2) {
        const std::array<std::int32_t, 4> draws = DrawsFor(n1, d1, n2, d2);
        Queue({draws.begin(), draws.end()});
    }
    // The draws of the tasks, posed in turn.
    void QueueTasks(const std::vector<TTask>& tasks) {
        for (const TTask& task : tasks) {
            QueueTask(task.FirstNumerator, task.FirstDenominator, task.SecondNumerator,
                      task.SecondDenominator);
        }
    }

    void Randomize() override { ++Randomized; }
    std::int32_t Uniform(std::int32_t low, std::int32_t high) override {
        if (Draws_.empty()) throw std::logic_error("no scripted draw left");
        const std::int32_t value = Draws_.front();
        Draws_.pop_front();
        if (value < low || value > high) throw std::logic_error("scripted draw out of range");
        Ranges.emplace_back(low, high);
        return value;
    }

    int Randomized = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> Ranges;

  private:
    std::deque<std::int32_t> Draws_;
};

class TRecordingBoard final : public TBoardHooks {
  public:
    struct TCall {
        std::string Name;
        TExercise Seen;
    };

    void Layout(TLayout layout) override { Note(NameOf(layout)); }
    void ShowMessage(const std::string& text) override { Note("ShowMessage: " + text); }

    [[nodiscard]] std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& call : Calls) names.push_back(call.Name);
        return names;
    }

    const TTrainer* Trainer = nullptr;
    std::vector<TCall> Calls;

  private:
    static std::string NameOf(TLayout layout) {
        switch (layout) {
            case TLayout::ResetBoardGeometry:
                return "ResetBoardGeometry";
            case TLayout::FitGivenFractions:
                return "FitGivenFractions";
            case TLayout::LayoutExpandedFraction:
                return "LayoutExpandedFraction";
            case TLayout::LayoutResultFraction:
                return "LayoutResultFraction";
            case TLayout::FitResultNumerator:
                return "FitResultNumerator";
        }
        return "an unknown layout";
    }

    void Note(std::string name) {
        Calls.push_back({std::move(name), Trainer ? Trainer->Exercise() : TExercise{}});
    }
};

// A trainer started on one scripted task, with its board recording.
struct TTrainerFixture {
    TTrainerFixture(TOperation operation, std::int32_t n1, std::int32_t d1, std::int32_t n2,
                    std::int32_t d2)
        : TTrainerFixture(operation, [&] {
              const std::array<std::int32_t, 4> draws = DrawsFor(n1, d1, n2, d2);
              return std::vector<std::int32_t>(draws.begin(), draws.end());
          }()) {}

    TTrainerFixture(TOperation operation, const std::vector<std::int32_t>& draws)
        : Trainer(operation, Random, &Board) {
        Board.Trainer = &Trainer;
        Random.Queue(draws);
        Trainer.Start();
        Board.Calls.clear();
    }

    // Types a number on a step's keypad, one digit key after another.
    void Type(int step, const std::string& digits) {
        for (const char digit : digits) Trainer.PressDigit(Step(step), digit - '0');
    }

    // Presses a run of keys written in the tests' one notation (TrainerRules.h): "1:12 1:<<<".
    void Press(std::string_view keys) {
        for (const TKey& key : ParseKeys(keys)) PressKey(Trainer, key);
    }

    [[nodiscard]] const TExercise& Record() const { return Trainer.Exercise(); }

    TScriptedRandom Random;
    TRecordingBoard Board;
    TTrainer Trainer;
};

}  // namespace exercise::testing
