// What the checks add to the status memo: the program checker's lines.
#include "FileFormats.h"
#include "ScriptedPort.h"
#include "StatusLines.h"

#include <QtTest>

namespace {

QString Fixture(const char* Name) {
    return QStringLiteral(FIXTURES "/") + QLatin1String(Name);
}

} // namespace

class TestChecks : public QObject {
    Q_OBJECT
private slots:
    void checkWritesTheMemo_data();
    void checkWritesTheMemo();
    void checkRunsNothing();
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

QTEST_GUILESS_MAIN(TestChecks)
#include "TestChecks.moc"
