/*
 * Builds an .xlsx file wholly in memory and returns its bytes as a string. WriteLessonWorkbook
 * composes the XML parts that describe the package, has Sheet turn the records of LessonRecords
 * into cells, and hands everything to Zip, which frames each part with its checksum and sizes and
 * closes with a directory. The parts refer to one another by path and id, so a renamed part must
 * be renamed in each place that mentions it. Nothing here depends on the clock, so equal records
 * give equal bytes.
 */
#include "TLessonWorkbook.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "TLessonFile.h"

namespace exercise {

namespace {

const std::string kXmlHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
// Serves both as the namespace of the "r:" prefix and as the stem of the relationship types, which
// add "/officeDocument" or "/worksheet" to it.
const std::string kOfficeRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t index = 0; index < table.size(); ++index) {
        std::uint32_t value = index;
        for (int bit = 0; bit < 8; ++bit) {
            // One step of the CRC-32 that ZIP uses, lowest bit first: a set bit shifted out folds
            // in the reversed polynomial. Index 128 shifts down to 1 in seven steps, and the
            // eighth makes it 0xEDB88320.
            value = (value & 1U) != 0 ? 0xEDB88320U ^ (value >> 1U) : value >> 1U;
        }
        table[index] = value;
    }
    return table;
}

std::uint32_t Crc32(const std::string& data) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    // ZIP's CRC starts from all ones and is inverted at the end; both are needed for readers to
    // accept the part. Empty data gives 0.
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char byte : data) {
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFFU] ^ (crc >> 8U);
    }
    return crc ^ 0xFFFFFFFFU;
}

// Writes the lowest `bytes` bytes of the value, least significant first, as ZIP stores its
// numbers: 0x04034B50 comes out as 50 4B 03 04, "PK" and two marks. `bytes` must be at most 4, the
// width of the value.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int index = 0; index < bytes; ++index) {
        out += static_cast<char>((value >> (8 * index)) & 0xFFU);
    }
}

// A ZIP archive of stored parts, each dated 1980-01-01 so that one report makes one file.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& parts) {
    std::string archive;
    std::string directory;
    for (const auto& [name, data] : parts) {
        const std::uint32_t crc = Crc32(data);
        const auto size = static_cast<std::uint32_t>(data.size());
        // Taken before the local header is appended, because the directory must point at the
        // header's first byte, not at the data.
        const auto offset = static_cast<std::uint32_t>(archive.size());
        const auto nameSize = static_cast<std::uint32_t>(name.size());
        Put(archive, 0x04034B50U, 4);
        Put(archive, 20, 2);    // the version needed
        Put(archive, 0, 2);     // flags
        Put(archive, 0, 2);     // stored
        Put(archive, 0, 2);     // time
        // A DOS date packs years since 1980, month and day as year * 512 + month * 32 + day: 0 +
        // 32 + 1 = 0x21.
        Put(archive, 0x21, 2);  // date
        Put(archive, crc, 4);
        // The compressed size, then the original one: equal, since the data is stored as it is.
        Put(archive, size, 4);
        Put(archive, size, 4);
        Put(archive, nameSize, 2);
        Put(archive, 0, 2);
        archive += name + data;

        // The directory entry repeats the local header's fields and adds the offset. It gathers in
        // its own string because all entries must follow the last part.
        Put(directory, 0x02014B50U, 4);
        Put(directory, 20, 2);  // made by
        Put(directory, 20, 2);  // needed
        Put(directory, 0, 2);
        Put(directory, 0, 2);
        Put(directory, 0, 2);
        Put(directory, 0x21, 2);
        Put(directory, crc, 4);
        Put(directory, size, 4);
        Put(directory, size, 4);
        Put(directory, nameSize, 2);
        Put(directory, 0, 2);  // extra
        Put(directory, 0, 2);  // comment
        Put(directory, 0, 2);  // disk
        Put(directory, 0, 2);  // internal attributes
        Put(directory, 0, 4);  // external attributes
        Put(directory, offset, 4);
        directory += name;
    }
    // Must be read before the directory is appended, while the archive's size is still the place
    // where the directory will start.
    const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    Put(archive, 0x06054B50U, 4);
    Put(archive, 0, 2);
    Put(archive, 0, 2);
    // The entries on this disk, then in the whole archive: the same number, as there is only one
    // disk.
    Put(archive, static_cast<std::uint32_t>(parts.size()), 2);
    Put(archive, static_cast<std::uint32_t>(parts.size()), 2);
    Put(archive, static_cast<std::uint32_t>(directory.size()), 4);
    Put(archive, directoryOffset, 4);
    Put(archive, 0, 2);
    return archive;
}

// Text for XML: its five special characters escaped, the control characters XML cannot hold
// left out (tab and line breaks stay).
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char character : text) {
        switch (character) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                // The cast matters where char is signed: bytes of UTF-8 Cyrillic would be negative
                // there, fail the comparison and be dropped.
                if (static_cast<unsigned char>(character) >= 0x20 || character == '\t' ||
                    character == '\n' || character == '\r') {
                    escaped += character;
                }
        }
    }
    return escaped;
}

// "A", "B", ..., "Z", "AA", ...
std::string ColumnName(std::size_t index) {
    std::string name;
    // Letters come out last first, in a base 26 that has no zero digit, hence the "- 1". Index 27
    // is number 28: 27 % 26 gives "B", then 27 / 26 = 1 gives "A" in front, so "AB".
    for (std::size_t number = index + 1; number > 0; number = (number - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (number - 1) % 26));
    }
    return name;
}

// A count, a number of seconds: digits that a spreadsheet should sum and sort as numbers.
bool WholeNumber(const std::string& text) {
    // A leading zero keeps the text as text, so "007" does not turn into 7, while "0" alone is a
    // number. Signs, points and anything over nine digits stay text too.
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text.front() == '0')) {
        return false;
    }
    for (const char character : text) {
        if (character < '0' || character > '9') {
            return false;
        }
    }
    return true;
}

std::string Sheet(const std::vector<std::vector<std::string>>& records) {
    std::string sheet = kXmlHead + R"(<worksheet xmlns=")" + kMain + R"("><sheetData>)";
    for (std::size_t row = 0; row < records.size(); ++row) {
        const std::string number = std::to_string(row + 1);
        sheet.append(R"(<row r=")").append(number).append(R"(">)");
        for (std::size_t column = 0; column < records[row].size(); ++column) {
            const std::string& text = records[row][column];
            // An empty cell can be left out because each written cell carries its own reference,
            // so those after it keep their columns.
            if (text.empty()) {
                continue;
            }
            const std::string reference = ColumnName(column) + number;
            if (WholeNumber(text)) {
                sheet.append(R"(<c r=")").append(reference).append(R"("><v>)").append(text);
                sheet.append("</v></c>");
            } else {
                sheet.append(R"(<c r=")").append(reference);
                // Inline strings keep the text in the sheet itself, so no shared strings part is
                // needed. Without "preserve" a reader may trim spaces at the ends of the text.
                sheet.append(R"(" t="inlineStr"><is><t xml:space="preserve">)");
                sheet.append(Escaped(text)).append("</t></is></c>");
            }
        }
        sheet += "</row>";
    }
    return sheet + "</sheetData></worksheet>";
}

}  // namespace

std::string WriteLessonWorkbook(const TLessonReport& report, const TLessonSubject& subject) {
    const std::string types =
        kXmlHead +
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
        R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
        R"(</Types>)";
    const std::string packageRelationships =
        kXmlHead + R"(<Relationships xmlns=")" + kRelationships +
        R"("><Relationship Id="rId1" Type=")" + kOfficeRelationships +
        R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
    const std::string workbook =
        kXmlHead + R"(<workbook xmlns=")" + kMain + R"(" xmlns:r=")" + kOfficeRelationships +
        R"("><sheets><sheet name="Итоги занятия" sheetId="1" r:id="rId1"/>)"
        R"(</sheets></workbook>)";
    // Resolves the "rId1" that the sheet element in the workbook names. The target is relative to
    // the folder of workbook.xml, so it leaves out "xl/".
    const std::string workbookRelationships =
        kXmlHead + R"(<Relationships xmlns=")" + kRelationships +
        R"("><Relationship Id="rId1" Type=")" + kOfficeRelationships +
        R"(/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
    return Zip({
        {"[Content_Types].xml", types},
        {"_rels/.rels", packageRelationships},
        {"xl/workbook.xml", workbook},
        {"xl/_rels/workbook.xml.rels", workbookRelationships},
        {"xl/worksheets/sheet1.xml", Sheet(LessonRecords(report, subject))},
    });
}

std::string WorkbookFileName(const TLessonSubject& subject) {
    std::string name = ReportFileName(subject);
    // Cuts the four characters of ".csv"; an extension of another length in ReportFileName would
    // need another count here.
    return name.substr(0, name.size() - 4) + ".xlsx";
}

}  // namespace exercise
