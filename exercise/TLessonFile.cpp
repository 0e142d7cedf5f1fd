/*
 * A lesson's results are turned into semicolon-separated text and back. The writer builds plain
 * records first and CsvText does the quoting; the reader splits the text into records, checks the
 * format line, then walks the sections with one shared position: facts, steps, tasks. An empty
 * record ends each of the first two sections, so both directions depend on the same titles and
 * order. A reading stops at the first fault and returns the reason instead of a partly filled
 * file.
 */
#include "TLessonFile.h"

#include <charconv>
#include <optional>

namespace exercise {

namespace {

// The UTF-8 mark by which a spreadsheet recognises the encoding of the Cyrillic text.
const std::string kByteOrderMark = "\xEF\xBB\xBF";
// Has no character that Field would quote, so a written file holds it bare right after the mark.
// ReadLessonFile relies on that when it compares the raw text.
const std::string kFormatName = "Файл итогов тренажёра дробей";
// The space at the end belongs to the word: the reader cuts off exactly this length and expects a
// bare number after it.
const std::string kVersionWord = "версия ";
const std::string kLineEnd = "\r\n";
constexpr char kSeparator = ';';

// These titles are written and matched by the same constants. A changed title would make the
// reader take the line in older files for a total.
const std::string kPupil = "Ученик";
const std::string kClass = "Класс";
const std::string kProgram = "Программа";
const std::string kDate = "Дата";
const std::string kTime = "Начало";
const std::string kSession = "Сеанс";
const std::string kNote = "Примечание";
const std::vector<std::string> kStepsHeader{"Шаг", "Ошибок", "Не записан ответ"};

using TRecord = std::vector<std::string>;

// Quotes inside are doubled, so a;"b" is written as "a;""b""". A comma also brings quotes, though
// it doesn't separate fields here.
std::string Field(const std::string& text) {
    if (text.find_first_of(";,\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char character : text) {
        quoted += character == '"' ? "\"\"" : std::string(1, character);
    }
    return quoted + '"';
}

void Write(std::string& text, const TRecord& record) {
    for (std::size_t index = 0; index < record.size(); ++index) {
        text += (index > 0 ? std::string(1, kSeparator) : "") + Field(record[index]);
    }
    text += kLineEnd;
}

// The records of the text, each line one; a quoted field may hold line breaks. Nothing when a
// quote is left open.
std::optional<std::vector<TRecord>> Records(std::string_view text) {
    // Outside quotes a separator ends a field and a line break ends a record; inside quotes both
    // are plain text. A finished record has at least one field, since its last field is added even
    // when empty.
    std::vector<TRecord> records;
    TRecord record;
    std::string field;
    bool quoted = false;
    // Tells a last line without a line break, which still has to be stored, from a text that ended
    // with one, which must not yield an extra empty record.
    bool any = false;  // the record has begun
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        if (quoted) {
            if (character != '"') {
                // A doubled quote stands for one quote and both characters are consumed; a single
                // one closes the quoted part.
                field += character;
            } else if (index + 1 < text.size() && text[index + 1] == '"') {
                field += '"';
                ++index;
            } else {
                quoted = false;
            }
            continue;
        }
        any = true;
        if (character == '"') {
            quoted = true;
        } else if (character == kSeparator) {
            record.push_back(std::move(field));
            // A moved-from string has no guaranteed content, so it is cleared before the next
            // field uses it.
            field.clear();
        } else if (character == '\r' || character == '\n') {
            // The pair "\r\n" is one line end. Without the skip, "\n" would add an empty record,
            // which the sections take for their end.
            if (character == '\r' && index + 1 < text.size() && text[index + 1] == '\n') {
                ++index;
            }
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
            any = false;
        } else {
            field += character;
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    if (any) {
        record.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return records;
}

// Takes digits alone, with nothing before or after them; a negative or overflowing number is
// refused.
std::optional<int> Number(const std::string& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 0) {
        return std::nullopt;
    }
    return number;
}

// A blank line reads as one empty field. A line holding just ";" has two fields and doesn't end a
// section.
bool Empty(const TRecord& record) {
    return record.size() == 1 && record.front().empty();
}

TFileReading Fault(TFileFault fault, std::string why) {
    return {fault, std::move(why), {}};
}

TFileReading Damaged(const std::string& why) {
    return Fault(TFileFault::ffDamaged, "файл повреждён: " + why);
}

// Who and when, the totals and the notes, until the empty line.
std::optional<std::string> ReadFacts(const std::vector<TRecord>& records, std::size_t& at,
                                     TLessonFile& file) {
    // Here and in ReadSteps a returned text is the reason for failure, and nothing returned means
    // success.
    for (; at < records.size() && !Empty(records[at]); ++at) {
        const TRecord& record = records[at];
        if (record.size() != 2) {
            return "строка " + std::to_string(at + 1) + " не из двух полей";
        }
        const std::string& title = record[0];
        const std::string& value = record[1];
        TLessonSubject& subject = file.Subject;
        if (title == kPupil) {
            subject.Pupil = value;
        } else if (title == kClass) {
            subject.Class = value;
        } else if (title == kProgram) {
            if (value != ProgramName(TOperation::opAdd) &&
                value != ProgramName(TOperation::opSubtract)) {
                return "программа «" + value + "» неизвестна";
            }
            subject.Operation = value == ProgramName(TOperation::opAdd) ? TOperation::opAdd
                                                                        : TOperation::opSubtract;
        } else if (title == kDate) {
            subject.Date = value;
        } else if (title == kTime) {
            subject.Time = value;
        } else if (title == kSession) {
            subject.Session = value;
        } else if (title == kNote) {
            file.Notes.push_back(value);
        } else {
            // An unknown title isn't an error: it is kept as a total, in the file's order, so
            // totals need no list of names here.
            file.Totals.push_back({title, value});
        }
    }
    // Steps over the empty record. If the records ran out instead, the position is now past the
    // end, which is why the callers' checks use >= and not ==.
    ++at;
    return std::nullopt;
}

std::optional<std::string> ReadSteps(const std::vector<TRecord>& records, std::size_t& at,
                                     TLessonFile& file) {
    if (at >= records.size() || records[at] != kStepsHeader) {
        return "нет таблицы ошибок по шагам";
    }
    for (++at; at < records.size() && !Empty(records[at]); ++at) {
        const TRecord& record = records[at];
        // The size is tested before the fields are touched, so a short record ends as a fault and
        // not as a read outside it.
        const std::optional<int> wrong = record.size() == 3 ? Number(record[1]) : std::nullopt;
        const std::optional<int> missing = record.size() == 3 ? Number(record[2]) : std::nullopt;
        if (!wrong || !missing) {
            return "в строке " + std::to_string(at + 1) + " не числа шага";
        }
        file.Steps.push_back({record[0], *wrong, *missing});
    }
    // The mark isn't stored in the file, so it is worked out again from the counts.
    MarkMost(file.Steps);
    ++at;
    return std::nullopt;
}

}  // namespace

// Fixes the order the reader expects: format line, facts, empty record, steps, empty record, then
// the tasks under their heading.
std::vector<std::vector<std::string>> LessonRecords(const TLessonReport& report,
                                                    const TLessonSubject& subject) {
    std::vector<TRecord> records{
        {kFormatName, kVersionWord + std::to_string(kLessonFileVersion)},
        {kPupil, subject.Pupil},
        {kClass, subject.Class},
        {kProgram, ProgramName(subject.Operation)},
        {kDate, subject.Date},
        {kTime, subject.Time},
        {kSession, subject.Session},
    };
    for (const TReportTotal& total : report.Totals) {
        records.push_back({total.Title, total.Value});
    }
    for (const std::string& note : report.Notes) {
        records.push_back({kNote, note});
    }
    // Ends the facts; without it the reader would take the heading of the steps for a fact and
    // fail on its three fields.
    records.push_back({""});

    records.push_back(kStepsHeader);
    for (const TReportStep& step : report.Steps) {
        records.push_back({step.Name, std::to_string(step.Wrong), std::to_string(step.Missing)});
    }
    records.push_back({""});

    const std::vector<TReportColumn>& columns = ReportColumns();
    TRecord header;
    for (const TReportColumn& column : columns) {
        // The same test filters the cells below. If the two differed, the rows would be wider or
        // narrower than the heading and the reader would refuse the file.
        if (column.Place != TReportPlace::rpScreen) {
            header.push_back(column.Title);
        }
    }
    records.push_back(header);
    for (const TReportRow& row : report.Rows) {
        TRecord cells;
        // Stops at the shorter of the two, so a row with fewer cells than columns isn't read past
        // its end.
        for (std::size_t index = 0; index < columns.size() && index < row.Cells.size(); ++index) {
            if (columns[index].Place != TReportPlace::rpScreen) {
                cells.push_back(row.Cells[index]);
            }
        }
        records.push_back(cells);
    }
    return records;
}

std::string CsvText(const std::vector<std::vector<std::string>>& records) {
    std::string text = kByteOrderMark;
    for (const TRecord& record : records) {
        Write(text, record);
    }
    return text;
}

std::string WriteLessonFile(const TLessonReport& report, const TLessonSubject& subject) {
    return CsvText(LessonRecords(report, subject));
}

// The checks go from the outside in: whose file it is, its version, then the sections. A file of
// another program is thus never called damaged.
TFileReading ReadLessonFile(std::string_view text) {
    // The mark is optional, so a file that was saved again without it still reads.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    const std::optional<std::vector<TRecord>> read = Records(text);
    // Taking the first field needs no check of its own, because Records makes no record without
    // fields.
    const bool ours = read && !read->empty() && read->front().front() == kFormatName;
    if (!ours) {
        // A quote left open in a file that begins as ours is damage; anything else is another
        // program's file.
        return text.substr(0, kFormatName.size()) == kFormatName
                   ? Damaged("кавычка не закрыта")
                   : Fault(TFileFault::ffNotOurs, "это не файл итогов занятия");
    }
    const std::vector<TRecord>& records = *read;
    const TRecord& format = records.front();
    const std::optional<int> version = format.size() == 2 && format[1].starts_with(kVersionWord)
                                           ? Number(format[1].substr(kVersionWord.size()))
                                           : std::nullopt;
    if (!version || *version < 1) {
        return Damaged("версия формата не прочитана");
    }
    // Decided before the sections are read, so a later layout is reported as newer and not as
    // damage.
    if (*version > kLessonFileVersion) {
        return Fault(TFileFault::ffNewer, "файл новой версии (" + std::to_string(*version) +
                                              "), эта программа читает версии до " +
                                              std::to_string(kLessonFileVersion));
    }
    TFileReading reading;
    TLessonFile& file = reading.File;
    file.Version = *version;
    // Record 0 is the format line. The position is passed by reference, and each section leaves it
    // at the start of the next.
    std::size_t at = 1;
    if (auto why = ReadFacts(records, at, file)) {
        return Damaged(*why);
    }
    if (auto why = ReadSteps(records, at, file)) {
        return Damaged(*why);
    }
    if (at >= records.size()) {
        return Damaged("нет таблицы задач");
    }
    file.Columns = records[at];
    for (++at; at < records.size(); ++at) {
        // Callers index rows by the heading's columns, so a row of another width must not get
        // through. A table with a heading and no rows is accepted.
        if (records[at].size() != file.Columns.size()) {
            return Damaged("в строке " + std::to_string(at + 1) +
                           " не столько полей, сколько столбцов");
        }
        file.Rows.push_back(records[at]);
    }
    return reading;
}

}  // namespace exercise
