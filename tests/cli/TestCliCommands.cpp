// SPDX-License-Identifier: MIT
// Every command of vendax-cli is found by its name, and a wrong call of each is told the
// same way: its error line, a blank line and the usage text that belongs to it.
#include "cli/CliGrade.h"
#include "cli/MainCall.h"

#include <QtTest>

class TestCliCommands : public QObject {
    Q_OBJECT
private slots:
    void wrongCallIsToldWithItsUsage_data();
    void wrongCallIsToldWithItsUsage();
};

void TestCliCommands::wrongCallIsToldWithItsUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("usage");

    const QString Whole = Cli::UsageText();
    // grade's own lines only: its usage is long enough without the other commands'.
    const QString Grade = QStringLiteral("Použitie:\n") + Cli::GradeUsageText();
    QTest::newRow("no command") << QStringList{} << "chýba príkaz (run, suite alebo export)"
                                << Whole;
    QTest::newRow("an unknown command")
        << QStringList{"walk", "p.tur"} << "neznámy príkaz „walk“" << Whole;
    QTest::newRow("run") << QStringList{"run", "p.tur", "--frob"}
                         << "príkaz run nepozná voľbu --frob" << Whole;
    QTest::newRow("suite") << QStringList{"suite", "p.tur", "s.tst", "--frob"}
                           << "príkaz suite nepozná voľbu --frob" << Whole;
    QTest::newRow("export") << QStringList{"export", "p.tur", "--frob"}
                            << "príkaz export nepozná voľbu --frob" << Whole;
    QTest::newRow("diagram") << QStringList{"diagram", "p.tur", "--frob"}
                             << "príkaz diagram nepozná voľbu --frob" << Whole;
    QTest::newRow("check") << QStringList{"check", "p.tur", "--frob"}
                           << "príkaz check nepozná voľbu --frob" << Whole;
    QTest::newRow("grade") << QStringList{"grade", "p.tur", "s.tsk", "--frob"}
                           << "príkaz grade nepozná voľbu --frob" << Grade;
}

void TestCliCommands::wrongCallIsToldWithItsUsage() {
    QFETCH(QStringList, args);
    QFETCH(QString, line);
    QFETCH(QString, usage);
    const Call C = Vendax(args);
    QCOMPARE(C.Code, 64);
    QCOMPARE(C.OutBytes, QByteArray());
    QCOMPARE(C.Err, QStringLiteral("vendax-cli: ") + line + QStringLiteral("\n\n") + usage);
}

QTEST_GUILESS_MAIN(TestCliCommands)
#include "TestCliCommands.moc"
