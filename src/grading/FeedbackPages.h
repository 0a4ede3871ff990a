// SPDX-License-Identifier: MIT
#pragma once

#include "files/FileFormats.h"
#include "grading/GradedTests.h"
#include "grading/Points.h"
#include "grading/ReferenceGrading.h"
#include "grading/Submissions.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A page of feedback for each student, written for the student: the program as it was
// graded, every case with what it should give and what it gave, and against a model the
// smallest input that tells them apart with both runs drawn side by side. Each page holds
// everything it shows (styles and pictures inline, no script, nothing fetched), so it
// opens the same from the learning system, a mail or a USB stick.
//
// The pages go into one zip named as the learning system's "Upload multiple feedback
// files in a zip" reads it back: a folder per student, named as the student's submission
// folder was, holding feedback.html. Things only the teacher should see (programs that
// look alike) never reach a page.
namespace FeedbackPages {

// What every page of one grading shares.
struct Task {
    QString CasesName;    // the case file, or the inputs' generator, as the teacher named it
    QString ModelName;    // the model solution's file; empty when graded by a case file
    QByteArrayList Model; // the model's program, for the picture of its run
    std::optional<ReferenceGrading::Plan> Plan; // against a model: the inputs and its results
    GradedTests::Settings How;                  // start state and step limit the runs had
    QDateTime When;
};

// One student's grades.
struct Submission {
    Student Who;
    QString ProgramName;    // the program as shown to a person; empty when there is none
    QString NoProgram;      // what the page says instead of a program ("žiadny program" and why)
    QByteArrayList Program; // its lines as read (Windows-1250)
    QString Error;          // why it could not be read or run; its cases then did not run
    QList<GradedTests::CaseResult> Results; // one per case, in the cases' order
    QStringList Hints; // what the program check found, for a program that failed
    QString Note;      // which of the submission's files was graded and why, when it had several
    // The points and the grade they were scaled to, when the teacher grades with points.
    std::optional<Points::Score> Score;
};

// The page, UTF-8.
QByteArray Page(const Task& T, const Submission& S);

// The learning system's folder for a submission and the page's name in the zip:
// "Ján Novák_12345_assignsubmission_file_/feedback.html". A program that did not come from
// the learning system has no folder the learning system would know; its page goes under
// OutsideFolder, named after the program, where the importer finds no participant and
// passes it over.
QString EntryName(const Submission& S);
inline const QString OutsideFolder = QStringLiteral("mimo-moodle");

// The zip could not be made: a file that cannot be written.
class ZipError : public FileError {
public:
    using FileError::FileError;
};

// Every page packed in one zip (deflated, names in UTF-8), each made only when it is
// packed, so that the pages of a whole class are never held at once. Two entries that
// would have one name get "-2", "-3"... before ".html". Throws ZipError.
struct Packed {
    QByteArray Zip;
    QStringList Entries; // in the submissions' order
    int Outside = 0;     // pages the learning system will pass over
};
Packed Zip(const Task& T, const QList<Submission>& Submissions);

} // namespace FeedbackPages
