// SPDX-License-Identifier: MIT
#pragma once

#include "grading/GradedTests.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Look-alike submissions. Two programs that differ only in comments, blank lines, the order
// of their lines and the names of their states have the same canonical form: the states
// numbered in the order a walk from the start state reaches them, each state's lines taken
// by the symbol they read in byte order. Only what the machine would do is kept: a line
// that an earlier line with the same state and symbol hides, and lines of states the
// start state never leads to, are left out. A match is a hint for the teacher, not proof.
namespace ProgramCanonical {

// The form of a program's lines (as a file holds them, Windows-1250) for a start state.
// The states named in Kept keep their names: where the grading compares the state a run
// ends in, a program with two halting states swapped answers otherwise.
QByteArray Form(const QByteArrayList& Program, const QString& Start,
                const QStringList& Kept = QStringList());

// The names a program's form keeps after its runs: the states they ended in, when some
// case looks at the state; none otherwise.
QStringList NamesThatCount(const QList<GradedTests::Case>& Cases,
                           const QList<GradedTests::CaseResult>& Results);

// The earlier program a program looks alike, if any.
struct Match {
    QString First; // the first program seen with this form, or empty
    // Its cases passed and failed otherwise than the first one's: alike as written, and
    // still not the same answers (a program too long for the machine, say).
    bool OtherResults = false;
};

// Remembers each form the first time it is seen, in the order programs are reported.
class Groups {
public:
    // The first program seen with this form, or no match when it is the first (which is
    // then remembered under Name with which of its cases passed).
    Match Add(const QByteArray& Form, const QString& Name,
              const QList<GradedTests::CaseResult>& Results);

private:
    struct First {
        QString Name;
        QList<bool> Passed;
    };
    QHash<QByteArray, First> m_first;
};

// "rovnaký program ako NAME", or that it looks alike but answers otherwise.
QString SameAsText(const QString& Name, bool OtherResults = false);

} // namespace ProgramCanonical
