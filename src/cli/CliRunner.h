#pragma once

#include <QStringList>

class QIODevice;

// vendax-cli without the process around it, so that tests and benchmarks can call it
// in-process. Everything it reports comes from a workbench driven the way a person
// drives a freshly started window.
namespace Cli {

// Exit statuses. The first four tell how the machine ended; the rest follow sysexits.h,
// so scripts can tell a wrong call from wrong data from a missing file.
enum Exit {
    ExitHalt = 0,
    ExitNoHalt = 1,
    ExitBreakPoint = 2,
    ExitLeft = 3,
    ExitUsage = 64,
    ExitDataErr = 65,
    ExitNoInput = 66,
    ExitSoftware = 70,
    ExitCantCreate = 73,
};

// Args without the program's name. Writes UTF-8 lines to Out and Err and returns the
// exit status.
int Main(const QStringList& Args, QIODevice& Out, QIODevice& Err);

QString UsageText();
QString VersionText();

} // namespace Cli
