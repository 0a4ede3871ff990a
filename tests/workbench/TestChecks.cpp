// SPDX-License-Identifier: MIT
// What the checks add to the status memo: the program checker's lines, and the proof that
// follows the non-halting line when a run came back to a configuration.
#include "ScriptedPort.h"
#include "StatusLines.h"
#include "files/FileFormats.h"

#include <QtTest>

namespace {

QString Fixture(const char* Name) {
    return QStringLiteral(FIXTURES "/") + QLatin1String(Name);
}

using namespace StatusLines;

// Flips cells 1 and 2 back and forth for ever: the configuration after step 3 comes back
// every four steps, and keeping one at steps 0, 1, 3, 7, ... sees it at step 7.
const QByteArrayList Shuttle{"0 0 1 1 R", "0 1 0 1 R", "1 0 1 0 L", "1 1 0 0 L"};
// A binary counter, lowest digit in cell 1 next to a mark in cell 0: never repeats.
const QByteArrayList Counter{"a 1 0 a R", "a 0 1 b L", "b 0 0 b L", "b 1 1 b L", "b # # a R"};

} // namespace

class TestChecks : public QObject {
    Q_OBJECT
private slots:
    void checkWritesTheMemo_data();
    void checkWritesTheMemo();
    void checkRunsNothing();
    void proofFollowsTheNonHaltingLine_data();
    void proofFollowsTheNonHaltingLine();
    void aRunRewoundIntoCountsFromItsStart();
    void stopOnCycleEndsTheRunThere();
};

void TestChecks::checkWritesTheMemo_data() {
    QTest::addColumn<QByteArrayList>("Program");
    QTest::addColumn<QString>("Start");
    QTest::addColumn<QStringList>("Logged");

    QTest::newRow("one of each planted fault")
        << InstructionFile::Read(Fixture("check_faults.tur")) << "0"
        << QStringList{
               "Kontrola: Riadok 2 má smer „r“, ktorý nie je L, R ani N: hlava ostane stáť.",
               "Kontrola: Riadok 3 sa nikdy nevykoná: riadok 2 má rovnaký stav 1 a symbol 0.",
               "Kontrola: Riadok 4 začína medzerou, takže jeho stav je prázdny: stroj, ktorý "
               "naň príde, sa zastaví, a riadok sa nikdy nevykoná.",
               "Kontrola: Riadok 5 má len 4 z piatich polí (stav, čítaný symbol, zapisovaný "
               "symbol, nový stav, smer); chýbajúce polia sú prázdne.",
               "Kontrola: Riadok 6 má viac ako päť polí: všetko za smerom stroj ignoruje. "
               "Poznámka patrí za „;“.",
               "Kontrola: Riadok 7 sa nikdy nevykoná: do stavu 5 sa z počiatočného stavu 0 "
               "nedá dostať.",
               "Kontrola: Stroj sa zastaví, keď príde do stavu 9: ten nemá žiadny riadok."};
    QTest::newRow("the list a new window holds")
        << QByteArrayList{"0 0 0 0 N"} << "0" << QStringList{"Kontrola: program je v poriadku."};
    QTest::newRow("the start state as typed in its box")
        << QByteArrayList{"0 0 0 0 N"} << "q"
        << QStringList{"Kontrola: Počiatočný stav q nemá žiadny riadok: stroj nemá čím začať."};
    QTest::newRow("a start state outside ASCII, compared in the code page")
        << QByteArrayList{"\xe8 0 1 k R"} << "č"
        << QStringList{"Kontrola: program je v poriadku.",
                       "Kontrola: Stroj sa zastaví, keď príde do stavu k: ten nemá žiadny "
                       "riadok."};
}

void TestChecks::checkWritesTheMemo() {
    QFETCH(QByteArrayList, Program);
    QFETCH(QString, Start);
    QFETCH(QStringList, Logged);

    StartedWorkbench B;
    B.SetProgram(Program);
    B.W.SetStartState(Start);
    const int Mark = B.LogMark();
    B.W.CheckProgram();
    QCOMPARE(B.LogSince(Mark), Logged);
}

// The check reads; a run afterwards is the same as without it, and Reset never checks.
void TestChecks::checkRunsNothing() {
    StartedWorkbench B;
    B.SetProgram(InstructionFile::Read(Fixture("check_faults.tur")));
    const int Mark = B.LogMark();
    B.Press("reset");
    QCOMPARE(B.LogSince(Mark), QStringList());

    B.Port.Journal.clear();
    B.W.CheckProgram();
    QVERIFY(B.W.NeedsInit());
    QCOMPARE(B.W.TraceRow(), 2);
    QVERIFY(B.Port.Journal.isEmpty());
    QCOMPARE(B.Lines(), InstructionFile::Read(Fixture("check_faults.tur")));
}

void TestChecks::proofFollowsTheNonHaltingLine_data() {
    QTest::addColumn<QByteArrayList>("Program");
    QTest::addColumn<QString>("Start");
    QTest::addColumn<QString>("Keys");
    QTest::addColumn<QStringList>("Logged");

    QTest::newRow("the list a new window holds stands still")
        << QByteArrayList{"0 0 0 0 N"} << "0"
        << "F9" << QStringList{StartGo, NoHalt, Proof(1, 0)};
    QTest::newRow("two cells flipped back and forth, period four")
        << Shuttle << "0"
        << "F9" << QStringList{StartGo, NoHalt, Proof(7, 3)};
    QTest::newRow("a second run counts its steps from its own start")
        << Shuttle << "0"
        << "F9 F9" << QStringList{StartGo, NoHalt, Proof(7, 3), NoHalt, Proof(7, 3)};
    QTest::newRow("after manual steps a run counts from where it starts")
        << Shuttle << "0"
        << "F8 F8 F9" << QStringList{StartManual, NoHalt, Proof(7, 3)};
    QTest::newRow("a counter never repeats") << Counter << "a"
                                             << "F9" << QStringList{StartGo, NoHalt};
    QTest::newRow("a halting machine proves nothing")
        << QByteArrayList{"0 0 1 1 R", "1 0 1 2 R"} << "0"
        << "F9"
        << QStringList{StartGo, QStringLiteral("Stroj sa zastavil. Počet jednotiek na páske: 2 "
                                               "(neexistuje inštrukcia pre stav 2 a vstupný "
                                               "symbol 0)")};
    QTest::newRow("the right end proves nothing") << QByteArrayList{"0 0 0 0 R"} << "0"
                                                  << "F9" << QStringList{StartGo, NoHalt};
}

// The window's run (every step printed) and the command line's long run (nothing printed,
// the machine's own loop) give the same lines.
void TestChecks::proofFollowsTheNonHaltingLine() {
    QFETCH(QByteArrayList, Program);
    QFETCH(QString, Start);
    QFETCH(QString, Keys);
    QFETCH(QStringList, Logged);

    for (const bool Traced : {true, false}) {
        StartedWorkbench B;
        B.SetProgram(Program);
        B.W.SetStartState(Start);
        B.W.SetCellText(0, 0, QStringLiteral("#"));
        B.W.SetStepLimit(999);
        B.W.SetTraceEnabled(Traced);
        B.Press("reset");
        const int Mark = B.LogMark();
        B.Press(Keys);
        QVERIFY2(B.LogSince(Mark) == Logged, qPrintable(B.LogSince(Mark).join(QLatin1Char('\n'))));
    }
}

// Rewound to the pair after step 2 and run on, the run is made again from its start, so it
// proves what the run that never went back proved: the loop closes after step 7.
void TestChecks::aRunRewoundIntoCountsFromItsStart() {
    StartedWorkbench B;
    B.SetProgram(Shuttle);
    B.W.SetStepLimit(20);
    B.Press("reset F9");
    B.W.RewindTo(4);
    const int Mark = B.LogMark();
    B.Press("F9");
    QCOMPARE(B.LogSince(Mark), (QStringList{NoHalt, Proof(7, 3)}));
    QCOMPARE(B.W.PairCount(), 21);
}

void TestChecks::stopOnCycleEndsTheRunThere() {
    StartedWorkbench B;
    B.SetProgram(Shuttle);
    B.W.SetStopOnCycle(true);
    B.Press("reset");
    const int Mark = B.LogMark();
    B.Press("F9");
    QCOMPARE(B.LogSince(Mark), (QStringList{StartGo, NoHalt, Proof(7, 3)}));
    QCOMPARE(B.W.Machine()->ExecutedCount, int64_t{7});
    QCOMPARE(B.W.TraceRow(), 2 + 2 * 7);
    QCOMPARE(B.W.LastOutcome(), Workbench::RunOutcome::NoHalt);
}

QTEST_GUILESS_MAIN(TestChecks)
#include "TestChecks.moc"
