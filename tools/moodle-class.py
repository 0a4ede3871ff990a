#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a small made-up class as Moodle hands it to a teacher, for the walk-through.

    tools/moodle-class.py FOLDER

FOLDER gets two files:

  odovzdania.zip  "Download all submissions" with "Download submissions in folders": a
                  folder per student, FULL NAME_PARTICIPANT_assignsubmission_file, holding
                  the files as the student named them (Moodle 4.1 and later; earlier
                  versions end the folder's name with one more "_").
  harok.csv       "Download grading worksheet": the offline grading worksheet, in English,
                  UTF-8, comma-separated, fields quoted as PHP's fputcsv quotes them.

The programs are the palindrome class of examples/trieda; the students, their numbers and
addresses are invented. Dana handed in a text file instead of a program, and Eva nothing
at all, so Moodle's zip has no folder of hers while the worksheet has her row.
"""
import io
import os
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
CLASS = os.path.join(HERE, "..", "examples", "trieda")

# Full name, participant number, e-mail, the files handed in (name in the zip, source).
STUDENTS = [
    ("Anna Horváthová", "2101", "anna.horvathova@example.sk",
     [("palindrom.tur", "anna.tur")]),
    ("Boris Kováč", "2102", "boris.kovac@example.sk", [("boris.tur", "boris.tur")]),
    ("Cyril Šťastný", "2103", "cyril.stastny@example.sk", [("riesenie.tur", "cyril.tur")]),
    ("Dana Malá", "2104", "dana.mala@example.sk",
     [("riesenie.txt", b"Program som nestihla, posielam aspon napad.\r\n")]),
    ("Eva Nová", "2105", "eva.nova@example.sk", []),
]

SUBMITTED = "Tuesday, 3 December 2024, 10:15 AM"


def fputcsv(fields):
    """One record as PHP's fputcsv writes it: a field is quoted when it holds the
    separator, a quote, a blank, a tab or a line end, and its quotes are doubled."""
    out = []
    for f in fields:
        if any(c in f for c in ',"\t\r\n '):
            f = '"' + f.replace('"', '""') + '"'
        out.append(f)
    return ",".join(out) + "\n"


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 64
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    with zipfile.ZipFile(os.path.join(folder, "odovzdania.zip"), "w",
                         zipfile.ZIP_DEFLATED) as z:
        for name, number, _, files in STUDENTS:
            for file_name, source in files:
                if isinstance(source, str):
                    with open(os.path.join(CLASS, source), "rb") as f:
                        source = f.read()
                entry = f"{name}_{number}_assignsubmission_file/{file_name}"
                info = zipfile.ZipInfo(entry, date_time=(2024, 12, 3, 10, 15, 0))
                info.compress_type = zipfile.ZIP_DEFLATED
                z.writestr(info, source)

    sheet = io.StringIO()
    sheet.write(fputcsv(["Identifier", "Full name", "Email address", "Status", "Grade",
                         "Maximum grade", "Grade can be changed",
                         "Last modified (submission)", "Last modified (grade)",
                         "Feedback comments"]))
    for name, number, mail, files in STUDENTS:
        status = "Submitted for grading" if files else "No submission"
        submitted = SUBMITTED if files else "-"
        sheet.write(fputcsv([f"Participant {number}", name, mail, status, "", "10.00", "Yes",
                             submitted, "-", ""]))
    with open(os.path.join(folder, "harok.csv"), "w", encoding="utf-8", newline="") as f:
        f.write(sheet.getvalue())
    return 0


if __name__ == "__main__":
    sys.exit(main())
