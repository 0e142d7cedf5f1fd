// A class's results, made from the pupils' lesson files as a teacher brings them: each file read
// by the lesson file's reader, a session met twice counted once, every file that could not be
// read named with why; then one row a pupil (their sessions of the lesson added up), the class's
// errors by step and the step to practise, at each step the share of tasks with an error by the
// task's number, the commonest wrong entries by what they mean, and who needs help at which step.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "TLessonFile.h"
#include "TStep.h"

namespace exercise {

struct TClassFile {
    std::string Name;  // as the teacher's system names it
    std::string Text;
};

// A file left out: not read, or a session counted already.
struct TClassSkipped {
    std::string Name;
    std::string Fault;  // "not-ours", "damaged", "newer" or "duplicate"
    std::string Why;    // in Russian
    friend bool operator==(const TClassSkipped&, const TClassSkipped&) = default;
};

struct TPupilStep {
    int Wrong = 0;
    int Missing = 0;  // checks with nothing typed
    friend bool operator==(const TPupilStep&, const TPupilStep&) = default;
};

struct TClassPupil {
    std::string Pupil;  // "без имени" for a file that names none
    std::string Class;
    int Sessions = 0;
    int Tasks = 0;
    int Solved = 0;
    int Seconds = 0;  // time spent on tasks
    std::array<TPupilStep, kSteps.size()> Steps{};
    std::array<bool, kSteps.size()> NeedsHelp{};
    std::vector<std::string> Files;
    friend bool operator==(const TClassPupil&, const TClassPupil&) = default;
};

// The tasks of one number across the class, and how many of them had an error at the step.
struct TNumberRate {
    int Number = 0;
    int Tasks = 0;
    int WithErrors = 0;
    friend bool operator==(const TNumberRate&, const TNumberRate&) = default;
};

struct TClassMeaning {
    std::string Meaning;
    int Count = 0;
    std::vector<std::string> Examples;  // a few of the entries that meant it, as typed
    friend bool operator==(const TClassMeaning&, const TClassMeaning&) = default;
};

struct TClassStep {
    std::string Name;
    int Wrong = 0;
    int Missing = 0;
    bool Most = false;
    std::vector<TNumberRate> Rates;       // by task number, from the tasks the files keep
    std::vector<TClassMeaning> Meanings;  // commonest first
    std::vector<std::string> NeedHelp;    // the pupils, as the table names them
    friend bool operator==(const TClassStep&, const TClassStep&) = default;
};

struct TClassReport {
    std::vector<TClassPupil> Pupils;  // by class, then by name
    std::vector<TClassStep> Steps;
    std::string Practise;  // the sentence that names the step to practise
    // The task numbers left out of the rates by number, in a sentence; empty when none were.
    std::string RatesLeftOut;
    std::vector<TClassSkipped> Skipped;
    int Read = 0;  // files counted
    friend bool operator==(const TClassReport&, const TClassReport&) = default;
};

// A pupil needs help at a step when at least this share of their kept tasks had an error there,
// and at least kHelpLeast of them.
inline constexpr double kHelpShare = 0.3;
inline constexpr int kHelpLeast = 2;
// The wrong entries' meanings shown per step.
inline constexpr std::size_t kCommonest = 5;

[[nodiscard]] TClassReport MakeClassReport(const std::vector<TClassFile>& files);

// The class table as the lesson file's dialect writes it: a spreadsheet opens it right.
[[nodiscard]] std::string WriteClassFile(const TClassReport& report);

}  // namespace exercise
