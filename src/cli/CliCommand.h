// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>

// How a command of vendax-cli ends when it cannot go through. A command throws; Command()
// alone turns what it threw into the line on the standard error and the exit status, as
// the window's Command turns it into the error box.
namespace Cli {

// An error whose status the command names itself, where the kind of error does not say
// it: a file that cannot be created (73, see Creating), a drawing library that is missing
// (70), a folder with no program in it (66).
struct Failure {
    int Code;
    QString Text;
};

// The standard output refused a write (74).
struct OutputLost {
    int Errno;
};

// Writes Text and a line break to Device, in UTF-8.
void SayLine(QIODevice& Device, const QString& Text);

// The system's error number of the write that Out refused: the stream's own, or EIO for a
// device that keeps none.
int LostErrno(const QIODevice& Out);

// Runs Write, which writes a file the command makes (a page, a diagram, a picture, a
// report). A FileError from it means the file cannot be created (73): the same error
// from reading means a missing input.
void Creating(const std::function<void()>& Write);

// One command of the program: what follows the program's name.
struct SubCommand {
    const char* Name;
    // Args after the command's name. Returns the status of a command that went through
    // (how the machine ended, whether the cases passed); throws for one that did not.
    int (*Body)(const QStringList& Args, QIODevice& Out, QIODevice& Err);
    // What a wrong call is told after its error line.
    QString (*Usage)();
};

// Runs Fn and returns its status, or turns what it throws into its line on Err and its
// status: a wrong call 64 (with Usage), a file or list the machine does not take 65, a
// file that cannot be read 66, a file that cannot be created 73, the standard output
// lost 74, memory run out 71, anything else 70. The one place that knows which error
// ends the program with which status.
int Command(QIODevice& Err, QString (*Usage)(), const std::function<int()>& Fn);

} // namespace Cli
