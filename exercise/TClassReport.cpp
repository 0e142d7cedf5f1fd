/*
 * Pupils' files go through MakeClassReport in two stages. First each file is read, checked and
 * tallied on its own, and merged into the class's and the pupil's tallies only once nothing can
 * reject it any more; then the merged tallies are turned into the report's steps, pupils and
 * sentences. Ordered maps hold the tallies, so the order of pupils, task numbers and equally
 * common meanings follows from their keys. WriteClassFile works later, from the finished report
 * alone, and hands its records to the lesson file's CSV writer.
 */
#include "TClassReport.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <tuple>

#include "TEntryMeaning.h"
#include "TLessonReport.h"

namespace exercise {

namespace {

// Unnamed files of one class share this key in the pupils map, so they add up into a single row.
const std::string kNoName = "без имени";
// The cap holds twice: while one file is tallied and again when its examples join the class's.
constexpr std::size_t kExamples = 3;

// The whole text must be digits: "12" gives 12, while "", "12a", "-3" and a number too large for
// int give nothing.
std::optional<int> Number(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 0) {
        return std::nullopt;
    }
    return number;
}

// The first total with the title wins. A missing one comes back empty, which Number rejects, so a
// required total that is absent makes the file damaged.
std::string Total(const TLessonFile& file, const std::string& title) {
    for (const TReportTotal& total : file.Totals) {
        if (total.Title == title) {
            return total.Value;
        }
    }
    return {};
}

// The seconds of a duration as the report writes it: "2 мин 05 с" or "35 с".
int Seconds(const std::string& text) {
    // In "2 мин 05 с" the minutes add 2 * 60 = 120, the prefix is cut off and "05" adds 5, so the
    // result is 125. With "35 с" the first branch is skipped. A part that doesn't read adds 0, so
    // a missing time doesn't reject the file.
    const std::string minutes = " мин ";
    const std::string seconds = " с";
    int total = 0;
    std::string_view rest = text;
    if (const std::size_t at = rest.find(minutes); at != std::string_view::npos) {
        total += Number(rest.substr(0, at)).value_or(0) * 60;
        rest.remove_prefix(at + minutes.size());
    }
    if (rest.ends_with(seconds)) {
        total += Number(rest.substr(0, rest.size() - seconds.size())).value_or(0);
    }
    return total;
}

// An empty text has no parts, rather than one empty part, so an empty cell counts as no wrong
// entries. Otherwise empty parts are kept, which holds the later parts at their positions.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    parts.push_back(text.substr(from));
    return parts;
}

// The index of a column of the file's tasks by its title, found by title so that a later
// version's added columns change nothing.
std::optional<std::size_t> Column(const TLessonFile& file, const std::string& title) {
    const auto found = std::find(file.Columns.begin(), file.Columns.end(), title);
    if (found == file.Columns.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - file.Columns.begin());
}

// Where one step's three columns stand in a row of the file's tasks.
struct TStepColumns {
    std::size_t Wrong = 0;
    std::size_t Entries = 0;
    std::size_t Meanings = 0;
};

// Steps is indexed by the numeric value of TStep, as are the tallies and totals below.
struct TTaskColumns {
    std::size_t Number = 0;
    std::array<TStepColumns, kSteps.size()> Steps{};
};

// Looks the titles up once per file, so the rows can then be read by index. One missing title
// fails the whole lookup, and the caller skips the file as damaged.
std::optional<TTaskColumns> TaskColumns(const TLessonFile& file) {
    TTaskColumns columns;
    const std::optional<std::size_t> number = Column(file, "№");
    if (!number) {
        return std::nullopt;
    }
    columns.Number = *number;
    for (const TStep step : kSteps) {
        const std::string& name = StepName(step);
        const auto wrong = Column(file, name + ": ошибок");
        const auto entries = Column(file, name + ": неверные ответы");
        const auto meanings = Column(file, name + ": что значат");
        if (!wrong || !entries || !meanings) {
            return std::nullopt;
        }
        columns.Steps[static_cast<std::size_t>(step)] = {*wrong, *entries, *meanings};
    }
    return columns;
}

// Count takes in repeated entries, while Examples holds different ones.
struct TMeaningCount {
    int Count = 0;
    std::vector<std::string> Examples;
};

// What the class's tasks say at each step, gathered over the files counted.
struct TStepTally {
    // Keyed by task number, so the rates come out in ascending order.
    std::map<int, TNumberRate> Rates;
    std::map<std::string, TMeaningCount> Meanings;
};

// KeptTasks counts the task rows found in the files, whereas Pupil.Tasks adds up the totals the
// files state. TasksWithErrors is compared with KeptTasks, since both come from the same rows.
struct TPupilTally {
    TClassPupil Pupil;
    int KeptTasks = 0;
    std::array<int, kSteps.size()> TasksWithErrors{};
};

// Adds the file's tasks to the class's tallies and the pupil's. False when a cell that should
// hold a number does not.
bool AddTasks(const TLessonFile& file, const TTaskColumns& columns,
              std::array<TStepTally, kSteps.size()>& steps, TPupilTally& pupil) {
    for (const std::vector<std::string>& row : file.Rows) {
        // The indexes are within the row because ReadLessonFile accepts a file only if its rows
        // are as wide as its heading.
        const std::optional<int> number = Number(row[columns.Number]);
        if (!number) {
            return false;
        }
        ++pupil.KeptTasks;
        for (std::size_t index = 0; index < kSteps.size(); ++index) {
            const TStepColumns& own = columns.Steps[index];
            const std::optional<int> wrong = Number(row[own.Wrong]);
            if (!wrong) {
                return false;
            }
            TNumberRate& rate = steps[index].Rates[*number];
            rate.Number = *number;
            ++rate.Tasks;
            // A task counts once however many wrong entries it had: three errors at a step add 1
            // here, not 3.
            if (*wrong > 0) {
                ++rate.WithErrors;
                ++pupil.TasksWithErrors[index];
            }
            // The two cells are parallel lists: "24, 10" with two meanings split by "; " pairs 24
            // with the first and 10 with the second.
            const std::vector<std::string> entries = Split(row[own.Entries], ", ");
            const std::vector<std::string> meanings = Split(row[own.Meanings], "; ");
            for (std::size_t at = 0; at < entries.size(); ++at) {
                if (entries[at] == "…") {
                    continue;  // entries left out of the file: their meanings are not known
                }
                // An entry without a meaning at its position is still counted, under the general
                // heading, so the counts cover the listed entries in full.
                const std::string meaning =
                    at < meanings.size() && !meanings[at].empty() ? meanings[at] : kOtherMistake;
                TMeaningCount& count = steps[index].Meanings[meaning];
                ++count.Count;
                // The size is tested first, so a full list isn't searched. A repeated entry raises
                // the count but takes no example's place.
                if (count.Examples.size() < kExamples &&
                    std::find(count.Examples.begin(), count.Examples.end(), entries[at]) ==
                        count.Examples.end()) {
                    count.Examples.push_back(entries[at]);
                }
            }
        }
    }
    return true;
}

// A task number that only one lesson reached is one pupil's task, not the class's: where there
// are more lessons it is left out of the rates, or one long lesson among short ones would squeeze
// every bar of the chart to nothing.
int LeastTasksOfANumber(int lessons) {
    return lessons > 1 ? 2 : 1;
}

// The map runs in ascending order, so the last number left out is also the highest. With three
// lessons, if only numbers 9 and 10 have a single task, the sentence tells of 2 numbers, the last
// being 10.
std::string RatesLeftOut(const std::map<int, TNumberRate>& rates, int lessons) {
    int left = 0;
    int last = 0;
    for (const auto& [number, rate] : rates) {
        if (rate.Tasks < LeastTasksOfANumber(lessons)) {
            ++left;
            last = number;
        }
    }
    if (left == 0) {
        return {};
    }
    return "Не показаны номера задач, до которых дошло лишь одно занятие: " + std::to_string(left) +
           ", последний — №" + std::to_string(last) + ".";
}

// One error count is quoted for all the marked steps, taken from the last of them, so the sentence
// relies on MarkMost marking steps with equal counts. No marked step means there is nothing to
// practise.
std::string Practise(const std::vector<TClassStep>& steps) {
    std::vector<std::string> worst;
    int most = 0;
    for (const TClassStep& step : steps) {
        if (step.Most) {
            worst.push_back(step.Name);
            most = step.Wrong;
        }
    }
    if (worst.empty()) {
        return "Ошибок нет ни в одном шаге.";
    }
    const std::string errors =
        std::to_string(most) + ' ' + Plural(most, "ошибка", "ошибки", "ошибок");
    return worst.size() == 1
               ? "Повторить с классом шаг " + Quoted(worst) + ": в нём " + errors + "."
               : "Повторить с классом шаги " + Quoted(worst) + ": в каждом по " + errors + ".";
}

// The class goes into the name because pupils of different classes may share one; without it the
// lists of those needing help couldn't tell them apart.
std::string PupilName(const TClassPupil& pupil) {
    return pupil.Class.empty() ? pupil.Pupil : pupil.Pupil + " (" + pupil.Class + ")";
}

}  // namespace

// Works in a fixed order: sort, tally file by file, mark the steps, build them, then judge the
// pupils. The last part needs report.Steps already filled, because it adds names to them.
TClassReport MakeClassReport(const std::vector<TClassFile>& files) {
    // Taken in the order of their names, so that the class reads the same whichever order the
    // teacher's system gives them in, and the same copy of a session is named the repeat.
    // Two files of one name (from two folders) are taken in the order of their texts.
    std::vector<const TClassFile*> ordered;
    // Pointers spare copying the texts; they stay valid because files isn't changed during the
    // call.
    ordered.reserve(files.size());
    for (const TClassFile& file : files) {
        ordered.push_back(&file);
    }
    std::sort(ordered.begin(), ordered.end(), [](const TClassFile* a, const TClassFile* b) {
        return std::tie(a->Name, a->Text) < std::tie(b->Name, b->Text);
    });

    TClassReport report;
    std::map<std::string, std::string> sessions;  // the session's id, the file that counted it
    // The key puts the class first, which gives the report's rows their order and keeps namesakes
    // from different classes apart.
    std::map<std::pair<std::string, std::string>, TPupilTally> pupils;  // by class and name
    std::array<TStepTally, kSteps.size()> steps;
    std::array<TPupilStep, kSteps.size()> totals{};

    for (const TClassFile* source : ordered) {
        TFileReading reading = ReadLessonFile(source->Text);
        if (reading.Fault != TFileFault::ffNone) {
            const char* fault = reading.Fault == TFileFault::ffNotOurs ? "not-ours"
                                : reading.Fault == TFileFault::ffNewer ? "newer"
                                                                       : "damaged";
            report.Skipped.push_back({source->Name, fault, reading.Why});
            continue;
        }
        const TLessonFile& file = reading.File;
        const std::string& session = file.Subject.Session;
        const std::optional<TTaskColumns> columns = TaskColumns(file);
        const std::optional<int> tasks = Number(Total(file, "Задач дано"));
        const std::optional<int> solved = Number(Total(file, "Решено"));
        // The number of steps is checked because the file's steps are later read by position, up
        // to kSteps.size(). A shorter table would be read past its end.
        if (!columns || !tasks || !solved || file.Steps.size() != kSteps.size()) {
            report.Skipped.push_back(
                {source->Name, "damaged", "файл повреждён: нет итогов или столбцов задач"});
            continue;
        }
        const std::string name = file.Subject.Pupil.empty() ? kNoName : file.Subject.Pupil;
        // A damaged row must leave no trace: the file's tasks are tallied apart and kept only
        // when every row reads.
        std::array<TStepTally, kSteps.size()> fileSteps;
        TPupilTally filePupil;
        if (!AddTasks(file, *columns, fileSteps, filePupil)) {
            report.Skipped.push_back(
                {source->Name, "damaged", "файл повреждён: в строке задачи не число"});
            continue;
        }
        // A damaged copy is named damaged, a sound one the repeat of the session it copies.
        if (!session.empty()) {
            // Files without a session id can't be recognised as repeats, so each of them is
            // counted.
            if (const auto counted = sessions.find(session); counted != sessions.end()) {
                report.Skipped.push_back(
                    {source->Name, "duplicate",
                     "тот же сеанс, что в файле «" + counted->second + "»: учтён один раз"});
                continue;
            }
        }
        // The session is entered only after the checks that can reject the file. Were it entered
        // earlier, a damaged copy would claim the session and the sound copy after it would be
        // dropped as a duplicate.
        if (!session.empty()) {
            sessions.emplace(session, source->Name);
        }
        ++report.Read;
        // The first file of a pupil creates the tally, with its counters at zero, and later ones
        // add to it. Both references point into the map, so what is added through row stays in the
        // pupil's tally.
        TPupilTally& pupil = pupils[{file.Subject.Class, name}];
        TClassPupil& row = pupil.Pupil;
        row.Pupil = name;
        row.Class = file.Subject.Class;
        ++row.Sessions;
        row.Tasks += *tasks;
        row.Solved += *solved;
        row.Seconds += Seconds(Total(file, "Время на задачи"));
        row.Files.push_back(source->Name);
        pupil.KeptTasks += filePupil.KeptTasks;
        for (std::size_t index = 0; index < kSteps.size(); ++index) {
            // Errors come from the file's table of steps, while the tasks with errors below come
            // from its task rows; the two are different measures and are never mixed.
            row.Steps[index].Wrong += file.Steps[index].Wrong;
            row.Steps[index].Missing += file.Steps[index].Missing;
            totals[index].Wrong += file.Steps[index].Wrong;
            totals[index].Missing += file.Steps[index].Missing;
            pupil.TasksWithErrors[index] += filePupil.TasksWithErrors[index];
            for (const auto& [number, rate] : fileSteps[index].Rates) {
                TNumberRate& sum = steps[index].Rates[number];
                // Repeated for each file, as the entry may have just been created with number 0.
                sum.Number = number;
                sum.Tasks += rate.Tasks;
                sum.WithErrors += rate.WithErrors;
            }
            for (const auto& [meaning, count] : fileSteps[index].Meanings) {
                TMeaningCount& sum = steps[index].Meanings[meaning];
                // The count is added in full, but the examples only while there is room: a meaning
                // with three from earlier files gains none.
                sum.Count += count.Count;
                for (const std::string& example : count.Examples) {
                    if (sum.Examples.size() < kExamples &&
                        std::find(sum.Examples.begin(), sum.Examples.end(), example) ==
                            sum.Examples.end()) {
                        sum.Examples.push_back(example);
                    }
                }
            }
        }
    }

    // The class's totals are put into the lesson report's step type so that MarkMost can mark them
    // just as it does for a single lesson.
    std::vector<TReportStep> marked;
    for (const TStep step : kSteps) {
        const auto index = static_cast<std::size_t>(step);
        marked.push_back({StepName(step), totals[index].Wrong, totals[index].Missing});
    }
    MarkMost(marked);
    for (std::size_t index = 0; index < kSteps.size(); ++index) {
        TClassStep step;
        step.Name = marked[index].Name;
        step.Wrong = marked[index].Wrong;
        step.Missing = marked[index].Missing;
        step.Most = marked[index].Most;
        for (const auto& [number, rate] : steps[index].Rates) {
            // The threshold depends on the files counted, not on the pupils: two sessions of one
            // pupil already require two tasks of a number.
            if (rate.Tasks >= LeastTasksOfANumber(report.Read)) {
                step.Rates.push_back(rate);
            }
        }
        for (const auto& [meaning, count] : steps[index].Meanings) {
            step.Meanings.push_back({meaning, count.Count, count.Examples});
        }
        // The meanings arrive from the map in the order of their texts. A stable sort keeps that
        // order among equal counts, so which of them survive the cut below doesn't vary.
        std::stable_sort(
            step.Meanings.begin(), step.Meanings.end(),
            [](const TClassMeaning& a, const TClassMeaning& b) { return a.Count > b.Count; });
        if (step.Meanings.size() > kCommonest) {
            step.Meanings.resize(kCommonest);
        }
        report.Steps.push_back(std::move(step));
    }
    for (auto& [key, pupil] : pupils) {
        for (std::size_t index = 0; index < kSteps.size(); ++index) {
            const int withErrors = pupil.TasksWithErrors[index];
            // Both limits must be met. With 4 kept tasks the share is 1.2, so the least of 2
            // decides; with 7 it is 2.1, so 3 tasks with errors are needed. A pupil without kept
            // tasks can't reach the least and gets no mark.
            const bool help = withErrors >= kHelpLeast &&
                              withErrors >= kHelpShare * static_cast<double>(pupil.KeptTasks);
            pupil.Pupil.NeedsHelp[index] = help;
            if (help) {
                // The name has to be taken here, before the pupil is moved into the report below.
                report.Steps[index].NeedHelp.push_back(PupilName(pupil.Pupil));
            }
        }
        report.Pupils.push_back(std::move(pupil.Pupil));
    }
    report.Practise = Practise(report.Steps);
    // The first step can stand for the rest, because AddTasks enters every task's number in the
    // rates of each step.
    report.RatesLeftOut = RatesLeftOut(steps[0].Rates, report.Read);
    return report;
}

// The heading and the rows are built separately and must keep the same order: five fields, two for
// each step, then the time. A column added to one has to be added to the other at the same place.
std::string WriteClassFile(const TClassReport& report) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> head{"Класс", "Ученик", "Сеансов", "Задач дано", "Решено"};
    for (const TStep step : kSteps) {
        head.push_back(StepName(step) + ": ошибок");
        head.push_back(StepName(step) + ": не записан ответ");
    }
    head.push_back("Время на задачи, с");
    records.push_back(head);
    for (const TClassPupil& pupil : report.Pupils) {
        std::vector<std::string> row{pupil.Class, pupil.Pupil, std::to_string(pupil.Sessions),
                                     std::to_string(pupil.Tasks), std::to_string(pupil.Solved)};
        for (const TPupilStep& step : pupil.Steps) {
            row.push_back(std::to_string(step.Wrong));
            row.push_back(std::to_string(step.Missing));
        }
        // A bare number of seconds, as the heading says, which a spreadsheet can add up.
        row.push_back(std::to_string(pupil.Seconds));
        records.push_back(row);
    }
    return CsvText(records);
}

}  // namespace exercise
