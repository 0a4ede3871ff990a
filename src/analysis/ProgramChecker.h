// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <string>

// One thing the checker found in a program: where (1-based line, 0 for the program as a
// whole), what kind, and a sentence a student understands.
struct CheckFinding {
    enum class Kind { NoStart, Fields, BlankState, Direction, Shadowed, Unreachable, Halts };

    int Line = 0;
    Kind What = Kind::Fields;
    QString Text;

    // Every kind but Halts points at a fault; Halts only tells where the machine stops.
    bool IsWarning() const { return What != Kind::Halts; }
    // The kind's name as the command line and its JSON print it ("blank-state", ...).
    static QString KindName(Kind What);

    bool operator==(const CheckFinding& Other) const {
        return Line == Other.Line && What == Other.What && Text == Other.Text;
    }
};

// Points at the ways a program typically goes wrong before the machine takes a step: lines
// that never run, moves that do not move, lines that lose their fields, a start state
// nothing begins with. Reads the lines exactly as the machine will (Windows-1250 bytes,
// breakpoint marks and comments included); StartState is compared byte for byte too.
//
// Findings come in this order: no-start, then line by line (fields, blank-state,
// direction, shadowed, unreachable), then halts.
// ForAFile: the findings in Slovak whatever the language, for a file the program writes.
QVector<CheckFinding> CheckProgram(const QByteArrayList& Lines, const std::string& StartState,
                                   bool ForAFile = false);

// Whether any finding is a warning rather than information.
bool HasWarnings(const QVector<CheckFinding>& Findings);

// The status memo's lines for a check, one a finding, each beginning "Kontrola: ". A
// program without warnings is said to be in order first, so that where it halts does not
// read as a fault.
QStringList CheckMemoLines(const QVector<CheckFinding>& Findings);

// The line, counted from 1, that one of those memo lines is about; 0 when it names none.
int CheckMemoLineNumber(const QString& MemoLine);
