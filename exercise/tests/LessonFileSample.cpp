// Writes the lesson's file and its workbook for a seeded lesson whose pupil's name and class hold
// what a spreadsheet may misread (quotes, separators, a line break, "ё"), for the check that a
// spreadsheet program opens them as written (SpreadsheetCheck.py).
#include <fstream>
#include <iostream>

#include "JournaledSession.h"
#include "ScriptedBoard.h"
#include "exercise/TLessonFile.h"
#include "exercise/TLessonWorkbook.h"

int main(int argc, char** argv) {
    using namespace exercise;
    if (argc != 2) {
        std::cerr << "usage: lesson_file_sample FOLDER\n";
        return 2;
    }
    exercise::testing::TSeededRandom draws(21);
    exercise::testing::TJournaledSession lesson(TOperation::opAdd, draws);
    for (int task = 0; task < 30; ++task) {
        lesson.Press(task % 3 == 0 ? "1:1 1:check 1:<<< 1:2 1:check next" : "1:5 1:check next");
    }
    const TLessonSubject subject{"Ёлкина \"Маша\"; Петрова, Аня\nвторая строка",
                                 "5«Б»",
                                 TOperation::opAdd,
                                 "2027-01-15",
                                 "09:15",
                                 "k7qm-2x9p-fd3a"};
    const TLessonReport report = MakeReport(lesson.Journal, subject, true);
    const std::string folder = argv[1];
    std::ofstream(folder + "/lesson.csv", std::ios::binary) << WriteLessonFile(report, subject);
    std::ofstream(folder + "/lesson.xlsx", std::ios::binary)
        << WriteLessonWorkbook(report, subject);
    return 0;
}
