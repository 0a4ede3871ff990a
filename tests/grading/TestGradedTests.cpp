// SPDX-License-Identifier: MIT
#include "ScriptedPort.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"
#include "grading/GradedTests.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace GradedTests;

namespace {

// Adds two groups: skips the first, fills the gap, skips the second, takes its last unit
// back and halts in state 3. '3 5' leaves eight units in cells 1..8 after 11 steps, the
// head on cell 9.
const QByteArrayList Sum{"0 1 1 0 R ;", "0 0 1 1 R ;", "1 1 1 1 R ;", "1 0 0 2 L ;", "2 1 0 3 N ;"};
const QByteArrayList Loop{"0 0 0 0 N ;"};
const QByteArrayList StepsLeft{"0 0 0 0 L ;"};
// The machine stops before it would run the marked instruction.
const QByteArrayList Marked{"0 0 1 1 R ;", "*1 0 1 2 R ;"};
// Halts at once on an empty tape: it only knows what to do over a unit.
const QByteArrayList OnlyOverUnits{"0 1 1 0 R ;"};
const QByteArrayList FromQ{"q 0 1 r R ;"};
// Fills the tape with units to its right end: no configuration ever comes back.
const QByteArrayList Writer{"0 0 1 0 R ;"};

// "line|input|expected" for each case, and "|limit=N" for one that sets its own.
QStringList Summary(const CaseFile& File) {
    QStringList Out;
    for (const Case& C : File.Cases)
        Out << QStringLiteral("%1|%2|%3").arg(C.Line).arg(C.Input, C.Expected) +
                   (C.Limit >= 0 ? QStringLiteral("|limit=%1").arg(C.Limit) : QString()) +
                   (C.Points >= 0 ? QStringLiteral("|points=%1").arg(C.Points) : QString());
    return Out;
}

// What a workbench of its own gives for a case, as the window runs it: its boxes set,
// Reset, the input through the units prompt's code, Go.
struct WindowAnswer {
    bool Ran = false;
    QString Message, Outcome, State, Tape;
    qint64 Steps = 0, At = 0, Period = 0;
    int Units = 0, Head = 0;
};

WindowAnswer OnWorkbench(const QByteArrayList& Program, const QString& Start, int Limit,
                         const QString& Input) {
    QuietPort Port;
    Workbench W(Port);
    QString LastLine;
    QObject::connect(&W.Log(), &StatusLog::LineAppended, &W,
                     [&LastLine](const QString& Line) { LastLine = Line; });
    W.Start();
    W.SetTraceEnabled(false);
    W.List().SetLines(Program);
    W.SetStartState(Start);
    W.AllowAnyStepLimit();
    W.SetStepLimit(Limit);
    WindowAnswer A;
    if (W.FirstWarning())
        return A;
    try {
        W.Reset();
        SetUpCase(W, Input);
    } catch (const WorkbenchError&) {
        A.Message = LastLine;
        return A;
    }
    W.Go();
    const TTuringMachine& M = *W.Machine();
    A.Ran = true;
    A.Outcome = OutcomeName(W.LastOutcome());
    A.Steps = M.ExecutedCount;
    A.Units = W.CountUnits();
    A.State = Cp1250::ToUnicode(
        W.LastOutcome() == Workbench::RunOutcome::Halt ? M.LastInstr.NextStateId : M.State);
    A.Head = M.Head;
    A.Tape = TrimmedTape(W.BandText());
    A.At = M.Cycle.At;
    A.Period = M.Cycle.Period;
    return A;
}

} // namespace

class TestGradedTests : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void parseErrors_data();
    void parseErrors();
    void readRefusesWhatItCannotTake();
    void inputsCutByTheTapesEnd_data();
    void inputsCutByTheTapesEnd();

    void grade_data();
    void grade();
    void everyCaseStartsAfresh();
    void theWindowGivesTheSameAnswers();
    void oneSetOfCasesGradesEveryProgramAfresh();
    void hintsAreTheFindingsThatChangeBehaviour();
    void setUpCaseKeepsTheTypedTape();
    void gradingTheWindowsProgramLogsOneLine();
    void theWindowTakesTheCasesLimitAndDropsAMark();
    void resultsAsCsv();

    void examplesPassTheirCases_data();
    void examplesPassTheirCases();

    void csvField_data();
    void csvField();
};

void TestGradedTests::parse_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("cases");

    QTest::newRow("CR LF, CR and LF each end a line")
        << QByteArray("1 => halt\r\n2 => halt\r3 => halt\n4 => halt")
        << QStringList{"1|1|halt", "2|2|halt", "3|3|halt", "4|4|halt"};
    QTest::newRow("a Ctrl-Z ends the file") << QByteArray("1 => halt\r\n\x1a"
                                                          "2 => bogus")
                                            << QStringList{"1|1|halt"};
    QTest::newRow("comments and blank lines are skipped but counted")
        << QByteArray("# sucet\r\n\r\n   \r\n\t # dalsi\r\n3 5 => halt")
        << QStringList{"5|3 5|halt"};
    QTest::newRow("blanks around the arrow belong to neither side")
        << QByteArray("3 5   =>   halt   units=8  ") << QStringList{"1|3 5|halt units=8"};
    QTest::newRow("no blanks around the arrow")
        << QByteArray("3 5=>halt") << QStringList{"1|3 5|halt"};
    QTest::newRow("an empty input is an empty tape")
        << QByteArray("=> halt") << QStringList{"1||halt"};
    QTest::newRow("no terms") << QByteArray("3 =>") << QStringList{"1|3|"};
    QTest::newRow("a leading blank stays in the input")
        << QByteArray(" 3 => halt") << QStringList{"1| 3|halt"};
    QTest::newRow("tabs separate terms")
        << QByteArray("1 =>\thalt\tunits=1") << QStringList{"1|1|halt units=1"};
    QTest::newRow("Windows-1250 text")
        << QByteArray("1 => state=\x9e") << QStringList{QStringLiteral("1|1|state=ž")};
    QTest::newRow("numbers as the window's boxes read them")
        << QByteArray("1 => units=$A head=-1 steps<=0x10")
        << QStringList{"1|1|units=$A head=-1 steps<=0x10"};
    QTest::newRow("only the first arrow splits")
        << QByteArray("1 => tape=1=>") << QStringList{"1|1|tape=1=>"};
    QTest::newRow("a case sets its own step limit, up to the command line's")
        << QByteArray("1 => halt limit=5000\n2 => limit=$10\n3 => limit=2147483647")
        << QStringList{"1|1|halt limit=5000|limit=5000", "2|2|limit=$10|limit=16",
                       "3|3|limit=2147483647|limit=2147483647"};
    QTest::newRow("a byte-order mark before the first line is dropped")
        << QByteArray("\xEF\xBB\xBF"
                      "3 => halt\r\n")
        << QStringList{"1|3|halt"};
    QTest::newRow("one further in is an input")
        << QByteArray("1 => halt\n\xEF\xBB\xBF"
                      "3 => halt")
        << QStringList{"1|1|halt", QStringLiteral("2|ď»ż3|halt")};
    QTest::newRow("the same term twice with one value")
        << QByteArray("1 => units=1 units=1 halt halt")
        << QStringList{"1|1|units=1 units=1 halt halt"};
    QTest::newRow("two step bounds: the smaller counts")
        << QByteArray("1 => steps<=5 steps<=9") << QStringList{"1|1|steps<=5 steps<=9"};
    QTest::newRow("a case's points, whole, a half with a point or a comma, none (in hundredths)")
        << QByteArray("1 => halt points=3\n2 => points=0.5 halt\n3 => points=0,25\n4 => "
                      "points=0\n5 => points=1.5 points=1.50")
        << QStringList{"1|1|halt points=3|points=300", "2|2|points=0.5 halt|points=50",
                       "3|3|points=0,25|points=25", "4|4|points=0|points=0",
                       "5|5|points=1.5 points=1.50|points=150"};
}

void TestGradedTests::parse() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, cases);
    QCOMPARE(Summary(Parse(bytes, QStringLiteral("f.tsk"))), cases);
}

void TestGradedTests::parseErrors_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::newRow("an unknown term")
        << QByteArray("1 => halt hlat") << QStringLiteral("f.tsk:1: neznámy výraz „hlat“ (poznám");
    QTest::newRow("a term without its value")
        << QByteArray("1 => units") << QStringLiteral("f.tsk:1: neznámy výraz „units“");
    QTest::newRow("outcomes are lower case")
        << QByteArray("1 => Halt") << QStringLiteral("f.tsk:1: neznámy výraz „Halt“");
    QTest::newRow("a malformed number")
        << QByteArray("\r\n1 => units=x")
        << QStringLiteral("f.tsk:2: chybné číslo vo výraze „units=x“");
    QTest::newRow("negative units") << QByteArray("1 => units=-1")
                                    << QStringLiteral("f.tsk:1: chybné číslo vo výraze „units=-1“");
    QTest::newRow("an empty step bound")
        << QByteArray("1 => steps<=")
        << QStringLiteral("f.tsk:1: chybné číslo vo výraze „steps<=“");
    QTest::newRow("a head that is no number")
        << QByteArray("1 => head=abc")
        << QStringLiteral("f.tsk:1: chybné číslo vo výraze „head=abc“");
    QTest::newRow("a line without an arrow")
        << QByteArray("# c\n3 5 halt")
        << QStringLiteral("f.tsk:2: chýba „=>“ medzi vstupom a očakávaním v riadku „3 5 halt“");
    QTest::newRow("an error after good lines still refuses the file")
        << QByteArray("1 => halt\n2 => bogus") << QStringLiteral("f.tsk:2: neznámy výraz „bogus“");
    QTest::newRow("a single arrow character is no arrow")
        << QByteArray("1 = halt") << QStringLiteral("f.tsk:1: chýba „=>“");
    QTest::newRow("an empty file has no case")
        << QByteArray() << QStringLiteral("f.tsk:1: súbor skúšky nemá žiadny prípad");
    QTest::newRow("comments only: no case")
        << QByteArray("# sucet\r\n\r\n# nic\r\n")
        << QStringLiteral("f.tsk:3: súbor skúšky nemá žiadny prípad");
    QTest::newRow("a byte-order mark alone: no case")
        << QByteArray("\xEF\xBB\xBF") << QStringLiteral("f.tsk:1: súbor skúšky nemá žiadny prípad");
    QTest::newRow("two units") << QByteArray("1 => halt\n3 5 => units=8 units=9")
                               << QStringLiteral(
                                      "f.tsk:2: výrazy „units=8“ a „units=9“ si odporujú");
    QTest::newRow("two outcomes") << QByteArray("1 => halt tape=1 nohalt")
                                  << QStringLiteral(
                                         "f.tsk:1: výrazy „halt“ a „nohalt“ si odporujú");
    QTest::newRow("two tapes") << QByteArray("1 => tape=01 tape=011")
                               << QStringLiteral("f.tsk:1: výrazy „tape=01“ a „tape=011“");
    QTest::newRow("the same number written two ways is one value")
        << QByteArray("1 => head=16 head=$10 state=a state=b")
        << QStringLiteral("f.tsk:1: výrazy „state=a“ a „state=b“");
    QTest::newRow("two limits") << QByteArray("1 => limit=5 halt limit=6")
                                << QStringLiteral("f.tsk:1: výrazy „limit=5“ a „limit=6“");
    QTest::newRow("a negative limit")
        << QByteArray("1 => limit=-1")
        << QStringLiteral("f.tsk:1: chybné číslo vo výraze „limit=-1“");
    QTest::newRow("negative points")
        << QByteArray("1 => halt points=-1")
        << QStringLiteral("f.tsk:1: chybné číslo vo výraze „points=-1“");
    QTest::newRow("points that are no number")
        << QByteArray("1 => halt\n2 => points=dva")
        << QStringLiteral("f.tsk:2: chybné číslo vo výraze „points=dva“");
    QTest::newRow("points with a third decimal")
        << QByteArray("1 => points=0.333")
        << QStringLiteral("f.tsk:1: chybné číslo vo výraze „points=0.333“");
    QTest::newRow("points without a digit after the point")
        << QByteArray("1 => points=1.")
        << QStringLiteral("f.tsk:1: chybné číslo vo výraze „points=1.“");
    QTest::newRow("points as hexadecimal, as units may be, are refused")
        << QByteArray("1 => points=$A")
        << QStringLiteral("f.tsk:1: chybné číslo vo výraze „points=$A“");
    QTest::newRow("two different points")
        << QByteArray("1 => points=1 halt points=2")
        << QStringLiteral("f.tsk:1: výrazy „points=1“ a „points=2“ si odporujú");
    QTest::newRow("a limit beyond the command line's")
        << QByteArray("1 => limit=2147483648")
        << QStringLiteral("f.tsk:1: chybné číslo vo výraze „limit=2147483648“");
}

void TestGradedTests::parseErrors() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    try {
        Parse(bytes, QStringLiteral("f.tsk"));
        QFAIL("the file was accepted");
    } catch (const CaseFileError& E) {
        QVERIFY2(E.Text().startsWith(error), qPrintable(E.Text()));
    }
}

void TestGradedTests::readRefusesWhatItCannotTake() {
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    try {
        Read(Dir.filePath(QStringLiteral("none.tsk")));
        QFAIL("a missing file was read");
    } catch (const FileError& E) {
        QCOMPARE(E.Reason(), FileError::Unreadable);
        QVERIFY2(E.Text().contains(QStringLiteral("none.tsk")), qPrintable(E.Text()));
    }

    const QString Big = Dir.filePath(QStringLiteral("big.tsk"));
    QFile F(Big);
    QVERIFY(F.open(QIODevice::WriteOnly));
    const QByteArray Line("# ..............................................................\n");
    for (qint64 Written = 0; Written <= MaxBytes; Written += Line.size())
        F.write(Line);
    F.close();
    try {
        Read(Big);
        QFAIL("a file over the limit was read");
    } catch (const FileError& E) {
        QCOMPARE(E.Reason(), FileError::TooLarge);
    }

    const QString Good = Dir.filePath(QStringLiteral("good.tsk"));
    QFile G(Good);
    QVERIFY(G.open(QIODevice::WriteOnly));
    G.write("3 5 => halt\r\n");
    G.close();
    QCOMPARE(Summary(Read(Good)), QStringList{"1|3 5|halt"});
}

void TestGradedTests::grade_data() {
    QTest::addColumn<QByteArrayList>("program");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("pass");
    QTest::addColumn<QString>("explanation");

    const QString Zero = QStringLiteral("0");
    QTest::newRow("every term of a sum holds")
        << Sum << Zero << 500
        << QByteArray("3 5 => halt units=8 tape=011111111 state=3 head=9 steps<=11") << true
        << QString();
    QTest::newRow("one step over the bound fails")
        << Sum << Zero << 500 << QByteArray("3 5 => steps<=10") << false
        << QStringLiteral("očakávané steps<=10, výsledok steps=11");
    QTest::newRow("wrong units name both counts")
        << Sum << Zero << 500 << QByteArray("3 5 => halt units=9") << false
        << QStringLiteral("očakávané units=9, výsledok units=8");
    QTest::newRow("several failures are listed together")
        << Sum << Zero << 500 << QByteArray("3 5 => head=1 state=2 tape=0111") << false
        << QStringLiteral("očakávané head=1 state=2 tape=0111, výsledok head=9 state=3 "
                          "tape=011111111");
    QTest::newRow("terms of one kind that fail say what happened once")
        << Sum << Zero << 500 << QByteArray("3 5 => steps<=3 units=9 steps<=5 units=9") << false
        << QStringLiteral("očakávané steps<=3 units=9 steps<=5 units=9, výsledok steps=11 "
                          "units=8");
    QTest::newRow("an outcome asked for twice is answered once")
        << Sum << Zero << 500 << QByteArray("3 5 => nohalt tape=1 nohalt head=2 head=2") << false
        << QStringLiteral("očakávané nohalt tape=1 nohalt head=2 head=2, výsledok halt "
                          "tape=011111111 head=9");
    QTest::newRow("the reason stays next to an outcome asked for twice")
        << Writer << Zero << 10 << QByteArray("=> halt units=3 halt") << false
        << QStringLiteral("očakávané halt units=3 halt, výsledok nohalt (limit 10 krokov "
                          "vyčerpaný, stroj sa dovtedy nezastavil) units=10");
    QTest::newRow("without terms a halt passes")
        << Sum << Zero << 500 << QByteArray("1 1 =>") << true << QString();
    QTest::newRow("without terms a machine that does not halt fails, with the proof")
        << Loop << Zero << 500 << QByteArray("=>") << false
        << QStringLiteral("očakávané halt, výsledok nohalt (dôkaz: konfigurácia po kroku 1 sa "
                          "zhoduje s konfiguráciou po kroku 0, stroj sa nikdy nezastaví)");
    QTest::newRow("a run that used up its limit says so")
        << Writer << Zero << 10 << QByteArray("=> halt") << false
        << QStringLiteral("očakávané halt, výsledok nohalt (limit 10 krokov vyčerpaný, stroj "
                          "sa dovtedy nezastavil)");
    QTest::newRow("a run that came to the right end says so")
        << Writer << Zero << 500 << QByteArray("=> halt") << false
        << QStringLiteral("očakávané halt, výsledok nohalt (hlava prišla na pravý koniec pásky "
                          "(políčko 254))");
    QTest::newRow("the reason follows when another term failed")
        << Writer << Zero << 500 << QByteArray("=> nohalt units=3") << false
        << QStringLiteral("očakávané units=3, výsledok units=253 (nohalt: hlava prišla na pravý "
                          "koniec pásky (políčko 254))");
    QTest::newRow("the step limit is the one given")
        << Loop << Zero << 7 << QByteArray("=> nohalt steps<=7") << true << QString();
    QTest::newRow("a loop counts its steps up to the limit")
        << Loop << Zero << 7 << QByteArray("=> steps<=6") << false
        << QStringLiteral("očakávané steps<=6, výsledok steps=7 (nohalt: dôkaz: konfigurácia po "
                          "kroku 1 sa zhoduje s konfiguráciou po kroku 0, stroj sa nikdy "
                          "nezastaví)");
    QTest::newRow("leaving the tape on the left")
        << StepsLeft << Zero << 500 << QByteArray("=> left") << true << QString();
    QTest::newRow("a breakpoint") << Marked << Zero << 500
                                  << QByteArray("=> breakpoint units=1 state=1 head=2 steps<=1")
                                  << true << QString();
    QTest::newRow("an empty input leaves an empty tape")
        << OnlyOverUnits << Zero << 500
        << QByteArray("=> halt tape= units=0 state=0 head=1 steps<=0") << true << QString();
    QTest::newRow("a case's own limit replaces the one given")
        << Loop << Zero << 7 << QByteArray("=> nohalt limit=1200 steps<=1199") << false
        << QStringLiteral("očakávané steps<=1199, výsledok steps=1200 (nohalt: dôkaz: "
                          "konfigurácia po kroku 1 sa zhoduje s konfiguráciou po kroku 0, stroj "
                          "sa nikdy nezastaví)");
    QTest::newRow("a rejected group fails with the conversion's line")
        << Sum << Zero << 500 << QByteArray("2 x => halt") << false
        << QStringLiteral("Chyba: Nemožno previesť x na číslo.");
    QTest::newRow("the start state is the one given")
        << FromQ << QStringLiteral("q") << 500 << QByteArray("=> halt units=1 state=r head=2")
        << true << QString();
    QTest::newRow("no instruction for the start state fails every case")
        << Sum << QStringLiteral("7") << 500 << QByteArray("3 5 => halt") << false
        << QStringLiteral("Žiadny riadok programu nezačína počiatočným stavom „7“, stroj nemá "
                          "ako začať (stav je prvé pole riadku).");
    QTest::newRow("an empty program")
        << QByteArrayList{} << Zero << 500 << QByteArray("3 5 => halt") << false
        << QStringLiteral("Program je prázdny: nemá ani jeden riadok s inštrukciou, stroj nemá "
                          "čo vykonať.");
    QTest::newRow("a program of blank lines is empty too")
        << QByteArrayList{"", "  "} << Zero << 500 << QByteArray("3 5 => halt") << false
        << QStringLiteral("Program je prázdny: nemá ani jeden riadok s inštrukciou, stroj nemá "
                          "čo vykonať.");
    QTest::newRow("garbage has no line for the start state")
        << QByteArrayList{"ahoj svet"} << Zero << 500 << QByteArray("3 5 => halt") << false
        << QStringLiteral("Žiadny riadok programu nezačína počiatočným stavom „0“, stroj nemá "
                          "ako začať (stav je prvé pole riadku).");
}

void TestGradedTests::grade() {
    QFETCH(QByteArrayList, program);
    QFETCH(QString, start);
    QFETCH(int, limit);
    QFETCH(QByteArray, line);
    QFETCH(bool, pass);
    QFETCH(QString, explanation);

    const CaseFile File = Parse(line, QStringLiteral("f.tsk"));
    QCOMPARE(File.Cases.size(), 1);
    const QList<CaseResult> Results = Grade(program, File.Cases, Settings{start, limit});
    QCOMPARE(Results.size(), 1);
    const CaseResult& R = Results.first();
    QCOMPARE(R.Line, 1);
    QCOMPARE(R.Pass, pass);
    QCOMPARE(R.Explanation(), explanation);
}

void TestGradedTests::everyCaseStartsAfresh() {
    // The first case leaves units far along the tape and the head there; the second must
    // not see them.
    const CaseFile File =
        Parse("20 30 => units=50 head=51\r\n1 1 => units=2 tape=011 head=3 steps<=5\r\n",
              QStringLiteral("f.tsk"));
    const QList<CaseResult> Results = Grade(Sum, File.Cases, Settings{});
    QCOMPARE(Results.size(), 2);
    QVERIFY2(Results[0].Pass, qPrintable(Results[0].Explanation()));
    QVERIFY2(Results[1].Pass, qPrintable(Results[1].Explanation()));
}

void TestGradedTests::theWindowGivesTheSameAnswers() {
    // Random small machines over a few states and symbols, with the odd empty or long
    // field, missing field, wrong direction and breakpoint; random inputs, some refused;
    // limits from 0 up, several in one file, so that the grader's one machine is reused
    // across cases that end every way.
    QRandomGenerator Random(2312);
    auto Pick = [&Random](const QStringList& From) {
        return From[static_cast<qsizetype>(Random.bounded(static_cast<int>(From.size())))];
    };
    const QStringList States{"0", "0", "1", "1", "2", "3", ""};
    const QStringList Symbols{"0", "0", "1", "1", "x", "", "ab"};
    const QStringList Moves{"L", "R", "R", "N", "", "X"};
    const QStringList Limits{"0", "1", "2", "5", "17", "100", "500", "3000"};
    int Runs = 0;
    for (int Machine = 0; Machine < 400; ++Machine) {
        QByteArrayList Program;
        const int Lines = 1 + Random.bounded(8);
        for (int L = 0; L < Lines; ++L) {
            QStringList Fields{Pick(States), Pick(Symbols), Pick(Symbols), Pick(States),
                               Pick(Moves)};
            if (Random.bounded(12) == 0)
                Fields = Fields.mid(0, Random.bounded(5));
            QString Line = Fields.join(QLatin1Char(' ')) + QStringLiteral(" ;");
            if (Random.bounded(15) == 0)
                Line.prepend(QLatin1Char('*'));
            Program << Line.toLatin1();
        }
        const QString Start = Random.bounded(10) == 0 ? Pick(States) : QStringLiteral("0");
        QByteArray File;
        QList<int> CaseLimits;
        QStringList Inputs;
        for (int C = 0; C < 6; ++C) {
            QString Input;
            const int Groups = Random.bounded(4);
            for (int G = 0; G < Groups; ++G)
                Input += (G ? QStringLiteral(" ") : QString()) +
                         (Random.bounded(20) == 0 ? QStringLiteral("y")
                                                  : QString::number(Random.bounded(7)));
            Inputs << Input;
            const QString Limit = Pick(Limits);
            CaseLimits << Limit.toInt();
            File += Input.toLatin1() + " => limit=" + Limit.toLatin1() + "\n";
        }
        const QList<CaseResult> Results =
            Grade(Program, Parse(File, QStringLiteral("f.tsk")).Cases, Settings{Start, 500});
        QCOMPARE(Results.size(), Inputs.size());
        for (qsizetype C = 0; C < Inputs.size(); ++C) {
            const CaseResult& R = Results[C];
            const WindowAnswer A = OnWorkbench(Program, Start, CaseLimits[C], Inputs[C]);
            const QString Where =
                QStringLiteral("%1 from %2, input „%3“, limit %4")
                    .arg(QString::fromLatin1(Program.join(" / ")), Start, Inputs[C])
                    .arg(CaseLimits[C]);
            QVERIFY2(R.Ran == A.Ran, qPrintable(Where));
            if (!A.Ran) {
                if (!A.Message.isEmpty())
                    QCOMPARE(R.Message, A.Message);
                continue;
            }
            ++Runs;
            QVERIFY2(OutcomeName(R.Outcome) == A.Outcome,
                     qPrintable(Where + QStringLiteral(": ") + OutcomeName(R.Outcome)));
            QVERIFY2(R.Steps == A.Steps, qPrintable(Where));
            QVERIFY2(R.Units == A.Units, qPrintable(Where));
            QVERIFY2(R.State == A.State, qPrintable(Where + QStringLiteral(": ") + R.State));
            QVERIFY2(R.Head == A.Head, qPrintable(Where));
            QVERIFY2(R.Tape == A.Tape, qPrintable(Where));
            QVERIFY2(R.CycleAt == (R.Outcome == TRunOutcome::NoHalt ? A.At : 0) &&
                         R.CyclePeriod == (R.Outcome == TRunOutcome::NoHalt ? A.Period : 0),
                     qPrintable(Where));
        }
    }
    // Most cases ran: the comparison is not about refusals.
    QVERIFY2(Runs > 1500, qPrintable(QString::number(Runs)));
}

void TestGradedTests::oneSetOfCasesGradesEveryProgramAfresh() {
    // A class reads its cases once and grades every program against them, on several
    // threads at once. Each program must still find every case's input alone on an empty
    // tape, whatever the program or the case before left there: symbols longer than one
    // character, empty cells, units out to the tape's right end.
    const QByteArray Text = "3 5 => halt units=8\r\n"
                            "250 => limit=3000\r\n"
                            "=> halt\r\n"
                            "2 y => halt\r\n"
                            "1 1 => units=2 tape=011 head=3 steps<=5\r\n"
                            "0 0 4 => limit=40\r\n"
                            "20 30 => units=50 head=51\r\n";
    const QList<QByteArrayList> Programs{
        Sum,    {"0 1 ab 0 R ;", "0 0  0 R ;", "0 ab x 1 R ;"},
        Writer, {"0 1 0 0 R ;", "0 0 ab 1 L ;", "1 1 x 1 L ;", "1 0 cd 0 R ;"},
        Loop,   Marked,
        Sum,    OnlyOverUnits,
    };
    const Settings How;
    auto Fields = [](const QList<CaseResult>& Results) {
        QStringList Out;
        for (const CaseResult& R : Results)
            Out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                       .arg(R.Line)
                       .arg(R.Ran)
                       .arg(R.Message, OutcomeName(R.Outcome))
                       .arg(R.Steps)
                       .arg(R.Units)
                       .arg(R.State)
                       .arg(R.Head)
                       .arg(R.Tape + QLatin1Char('|') + ResultText(R));
        return Out;
    };
    // Each program alone, its cases read for it.
    QList<QStringList> Alone;
    for (const QByteArrayList& Program : Programs)
        Alone << Fields(Grade(Program, Parse(Text, QStringLiteral("f.tsk")).Cases, How));
    // The sum passes where the sum should, as a check on the reading.
    QVERIFY(Alone[0][0].endsWith(QStringLiteral("ok, halt")));
    QCOMPARE(Alone[0][3].section(QLatin1Char('|'), 2, 2),
             QStringLiteral("Chyba: Nemožno previesť y na číslo."));
    QVERIFY(Alone[0][6].endsWith(QStringLiteral("ok, halt")));

    const CaseSet Set(Parse(Text, QStringLiteral("f.tsk")).Cases, How);
    for (int Round = 0; Round < 2; ++Round)
        for (qsizetype P = 0; P < Programs.size(); ++P)
            QCOMPARE(Fields(Grade(Programs[P], Set)), Alone[P]);
    // Two threads on the one set, each through all the programs in its own order.
    QList<QStringList> Seen[2];
    auto Through = [&](int Thread) {
        for (qsizetype K = 0; K < Programs.size(); ++K) {
            const qsizetype P = Thread == 0 ? K : Programs.size() - 1 - K;
            Seen[Thread] << Fields(Grade(Programs[P], Set));
        }
    };
    std::thread Other(Through, 1);
    Through(0);
    Other.join();
    for (qsizetype K = 0; K < Programs.size(); ++K) {
        QCOMPARE(Seen[0][K], Alone[K]);
        QCOMPARE(Seen[1][K], Alone[Programs.size() - 1 - K]);
    }
}

void TestGradedTests::hintsAreTheFindingsThatChangeBehaviour() {
    // Line 2 lacks two fields, line 3 moves nowhere, line 4 never runs after line 1, line 5
    // begins with a blank; where it halts and what cannot be reached are no faults.
    const QByteArrayList Program{"0 1 1 0 R ;", "0 0 1 ;",      "1 1 1 2 X ;",
                                 "0 1 0 2 R ;", " 2 1 1 2 R ;", "9 1 1 9 R ;"};
    const QStringList H = Hints(Program, QStringLiteral("0"));
    const QStringList Starts{"Riadok 2 má len 4 z piatich polí", "Riadok 3 má smer „X“",
                             "Riadok 4 sa nikdy nevykoná: riadok 1", "Riadok 5 začína medzerou"};
    for (const QString& Start : Starts)
        QVERIFY2(std::any_of(H.begin(), H.end(),
                             [&](const QString& Hint) { return Hint.startsWith(Start); }),
                 qPrintable(Start + QStringLiteral(" in ") + H.join(QLatin1Char('\n'))));
    for (const QString& Hint : H)
        QVERIFY2(!Hint.startsWith(QStringLiteral("Riadok 6")) &&
                     !Hint.startsWith(QStringLiteral("Stroj sa zastaví")),
                 qPrintable(Hint));
    QVERIFY2(Hints(Program, QStringLiteral("7"))
                 .first()
                 .startsWith(QStringLiteral("Počiatočný stav 7 nemá žiadny riadok")),
             qPrintable(Hints(Program, QStringLiteral("7")).first()));
    QCOMPARE(Hints(Sum, QStringLiteral("0")), QStringList());
}

void TestGradedTests::setUpCaseKeepsTheTypedTape() {
    StartedWorkbench B;
    B.SetProgram(Sum);
    // A person typed a unit into cell 6 and a letter into cell 0.
    B.W.Grid().EditCell(6, 0, "1");
    B.W.Grid().EditCell(0, 0, "a");
    B.W.Reset();
    QCOMPARE(B.Cells(0, 8), QStringLiteral("a0000010"));

    SetUpCase(B.W, QStringLiteral("2 1"));
    QCOMPARE(B.Cells(0, 8), QStringLiteral("01101000"));
    QCOMPARE(B.W.HeadPos(), 1);
    B.Press(QStringLiteral("F9"));
    QCOMPARE(B.W.CountUnits(), 3);

    // The next Reset brings back what the person typed.
    B.W.Reset();
    QCOMPARE(B.Cells(0, 8), QStringLiteral("a0000010"));
}

void TestGradedTests::gradingTheWindowsProgramLogsOneLine() {
    StartedWorkbench B;
    B.SetProgram(Sum);
    B.W.Grid().EditCell(6, 0, "1");
    B.W.Reset();
    // The step limit of the window's box: too few steps for the long sum.
    B.W.SetStepLimit(20);
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("skuska.tsk"));
    QFile F(Path);
    QVERIFY(F.open(QIODevice::WriteOnly));
    F.write("# sucet\r\n3 5 => units=8\r\n20 30 => halt\r\n1 1 => units=2 steps<=5\r\n");
    F.close();
    const int Mark = B.LogMark();
    const QString Row0 = B.Cells(0, 12);
    const int Trace = B.W.TraceRow();
    B.Port.Journal.clear();

    const Session S = GradeWorkbench(B.W, Path);
    QCOMPARE(S.Results.size(), 3);
    QCOMPARE(S.Passed(), 2);
    QCOMPARE(OutcomeName(S.Results[1].Outcome), QStringLiteral("nohalt"));
    QCOMPARE(S.Summary(), QStringLiteral("Prešlo 2 z 3 prípadov"));
    QCOMPARE(B.LogSince(Mark), QStringList{"Skúška skuska.tsk: Prešlo 2 z 3 prípadov."});
    // The window's own tape, trace, sounds and boxes are untouched.
    QCOMPARE(B.Cells(0, 12), Row0);
    QCOMPARE(B.W.TraceRow(), Trace);
    QCOMPARE(B.Port.Journal, QStringList());

    // A file with an error logs nothing.
    QVERIFY(F.open(QIODevice::WriteOnly));
    F.write("3 5 => units=8 jednotky\r\n");
    F.close();
    QVERIFY_THROWS_EXCEPTION(CaseFileError, GradeWorkbench(B.W, Path));
    QCOMPARE(B.LogSince(Mark).size(), 1);
}

void TestGradedTests::theWindowTakesTheCasesLimitAndDropsAMark() {
    StartedWorkbench B;
    B.SetProgram(Loop);
    // The box stops at 999; the case needs more.
    B.W.SetStepLimit(999);
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("dlhy.tsk"));
    QFile F(Path);
    QVERIFY(F.open(QIODevice::WriteOnly));
    F.write("\xEF\xBB\xBF=> nohalt limit=5000 steps<=5000\r\n=> nohalt steps<=999\r\n");
    F.close();
    const int Mark = B.LogMark();
    const Session S = GradeWorkbench(B.W, Path);
    QCOMPARE(S.Results.size(), 2);
    QCOMPARE(S.Results[0].Steps, 5000);
    QCOMPARE(S.Results[1].Steps, 999);
    QCOMPARE(S.Passed(), 2);
    QCOMPARE(B.W.Infty(), 999);
    const QStringList Lines = B.LogSince(Mark);
    QCOMPARE(Lines.size(), 2);
    QCOMPARE(Lines[0], QStringLiteral("Na začiatku súboru %1 bola vynechaná značka poradia bajtov "
                                      "UTF-8 (BOM).")
                           .arg(QDir::toNativeSeparators(Path)));
}

void TestGradedTests::resultsAsCsv() {
    const CaseFile File =
        Parse("3 5 => units=8\r\n2 x => halt\r\n\"1\" => halt\r\n", QStringLiteral("f.tsk"));
    const QList<CaseResult> Results = Grade(Sum, File.Cases, Settings{});
    // The program's name in every row, the case's number beside its line.
    QCOMPARE(QString::fromUtf8(ResultsCsv(Results, QStringLiteral("=sucet.tur"))),
             QStringLiteral("program,prípad,riadok,vstup,očakávané,výsledok,kroky,prešiel\r\n"
                            "'=sucet.tur,1,1,3 5,units=8,\"ok, halt\",11,1\r\n"
                            "'=sucet.tur,2,2,2 x,halt,FAIL: Chyba: Nemožno previesť x na "
                            "číslo.,,0\r\n"
                            "'=sucet.tur,3,3,\"\"\"1\"\"\",halt,\"FAIL: Chyba: Nemožno previesť "
                            "\"\"1\"\" na číslo.\",,0\r\n"));
}

void TestGradedTests::examplesPassTheirCases_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("cases");
    const QDir Examples(QStringLiteral(EXAMPLES));
    const QStringList Programs =
        Examples.entryList({QStringLiteral("*.tur")}, QDir::Files, QDir::Name);
    QVERIFY(!Programs.isEmpty());
    for (const QString& Name : Programs) {
        const QString Base = Name.chopped(4);
        QTest::newRow(qPrintable(Base))
            << Examples.filePath(Name) << Examples.filePath(Base + QStringLiteral(".tsk"));
    }
}

void TestGradedTests::examplesPassTheirCases() {
    QFETCH(QString, program);
    QFETCH(QString, cases);
    QVERIFY2(QFile::exists(cases), qPrintable(cases + QStringLiteral(" is missing")));
    const CaseFile File = Read(cases);
    QVERIFY(!File.Cases.isEmpty());
    const QList<CaseResult> Results = Grade(InstructionFile::Read(program), File.Cases, Settings{});
    for (const CaseResult& R : Results)
        QVERIFY2(R.Pass,
                 qPrintable(
                     QStringLiteral("line %1 „%2“: %3").arg(R.Line).arg(R.Input, R.Explanation())));
}

void TestGradedTests::csvField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "jano.tur"
                           << "jano.tur";
    QTest::newRow("a comma is quoted") << "a,b.tur"
                                       << "\"a,b.tur\"";
    QTest::newRow("a quote is doubled inside quotes") << "a\"b"
                                                      << "\"a\"\"b\"";
    QTest::newRow("a line end is quoted") << "a\nb"
                                          << "\"a\nb\"";
    QTest::newRow("a formula is kept as text") << "=1+1.tur"
                                               << "'=1+1.tur";
    QTest::newRow("a formula with a comma") << "@x,y"
                                            << "\"'@x,y\"";
    QTest::newRow("empty") << ""
                           << "";
}

void TestGradedTests::csvField() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(CsvField(text), field);
}

void TestGradedTests::inputsCutByTheTapesEnd_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("fits");
    const auto Ones = [](int N) { return QStringList(N, QStringLiteral("1")).join(' '); };
    QTest::newRow("one group up to the last cell") << QStringLiteral("254") << true;
    QTest::newRow("one group a cell past it") << QStringLiteral("255") << false;
    QTest::newRow("127 groups of one end on cell 253") << Ones(127) << true;
    QTest::newRow("the 128th group of one would be on cell 255") << Ones(128) << false;
    QTest::newRow("empty groups take a cell but lose no unit") << "252 0 0 0" << true;
    QTest::newRow("an empty group pushes the next unit off") << "252 0 1" << false;
    QTest::newRow("an input the prompt refuses is its own error") << "300 x" << true;
    QTest::newRow("no input") << QString() << true;
}

// A case whose input runs past the tape's end would grade every program on another input
// than the one written: the machine only ever sees the part on the tape.
void TestGradedTests::inputsCutByTheTapesEnd() {
    QFETCH(QString, input);
    QFETCH(bool, fits);
    QCOMPARE(InputFits(input), fits);
    const CaseFile File =
        Parse(("3 5 => halt\r\n" + input + " => halt\r\n").toLatin1(), QStringLiteral("d.tsk"));
    QCOMPARE(File.CutInputs, fits ? QList<int>{} : QList<int>{2});
}

QTEST_GUILESS_MAIN(TestGradedTests)
#include "TestGradedTests.moc"
