// SPDX-License-Identifier: MIT
#pragma once

#include "workbench/Workbench.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The learning system's offline grading worksheet: a CSV file with a row per participant,
// which the teacher downloads, fills in and uploads back. The grader writes a copy in which
// only two cells of each graded student's row change, the grade and the feedback comments;
// every other byte (the encoding, a byte-order mark, the quoting, the line ends, the other
// columns, the rows of students who handed nothing in) is the downloaded file's own, so that
// what goes back is what came out, apart from the grades.
//
// How Moodle writes and reads it (mod/assign/gradingtable.php, feedback/offline/
// importgradeslib.php, lib/csvlib.class.php): the columns are found by their headers in
// the teacher's language; the identifier is "Participant 12345" (its words in that
// language, the participant number after them); the file is read as UTF-8 or another
// chosen encoding, a byte-order mark dropped, with a comma, a semicolon, a colon or a tab
// between the fields; every row must have as many fields as the header.
namespace Worksheet {

// A worksheet that cannot be filled in: cut short, a row of another width, a participant
// twice, a column missing. The text names the file, and the line where it can.
class WorksheetError : public WorkbenchError {
public:
    using WorkbenchError::WorkbenchError;
};

// The headers of the columns written. Empty: the learning system's own English ones.
struct ColumnNames {
    QString Grade;
    QString Feedback;
};

// Moodle's English headers (the strings gradenoun, recordid and the comments plugin's name).
QString EnglishGrade();
QString EnglishFeedback();
QString EnglishIdentifier();

// A worksheet read: where each field's bytes lie, and which columns hold what.
class Sheet {
public:
    // A field's bytes as they stand in the file, quotes included.
    struct Field {
        qsizetype Begin = 0;
        qsizetype End = 0;
    };
    struct Row {
        int Line = 0; // the line it begins on, 1-based
        QList<Field> Fields;
        QString Participant; // the number from its identifier; empty in the header
    };

    QString FileName;
    QByteArray Bytes;
    bool Utf8 = true; // else Windows-1250
    char Separator = ',';
    QList<Row> Rows;     // the header first; blank lines are not rows
    int Identifier = -1; // column indexes
    int Grade = -1;
    int Feedback = -1;

    // A field's text: unquoted and decoded.
    QString Text(const Row& R, int Column) const;
    // The row of a participant, or nullptr.
    const Row* Find(const QString& Participant) const;
};

// A worksheet is small: a class of a few hundred rows. A bigger file is refused.
constexpr qint64 MaxBytes = 16 * 1024 * 1024;

// Reads the worksheet's bytes. Throws WorksheetError naming FileName for a file that Moodle
// would not take back either (a quote left open, a row of another width) or that cannot
// be filled in (no identifier, grade or feedback column, a participant on two rows); the
// text says which column is missing and how to name it.
Sheet Parse(const QByteArray& Bytes, const QString& FileName, const ColumnNames& Names);
// Reads the file and parses it. Throws FileError (unreadable, larger than MaxBytes) and
// WorksheetError.
Sheet Read(const QString& Path, const ColumnNames& Names);

// What goes into one student's row.
struct Entry {
    QString Participant; // digits
    QString Who;         // how the notes name the student: their name, or the program's
    QString Grade;       // "7.5"
    QString Feedback;    // one line of plain text
};

struct Filled {
    QByteArray Bytes;
    QStringList Notes; // a student graded but not in the worksheet, and the like
};

// The worksheet with every entry's grade and feedback written into its participant's row.
Filled Fill(const Sheet& S, const QList<Entry>& Entries);

// A value as a field of this worksheet: in its encoding, quoted as RFC 4180 quotes when it
// holds the separator, a quote or a line end, and with a leading apostrophe when a
// spreadsheet would take it for a formula (=, +, -, @, a tab or a carriage return first).
QByteArray FieldBytes(const QString& Value, const Sheet& S);

} // namespace Worksheet
