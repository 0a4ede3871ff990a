// SPDX-License-Identifier: MIT
#include "ScriptedPort.h"
#include "StatusLines.h"
#include "files/HtmlExport.h"

#include <QRegularExpression>
#include <QtTest>

#include <random>

namespace {

using namespace StatusLines;

QString Rewound(int Pair) {
    return QStringLiteral("Stroj vrátený na krok %1.").arg(Pair);
}

// A run sees its configuration repeat a number of steps after where it began. A run
// rewound into that cannot be made again from its start (its table was loaded again) goes
// on from the middle, names other steps in its proof, or with fewer steps left sees no
// repetition at all; the loop's period is the same whenever both see it. For those the
// proof lines are taken out for comparing, and their periods kept.
QStringList WithoutProofs(QStringList Lines, QList<qint64>* Periods = nullptr) {
    static const QRegularExpression Proof(QStringLiteral(
        "^Dôkaz: konfigurácia po kroku (\\d+) sa zhoduje s konfiguráciou po kroku (\\d+);"));
    for (qsizetype I = Lines.size(); I-- > 0;) {
        const QRegularExpressionMatch M = Proof.match(Lines[I]);
        if (!M.hasMatch())
            continue;
        if (Periods)
            Periods->prepend(M.captured(1).toLongLong() - M.captured(2).toLongLong());
        Lines.removeAt(I);
    }
    return Lines;
}

// Writes three units from cell 1 and halts in state 2 over a "0" on cell 4.
const QByteArrayList ThreeUnits{"0 0 1 1 R ;", "1 0 1 3 R ;", "3 0 1 2 R ;"};
// Walks right for ever.
const QByteArrayList Walker{"0 0 1 0 R ;"};
// Stays on its cell for ever.
const QByteArrayList Stayer{"0 0 0 0 N ;"};

// A random machine: a few states over "0", "1" and "x", moving either way or staying, now
// and then a breakpoint, a line for no state or a halt; a random input and head.
struct RandomMachine {
    QByteArrayList Lines;
    QString Input;
    int Head = 1;

    explicit RandomMachine(unsigned Seed) {
        std::mt19937 R(Seed);
        auto Pick = [&](int N) { return static_cast<int>(R() % static_cast<unsigned>(N)); };
        const char* Symbols[] = {"0", "1", "x"};
        const char* Moves[] = {"R", "L", "N", "R", "L"};
        const int States = 2 + Pick(4);
        for (int S = 0; S < States; ++S)
            for (const char* Read : Symbols) {
                if (Pick(6) == 0)
                    continue; // no line: the machine halts here
                QByteArray Line = QByteArray::number(S) + ' ' + Read + ' ' + Symbols[Pick(3)] +
                                  ' ' + QByteArray::number(Pick(States)) + ' ' + Moves[Pick(5)] +
                                  " ;";
                if (Pick(12) == 0)
                    Line.prepend('*');
                Lines << Line;
            }
        for (int C = 0; C < 12; ++C)
            Input += QLatin1String(Symbols[Pick(3)]);
        Head = Pick(6);
    }

    void SetUp(StartedWorkbench& B, int Limit) const {
        B.SetProgram(Lines);
        B.W.SetStartState(QStringLiteral("0"));
        for (int C = 0; C < Input.size(); ++C)
            B.W.SetCellText(C, 0, Input.mid(C, 1));
        B.W.Reset();
        B.W.SetHeadPos(Head);
        B.W.SetStepLimit(Limit);
    }
};

// Everything a run leaves that a later command or the page can see.
void CompareMachines(const TTuringMachine& Got, const TTuringMachine& Want) {
    QCOMPARE(Got.Head, Want.Head);
    QCOMPARE(Got.State, Want.State);
    QVERIFY(Got.CurrentInstr == Want.CurrentInstr);
    QVERIFY(Got.LastInstr == Want.LastInstr);
    QVERIFY(Got.Band == Want.Band);
    QCOMPARE(Got.ExecutedCount, Want.ExecutedCount);
    QCOMPARE(Got.MaxSteps, Want.MaxSteps);
}

void CompareGrids(const Workbench& Got, const Workbench& Want) {
    const TapeGridModel& G = Got.Grid();
    const TapeGridModel& W = Want.Grid();
    QCOMPARE(G.RowCount(), W.RowCount());
    QCOMPARE(G.ColumnCount(), W.ColumnCount());
    for (int Row = 0; Row < W.RowCount(); ++Row)
        for (int Col = 0; Col < TapeGridModel::MaxColumns; ++Col)
            if (G.Cell(Col, Row) != W.Cell(Col, Row))
                QFAIL(qPrintable(QStringLiteral("cell (%1, %2) differs").arg(Col).arg(Row)));
    QCOMPARE(Got.TraceRow(), Want.TraceRow());
}

void CompareWorkbenches(StartedWorkbench& Got, StartedWorkbench& Want, bool LastLine = true) {
    CompareGrids(Got.W, Want.W);
    CompareMachines(*Got.W.Machine(), *Want.W.Machine());
    QCOMPARE(Got.W.LastOutcome(), Want.W.LastOutcome());
    QCOMPARE(Got.W.NeedsInit(), Want.W.NeedsInit());
    QCOMPARE(Got.W.PairCount(), Want.W.PairCount());
    QCOMPARE(Got.W.List().Selected(), Want.W.List().Selected());
    if (LastLine)
        QCOMPARE(WithoutProofs(Got.W.Log().Lines()).last(),
                 WithoutProofs(Want.W.Log().Lines()).last());
}

QByteArray Page(Workbench& W) {
    GridView View;
    View.Rows = W.Grid().RowCount();
    View.Columns = W.Grid().ColumnCount();
    View.Cell = [&W](int Col, int Row) -> const std::string& { return W.Grid().Cell(Col, Row); };
    return HtmlExport::Document(W.List().Lines(), View, ExportOptions(), QStringLiteral("Vendax"),
                                QStringLiteral("1.1.2026 10:00:00"));
}

} // namespace

class TestRewind : public QObject {
    Q_OBJECT
private slots:
    void continuesAsIfTheLaterStepsNeverHappened_data();
    void continuesAsIfTheLaterStepsNeverHappened();
    void stepBackAfterEveryEnding_data();
    void stepBackAfterEveryEnding();
    void nothingToGoBackTo();
    void handEditsBelongToTheAbandonedFuture();
    void rowsAfterTheRewindAreGone();
    void automaticRunKeepsCountingTowardItsLimit();
    void rewindStopsTimedStepping();
    void longTraceRewindsToItsStart();
};

// Random machines: run, go back to a random pair (by F6 or by the menu on a tape row or a
// head row), run on with the same keys, and the whole grid, the machine and what the
// workbench reports must be those of a run that never went back.
void TestRewind::continuesAsIfTheLaterStepsNeverHappened_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("F8 steps, rewound by the menu") << "F8 menu";
    QTest::newRow("F8 steps, stepped back with F6") << "F8 back";
    QTest::newRow("automatic run, rewound by the menu") << "F9 menu";
    QTest::newRow("automatic run, stepped back with F6") << "F9 back";
    QTest::newRow("timed steps, rewound by the menu") << "tick menu";
    QTest::newRow("automatic run, run on after the table was loaded again") << "F9 reload";
    QTest::newRow("automatic run, run on without the trace") << "F9 fast";
}

void TestRewind::continuesAsIfTheLaterStepsNeverHappened() {
    QFETCH(QString, mode);
    const QString Key = mode.section(QLatin1Char(' '), 0, 0);
    const QString How = mode.section(QLatin1Char(' '), 1, 1);
    const bool Automatic = Key == QLatin1String("F9");
    int Rewinds = 0;
    for (unsigned Seed = 1; Seed <= 150; ++Seed) {
        const RandomMachine Machine(Seed);
        std::mt19937 R(Seed * 7919u);
        const int Steps = 5 + static_cast<int>(R() % 40u);
        const bool Timed = Key == QLatin1String("tick");
        // Timed stepping: F7 starts it, each tick is one more key.
        const int Presses = Automatic ? 1 : Steps + (Timed ? 1 : 0);

        StartedWorkbench Straight;
        Machine.SetUp(Straight, Steps);
        StartedWorkbench Back;
        Machine.SetUp(Back, Steps);
        // The pair count after each key: the key that printed pair K is the one to repeat
        // from once the machine is back at pair K.
        QList<int> PairsAfter{Back.W.PairCount()};
        for (int P = 0; P < Presses; ++P) {
            const QString Press = P == 0 && Timed ? QStringLiteral("F7") : Key;
            Straight.Press(Press);
            Back.Press(Press);
            PairsAfter << Back.W.PairCount();
        }
        const int Pairs = Back.W.PairCount();
        const int Target = static_cast<int>(R() % static_cast<unsigned>(Pairs));
        const int Mark = Back.LogMark();
        if (How == QLatin1String("back")) {
            for (int Guard = 0;
                 Guard < 100 &&
                 (Back.W.PairCount() > Target + 1 || Back.W.Machine()->Head < 0 ||
                  Back.W.Machine()->ExecutedCount != Back.W.History().ExecutedAt(Target));
                 ++Guard)
                Back.W.StepBack();
        } else {
            Back.W.RewindTo(2 * Target + static_cast<int>(R() % 2u));
        }
        QCOMPARE(Back.W.PairCount(), Target + 1);
        // At the last pair with nothing undone, there was nothing to go back to.
        if (Back.LogMark() == Mark)
            continue;
        ++Rewinds;
        QCOMPARE(Back.LogSince(Mark).last(), Rewound(Target));
        const int Rewind = Back.LogMark();

        if (How == QLatin1String("reload") || How == QLatin1String("fast")) {
            // The same list loaded again: the run cannot be made again from its start and
            // goes on from the rewound machine, toward what is left of its limit.
            Back.W.ToggleBreakpoint();
            Back.W.ToggleBreakpoint();
        }
        if (How == QLatin1String("fast")) {
            // The run without the trace steps in its own interpreter, from the rewound
            // machine; it must end where the traced one did.
            Back.W.Machine()->OnOutput = nullptr;
            Back.Press("F9");
            CompareMachines(*Back.W.Machine(), *Straight.W.Machine());
            QCOMPARE(Back.W.LastOutcome(), Straight.W.LastOutcome());
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("seed %1").arg(Seed)));
            continue;
        }
        // The machine is now as the key that printed pair Target left it (PairsAfter counts
        // pair 0 too): the keys after that one are the ones to press again.
        int From = 0;
        if (Target > 0) {
            while (PairsAfter[From + 1] <= Target)
                ++From;
            ++From;
        }
        if (Automatic) {
            Back.Press("F9");
        } else {
            for (int P = From; P < Presses; ++P)
                Back.Press(P == 0 && Timed ? QStringLiteral("F7") : Key);
        }
        CompareWorkbenches(Back, Straight, false);
        // What the keys pressed again logged is how the run that never went back ended:
        // no start line, the same outcome.
        const QStringList Again = Back.LogSince(Rewind);
        const QStringList Lines = Straight.W.Log().Lines();
        if (How != QLatin1String("reload")) {
            // The run made again from where it began proves exactly what it proved.
            QCOMPARE(Again, Lines.mid(Lines.size() - Again.size()));
        } else {
            QList<qint64> AgainPeriods, Periods;
            const QStringList AgainLines = WithoutProofs(Again, &AgainPeriods);
            const QStringList StraightLines = WithoutProofs(Lines, &Periods);
            QCOMPARE(AgainLines, StraightLines.mid(StraightLines.size() - AgainLines.size()));
            if (!AgainPeriods.isEmpty())
                QCOMPARE(AgainPeriods.last(), Periods.value(Periods.size() - 1));
        }
        QVERIFY(!Again.contains(StartGo) && !Again.contains(StartManual) &&
                !Again.contains(StartTimed));
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("seed %1, %2 steps, back to pair %3")
                                 .arg(Seed)
                                 .arg(Steps)
                                 .arg(Target)));
    }
    // Most targets lie before the end: the test must really have gone back.
    QVERIFY(Rewinds > 75);
}

void TestRewind::stepBackAfterEveryEnding_data() {
    QTest::addColumn<QByteArrayList>("program");
    QTest::addColumn<int>("head");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("pairsBefore");
    QTest::addColumn<int>("backTo");
    QTest::addColumn<QString>("again");

    // clang-format off
    QTest::newRow("after a halt the halting pair goes")
        << ThreeUnits << 1 << "F9" << 4 << 2 << "F8";
    QTest::newRow("after a breakpoint")
        << QByteArrayList{"0 0 1 1 R ;", "*1 0 1 2 R ;", "2 0 1 3 R ;"} << 1 << "F9" << 2 << 0
        << "F8";
    QTest::newRow("after the step limit, the run finishes its count")
        << Stayer << 1 << "F9" << 501 << 499 << "F9";
    QTest::newRow("after the last cell of the tape")
        << Walker << 250 << "F8 F8 F8 F8 F8 F8" << 5 << 3 << "F8 F8";
    QTest::newRow("after leaving the tape the last pair shown is the way back")
        << QByteArrayList{"0 0 1 0 L ;"} << 2 << "F8 F8 F8 F8" << 3 << 2 << "F8";
    // clang-format on
}

// F6 goes back one pair whatever ended the run, and the machine is live again: F8 repeats
// the step that was undone.
void TestRewind::stepBackAfterEveryEnding() {
    QFETCH(QByteArrayList, program);
    QFETCH(int, head);
    QFETCH(QString, keys);
    QFETCH(int, pairsBefore);
    QFETCH(int, backTo);
    QFETCH(QString, again);
    StartedWorkbench Straight, B;
    for (StartedWorkbench* W : {&Straight, &B}) {
        W->SetProgram(program);
        W->W.SetHeadPos(head);
        W->Press(keys);
    }
    QCOMPARE(B.W.PairCount(), pairsBefore);
    const int Mark = B.LogMark();
    B.W.StepBack();
    QCOMPARE(B.LogSince(Mark), QStringList{Rewound(backTo)});
    QCOMPARE(B.W.PairCount(), backTo + 1);
    QCOMPARE(B.W.TraceRow(), 2 * backTo + 2);
    QCOMPARE(B.W.LastOutcome(), Workbench::RunOutcome::None);
    // Live again: the keys that ended the run end it the same way once more.
    B.Press(again);
    CompareWorkbenches(B, Straight);
}

void TestRewind::nothingToGoBackTo() {
    StartedWorkbench B;
    const int Mark = B.LogMark();
    B.W.StepBack();
    B.W.RewindTo(0);
    B.W.RewindTo(1);
    QCOMPARE(B.LogSince(Mark), QStringList());
    QVERIFY(B.Port.Journal.isEmpty());

    B.Press("F8 F8");
    const int Ran = B.LogMark();
    // The pair the machine stands at, and rows below the trace.
    B.W.RewindTo(4);
    B.W.RewindTo(5);
    B.W.RewindTo(6);
    B.W.RewindTo(40);
    QCOMPARE(B.LogSince(Ran), QStringList());
    QCOMPARE(B.W.PairCount(), 3);

    B.W.StepBack();
    B.W.StepBack();
    B.W.StepBack();
    QCOMPARE(B.LogSince(Ran), QStringList({Rewound(1), Rewound(0)}));
    QCOMPARE(B.W.TraceRow(), 2);
    // No new start line: the machine is the same run.
    B.Press("F8");
    QCOMPARE(B.LogSince(Ran), QStringList({Rewound(1), Rewound(0)}));
    QCOMPARE(B.W.TraceRow(), 4);

    // After Reset there is nothing behind the machine again.
    B.Press("reset");
    const int AfterReset = B.LogMark();
    B.W.StepBack();
    QCOMPARE(B.LogSince(AfterReset), QStringList());
}

// A cell typed over and the head moved by hand after step 3, then F6: the machine is what
// it was after step 2, and runs on as if neither had happened.
void TestRewind::handEditsBelongToTheAbandonedFuture() {
    StartedWorkbench Straight, B;
    for (StartedWorkbench* W : {&Straight, &B}) {
        W->SetProgram(ThreeUnits);
        W->Press("F8 F8");
    }
    B.Press("F8");
    B.W.SetCellText(2, 6, QStringLiteral("x"));
    B.W.SetCellText(3, 0, QStringLiteral("1"));
    B.W.Grid().SetCurrent(9, 6);
    B.W.MoveHeadToCursor();
    QCOMPARE(B.W.Machine()->Head, 9);
    B.W.StepBack();
    CompareMachines(*B.W.Machine(), *Straight.W.Machine());
    // The spinner and row 1 forget the move; the typed cells stay, they are the input.
    QCOMPARE(B.W.HeadPos(), Straight.W.HeadPos());
    QCOMPARE(B.Marks(1), Straight.Marks(1));
    QCOMPARE(B.Cell(3, 0), QStringLiteral("1"));
    QCOMPARE(B.W.SavedBand()[3], std::string("1"));
    // The menu on the pair the machine stands at undoes a hand move too.
    B.W.Grid().SetCurrent(12, 0);
    B.W.MoveHeadToCursor();
    const int Mark = B.LogMark();
    B.W.RewindTo(4);
    QCOMPARE(B.LogSince(Mark), QStringList{Rewound(2)});
    CompareMachines(*B.W.Machine(), *Straight.W.Machine());
    QCOMPARE(B.Marks(1), Straight.Marks(1));
    B.Press("F8 F8");
    Straight.Press("F8 F8");
    CompareMachines(*B.W.Machine(), *Straight.W.Machine());
    QCOMPARE(B.W.Log().Lines().last(), Straight.W.Log().Lines().last());
}

// The rows after the rewind are gone from the grid, so the page shows the trace as it
// stands, exactly as after a run that stopped there.
void TestRewind::rowsAfterTheRewindAreGone() {
    StartedWorkbench Five, B;
    Five.SetProgram(Walker);
    Five.Press("F8 F8 F8 F8 F8");
    B.SetProgram(Walker);
    B.Press("F8 F8 F8 F8 F8");
    B.W.StepBack();
    B.W.StepBack();
    QCOMPARE(B.Marks(7), QStringList{QStringLiteral("4:0^")});
    QVERIFY(B.Marks(8).isEmpty());
    QVERIFY(B.Marks(9).isEmpty());
    B.Press("F8 F8");
    CompareGrids(B.W, Five.W);
    QCOMPARE(Page(B.W), Page(Five.W));

    // A trace longer than the grid's first 25 rows gives back the rows it added.
    StartedWorkbench Long;
    Long.SetProgram(Walker);
    Long.W.SetStepLimit(40);
    Long.Press("F9");
    QCOMPARE(Long.W.Grid().RowCount(), 83);
    Long.W.RewindTo(5);
    QCOMPARE(Long.W.Grid().RowCount(), 25);
    StartedWorkbench Two;
    Two.SetProgram(Walker);
    Two.Press("F8 F8");
    CompareGrids(Long.W, Two.W);
    QCOMPARE(Page(Long.W), Page(Two.W));

    // After a Reset the grid keeps its rows; a rewind never takes it below them.
    Long.SetProgram(Walker);
    Long.Press("F9 reset F8 F8 F8");
    const int Rows = Long.W.Grid().RowCount();
    Long.W.StepBack();
    QCOMPARE(Long.W.Grid().RowCount(), Rows);
}

// Rewound into an automatic run, F9 goes on toward the same limit: a run of 20 steps
// rewound to its third pair ends on the same final pair.
void TestRewind::automaticRunKeepsCountingTowardItsLimit() {
    StartedWorkbench Straight, B;
    for (StartedWorkbench* W : {&Straight, &B}) {
        W->SetProgram(Walker);
        W->W.SetStepLimit(20);
        W->Press("F9");
    }
    B.W.RewindTo(6);
    QCOMPARE(B.W.PairCount(), 4);
    const int Mark = B.LogMark();
    B.Press("F9");
    QCOMPARE(B.LogSince(Mark), QStringList{NoHalt});
    CompareWorkbenches(B, Straight);

    // A run that has ended counts from nought again, rewound to its end or not.
    B.W.StepBack();
    B.Press("F8 F9");
    Straight.Press("F9");
    CompareWorkbenches(B, Straight);
}

void TestRewind::rewindStopsTimedStepping() {
    StartedWorkbench B;
    B.Press("F7 tick tick tick");
    QVERIFY(B.W.Timer().isActive());
    B.W.StepBack();
    QVERIFY(!B.W.Timer().isActive());
    QCOMPARE(B.W.PairCount(), 3);
    B.Press("F7 tick");
    QCOMPARE(B.W.PairCount(), 4);
}

void TestRewind::longTraceRewindsToItsStart() {
    StartedWorkbench B;
    B.SetProgram(Walker);
    B.W.SetHeadPos(3);
    B.W.SetStepLimit(999);
    B.Press("F9");
    // The list was changed mid-run: the trace keeps the table it ran with.
    B.SetProgram(ThreeUnits);
    B.W.ToggleBreakpoint();
    B.W.ToggleBreakpoint();
    B.W.RewindTo(1);
    QCOMPARE(B.W.PairCount(), 1);
    QCOMPARE(B.W.Machine()->Head, 3);
    QCOMPARE(B.W.Machine()->ExecutedCount, 0);
    QCOMPARE(B.W.Machine()->State, std::string("0"));
    QCOMPARE(B.Tape(3), QStringLiteral("0"));
    QCOMPARE(B.W.Machine()->CurrentInstr.StateId, std::string("0"));
    QVERIFY(B.W.Machine()->CurrentInstr.ReadSymbol.empty());
    B.Press("F8");
    QCOMPARE(B.Tape(3), QStringLiteral("1"));
    QCOMPARE(B.W.Machine()->Head, 4);
    QCOMPARE(B.W.Machine()->State, std::string("1"));
}

QTEST_GUILESS_MAIN(TestRewind)
#include "TestRewind.moc"
