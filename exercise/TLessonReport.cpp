/*
 * Turns the journal's account into the report's Russian text: totals, a summary of the steps,
 * notes and a row of cells for each kept task. One table of columns makes the cells, each column
 * saying whether it belongs to the screen, the file or both, so the two show the same data from
 * one source. The helpers for plurals, durations and quoted names are used throughout, and the
 * name of the lesson's file is built here too.
 */
#include "TLessonReport.h"

#include <algorithm>

#include "TEntryMeaning.h"

namespace exercise {

namespace {

// Indexed by the value of TStep, so the order here must follow the enum's.
const std::array<std::string, kSteps.size()> kStepNames{
    "Общий знаменатель", "Множитель первой дроби", "Множитель второй дроби", "Числитель ответа"};

std::string Pad(std::int64_t number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

std::string Count(std::int64_t count, const std::string& one, const std::string& few,
                  const std::string& many) {
    return std::to_string(count) + ' ' + Plural(count, one, few, many);
}

// Once the lesson has ended no task counts as on the board, though the journal still has the last
// one open.
bool StillOnBoard(const TTaskAccount& task, bool ended) {
    return !task.Solved && task.End == TTaskEnd::teOpen && !ended;
}

std::string Outcome(const TTaskAccount& task, bool ended) {
    if (task.Solved) {
        return "решена";
    }
    return StillOnBoard(task, ended) ? "решается" : "не решена";
}

enum class TEntryText {
    etEntries,              // "6, 7"
    etEntriesWithMeanings,  // "6 (один из знаменателей), 7 (другая ошибка)"
    etMeanings,             // "один из знаменателей; другая ошибка"
};

// The wrong entries kept of a step, or what they mean, "…" after them when more were wrong than
// were kept.
std::string WrongEntries(const TTaskAccount& task, TStep step, TEntryText form) {
    // Kept holds right and wrong checks alike, so the right ones are passed over and only the
    // wrong ones counted in shown.
    const TStepAccount& account = task.Step(step);
    std::string text;
    int shown = 0;
    for (const TStepCheck& check : account.Kept) {
        if (check.Right) {
            continue;
        }
        const std::string meaning = EntryMeaning(task.Task, task.Operation, step, check.Entry);
        text += shown++ == 0 ? "" : form == TEntryText::etMeanings ? "; " : ", ";
        if (form == TEntryText::etMeanings) {
            text += meaning;
        } else {
            text += check.Entry;
            if (form == TEntryText::etEntriesWithMeanings && !meaning.empty()) {
                text += " (" + meaning + ")";
            }
        }
    }
    // The journal keeps only the first checks of a step but counts all errors. With 14 wrong and
    // 12 of them kept, the text ends in ", …"; if the kept checks were all right and a later one
    // wrong, it is "…" alone.
    if (shown < account.Wrong) {
        text += shown == 0 ? "…" : form == TEntryText::etMeanings ? "; …" : ", …";
    }
    return text;
}

int Missing(const TTaskAccount& task) {
    int missing = 0;
    for (const TStepAccount& step : task.Steps) {
        missing += step.Missing;
    }
    return missing;
}

std::string TaskText(const TTaskAccount& task) {
    const TTask& numbers = task.Task;
    return std::to_string(numbers.FirstNumerator) + '/' + std::to_string(numbers.FirstDenominator) +
           (task.Operation == TOperation::opAdd ? " + " : " - ") +
           std::to_string(numbers.SecondNumerator) + '/' +
           std::to_string(numbers.SecondDenominator);
}

std::vector<TReportColumn> MakeColumns() {
    using P = TReportPlace;
    using T = const TTaskAccount&;
    std::vector<TReportColumn> columns{
        {"series", "Серия", P::rpFile,
         [](T task, TStep, bool) { return std::to_string(task.Count); }},
        {"number", "№", P::rpBoth, [](T task, TStep, bool) { return std::to_string(task.Number); }},
        {"task", "Задача", P::rpBoth, [](T task, TStep, bool) { return TaskText(task); }},
    };
    // Each step gets its own four columns: one for the screen, with entries and meanings in a
    // single cell, and three for the file, where they stand apart. The step is stored in the
    // column and handed back to the cell's function as own, so the lambdas capture nothing.
    for (const TStep step : kSteps) {
        const std::string& name = StepName(step);
        columns.push_back(
            {"wrong", name + ": ошибок", P::rpFile,
             [](T task, TStep own, bool) { return std::to_string(task.Step(own).Wrong); }, step});
        columns.push_back({"entries", name, P::rpScreen,
                           [](T task, TStep own, bool) {
                               return WrongEntries(task, own, TEntryText::etEntriesWithMeanings);
                           },
                           step});
        columns.push_back(
            {"entries", name + ": неверные ответы", P::rpFile,
             [](T task, TStep own, bool) { return WrongEntries(task, own, TEntryText::etEntries); },
             step});
        columns.push_back({"meanings", name + ": что значат", P::rpFile,
                           [](T task, TStep own, bool) {
                               return WrongEntries(task, own, TEntryText::etMeanings);
                           },
                           step});
    }
    // These follow the steps' columns, and the order of the table is the order of the cells in
    // each row.
    const std::vector<TReportColumn> last{
        {"missing", "Не записан ответ", P::rpFile,
         [](T task, TStep, bool) { return std::to_string(Missing(task)); }},
        {"unreadable", "Не прочитано число", P::rpFile,
         [](T task, TStep, bool) { return std::to_string(task.ReadingFailures); }},
        {"errors", "Ошибок", P::rpFile,
         [](T task, TStep, bool) { return std::to_string(task.Wrong()); }},
        {"outcome", "Итог", P::rpBoth,
         [](T task, TStep, bool ended) { return Outcome(task, ended); }},
        {"time", "Время", P::rpScreen, [](T task, TStep, bool) { return Duration(task.SpentMs); }},
        {"seconds", "Время, с", P::rpFile,
         [](T task, TStep, bool) { return std::to_string((task.SpentMs + 500) / 1000); }},
    };
    columns.insert(columns.end(), last.begin(), last.end());
    return columns;
}

// Relies on the marks of MarkMost, which must have run on these steps. All marked steps have the
// same number of errors, so taking it from the last of them is enough: with 3, 1, 3 and 0 errors
// two steps are named, "по 3". The counts of all steps follow in any case but that of no errors.
std::string StepsSummary(const std::vector<TReportStep>& steps) {
    std::vector<std::string> worst;
    std::string counts;
    int most = 0;
    for (const TReportStep& step : steps) {
        if (step.Most) {
            worst.push_back(step.Name);
            most = step.Wrong;
        }
        counts += (counts.empty() ? "" : ", ") + step.Name + ": " + std::to_string(step.Wrong);
    }
    if (worst.empty()) {
        return "Ошибок нет ни в одном шаге.";
    }
    const std::string most_text = std::to_string(most);
    const std::string first =
        worst.size() == 1
            ? "Больше всего ошибок в шаге " + Quoted(worst) + ": " + most_text
            : "Больше всего ошибок, поровну, в шагах " + Quoted(worst) + ": по " + most_text;
    return first + ". " + counts + ".";
}

std::string DottedDate(const std::string& date) {
    // "2027-01-15" as a Russian reader writes it.
    if (date.size() != 10) {
        return date;
    }
    return date.substr(8, 2) + '.' + date.substr(5, 2) + '.' + date.substr(0, 4);
}

std::string When(const TLessonSubject& subject, std::int64_t lessonMs, bool ended) {
    std::string text = "Занятие";
    if (!subject.Date.empty()) {
        text += ' ' + DottedDate(subject.Date);
    }
    if (!subject.Time.empty()) {
        text += ", начало в " + subject.Time;
    }
    // With neither date nor time the word runs straight on, "Занятие длилось 5 мин 03 с.";
    // otherwise a comma parts the two.
    return text + (subject.Date.empty() && subject.Time.empty() ? " " : ", ") +
           (ended ? "длилось " : "длится ") + Duration(lessonMs) + '.';
}

// Two bytes of a Cyrillic capital in UTF-8, or of "Ё", made small; Latin capitals too.
std::string Lower(const std::string& text) {
    std::string lower;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte >= 'A' && byte <= 'Z') {
            lower += static_cast<char>(byte - 'A' + 'a');
            continue;
        }
        if (index + 1 < text.size() && (byte == 0xD0 || byte == 0xD1)) {
            const auto next = static_cast<unsigned char>(text[index + 1]);
            // Joins the payload bits of the two bytes into a code point. "Р" is D0 A0, that is
            // 0x420; small it is 0x440, written D1 80. The first byte can change as well, so both
            // are rebuilt from the code and not just the second shifted.
            const int code = ((byte & 0x1F) << 6) | (next & 0x3F);
            int small = code;
            if (code >= 0x410 && code <= 0x42F) {
                small = code + 0x20;
            } else if (code == 0x401) {
                small = 0x451;
            }
            lower += static_cast<char>(0xC0 | (small >> 6));
            lower += static_cast<char>(0x80 | (small & 0x3F));
            ++index;
            continue;
        }
        // Bytes of other characters are copied one by one, which leaves their sequences whole.
        lower += static_cast<char>(byte);
    }
    return lower;
}

// Lower-case Latin and Cyrillic letters and digits kept, every other run of characters one "-",
// at most kLongest letters.
std::string FileNamePart(const std::string& text) {
    constexpr int kLongest = 40;
    const std::string lower = Lower(text);
    std::string part;
    int letters = 0;
    bool gap = false;
    for (std::size_t index = 0; index < lower.size() && letters < kLongest;) {
        const auto byte = static_cast<unsigned char>(lower[index]);
        std::size_t length = 1;
        bool keep = (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
        if (byte >= 0xC0) {
            // The first byte of a UTF-8 sequence tells its length, so an unwanted character is
            // skipped whole. If the text breaks off inside a letter, substr gives the bytes there
            // are, which match no kept letter.
            length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            const std::string letter = lower.substr(index, length);
            // а to п, р to я, ё
            keep = length == 2 && ((letter >= "а" && letter <= "п") ||
                                   (letter >= "р" && letter <= "я") || letter == "ё");
        }
        if (keep) {
            if (gap && !part.empty()) {
                part += '-';
            }
            part += lower.substr(index, length);
            gap = false;
            ++letters;
        } else {
            gap = true;
        }
        index += length;
    }
    return part;
}

}  // namespace

// The Russian form for a number: 1 and 21 take one, 2 to 4 and 22 take few, 0, 5 and 25 take many.
// 11 to 14 are tested first, by the last two digits, or 11 and 111 would take the form of 1. The
// result refers to one of the arguments, so with temporaries it must be used within the same
// expression.
const std::string& Plural(std::int64_t count, const std::string& one, const std::string& few,
                          const std::string& many) {
    const std::int64_t tens = count % 100;
    const std::int64_t units = count % 10;
    if (tens >= 11 && tens <= 14) {
        return many;
    }
    if (units == 1) {
        return one;
    }
    return units >= 2 && units <= 4 ? few : many;
}

std::string Quoted(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (index > 0) {
            // The last name is joined by "и": «а», «б» и «в».
            text += index + 1 == names.size() ? " и " : ", ";
        }
        text += "«" + names[index] + "»";
    }
    return text;
}

std::string Duration(std::int64_t milliseconds) {
    // Rounded to whole seconds before minutes are split off, so 59 600 ms is "1 мин 00 с" and
    // never "60 с". A negative time shows as 0.
    const std::int64_t seconds = std::max<std::int64_t>(0, (milliseconds + 500) / 1000);
    const std::int64_t minutes = seconds / 60;
    return minutes > 0 ? std::to_string(minutes) + " мин " + Pad(seconds % 60) + " с"
                       : std::to_string(seconds) + " с";
}

std::string ProgramName(TOperation operation) {
    return operation == TOperation::opAdd ? "сложение" : "вычитание";
}

const std::string& StepName(TStep step) {
    return kStepNames[static_cast<std::size_t>(step)];
}

// Built at the first call and shared from then on; the cells of a report's row match these columns
// by index.
const std::vector<TReportColumn>& ReportColumns() {
    static const std::vector<TReportColumn> columns = MakeColumns();
    return columns;
}

// Steps that tie for the most errors are all marked, and none is when there are no errors. Earlier
// marks are overwritten.
void MarkMost(std::vector<TReportStep>& steps) {
    int most = 0;
    for (const TReportStep& step : steps) {
        most = std::max(most, step.Wrong);
    }
    for (TReportStep& step : steps) {
        step.Most = most > 0 && step.Wrong == most;
    }
}

TLessonReport MakeReport(const TLessonJournal& journal, const TLessonSubject& subject, bool ended) {
    const TLessonTotals totals = journal.Totals();
    const std::vector<TTaskAccount> tasks = journal.Tasks();
    TLessonReport report;
    report.Ended = ended;
    report.When = When(subject, journal.LessonMs(), ended);

    // The journal counts a task as unsolved only when the pupil goes on from it, so the one left
    // open at the end is added here. With 5 drawn, 3 solved, 1 left and 1 open, "Не решено" is 2
    // and agrees with the outcomes in the rows. While the lesson runs the open task is in neither
    // count.
    const bool openUnsolved =
        ended && !tasks.empty() && tasks.back().End == TTaskEnd::teOpen && !tasks.back().Solved;
    report.Totals = {
        {"Задач дано", std::to_string(totals.Tasks)},
        {"Решено", std::to_string(totals.Solved)},
        {"Не решено", std::to_string(totals.Unsolved + (openUnsolved ? 1 : 0))},
        {"Ошибок", std::to_string(totals.Errors())},
        {"Время на задачи", Duration(totals.TaskMs)},
    };
    if (totals.Resets > 0) {
        report.Totals.push_back({"Сбросов счёта", std::to_string(totals.Resets)});
    }

    for (const TStep step : kSteps) {
        const auto index = static_cast<std::size_t>(step);
        report.Steps.push_back({StepName(step), totals.Wrong[index], totals.Missing[index]});
    }
    // Before the summary, which names the steps by these marks.
    MarkMost(report.Steps);
    report.StepsSummary = StepsSummary(report.Steps);

    // The totals cover the whole session but the rows only the tasks kept; this note explains why
    // they may differ.
    if (journal.Dropped() > 0) {
        report.Notes.push_back("Первые " + Count(journal.Dropped(), "задача", "задачи", "задач") +
                               " занятия не вошли в отчёт: в нём последние " +
                               std::to_string(tasks.size()) + '.');
    }
    if (totals.ReadingFailures > 0) {
        report.Notes.push_back("Числитель ответа слишком длинный, число не прочитано: " +
                               Count(totals.ReadingFailures, "раз", "раза", "раз") + '.');
    }

    const std::vector<TReportColumn>& columns = ReportColumns();
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        const TTaskAccount& task = tasks[index];
        TReportRow row;
        // The count grows with each reset, so a change between neighbours marks one. The first row
        // has no neighbour and gets no such line, even if its count is above 1.
        if (index > 0 && task.Count != tasks[index - 1].Count) {
            row.Before = "Сброс: счёт задач и ошибок начат заново.";
        }
        row.Solved = task.Solved;
        row.Cells.reserve(columns.size());
        // A cell is made for every column, whatever its place; leaving some out would shift the
        // cells against ReportColumns.
        for (const TReportColumn& column : columns) {
            row.Cells.push_back(column.Cell(task, column.Step, ended));
        }
        report.Rows.push_back(std::move(row));
    }
    return report;
}

std::string ReportFileName(const TLessonSubject& subject) {
    std::string name = "итоги";
    // "09:15" as "0915": a colon is no character of a file's name on every system.
    std::string time = subject.Time;
    // Left in, the colon would become a gap and give "09-15".
    std::erase(time, ':');
    for (const std::string& part : {FileNamePart(subject.Class), FileNamePart(subject.Pupil),
                                    FileNamePart(subject.Date), FileNamePart(time)}) {
        // Empty parts bring no dash. Class "7 «Б»", no pupil, "2027-01-15" and "09:15" give
        // "итоги-7-б-2027-01-15-0915.csv"; with nothing filled in it is "итоги.csv".
        if (!part.empty()) {
            name += '-' + part;
        }
    }
    return name + ".csv";
}

}  // namespace exercise
