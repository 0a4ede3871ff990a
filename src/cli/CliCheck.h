// SPDX-License-Identifier: MIT
#pragma once

#include <QIODevice>
#include <QStringList>

namespace Cli {

// vendax-cli check PROGRAM.tur [--start STATE] [--json]: the program checker's findings,
// one a line ("riadok N: kind: sentence", "program: kind: sentence" for what belongs to
// no line) or one JSON object. Args without the program's name and without "check".
// Returns 0 without warnings, 1 with; throws for a wrong call, a program it cannot read
// and a lost output, which Command turns into 64, 65/66 and 74.
int Check(const QStringList& Args, QIODevice& Out, QIODevice& Err);

} // namespace Cli
