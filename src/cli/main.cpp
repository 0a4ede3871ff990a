// SPDX-License-Identifier: MIT
#include "cli/CliDiagram.h"
#include "cli/CliRunner.h"

#include <QCoreApplication>

#include <csignal>
#include <memory>

#include <unistd.h>

int main(int argc, char** argv) {
    Cli::ReserveStandardStreams();
    // Past a file size limit (ulimit -f) a write then fails and is reported like a full
    // disk, instead of the signal ending the program. A closed pipe (| head) still ends
    // it quietly, as it ends other tools.
    std::signal(SIGXFSZ, SIG_IGN);
    // Taken before Qt sees them, and as bytes: a file name need not be UTF-8.
    const QStringList Args = Cli::ArgumentsFromBytes(argc, argv);
    // Drawing a diagram needs fonts, and fonts need a QGuiApplication; the command line
    // never opens a window, so it never waits for a display either.
    const std::unique_ptr<QCoreApplication> App = Cli::MakeApplication(argc, argv, Args);
    Cli::StreamDevice Out(STDOUT_FILENO, true);
    Cli::StreamDevice Err(STDERR_FILENO, false);
    Cli::ChooseLanguage(Err);
    int Code = Cli::Main(Args, Out, Err);
    if (!Out.Flush() && Code != Cli::ExitIoErr) {
        Err.write((Cli::OutputLostText(Out.ErrorNumber()) + QLatin1Char('\n')).toUtf8());
        Code = Cli::ExitIoErr;
    }
    return Code;
}
