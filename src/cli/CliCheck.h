// SPDX-License-Identifier: MIT
#pragma once

#include <QIODevice>
#include <QStringList>

namespace Cli {

// vendax-cli check PROGRAM.tur [--start STATE] [--json]: the program checker's findings,
// one a line ("riadok N: kind: sentence", "program: kind: sentence" for what belongs to
// no line) or one JSON object. Args without the program's name and without "check".
// Exit 0 without warnings, 1 with, 64/65/66/74 as the other commands.
int Check(const QStringList& Args, QIODevice& Out, QIODevice& Err);

// The line the usage text gives the command.
QString CheckUsageLine();

} // namespace Cli
