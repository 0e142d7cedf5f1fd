// What the trainer asks of the board it runs on: the five layout operations, set off at fixed
// points of a task, and a modal message for a missing entry. The base class does nothing, so the
// trainer runs the same without a window.
#pragma once

#include <string>

namespace exercise {

class TBoardHooks {
  public:
    virtual ~TBoardHooks() = default;

    virtual void ResetBoardGeometry() {}
    virtual void FitGivenFractions() {}
    virtual void LayoutExpandedFraction() {}
    virtual void LayoutResultFraction() {}
    virtual void FitResultNumerator() {}
    virtual void ShowMessage(const std::string& /*text*/) {}
};

}  // namespace exercise
