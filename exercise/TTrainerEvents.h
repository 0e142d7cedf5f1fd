// What happens in a session as the trainer carries it out, told to whoever keeps an account of it
// (the lesson's journal). The trainer tells each event as it happens and waits for no answer; the
// base class hears nothing, so the trainer runs the same with no one listening.
#pragma once

#include <string>

#include "TOperation.h"
#include "TStep.h"
#include "TaskDrawing.h"

namespace exercise {

class TTrainerEvents {
  public:
    virtual ~TTrainerEvents() = default;

    // A new task stands on the board: at the start, after "Далее" and after "Сброс".
    virtual void TaskDrawn(const TTask& /*task*/, TOperation /*operation*/) {}
    // "Сброс", told before the task it draws.
    virtual void CountersReset() {}
    // A check gave its verdict on the entry as it was read (a multiplier without its "/").
    virtual void StepChecked(TStep /*step*/, const std::string& /*entry*/, bool /*right*/) {}
    // A check found no entry and the pupil was told so.
    virtual void EntryMissing(TStep /*step*/, const std::string& /*message*/) {}
    // A check could not read a number; the message is the error box's, without its full stop.
    virtual void ReadingFailed(TStep /*step*/, const std::string& /*message*/) {}
};

}  // namespace exercise
