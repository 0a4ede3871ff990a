// SPDX-License-Identifier: MIT
#pragma once

#include <QIODevice>
#include <QStringList>

// vendax-cli grade: one or many programs graded against a case file (*.tsk), in
// parallel, with reports for people (a line per case), for scripts (JSON Lines), for CI
// and autograders (JUnit XML) and for a spreadsheet (CSV).
namespace Cli {

// Args after the word "grade". Writes UTF-8 to Out and Err and returns 0 when every case
// of every program passed, 1 when some case failed, or the status of a program that could
// not be graded (65 too large, 66 unreadable). Throws what Command turns into the other
// statuses: 64 a wrong call, 65 a case file that cannot be read as cases (nothing is run),
// 66 a file or folder that cannot be read, 73 a report that cannot be written, 74 the
// output lost.
int Grade(const QStringList& Args, QIODevice& Out, QIODevice& Err);

// The lines of the usage text about grade.
QString GradeUsageText();
// What a wrong call of grade is told: only the lines about grade.
QString GradeUsage();

} // namespace Cli
