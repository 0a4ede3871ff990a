// SPDX-License-Identifier: MIT
// vendax-cli grade, called in-process: its lines, statuses, order and reports.
#include "cli/CliGrade.h"
#include "cli/GradeCall.h"
#include "files/FileFormats.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <unistd.h>

namespace {

// EXAMPLES must expand to a string literal, because QStringLiteral takes nothing else. It names
// the folder with sucet.tur and sucet.tsk, which initTestCase copies, and rozdiel.tur, which the
// started program reads in place.
const QString Examples = QStringLiteral(EXAMPLES);

// The addition without its last line: it halts one unit too many, in state 2.
const QByteArray WrongSum = "0 1 1 0 R ;\r\n0 0 1 1 R ;\r\n1 1 1 1 R ;\r\n1 0 0 2 L ;\r\n";
// Never halts: it stays on its cell.
const QByteArray Loop = "0 0 0 0 N ;\r\n0 1 1 0 N ;\r\n";

} // namespace

// Calls the grade command with lists of arguments and checks its status, its lines and the reports
// it writes. QtTest runs initTestCase first, then the other slots as declared, and runs a slot
// once for each row of its _data partner. The slots share the folder m_dir and the programs put
// there at the start, so a slot that changed one of those files would change what later slots
// grade. The slots call Grade inside this process, except the last two, which start the built
// program.
class TestCliGrade : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void calls_data();
    void calls();
    void orderIsTheArgumentsWhateverTheJobs();
    void jsonLines();
    void junitReport();
    void reasonsInEveryReport();
    void namesAsTheTeacherSeesThem();
    void verdictAndCasesNameTheProgramAlike_data();
    void verdictAndCasesNameTheProgramAlike();
    void csvReport();
    void theProgramDispatchesGrade();
    void theTwoStreamsKeepTheirOrder();

private:
    // Gives the path of a file in m_dir. Name is read as Latin-1, so names in other bytes go
    // through FileNameFromBytes instead.
    QString File(const char* Name) const { return m_dir.filePath(QString::fromLatin1(Name)); }
    // Made together with the test object and removed with its contents when the object goes. A
    // failure to make it shows only in isValid, which is why initTestCase asks that first.
    QTemporaryDir m_dir;
};

// Writes the shared programs and case files. When a check fails here, QtTest runs none of the test
// slots.
void TestCliGrade::initTestCase() {
    QVERIFY(m_dir.isValid());
    // Grade runs in this process, so bare names such as sucet.tur are looked up in this process's
    // current folder. The rows also expect these short names, not full paths, in the output.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    Write(File("wrong.tur"), WrongSum);
    Write(File("loop.tur"), Loop);
    // Saved by an editor that puts tabs between the fields.
    Write(File("tabs.tur"), "0\t1\t1\t0\tR ;\r\n");
    // The first case is correct and only the second is not, so an empty output shows that the
    // whole case file is read before any case runs. contradiction.tsk is built the same way.
    Write(File("bad.tsk"), "3 5 => halt\r\n1 1 => halt units=two\r\n");
    Write(File("empty.tsk"), "# nothing yet\r\n");
    Write(File("contradiction.tsk"), "3 5 => halt\r\n1 1 => halt units=2 units=3\r\n");
    // Both cases set a limit other than the 20 of the command line. On a loop, 3000 steps still
    // end in a proof, since step 1 repeats step 0. With limit=0 no step is made, so there is no
    // repeat to find and the reason is the spent limit.
    Write(File("long.tsk"), "=> nohalt limit=3000 steps<=3000\r\n3 => limit=0 nohalt\r\n");
    // The input 250 5 fills cells 1 to 250, skips 251 and wants 252 to 256, but the tape ends at
    // cell 254. Three units of the second group fit, which makes 253. The addition fills the gap
    // and reaches the right end with 254 units, not the 255 expected.
    Write(File("cut.tsk"), "3 5 => halt\r\n250 5 => halt units=255\r\n");
    // The added instruction makes WrongSum a correct addition: state 2 clears the last unit and
    // goes to state 3, which has no instructions. The three bytes in front are the UTF-8
    // byte-order mark.
    Write(File("bom.tur"), "\xEF\xBB\xBF" + WrongSum + "2 1 0 3 N ;\r\n");
    // The literal is split because a hexadecimal escape takes every hexadecimal digit that
    // follows. Written in one piece, the 3 of the input would become part of \xBF.
    Write(File("bom.tsk"), "\xEF\xBB\xBF"
                           "3 5 => units=8\r\n");
    QVERIFY(QFile::copy(Examples + QStringLiteral("/sucet.tur"), File("sucet.tur")));
    QVERIFY(QFile::copy(Examples + QStringLiteral("/sucet.tsk"), File("sucet.tsk")));
    // The addition with a breakpoint left on its third line, where every input with a
    // second group passes.
    QFile Sum(File("sucet.tur"));
    QVERIFY(Sum.open(QIODevice::ReadOnly));
    QByteArrayList Lines = Sum.readAll().split('\n');
    Lines[2].prepend('*');
    Write(File("zastavenie.tur"), Lines.join('\n'));
    // The run stops when state 1 first reads a unit of the second group. The tape then holds 3
    // units, the filled gap and 5 units, which makes 9.
    Write(File("zastavenie.tsk"), "3 5 => breakpoint units=9\r\n");
}

// An empty column is a check too: calls takes an empty out as no output at all and an empty err as
// a silent error stream. In these rows status 0 means that every case passed, 1 that a case
// failed, 64 a wrong call, 65 a case file that cannot be used, 66 a missing file and 73 a report
// that could not be written.
void TestCliGrade::calls_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QString>("err");

    // The number after ok is the case's line in sucet.tsk, not a count, so the six cases carry 2,
    // 3, 5, 6, 8 and 9. With a single program the lines do not begin with its name.
    QTest::newRow("a program that passes every case")
        << QStringList{"sucet.tur", "sucet.tsk"} << 0
        << QStringList{"ok 2: „3 5“", "ok 3: „1 1“",   "ok 5: „0 4“",       "ok 6: „2 0“",
                       "ok 8: „“",    "ok 9: „10 20“", "6 passed, 0 failed"}
        << QString();
    // A failure names the terms that differ and leaves out those that hold. This program does
    // halt, so halt is not mentioned; for 3 5 it leaves 3 + 1 + 5 = 9 units, because nothing
    // clears the extra one.
    QTest::newRow("a wrong program says what was expected and what happened")
        << QStringList{"wrong.tur", "sucet.tsk"} << 1
        << QStringList{"FAIL 2: „3 5“: očakávané units=8 tape=011111111, výsledok units=9 "
                       "tape=0111111111",
                       "FAIL 3: „1 1“: očakávané units=2 tape=011, výsledok units=3 tape=0111",
                       "FAIL 5: „0 4“: očakávané units=4, výsledok units=5",
                       "FAIL 6: „2 0“: očakávané units=2, výsledok units=3",
                       "FAIL 8: „“: očakávané units=0 tape=, výsledok units=1 tape=01",
                       "FAIL 9: „10 20“: očakávané units=30, výsledok units=31",
                       "0 passed, 6 failed"}
        << QString();
    // The loop leaves the tape as it was, so the input 0 4 already has the 4 units expected and
    // halt is the one term left to name.
    QTest::newRow("a loop fails on the limit given")
        << QStringList{"loop.tur", "sucet.tsk", "--limit", "20"} << 1
        << QStringList{"FAIL 5: „0 4“: očakávané halt, výsledok nohalt (dôkaz: konfigurácia po "
                       "kroku 1 sa zhoduje s konfiguráciou po kroku 0, stroj sa nikdy nezastaví)"}
        << QString();
    QTest::newRow("a program that cannot run says why, and what the check found")
        << QStringList{"tabs.tur", "sucet.tsk"} << 1
        << QStringList{"FAIL 2: „3 5“: Žiadny riadok programu nezačína počiatočným stavom „0“",
                       "Kontrola: Počiatočný stav", "Kontrola: Riadok 1 ", "0 passed, 6 failed"}
        << QString();
    // An option takes its value after an equals sign, as here, or as the next argument, as --limit
    // 20 does above.
    QTest::newRow("the start state given")
        << QStringList{"sucet.tur", "sucet.tsk", "--start=9"} << 1
        << QStringList{"FAIL 2: „3 5“: Žiadny riadok programu nezačína počiatočným stavom „9“"}
        << QString();
    QTest::newRow("a case file with a wrong term runs nothing")
        << QStringList{"sucet.tur", "bad.tsk"} << 65 << QStringList{}
        << QStringLiteral("bad.tsk:2: chybné číslo vo výraze „units=two“\n");
    QTest::newRow("a case file without a case runs nothing")
        << QStringList{"sucet.tur", "empty.tsk"} << 65 << QStringList{}
        << QStringLiteral("empty.tsk:1: súbor skúšky nemá žiadny prípad");
    QTest::newRow("a case that could never pass runs nothing")
        << QStringList{"sucet.tur", "contradiction.tsk"} << 65 << QStringList{}
        << QStringLiteral("contradiction.tsk:2: výrazy „units=2“ a „units=3“ si odporujú");
    // Not halting is what these cases ask for, so a loop passes with status 0, and the reason
    // still follows the input on the ok line.
    QTest::newRow("a case's own limit beats --limit")
        << QStringList{"loop.tur", "long.tsk", "--limit", "20"} << 0
        << QStringList{"ok 1: „“: nohalt (dôkaz: konfigurácia po kroku 1 sa zhoduje",
                       "ok 2: „3“: nohalt (limit 0 krokov vyčerpaný"}
        << QString();
    // err is searched for as one piece of text, so the two notes must follow each other directly,
    // the case file's first although the program comes first in the arguments.
    QTest::newRow("byte-order marks are dropped with a note")
        << QStringList{"bom.tur", "bom.tsk"} << 0 << QStringList{"ok 1: „3 5“"}
        << QStringLiteral("Na začiatku súboru bom.tsk bola vynechaná značka poradia bajtov UTF-8 "
                          "(BOM).\nNa začiatku súboru bom.tur bola vynechaná značka poradia "
                          "bajtov UTF-8 (BOM).\n");
    QTest::newRow("an input past the tape's end is graded with a note")
        << QStringList{"sucet.tur", "cut.tsk"} << 1
        << QStringList{"ok 1: „3 5“",
                       "FAIL 2: „250 5“: očakávané halt units=255, výsledok nohalt "
                       "(hlava prišla na pravý koniec pásky (políčko 254)) units=254"}
        << QStringLiteral("cut.tsk:2: vstup sa nezmestí na pásku (jednotky od políčka 1 najviac "
                          "po políčko 254); stroj dostane len jeho začiatok.\n");
    QTest::newRow("a missing case file") << QStringList{"sucet.tur", "none.tsk"} << 66
                                         << QStringList{} << QStringLiteral("none.tsk");
    // With several programs each line begins with the program's name and a total closes the
    // output. The missing program counts as 6 failed cases, which with the 6 of wrong.tur makes
    // 12. The status is 66, not 1: the missing file outweighs the failed cases.
    QTest::newRow("a missing program among many fails its cases, the others are graded")
        << QStringList{"sucet.tur", "none.tur", "wrong.tur", "sucet.tsk"} << 66
        << QStringList{"sucet.tur: 6 passed, 0 failed", "none.tur: FAIL 2: „3 5“: Súbor none.tur",
                       "none.tur: 0 passed, 6 failed", "wrong.tur: 0 passed, 6 failed",
                       "6 passed, 12 failed"}
        << QStringLiteral("none.tur");
    QTest::newRow("no file") << QStringList{} << 64 << QStringList{}
                             << QStringLiteral("chýba súbor inštrukcií");
    QTest::newRow("no case file") << QStringList{"sucet.tur"} << 64 << QStringList{}
                                  << QStringLiteral("chýba súbor skúšky");
    QTest::newRow("no jobs") << QStringList{"sucet.tur", "sucet.tsk", "--jobs", "0"} << 64
                             << QStringList{} << QStringLiteral("--jobs potrebuje");
    QTest::newRow("a negative limit") << QStringList{"sucet.tur", "sucet.tsk", "--limit=-1"} << 64
                                      << QStringList{} << QStringLiteral("--limit potrebuje");
    // The argument holds a terminal sequence that clears the screen, and a line break. The message
    // has to show them as \033 and \n, or the argument could wipe or split the text the user
    // reads.
    QTest::newRow("an argument taken for an option is shown escaped")
        << QStringList{"sucet.tur", "sucet.tsk", "--\x1b[2J\n.tur"} << 64 << QStringList{}
        << QStringLiteral("príkaz grade nepozná voľbu --\\033[2J\\n.tur");
    QTest::newRow("an option of another command")
        << QStringList{"sucet.tur", "sucet.tsk", "--dump"} << 64 << QStringList{}
        << QStringLiteral("príkaz grade nepozná voľbu --dump");
    QTest::newRow("a report without its file")
        << QStringList{"sucet.tur", "sucet.tsk", "--junit"} << 64 << QStringList{}
        << QStringLiteral("voľba --junit potrebuje");
    // The cases are graded and printed although the report fails, and 73 replaces the 0 that six
    // passes would give.
    QTest::newRow("a report that cannot be written")
        << QStringList{"sucet.tur", "sucet.tsk", "--csv", "no/such/folder/r.csv"} << 73
        << QStringList{"6 passed, 0 failed"} << QStringLiteral("r.csv");
    // The two rows that use this hint expect it beside six passed cases: the check speaks up about
    // a breakpoint even when nothing fails.
    const QString Hint = QStringLiteral("Kontrola: Riadok 3 má bod prerušenia; overovanie ho "
                                        "prechádza, ako by tam nebol (v hotovom programe ho "
                                        "zrušte).");
    QTest::newRow("a breakpoint is run through, and said")
        << QStringList{"zastavenie.tur", "sucet.tsk"} << 0
        << QStringList{"ok 2: „3 5“", Hint, "6 passed, 0 failed"} << QString();
    QTest::newRow("--breakpoints ignore is the same")
        << QStringList{"zastavenie.tur", "sucet.tsk", "--breakpoints", "ignore"} << 0
        << QStringList{Hint, "6 passed, 0 failed"} << QString();
    QTest::newRow("--breakpoints stop stops there, as the window's run does")
        << QStringList{"zastavenie.tur", "sucet.tsk", "--breakpoints", "stop"} << 1
        << QStringList{"FAIL 2: „3 5“: očakávané halt units=8 tape=011111111, výsledok "
                       "breakpoint units=9 tape=0111111111",
                       "2 passed, 4 failed"}
        << QString();
    QTest::newRow("a case that expects a breakpoint stops there")
        << QStringList{"zastavenie.tur", "zastavenie.tsk"} << 0
        << QStringList{"ok 1: „3 5“", "1 passed, 0 failed"} << QString();
    QTest::newRow("--breakpoints takes stop or ignore")
        << QStringList{"zastavenie.tur", "sucet.tsk", "--breakpoints", "yes"} << 64 << QStringList()
        << QStringLiteral("--breakpoints potrebuje stop alebo ignore, nie „yes“");
}

void TestCliGrade::calls() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QStringList, out);
    QFETCH(QString, err);

    const Call C = Grade(args);
    QCOMPARE(C.Code, code);
    // Every expected line is printed, in this order; the lines between do not matter.
    qsizetype From = 0;
    for (const QString& Wanted : out) {
        // The search goes on after the last match, so one printed line cannot serve two expected
        // ones, and lines in the wrong order fail. Only the start of a line is compared, which
        // lets a row cut a long explanation short.
        qsizetype At = From;
        while (At < C.Out.size() && !C.Out[At].startsWith(Wanted))
            ++At;
        QVERIFY2(At < C.Out.size(),
                 qPrintable(QStringLiteral("missing „%1“ in:\n%2").arg(Wanted, C.Out.join('\n'))));
        From = At + 1;
    }
    // With an empty list the loop above checks nothing, so rows in which no case may run need this
    // check of their own.
    if (out.isEmpty())
        QVERIFY2(C.Out.isEmpty(), qPrintable(C.Out.join('\n')));
    if (err.isEmpty())
        QCOMPARE(C.Err, QString());
    else
        QVERIFY2(C.Err.contains(err), qPrintable(C.Err));
}

void TestCliGrade::orderIsTheArgumentsWhateverTheJobs() {
    // Loops that run to a long limit stand between quick programs: with several jobs the
    // quick ones finish first, and must still be printed after them.
    QStringList Args;
    for (int I = 0; I < 8; ++I)
        Args << (I % 2 ? QStringLiteral("sucet.tur") : QStringLiteral("loop.tur"))
             << QStringLiteral("wrong.tur");
    Args << QStringLiteral("sucet.tsk") << QStringLiteral("--limit") << QStringLiteral("200000");
    const Call One = Grade(Args + QStringList{"--jobs", "1"});
    const Call Four = Grade(Args + QStringList{"--jobs", "4"});
    QCOMPARE(One.Code, 1);
    QCOMPARE(Four.Code, 1);
    QCOMPARE(Four.Out, One.Out);
    // Seven lines a program, one more for each of the 13 named again ("rovnaký program ako").
    QCOMPARE(One.Out.size(), 16 * 7 + 13 + 1);
    // loop.tur takes indexes 0 to 6 with its six cases and its sum, so the second program begins
    // at 7.
    QVERIFY(One.Out[7].startsWith(QStringLiteral("wrong.tur: FAIL 2")));
    // Only the 4 additions pass, 4 * 6 = 24 cases; the other 12 programs fail 12 * 6 = 72. A
    // repeated program is counted in full each time.
    QCOMPARE(One.Out.last(), QStringLiteral("24 passed, 72 failed"));
}

void TestCliGrade::jsonLines() {
    const Call C = Grade({"sucet.tur", "wrong.tur", "none.tur", "sucet.tsk", "--json"});
    QCOMPARE(C.Code, 66);
    // Three programs with six cases each, and no line for the totals. A program's cases therefore
    // begin at 0, 6 and 12, the indexes used below.
    QCOMPARE(C.Out.size(), 18);
    for (const QString& Line : C.Out) {
        QJsonParseError Error;
        const QJsonDocument D = QJsonDocument::fromJson(Line.toUtf8(), &Error);
        QVERIFY2(Error.error == QJsonParseError::NoError && D.isObject(), qPrintable(Line));
        // Every line must have all these keys, also for the program that never ran. contains
        // accepts a null value, so a reader finds the same keys on each line.
        for (const char* Key : {"program", "line", "input", "pass", "expected", "outcome", "steps",
                                "units", "state", "head", "tape"})
            QVERIFY2(D.object().contains(QLatin1String(Key)), Key);
    }
    const QJsonObject First = QJsonDocument::fromJson(C.Out[0].toUtf8()).object();
    QCOMPARE(First.value("program").toString(), QStringLiteral("sucet.tur"));
    QCOMPARE(First.value("line").toInt(), 2);
    QCOMPARE(First.value("input").toString(), QStringLiteral("3 5"));
    QCOMPARE(First.value("pass").toBool(), true);
    QCOMPARE(First.value("expected").toString(), QStringLiteral("halt units=8 tape=011111111"));
    QCOMPARE(First.value("outcome").toString(), QStringLiteral("halt"));
    // From cell 1 the run takes 3 steps over the first group, 1 to fill the gap, 5 over the second
    // group, 1 on the blank cell 10 to turn back and 1 to clear cell 9. That makes 11 steps, with
    // the head left on cell 9 in state 3.
    QCOMPARE(First.value("steps").toInt(), 11);
    QCOMPARE(First.value("units").toInt(), 8);
    QCOMPARE(First.value("state").toString(), QStringLiteral("3"));
    QCOMPARE(First.value("head").toInt(), 9);
    QCOMPARE(First.value("tape").toString(), QStringLiteral("011111111"));
    const QJsonObject Wrong = QJsonDocument::fromJson(C.Out[6].toUtf8()).object();
    QCOMPARE(Wrong.value("pass").toBool(), false);
    QCOMPARE(Wrong.value("units").toInt(), 9);
    // A program that was never run has no run to report.
    const QJsonObject Missing = QJsonDocument::fromJson(C.Out[12].toUtf8()).object();
    QCOMPARE(Missing.value("outcome").toString(), QStringLiteral("none"));
    // isNull is false for a key that is absent, so this asks for steps to be written as null and
    // not left out.
    QVERIFY(Missing.value("steps").isNull());
    QVERIFY(Missing.value("message").toString().contains(QStringLiteral("none.tur")));
}

void TestCliGrade::junitReport() {
    const QString Report = File("r.xml");
    const Call C = Grade({"sucet.tur", "wrong.tur", "sucet.tsk", "--junit", Report});
    QCOMPARE(C.Code, 1);
    QFile F(Report);
    QVERIFY(F.open(QIODevice::ReadOnly));
    QXmlStreamReader X(&F);
    QStringList Suites;
    int Cases = 0;
    int Failures = 0;
    QString FirstFailure;
    // The loop ends at the end of the document and also at the first XML error, so hasError has to
    // be asked after it.
    while (!X.atEnd()) {
        if (X.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (X.name() == QLatin1String("testsuite"))
            Suites << X.attributes().value("name").toString() + QLatin1Char('/') +
                          X.attributes().value("tests").toString() + QLatin1Char('/') +
                          X.attributes().value("failures").toString();
        else if (X.name() == QLatin1String("testcase"))
            ++Cases;
        else if (X.name() == QLatin1String("failure") && Failures++ == 0)
            FirstFailure = X.attributes().value("message").toString();
    }
    QVERIFY2(!X.hasError(), qPrintable(X.errorString()));
    QCOMPARE(Suites, QStringList({"sucet.tur/6/0", "wrong.tur/6/6"}));
    QCOMPARE(Cases, 12);
    QCOMPARE(Failures, 6);
    // The message is the text that follows the input on the FAIL line of the plain output.
    QCOMPARE(FirstFailure,
             QStringLiteral("očakávané units=8 tape=011111111, výsledok units=9 tape=0111111111"));
}

void TestCliGrade::reasonsInEveryReport() {
    const Call J = Grade({"loop.tur", "tabs.tur", "sucet.tsk", "--json", "--limit=20"});
    QCOMPARE(J.Code, 1);
    QCOMPARE(J.Out.size(), 12);
    const QJsonObject Loop = QJsonDocument::fromJson(J.Out[2].toUtf8()).object();
    QCOMPARE(Loop.value("line").toInt(), 5);
    QCOMPARE(Loop.value("outcome").toString(), QStringLiteral("nohalt"));
    QCOMPARE(Loop.value("reason").toString(), QStringLiteral("proof"));
    // The configuration after step 1 equals the one a single step earlier. The proof does not
    // shorten the reported run: steps is still 20, the whole limit.
    QCOMPARE(Loop.value("cycle").toObject(), QJsonObject({{"at", 1}, {"period", 1}}));
    QCOMPARE(Loop.value("limit").toInt(), 20);
    QCOMPARE(Loop.value("steps").toInt(), 20);
    QVERIFY(Loop.value("message").toString().contains(QStringLiteral("dôkaz")));
    // A program that fails gets the check's findings; this one has none.
    QCOMPARE(Loop.value("hints").toArray(), QJsonArray());
    const QJsonObject Tabs = QJsonDocument::fromJson(J.Out[6].toUtf8()).object();
    QCOMPARE(Tabs.value("outcome").toString(), QStringLiteral("none"));
    QVERIFY(Tabs.value("reason").isNull());
    QVERIFY2(Tabs.value("hints").toArray().size() >= 2, qPrintable(J.Out[6]));

    const QString Report = File("reasons.xml");
    QCOMPARE(Grade({"loop.tur", "tabs.tur", "sucet.tsk", "--junit", Report, "--limit=20"}).Code, 1);
    QFile F(Report);
    QVERIFY(F.open(QIODevice::ReadOnly));
    const QString Xml = QString::fromUtf8(F.readAll());
    QVERIFY(Xml.contains(QStringLiteral("message=\"očakávané halt, výsledok nohalt (dôkaz: "
                                        "konfigurácia po kroku 1")));
    QVERIFY(Xml.contains(QStringLiteral("dôvod: dôkaz: konfigurácia po kroku 1")));
    QVERIFY(Xml.contains(QStringLiteral("Kontrola: Počiatočný stav")));
}

void TestCliGrade::namesAsTheTeacherSeesThem() {
    // Two names from an old archive in Windows-1250, one with a line break and an escape,
    // and two students of the same name in two groups.
    QFile Example(Examples + QStringLiteral("/sucet.tur"));
    QVERIFY(Example.open(QIODevice::ReadOnly));
    const QByteArray Program = Example.readAll();
    // The literals are split after \x9d because the a that follows is a hexadecimal digit and
    // would be drawn into the escape.
    const QList<QByteArray> Raw{"\x8a\x9d"
                                "astn\xfd.tur",
                                "\x8a\x9d"
                                "astn\xe1.tur",
                                "x\n\x1b[2J.tur", "skupinaA/novak.tur", "skupinaB/novak.tur"};
    QVERIFY(QDir().mkpath(File("skupinaA")));
    QVERIFY(QDir().mkpath(File("skupinaB")));
    QStringList Args;
    for (const QByteArray& Name : Raw) {
        // The resulting QString stands for exactly these bytes, which need not be UTF-8. Args
        // keeps the order of Raw, and the expected lists and the indexes 0 and 3 below rely on it.
        const QString Path = FileNameFromBytes(Name);
        WriteFileAtomically(Path, Program);
        Args << Path;
    }
    const QString Report = File("names.xml");
    const Call C = Grade(Args + QStringList{"sucet.tsk", "--junit", Report});
    QCOMPARE(C.Code, 0);
    // The filter keeps the line of each program and drops the total, which is 5 * 6 = 30 passed. A
    // sixth passing program would make the total 36 passed, which the filter would let through.
    const QStringList Counts = C.Out.filter(QStringLiteral("6 passed"));
    QCOMPARE(Counts,
             QStringList({"Šťastný.tur: 6 passed, 0 failed", "Šťastná.tur: 6 passed, 0 failed",
                          "x\\n\\033[2J.tur: 6 passed, 0 failed",
                          "skupinaA/novak.tur: 6 passed, 0 failed",
                          "skupinaB/novak.tur: 6 passed, 0 failed"}));

    QFile F(Report);
    QVERIFY(F.open(QIODevice::ReadOnly));
    QXmlStreamReader X(&F);
    QSet<QString> Classes;
    while (!X.atEnd())
        if (X.readNext() == QXmlStreamReader::StartElement && X.name() == QLatin1String("testcase"))
            Classes << X.attributes().value("classname").toString();
    QCOMPARE(Classes, QSet<QString>({"Šťastný.tur", "Šťastná.tur", "x\\n\\033[2J.tur",
                                     "skupinaA/novak.tur", "skupinaB/novak.tur"}));

    // Only one novak.tur is in this call, and its folder is still part of its name.
    const Call J = Grade({Args[0], Args[3], "sucet.tsk", "--json"});
    const QJsonObject First = QJsonDocument::fromJson(J.Out[0].toUtf8()).object();
    QCOMPARE(First.value("program").toString(), QStringLiteral("Šťastný.tur"));
    QCOMPARE(First.value("program_bytes").toString(), QStringLiteral("8a9d6173746efd2e747572"));
    const QJsonObject Novak = QJsonDocument::fromJson(J.Out[6].toUtf8()).object();
    QCOMPARE(Novak.value("program").toString(), QStringLiteral("skupinaA/novak.tur"));
    QVERIFY(!Novak.contains("program_bytes"));
    // Removing by the raw bytes also checks the names on disk: unlink returns 0 only if a file
    // with exactly this name was there.
    for (const QByteArray& Name : Raw)
        QCOMPARE(::unlink((QFile::encodeName(m_dir.path()) + '/' + Name).constData()), 0);
}

void TestCliGrade::verdictAndCasesNameTheProgramAlike_data() {
    QTest::addColumn<QByteArray>("name"); // as the system holds it
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("bytes"); // empty: the name is its bytes

    QTest::newRow("a Windows-1250 name") << QByteArray("\x8a\x9d"
                                                       "astn\xfd.tur")
                                         << "Šťastný.tur"
                                         << "8a9d6173746efd2e747572";
    // JSON escapes control characters itself, so the value read back holds the real line break and
    // escape, where the text output shows \n and \033.
    QTest::newRow("a name with a line break and an escape")
        << QByteArray("y\n\x1b[2J.tur") << "y\n\x1b[2J.tur" << QString();
    QTest::newRow("a plain name") << QByteArray("novak2.tur") << "novak2.tur" << QString();
}

// Grades a copy of wrong.tur under the row's name together with wrong.tur itself, against a model
// program instead of a case file. The verdict line and the case lines must give the program the
// same name and bytes.
void TestCliGrade::verdictAndCasesNameTheProgramAlike() {
    QFETCH(QByteArray, name);
    QFETCH(QString, program);
    QFETCH(QString, bytes);
    const QString Path = FileNameFromBytes(name);
    WriteFileAtomically(Path, ReadFileBytes(File("wrong.tur")));
    // wrong.tur, the same program, looks alike: its same_as must join with the first's name.
    const Call C =
        Grade({Path, "wrong.tur", "--reference", "sucet.tur", "--inputs", "0..1 0..1", "--json"});
    // The file goes before the checks, since a failed QCOMPARE leaves the function and the odd
    // name would stay in the shared folder. The bare name works because initTestCase changed the
    // current folder.
    QCOMPARE(::unlink(name.constData()), 0);
    QCOMPARE(C.Code, 1);
    // Per program the verdict, then a line for each of the four inputs.
    QCOMPARE(C.Out.size(), 10);
    for (int I = 0; I < C.Out.size(); ++I) {
        const QJsonObject O = QJsonDocument::fromJson(C.Out[I].toUtf8()).object();
        // Indexes 0 to 4 belong to the first program: its verdict, then the inputs 0 0, 0 1, 1 0
        // and 1 1.
        if (I < 5) {
            QCOMPARE(O.value("program").toString(), program);
            QCOMPARE(O.contains("program_bytes"), !bytes.isEmpty());
            // An absent key reads as an empty string, so this comparison also holds for names that
            // need no program_bytes.
            QCOMPARE(O.value("program_bytes").toString(), bytes);
        } else {
            QCOMPARE(O.value("program").toString(), QStringLiteral("wrong.tur"));
            QCOMPARE(O.value("same_as").toString(), program);
        }
    }
    QVERIFY(QJsonDocument::fromJson(C.Out[0].toUtf8()).object().contains("verdict"));
    QVERIFY(QJsonDocument::fromJson(C.Out[5].toUtf8()).object().contains("verdict"));
}

void TestCliGrade::csvReport() {
    const QString Report = File("r.csv");
    const Call C = Grade({"sucet.tur", "wrong.tur", "sucet.tsk", "--csv=" + Report});
    QCOMPARE(C.Code, 1);
    QFile F(Report);
    QVERIFY(F.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(F.readAll()),
             QStringLiteral("program,riadok 2: 3 5,riadok 3: 1 1,riadok 5: 0 4,riadok 6: 2 0,"
                            "riadok 8: ,riadok 9: 10 20,spolu\r\n"
                            "sucet.tur,1,1,1,1,1,1,6\r\n"
                            "wrong.tur,0,0,0,0,0,0,0\r\n"));
}

void TestCliGrade::theProgramDispatchesGrade() {
    // The built program, as a teacher runs it.
    QProcess P;
    P.setWorkingDirectory(Examples);
    P.start(QStringLiteral(VENDAX_CLI), {"grade", "sucet.tur", "sucet.tsk"});
    // A program that hangs fails here after 60 seconds. The same QProcess can be started again
    // below because the run before has finished.
    QVERIFY(P.waitForFinished(60000));
    QCOMPARE(P.exitCode(), 0);
    const QStringList Lines =
        QString::fromUtf8(P.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(Lines.first(), QStringLiteral("ok 2: „3 5“"));
    QCOMPARE(Lines.last(), QStringLiteral("6 passed, 0 failed"));

    P.start(QStringLiteral(VENDAX_CLI), {"grade", "rozdiel.tur", "sucet.tsk"});
    QVERIFY(P.waitForFinished(60000));
    QCOMPARE(P.exitCode(), 1);
    QVERIFY(QString::fromUtf8(P.readAllStandardOutput()).contains(QStringLiteral("FAIL 2: „3 5“")));

    P.start(QStringLiteral(VENDAX_CLI), {"--help"});
    QVERIFY(P.waitForFinished(60000));
    QVERIFY(QString::fromUtf8(P.readAllStandardOutput())
                .contains(QStringLiteral("vendax-cli grade STROJ.tur")));
}

void TestCliGrade::theTwoStreamsKeepTheirOrder() {
    // A script that sends both streams to one file reads each program's note or error
    // where that program's lines are, however the lines before it were written out.
    QStringList Args;
    // These programs put at least 60 * 7 = 420 lines ahead of the first note, so output held back
    // in a buffer would show up as a note in the wrong place.
    for (int I = 0; I < 60; ++I)
        Args << QStringLiteral("sucet.tur");
    Args << QStringLiteral("bom.tur") << QStringLiteral("none.tur") << QStringLiteral("sucet.tur")
         << QStringLiteral("sucet.tsk");
    QStringList First;
    for (const char* Jobs : {"1", "2", "3"}) {
        QProcess P;
        P.setWorkingDirectory(m_dir.path());
        // Both streams arrive in one channel in the order they were written, and
        // readAllStandardOutput returns them together.
        P.setProcessChannelMode(QProcess::MergedChannels);
        P.start(QStringLiteral(VENDAX_CLI),
                QStringList{"grade"} + Args + QStringList{"--jobs", Jobs});
        QVERIFY(P.waitForFinished(60000));
        QCOMPARE(P.exitCode(), 66);
        const QStringList Lines =
            QString::fromUtf8(P.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        const qsizetype Note = Lines.indexOf(QStringLiteral(
            "Na začiatku súboru bom.tur bola vynechaná značka poradia bajtov UTF-8 (BOM)."));
        // indexOf gives -1 when the note is missing. Asking for more than 0 also makes Note - 1 a
        // valid index.
        QVERIFY2(Note > 0, qPrintable(Lines.join('\n')));
        QVERIFY2(Lines[Note - 1].startsWith(QStringLiteral("sucet.tur: 6 passed")),
                 qPrintable(Lines[Note - 1]));
        QVERIFY2(Lines[Note + 1].startsWith(QStringLiteral("bom.tur: ")),
                 qPrintable(Lines[Note + 1]));
        // Steps over the lines of bom.tur to the first that is not its own. That line must be the
        // error about none.tur, with the lines of none.tur right after it.
        qsizetype Error = Note + 1;
        while (Error < Lines.size() && Lines[Error].startsWith(QStringLiteral("bom.tur: ")))
            ++Error;
        QVERIFY2(Error + 1 < Lines.size() && Lines[Error].contains(QStringLiteral("none.tur")) &&
                     Lines[Error + 1].startsWith(QStringLiteral("none.tur: ")),
                 qPrintable(Lines.mid(Error - 1, 3).join('\n')));
        // The run with one job sets the pattern, and the runs with two and three must match it
        // line for line.
        if (First.isEmpty())
            First = Lines;
        else
            QCOMPARE(Lines, First);
    }
}

// Runs the slots with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCliGrade)
#include "TestCliGrade.moc"
