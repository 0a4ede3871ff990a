// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QString>

// Look-alike submissions. Two programs that differ only in comments, blank lines, the order
// of their lines and the names of their states have the same canonical form: the states
// numbered in the order a walk from the start state reaches them, each state's lines taken
// by the symbol they read in byte order. Only what the machine would do is kept: a line
// that an earlier line with the same state and symbol hides, and lines of states the
// start state never leads to, are left out. A match is a hint for the teacher, not proof.
namespace ProgramCanonical {

// The form of a program's lines (as a file holds them, Windows-1250) for a start state.
QByteArray Form(const QByteArrayList& Program, const QString& Start);

// Remembers each form the first time it is seen, in the order programs are reported.
class Groups {
public:
    // The name of the first program seen with this form, or an empty text when it is the
    // first (which is then remembered under Name).
    QString Add(const QByteArray& Form, const QString& Name);

private:
    QHash<QByteArray, QString> m_first;
};

// "rovnaký program ako NAME"
QString SameAsText(const QString& Name);

} // namespace ProgramCanonical
