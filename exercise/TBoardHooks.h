// What the trainer asks of the board it runs on: the five layout operations, set off at fixed
// points of a task, and a modal message for a missing entry. The base class does nothing, so the
// trainer runs the same without a window.
#pragma once

#include <string>

namespace exercise {

// The layout operations, each by the name the board's layout gives it.
enum class TLayout {
    ResetBoardGeometry,      // NewTask, before the drawing
    FitGivenFractions,       // NewTask, after the drawing
    LayoutExpandedFraction,  // a step-1 digit, before it is appended
    LayoutResultFraction,    // a right step-3 answer, before group 4 shows
    FitResultNumerator,      // a step-4 digit, after it is appended
};

class TBoardHooks {
  public:
    virtual ~TBoardHooks() = default;

    virtual void Layout(TLayout /*layout*/) {}
    virtual void ShowMessage(const std::string& /*text*/) {}
};

}  // namespace exercise
