// The lesson's journal as a SCORM 1.2 learning platform records it: the data model's elements
// and their values (cmi.interactions, cmi.objectives, cmi.core) for what the journal gained since
// the last update, and whether the platform should keep them now (LMSCommit). It keeps only where
// it stopped reading and the sums its scores are made of; every fact is the journal's. It speaks
// to no platform: the view forwards each value to the platform's API as it is given.
//
// One interaction per check the journal keeps (the first kKeptChecks of a step in a task), its
// objective the step; one objective per step. A score is the share, in per cent, of the steps
// whose first check was right: of the lesson's, for the lesson; of one step's, for its objective.
// The journal drops old tasks, so the report must be updated after every click to see them all.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "TLessonJournal.h"
#include "TStep.h"

namespace exercise {

struct TScormValue {
    std::string Element;  // "cmi.core.lesson_status"
    std::string Value;
    friend bool operator==(const TScormValue&, const TScormValue&) = default;
};

struct TScormUpdate {
    std::vector<TScormValue> Values;  // in the order they are to be set
    bool Commit = false;
};

// When the view asks for an update.
enum class TScormMoment {
    smClick,  // after a click: commits when a task was solved or left
    smClose,  // "Закрыть": the lesson is completed and kept
    smLeave,  // the page goes away without "Закрыть": kept as it stands, still incomplete
};

// SCORM 1.2's CMITimespan, HHHH:MM:SS.SS; up to 9999 hours.
[[nodiscard]] std::string ScormTimespan(std::int64_t milliseconds);
// SCORM 1.2's CMITime, HH:MM:SS, of a moment given in milliseconds since a midnight.
[[nodiscard]] std::string ScormTimeOfDay(std::int64_t milliseconds);
// The objective of a step, as interactions and objectives name it: "common-denominator".
[[nodiscard]] const char* ScormObjective(TStep step);

class TScormReport {
  public:
    // `interactions`: how many the platform already holds of this attempt (a lesson continued
    // after the page was left), so that the new ones are added after them.
    explicit TScormReport(int interactions = 0) : Interactions_(interactions) {}

    // `now` is by the journal's clock; `midnight` is the moment of the day's start by the same
    // clock (negative: the clock starts with the page), so that checks carry their time of day.
    [[nodiscard]] TScormUpdate Update(const TLessonJournal& journal, TScormMoment moment,
                                      std::int64_t now, std::int64_t midnight);

  private:
    struct TStepScore {
        int FirstChecks = 0;
        int FirstRight = 0;
        std::string Sent;  // the objective's score and status as last set; empty before
    };

    void Interaction(std::vector<TScormValue>& values, int ordinal, TStep step,
                     const TStepCheck& check, std::int64_t midnight);
    void Objectives(std::vector<TScormValue>& values, const TLessonTotals& totals);
    void Score(std::vector<TScormValue>& values);

    bool Started_ = false;
    bool Completed_ = false;
    int Interactions_;  // the index of the next
    int Drawn_ = 0;     // tasks drawn when last read
    // The task last read (its ordinal in the session), the checks of each step read of it and
    // whether it was solved then.
    int Task_ = 0;
    std::array<std::size_t, kSteps.size()> Read_{};
    bool Solved_ = false;
    std::array<TStepScore, kSteps.size()> Steps_;
    std::string ScoreSent_;
};

}  // namespace exercise
