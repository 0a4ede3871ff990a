// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringList>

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
    ExitOsErr = 71, // out of memory
    ExitCantCreate = 73,
    ExitIoErr = 74, // the standard output could not be written
};

// Standard output or error as a device that remembers the first failed write, so that a
// full disk, /dev/full or a closed stream ends the program with a status instead of a
// silent success. Buffered, it hands the system 64 KiB at a time.
class StreamDevice : public QIODevice {
public:
    StreamDevice(int Fd, bool Buffered);
    ~StreamDevice() override;
    bool isSequential() const override { return true; }
    // Writes out what is buffered; false when any write has failed.
    bool Flush();
    // The system's error number of the failed write, 0 while none failed.
    int ErrorNumber() const { return m_errno; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* Data, qint64 Size) override;

private:
    bool Drain();

    int m_fd;
    bool m_buffered;
    QByteArray m_buf;
    int m_errno = 0;
};

// The program's arguments as the system gave them. Bytes that are not UTF-8 (a file name
// in Windows-1250) are kept as they came, so that every existing file can be named.
QStringList ArgumentsFromBytes(int Argc, char** Argv);
// Points closed standard streams at a read-only /dev/null before anything else opens a
// file, so a file opened later cannot become the standard output; writing to it then
// fails as writing to the closed stream would.
void ReserveStandardStreams();
// The line said on stderr when the standard output could not be written.
QString OutputLostText(int Errno);

// Args without the program's name. Finds the command the first names in the program's
// table of commands and runs it through Command, so that every error ends with its status
// the same way. Writes UTF-8 lines to Out and Err and returns the exit status.
int Main(const QStringList& Args, QIODevice& Out, QIODevice& Err);

QString UsageText();
QString VersionText();

// Makes the texts speak the language VENDAX_LANG names: Slovak unless it asks for English,
// whatever the system's locale, so that scripts reading the lines keep working. A value
// that names no language leaves Slovak and says so on Err. Main leaves the language as it
// finds it, so that the program chooses once at start and a test can choose its own.
void ChooseLanguage(QIODevice& Err);

} // namespace Cli
