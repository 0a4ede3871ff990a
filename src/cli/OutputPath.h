// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Where a command may write: never over a file it reads, never over what it writes
// elsewhere, and never over a file that by its name holds a program, a case file, a tape
// or a test suite. One rule for every command that writes, so that a one-word slip
// ("--output p.tur") costs nothing.
namespace Cli {

// What an output is, as a refusal names it.
enum class OutputKind { Report, Page, Diagram, Picture, Worksheet };

struct Output {
    QString Option; // "--csv", "--output", "--picture"
    QString Path;
    OutputKind Kind;
};

// Throws UsageError for the first output that would replace one of the Inputs (any
// spelling of the same file: "./", "..", a symbolic or hard link), an earlier output, or
// a file named *.tur, *.tsk, *.bnd or *.tst. Called before anything is read or run, so
// that a refused call writes nothing.
void RefuseOutputsOverInputs(const QStringList& Inputs, const QList<Output>& Outputs);

} // namespace Cli
