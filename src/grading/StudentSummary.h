// SPDX-License-Identifier: MIT
#pragma once

#include "grading/GradedTests.h"
#include "grading/Points.h"

#include <QList>
#include <QString>

namespace ReferenceGrading {
struct Plan;
}

// What a student reads about their program in the learning system: a few words in one
// line, for the feedback comments of the grading worksheet. It says how many cases passed
// and, for the first that failed, what was expected and what happened; against a model,
// on how many inputs the program ended otherwise and the smallest of them with both
// results. It never names another student: a program that looks like another is the
// teacher's business.
namespace StudentSummary {

struct Graded {
    QList<GradedTests::Case> Cases;
    QList<GradedTests::CaseResult> Results;
    Points::Score Score;
    QString Error; // why the program could not be graded; empty when it was
    const ReferenceGrading::Plan* Model = nullptr; // graded against a model
    bool NoProgram = false;                        // the submission held no program to grade
};

// Plain text in one line. Moodle keeps feedback comments as HTML, so the characters that
// HTML would take for markup (< > & ") are written as its entities: the student sees the
// tape as it was. With no quote left, PHP's CSV reader, which takes a backslash before a
// quote for an escape, reads the field back as it was written, whatever the tape holds.
QString Feedback(const Graded& G);

} // namespace StudentSummary
