#!/usr/bin/env python3
"""The lesson's workbook as LibreOffice Calc reads it with its default import (soffice
--convert-to with no import options), cell for cell against the lesson's CSV file as Python's
csv module reads it with the file's own dialect. Usage: SpreadsheetCheck.py SAMPLE_PROGRAM."""
import csv
import io
import pathlib
import subprocess
import sys
import tempfile


def rows(text, delimiter):
    # A spreadsheet leaves no trailing empty cells and writes no empty row's fields.
    read = list(csv.reader(io.StringIO(text, newline=""), delimiter=delimiter))
    trimmed = []
    for row in read:
        while row and row[-1] == "":
            row.pop()
        trimmed.append(row)
    return trimmed


def main():
    with tempfile.TemporaryDirectory(prefix="trainer-spreadsheet-") as folder:
        here = pathlib.Path(folder)
        subprocess.run([sys.argv[1], folder], check=True)
        # Its own profile, so that no other LibreOffice running on the machine is asked.
        subprocess.run(
            ["soffice", "--headless", f"-env:UserInstallation=file://{folder}/profile",
             # The export's options only: UTF-8, "," and '"', so the result can be read back.
             "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76",
             "--outdir", str(here / "out"), str(here / "lesson.xlsx")],
            check=True, stdout=subprocess.DEVNULL, timeout=240)
        opened = rows((here / "out" / "lesson.csv").read_text(encoding="utf-8"), ",")
        written = rows((here / "lesson.csv").read_text(encoding="utf-8-sig"), ";")
        # Calc writes a row of the sheet for every row up to its last; the blank lines between
        # the file's parts are empty in both.
        if opened != written:
            for number, (left, right) in enumerate(zip(opened, written), 1):
                if left != right:
                    print(f"row {number}: Calc read {left!r}, the file holds {right!r}")
                    break
            print(f"Calc read {len(opened)} rows, the file holds {len(written)}")
            return 1
        if not any("Ёлкина" in cell for row in opened for cell in row):
            print("the pupil's name did not come through")
            return 1
        print(f"Calc read the workbook's {len(opened)} rows as the file holds them")
        return 0


if __name__ == "__main__":
    sys.exit(main())
