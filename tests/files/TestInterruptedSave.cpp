// SPDX-License-Identifier: MIT
// A save that a signal ends halfway leaves no temporary file, and the old file as it was.
// Each case saves in a child process that the signal then ends; the signal arrives in the
// save's fsync, after everything is written to the temporary file and before it replaces
// the target, which is the moment the old program left its litter.
#include "files/FileFormats.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

volatile int SignalAtSync = 0;

} // namespace

// Stands in for the system's fsync in this program: when a case asks for it, the signal
// arrives here, in the middle of the save.
extern "C" int fsync(int Fd) {
    if (SignalAtSync)
        ::raise(SignalAtSync);
    return static_cast<int>(::syscall(SYS_fsync, Fd));
}

class TestInterruptedSave : public QObject {
    Q_OBJECT
private slots:
    void aSignalMidSave_data();
    void aSignalMidSave();
};

void TestInterruptedSave::aSignalMidSave_data() {
    QTest::addColumn<int>("Signal");
    QTest::addColumn<bool>("Ignored"); // as under nohup

    QTest::newRow("Ctrl+C") << int(SIGINT) << false;
    QTest::newRow("a kill") << int(SIGTERM) << false;
    QTest::newRow("the terminal closed") << int(SIGHUP) << false;
    QTest::newRow("the terminal closed under nohup: the save goes on") << int(SIGHUP) << true;
}

void TestInterruptedSave::aSignalMidSave() {
    QFETCH(int, Signal);
    QFETCH(bool, Ignored);
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString Target = Dir.filePath(QStringLiteral("body.csv"));
    {
        QFile Old(Target);
        QVERIFY(Old.open(QIODevice::WriteOnly));
        Old.write("old\n");
    }
    const QByteArray New(1 << 20, 'x');

    const pid_t Child = ::fork();
    QVERIFY(Child >= 0);
    if (Child == 0) {
        // As a program starts: the test framework's own handlers are not the program's.
        for (const int S : {SIGINT, SIGTERM, SIGHUP})
            std::signal(S, SIG_DFL);
        if (Ignored)
            std::signal(Signal, SIG_IGN);
        SignalAtSync = Signal;
        try {
            WriteFileAtomically(Target, New);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int Status = 0;
    QCOMPARE(::waitpid(Child, &Status, 0), Child);

    const QStringList Left =
        QDir(Dir.path())
            .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QCOMPARE(Left, QStringList{QStringLiteral("body.csv")});
    QFile F(Target);
    QVERIFY(F.open(QIODevice::ReadOnly));
    if (Ignored) {
        QVERIFY(WIFEXITED(Status));
        QCOMPARE(WEXITSTATUS(Status), 0);
        QVERIFY(F.readAll() == New);
    } else {
        // Ended by the signal itself, as it would have been without a save going on.
        QVERIFY(WIFSIGNALED(Status));
        QCOMPARE(WTERMSIG(Status), Signal);
        QCOMPARE(F.readAll(), QByteArray("old\n"));
    }
}

QTEST_GUILESS_MAIN(TestInterruptedSave)
#include "TestInterruptedSave.moc"
