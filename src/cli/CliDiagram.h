// SPDX-License-Identifier: MIT
#pragma once

#include <QIODevice>
#include <QStringList>

#include <memory>

class QCoreApplication;

// vendax-cli diagram PROGRAM.tur --output FILE [--start STATE]: the program's state
// diagram as SVG, PNG or DOT, picked by the file's extension.
namespace Cli {

// Args without the program's name and without the word "diagram". Returns 0 once the
// file is written and throws what Command turns into the other statuses; a PNG needs a
// QGuiApplication (fonts).
int Diagram(const QStringList& Args, QIODevice& Out, QIODevice& Err);

// Whether these arguments (without the program's name) ask for a picture to be drawn, and
// so need a QGuiApplication rather than a QCoreApplication.
bool NeedsGui(const QStringList& Args);

// The application object for these arguments: a QGuiApplication from the drawing library
// when they draw a picture, else a QCoreApplication, so that the other commands never load
// Qt Gui. Argc must outlive it.
std::unique_ptr<QCoreApplication> MakeApplication(int& Argc, char** Argv,
                                                  const QStringList& Args);

} // namespace Cli
