// SPDX-License-Identifier: MIT
// vendax-cli check, and the cycle proof of vendax-cli run: what a teacher's script sees.
#include "StatusLines.h"
#include "cli/MainCall.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// FIXTURES has to be a macro that holds a string literal, since it is joined to "/" at compile
// time. Name is read as Latin-1, so fixture names should stay in ASCII.
QString Fixture(const char* Name) {
    return QStringLiteral(FIXTURES "/") + QLatin1String(Name);
}

} // namespace

// Calls check and run through Vendax and compares output lines, error text and exit code with what
// each row expects. Qt Test runs initTestCase first, so the data functions can name the files it
// wrote to m_dir; each X_data function fills the table from which X is then run once per row. The
// last test ties the two commands together by giving both the same program and start state.
class TestCliCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void findings_data();
    void findings();
    void json();
    void refused_data();
    void refused();
    void theProgramDispatches();
    void runReportsTheCycle_data();
    void runReportsTheCycle();
    void startStatesAsTheMachineHasThem_data();
    void startStatesAsTheMachineHasThem();

private:
    // Holds the programs written by the tests and is removed with its contents when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    QString Write(const char* Name, const QByteArray& Bytes);
};

// Stops the whole test program on a failed write, because QVERIFY leaves by a bare return and
// cannot be used in a function that returns a value. F is flushed and closed when it goes out of
// scope, so the caller can hand the path on at once.
QString TestCliCheck::Write(const char* Name, const QByteArray& Bytes) {
    const QString Path = m_dir.filePath(QLatin1String(Name));
    QFile F(Path);
    if (!F.open(QIODevice::WriteOnly) || F.write(Bytes) != Bytes.size())
        qFatal("cannot write %s", Name);
    return Path;
}

void TestCliCheck::initTestCase() {
    QVERIFY(m_dir.isValid());
    // State 0 passes over units, writes one on the first 0 and goes to k. No line belongs to k, so
    // the machine halts there.
    Write("clean.tur", "0 1 1 0 R\r\n0 0 1 k N\r\n");
    // Flips cells 1 and 2 back and forth: period four, seen after step 7.
    Write("shuttle.tur", "0 0 1 1 R\r\n0 1 0 1 R\r\n1 0 1 0 L\r\n1 1 0 0 L\r\n");
    // A binary counter from cell 1, the mark "#" on cell 0 given by --tape: never repeats.
    Write("counter.tur", "a 1 0 a R\r\na 0 1 b L\r\nb 0 0 b L\r\nb 1 1 b L\r\nb # # a R\r\n");
    Write("mark.bnd", "#");
    // The single line leads back to its own state without moving, so no state without a line is
    // ever reached and check has nothing to report.
    Write("loop.tur", "0 0 0 0 N\r\n");
    // "č" in Windows-1250: the start state is typed in UTF-8 and compared in the code page.
    Write("cp1250.tur", "\xe8 0 0 \xe8 N\r\n");
    // 256 equal lines are more than the machine accepts; refused_data expects code 65 for this
    // file.
    QByteArray Long;
    for (int I = 0; I < 256; ++I)
        Long += "0 0 0 0 N\r\n";
    Write("long.tur", Long);
}

void TestCliCheck::findings_data() {
    QTest::addColumn<QStringList>("Args");
    QTest::addColumn<QStringList>("Expected");
    QTest::addColumn<int>("Code");

    const QString Faults = Fixture("check_faults.tur");
    QTest::newRow("one of each planted fault")
        << QStringList{Faults}
        << QStringList{"riadok 2: direction: Riadok 2 má smer „r“, ktorý nie je L, R ani N: hlava "
                       "ostane stáť.",
                       "riadok 3: shadowed: Riadok 3 sa nikdy nevykoná: riadok 2 má rovnaký stav 1 "
                       "a "
                       "symbol 0.",
                       "riadok 4: blank-state: Riadok 4 začína medzerou, takže jeho stav je "
                       "prázdny: "
                       "stroj, ktorý naň príde, sa zastaví, a riadok sa nikdy nevykoná.",
                       "riadok 5: fields: Riadok 5 má len 4 z piatich polí (stav, čítaný symbol, "
                       "zapisovaný symbol, nový stav, smer); chýbajúce polia sú prázdne.",
                       "riadok 6: fields: Riadok 6 má viac ako päť polí: všetko za smerom stroj "
                       "ignoruje. Poznámka patrí za „;“.",
                       "riadok 7: unreachable: Riadok 7 sa nikdy nevykoná: do stavu 5 sa z "
                       "počiatočného stavu 0 nedá dostať.",
                       "program: halts: Stroj sa zastaví, keď príde do stavu 9: ten nemá žiadny "
                       "riadok."}
        << 1;
    // A "halts" finding is printed but leaves the exit code at 0, so a script must not take any
    // output at all for a warning.
    QTest::newRow("information alone is no warning")
        << QStringList{m_dir.filePath("clean.tur")}
        << QStringList{"program: halts: Stroj sa zastaví, keď príde do stavu k: ten nemá "
                       "žiadny riadok."}
        << 0;
    QTest::newRow("nothing to say prints nothing")
        << QStringList{m_dir.filePath("loop.tur")} << QStringList{} << 0;
    QTest::newRow("a start state without a line")
        << QStringList{m_dir.filePath("loop.tur"), "--start", "q"}
        << QStringList{"program: no-start: Počiatočný stav q nemá žiadny riadok: stroj nemá "
                       "čím začať."}
        << 1;
    // Both spellings of the option, and either order of option and file, have to lead to the same
    // finding as the row above.
    QTest::newRow("the start state as --start=STATE, before the file")
        << QStringList{"--start=q", m_dir.filePath("loop.tur")}
        << QStringList{"program: no-start: Počiatočný stav q nemá žiadny riadok: stroj nemá "
                       "čím začať."}
        << 1;
    // A wrong conversion would show up here as a "no-start" finding, since the typed state would
    // then match no line of the file.
    QTest::newRow("a start state outside ASCII in the program's code page")
        << QStringList{m_dir.filePath("cp1250.tur"), "--start", "č"} << QStringList{} << 0;
}

void TestCliCheck::findings() {
    QFETCH(QStringList, Args);
    QFETCH(QStringList, Expected);
    QFETCH(int, Code);
    const Call R = Vendax(QStringList{"check"} + Args);
    // The output is compared before the code, because QCOMPARE leaves the function at the first
    // mismatch and the differing lines tell more than a bare number.
    QCOMPARE(R.Out, Expected);
    QCOMPARE(R.Err, QString());
    QCOMPARE(R.Code, Code);
}

void TestCliCheck::json() {
    const Call R = Vendax({"check", Fixture("check_faults.tur"), "--json"});
    QCOMPARE(R.Code, 1);
    // Also guards the call of first() below, which must not be made on an empty list: a failed
    // QCOMPARE returns from the test.
    QCOMPARE(R.Out.size(), 1);
    const QJsonArray Findings =
        QJsonDocument::fromJson(R.Out.first().toUtf8()).object().value("findings").toArray();
    QStringList Where;
    for (const QJsonValue& V : Findings)
        Where << QStringLiteral("%1 %2").arg(V["line"].toInt()).arg(V["kind"].toString());
    QCOMPARE(Where, (QStringList{"2 direction", "3 shadowed", "4 blank-state", "5 fields",
                                 "6 fields", "7 unreachable", "0 halts"}));
    // The text is the one the plain output prints, without the "riadok 3: shadowed: " in front of
    // it.
    QCOMPARE(Findings.at(1)["text"].toString(),
             QStringLiteral("Riadok 3 sa nikdy nevykoná: riadok 2 má rovnaký stav 1 a symbol 0."));

    const Call Clean = Vendax({"check", m_dir.filePath("loop.tur"), "--json"});
    // An empty result is still an object with an empty array, so a script can read "findings"
    // without first asking whether it is there.
    QCOMPARE(Clean.Out, QStringList{"{\"findings\":[]}"});
    QCOMPARE(Clean.Code, 0);
}

// The codes follow the sysexits convention: 64 for a wrong call, 65 for unusable data, 66 for
// input that cannot be read.
void TestCliCheck::refused_data() {
    QTest::addColumn<QStringList>("Args");
    QTest::addColumn<int>("Code");
    QTest::addColumn<QString>("Says");

    QTest::newRow("no program") << QStringList{"--json"} << 64 << "chýba súbor inštrukcií";
    // b.tur is never written, yet the code is 64 and not 66: the surplus argument is reported
    // ahead of any unreadable file.
    QTest::newRow("two programs") << QStringList{m_dir.filePath("loop.tur"), "b.tur"} << 64
                                  << "nadbytočný argument „b.tur“";
    QTest::newRow("an option of run") << QStringList{m_dir.filePath("loop.tur"), "--limit", "5"}
                                      << 64 << "príkaz check nepozná voľbu --limit";
    QTest::newRow("--start without its value") << QStringList{m_dir.filePath("loop.tur"), "--start"}
                                               << 64 << "voľba --start potrebuje hodnotu";
    QTest::newRow("a program that is not there")
        << QStringList{m_dir.filePath("missing.tur")} << 66 << "missing.tur";
    QTest::newRow("a folder") << QStringList{m_dir.path()} << 66 << m_dir.path();
    QTest::newRow("more lines than the machine holds")
        << QStringList{m_dir.filePath("long.tur")} << 65 << "long.tur";
}

// A refused call must leave standard output empty, so that a script reading it never takes an
// error for a finding. Says is just a part of the error text.
void TestCliCheck::refused() {
    QFETCH(QStringList, Args);
    QFETCH(int, Code);
    QFETCH(QString, Says);
    const Call R = Vendax(QStringList{"check"} + Args);
    QCOMPARE(R.Code, Code);
    QCOMPARE(R.Out, QStringList());
    QVERIFY2(R.Err.contains(Says), qPrintable(R.Err));
}

// The built program hands "check" to the checker and names it in its usage.
void TestCliCheck::theProgramDispatches() {
    QProcess P;
    P.start(QStringLiteral(VENDAX_CLI), {"check", Fixture("check_faults.tur")});
    // False when the program could not be started or is still running after 30 seconds, so the
    // exit code and output below belong to a finished process.
    QVERIFY(P.waitForFinished(30000));
    QCOMPARE(P.exitCode(), 1);
    // The output ends in a line break, which would leave an empty last piece; skipping empty parts
    // keeps the count at the seven findings.
    const QStringList Lines =
        QString::fromUtf8(P.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(Lines.size(), 7);
    QCOMPARE(Lines.first(), QStringLiteral("riadok 2: direction: Riadok 2 má smer „r“, ktorý "
                                           "nie je L, R ani N: hlava ostane stáť."));

    // The same QProcess may be started again because the first run has finished.
    P.start(QStringLiteral(VENDAX_CLI), {"--help"});
    QVERIFY(P.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(P.readAllStandardOutput())
                .contains(QStringLiteral("vendax-cli check STROJ.tur [--start STAV] [--json]")));
}

void TestCliCheck::runReportsTheCycle_data() {
    QTest::addColumn<QStringList>("Args");
    QTest::addColumn<qint64>("Steps");
    QTest::addColumn<qint64>("At"); // 0: no "cycle" in the object
    QTest::addColumn<qint64>("Period");

    const QString Counter = m_dir.filePath("counter.tur");
    const QString Mark = m_dir.filePath("mark.bnd");
    // Without --limit the run ends after 500 steps. Steps 1 and 2 write units to cells 1 and 2,
    // steps 3 and 4 clear them, and the head is back on cell 1 in state 0: period 4. The repeat
    // seen after step 7 is of the configuration after step 3.
    QTest::newRow("the run still goes to its limit")
        << QStringList{m_dir.filePath("shuttle.tur")} << qint64{500} << qint64{7} << qint64{4};
    QTest::newRow("--stop-on-cycle ends it where it was seen")
        << QStringList{m_dir.filePath("shuttle.tur"), "--stop-on-cycle"} << qint64{7} << qint64{7}
        << qint64{4};
    QTest::newRow("ten million steps without a trace")
        << QStringList{m_dir.filePath("shuttle.tur"), "--limit", "10000000"} << qint64{10000000}
        << qint64{7} << qint64{4};
    // The lowest digit is in cell 1. After step 2 the tape holds 1, after step 6 it holds 2 (cell
    // 1 cleared, cell 2 set), and so on, so no configuration comes back. --start is needed because
    // the program has no state 0.
    QTest::newRow("a counter never repeats")
        << QStringList{Counter, "--start", "a", "--tape", Mark, "--limit", "100000"}
        << qint64{100000} << qint64{0} << qint64{0};
    QTest::newRow("--stop-on-cycle has nothing to stop a counter at")
        << QStringList{Counter, "--start", "a", "--tape", Mark, "--stop-on-cycle"} << qint64{500}
        << qint64{0} << qint64{0};
}

void TestCliCheck::runReportsTheCycle() {
    QFETCH(QStringList, Args);
    QFETCH(qint64, Steps);
    QFETCH(qint64, At);
    QFETCH(qint64, Period);

    const Call Json = Vendax(QStringList{"run", "--json"} + Args);
    QCOMPARE(Json.Code, 1);
    // value(0) gives an empty string when nothing was printed, so the test then fails on the
    // comparison of "outcome" and does not crash.
    const QJsonObject O = QJsonDocument::fromJson(Json.Out.value(0).toUtf8()).object();
    QCOMPARE(O["outcome"].toString(), QStringLiteral("nohalt"));
    QCOMPARE(O["steps"].toInteger(), Steps);
    QCOMPARE(O.contains("cycle"), At > 0);
    if (At > 0)
        QCOMPARE(O["cycle"].toObject(), (QJsonObject{{"at", At}, {"period", Period}}));

    // The proof line names both equal moments: with At 7 and Period 4 it is Proof(7, 3).
    QStringList Expected{StatusLines::StartGo, StatusLines::NoHalt};
    if (At > 0)
        Expected << StatusLines::Proof(At, At - Period);
    // Expected serves twice, for "lines" in the JSON object and for the plain output of a second
    // run, so the two forms cannot drift apart.
    QCOMPARE(O["lines"].toVariant().toStringList(), Expected);
    const Call Text = Vendax(QStringList{"run"} + Args);
    QCOMPARE(Text.Out, Expected);
    QCOMPARE(Text.Code, 1);
}

void TestCliCheck::startStatesAsTheMachineHasThem_data() {
    QTest::addColumn<QString>("Start");
    QTest::addColumn<bool>("Starts");   // the machine has a line to start with
    QTest::addColumn<bool>("LineOneRuns");

    QTest::newRow("the empty state starts on the line that begins with a blank")
        << QString() << true << true;
    QTest::newRow("a blank is a state no line can have") << QStringLiteral(" ") << false << false;
    QTest::newRow("a state without a line") << QStringLiteral("9") << false << false;
    QTest::newRow("a state with lines") << QStringLiteral("0") << true << false;
}

// The checker and the machine read the start state by one rule: what check says about
// the start and about line 1 is what run does with them.
void TestCliCheck::startStatesAsTheMachineHasThem() {
    QFETCH(QString, Start);
    QFETCH(bool, Starts);
    QFETCH(bool, LineOneRuns);
    // Line 1 has the empty state; it writes the unit of cell 1 and leads to state a.
    const QString Program = Write("blank.tur", " 0 1 a R\r\na 0 1 b N\r\n0 0 0 0 N\r\n");

    const Call Check = Vendax({"check", Program, "--start", Start, "--json"});
    bool NoStart = false;
    bool LineOneNever = false;
    for (const QJsonValue V : QJsonDocument::fromJson(Check.Out.join('\n').toUtf8())
                                  .object()
                                  .value("findings")
                                  .toArray()) {
        const QJsonObject F = V.toObject();
        NoStart = NoStart || F.value("kind").toString() == QLatin1String("no-start");
        // The text is searched, not the kind, because more than one kind of finding can say that a
        // line never runs.
        LineOneNever = LineOneNever || (F.value("line").toInt() == 1 &&
                                        F.value("text").toString().contains("nikdy nevykoná"));
    }
    QCOMPARE(NoStart, !Starts);
    QCOMPARE(LineOneNever, !LineOneRuns);

    const Call Run = Vendax({"run", Program, "--start", Start, "--limit", "20", "--json"});
    // run refuses a start state without a line with 65, where check reports it as a finding, so
    // there is no result to read.
    if (!Starts) {
        QCOMPARE(Run.Code, 65);
        return;
    }
    const QJsonObject O = QJsonDocument::fromJson(Run.Out.join('\n').toUtf8()).object();
    QCOMPARE(O.value("tape").toString().mid(1, 1) == QLatin1String("1"), LineOneRuns);
    if (LineOneRuns) {
        QCOMPARE(Run.Code, 0);
        QCOMPARE(O.value("units").toInt(), 2);
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file has to be
// included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCliCheck)
#include "TestCliCheck.moc"
