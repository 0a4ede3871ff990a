// SPDX-License-Identifier: MIT
#pragma once

#include "grading/GradedTests.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The class overview: one HTML page with every student's result on every case. The page
// holds everything it shows (styles, the sorting script and the chart are inline) so that
// it opens the same from a USB stick, a mail or a folder without a network.
namespace ClassReport {

struct Student {
    QString Name;
    QList<GradedTests::CaseResult> Results; // one per case, in the cases' order
    QString SameAs;                         // the earlier program it looks alike, or empty
    QString Verdict;                        // against a model: the verdict line; otherwise empty
    bool OtherResults = false; // looks like SameAs but its cases passed and failed otherwise
    QString Note;              // a submission's own line: which of its files was graded, or none
};

struct Report {
    QString CasesName;   // the case file's name, or the inputs' generator
    QString ModelName;   // the model solution's name when graded against one
    QString CommandLine; // as typed, for the teacher to run it again (names as the table
                         // shows them)
    QDateTime When;
    QList<GradedTests::Case> Cases;
    QList<Student> Students;
    // What each case is worth in hundredths of a point, when the teacher gave points;
    // empty: the score is the number of cases passed. MaxGrade: the points scaled to it.
    QList<qint64> Worth;
    std::optional<qint64> MaxGrade;
};

// A student's score: the cases passed.
int Score(const Student& S);

// The page, UTF-8.
QByteArray Html(const Report& R);

} // namespace ClassReport
