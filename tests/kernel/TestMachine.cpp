#include "TuringMachine.h"

#include <QtTest>

#include <random>

namespace {

// Records the order in which the machine calls its event slots.
struct EventLog {
    QStringList Events;
    void Wire(TTuringMachine& M, bool WithOutput = true) {
        M.OnExecute = [this](TTuringMachine*) { Events << "execute"; };
        if (WithOutput)
            M.OnOutput = [this](TTuringMachine*) { Events << "output"; };
        M.OnStop = [this](TTuringMachine*) { Events << "stop"; };
        M.OnNoStop = [this](TTuringMachine*) { Events << "nostop"; };
        M.OnBreakPoint = [this](TTuringMachine*) { Events << "break"; };
    }
    int Count(const QString& E) const { return static_cast<int>(Events.count(E)); }
};

void Load(TTuringMachine& M, const std::vector<std::string>& Lines, const std::string& Start = "0",
          int32_t Head = 1) {
    for (std::size_t I = 0; I < Lines.size(); ++I)
        M.Instructions[I] = TTuringMachine::ParseInstruction(Lines[I]);
    for (auto& Cell : M.Band)
        Cell = "0";
    M.State = Start;
    M.Head = Head;
}

int Units(const TTuringMachine& M) {
    return static_cast<int>(std::count(M.Band.begin(), M.Band.end(), std::string("1")));
}

} // namespace

class TestMachine : public QObject {
    Q_OBJECT
private slots:
    void freshMachine();
    void runWithoutStepsReportsNonHalting();
    void neverHaltingMachineOutputsEveryStep();
    void lowerSlotWins();
    void lastCellIsNeverRun_data();
    void lastCellIsNeverRun();
    void headBeyondTapeTouchesNothing();
    void leavingTheTapeOnTheLeft();
    void haltInFirstStep();
    void haltingStepWritesAndMoves();
    void breakpointPausesBeforeTheMarkedInstruction();
    void otherDirectionsDoNotMove_data();
    void otherDirectionsDoNotMove();
    void emptyStateIdHalts();
    void stepAfterHaltHaltsAgain();
    void busyBeaverTwoStates();
    void eventHandlerMayChangeTheLimit();
    void fastRunMatchesStepByStep();
};

void TestMachine::freshMachine() {
    TTuringMachine M;
    QCOMPARE(M.Band.size(), std::size_t(255));
    QCOMPARE(M.Instructions.size(), std::size_t(255));
    QVERIFY(std::all_of(M.Band.begin(), M.Band.end(), [](const std::string& C) { return C.empty(); }));
    const TTuringMachine& C = M;
    QVERIFY(std::all_of(C.Instructions.begin(), C.Instructions.end(),
                        [](const TInstruction& I) { return I == TInstruction(); }));
    QCOMPARE(M.Head, 0);
    QVERIFY(M.State.empty());
    QCOMPARE(M.MaxSteps, 0);
    QCOMPARE(QByteArray::fromStdString(M.CurrentInstr.StateId), QByteArray("0"));
    QCOMPARE(QByteArray::fromStdString(M.LastInstr.StateId), QByteArray("0"));
    QVERIFY(!M.OnExecute && !M.OnOutput && !M.OnStop && !M.OnNoStop && !M.OnBreakPoint);
    // A step on a fresh machine halts without any visible effect.
    QVERIFY_THROWS_EXCEPTION(ETuringStop, M.Step());
}

void TestMachine::runWithoutStepsReportsNonHalting() {
    for (bool Traced : {false, true}) {
        TTuringMachine M;
        EventLog Log;
        Log.Wire(M, Traced);
        Load(M, {"0 0 0 0 N"});
        M.MaxSteps = 0;
        M.Run();
        QCOMPARE(Log.Events, QStringList{"nostop"});
    }
}

void TestMachine::neverHaltingMachineOutputsEveryStep() {
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M);
    Load(M, {"0 0 0 0 N"});
    M.MaxSteps = 500;
    M.Run();
    QCOMPARE(Log.Count("output"), 500);
    QCOMPARE(Log.Count("execute"), 500);
    QCOMPARE(Log.Events.last(), QString("nostop"));
    QCOMPARE(Log.Count("nostop"), 1);
    QCOMPARE(M.ExecutedCount, 500);
    // A second run goes on for MaxSteps more steps.
    M.Run();
    QCOMPARE(Log.Count("output"), 1000);
}

void TestMachine::lowerSlotWins() {
    TTuringMachine M;
    Load(M, {"0 0 a 1 N", "0 0 b 2 N", "1 a a 1 N"});
    M.SingleStep();
    QCOMPARE(QByteArray::fromStdString(M.Band[1]), QByteArray("a"));
    QCOMPARE(QByteArray::fromStdString(M.State), QByteArray("1"));
}

void TestMachine::lastCellIsNeverRun_data() {
    QTest::addColumn<QByteArray>("direction");
    QTest::newRow("right") << QByteArray("R");
    QTest::newRow("left") << QByteArray("L");
    QTest::newRow("no move") << QByteArray("N");
}

void TestMachine::lastCellIsNeverRun() {
    QFETCH(QByteArray, direction);
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M);
    Load(M, {"0 0 1 5 " + direction.toStdString()}, "0", 254);
    M.CurrentInstr.StateId = "before";
    M.LastInstr.StateId = "last";
    M.SingleStep();
    QCOMPARE(Log.Events, (QStringList{"execute", "nostop"}));
    QCOMPARE(QByteArray::fromStdString(M.Band[254]), QByteArray("0"));
    QCOMPARE(M.Head, 254);
    QCOMPARE(QByteArray::fromStdString(M.State), QByteArray("0"));
    QCOMPARE(QByteArray::fromStdString(M.CurrentInstr.StateId), QByteArray("before"));
    QCOMPARE(QByteArray::fromStdString(M.LastInstr.StateId), QByteArray("last"));

    // One cell further left, a move right runs and ends on the last cell.
    TTuringMachine N;
    Load(N, {"0 0 1 0 R"}, "0", 253);
    N.SingleStep();
    QCOMPARE(N.Head, 254);
    QCOMPARE(QByteArray::fromStdString(N.Band[253]), QByteArray("1"));
}

void TestMachine::headBeyondTapeTouchesNothing() {
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M);
    Load(M, {"0 0 1 0 L"}, "0", 255);
    M.SingleStep();
    QCOMPARE(Log.Events, QStringList{"nostop"});
    QCOMPARE(M.Head, 255);
    QVERIFY_THROWS_EXCEPTION(ETuringNoStop, M.Step());
    M.MaxSteps = 10;
    M.OnOutput = nullptr;
    M.OnExecute = nullptr;
    M.Run(); // fast path
    QCOMPARE(Log.Count("nostop"), 2);
}

void TestMachine::leavingTheTapeOnTheLeft() {
    for (bool Traced : {false, true}) {
        TTuringMachine M;
        EventLog Log;
        Log.Wire(M, Traced);
        if (!Traced)
            M.OnExecute = nullptr;
        Load(M, {"0 0 1 7 L"}, "0", 0);
        M.CurrentInstr.StateId = "before";
        M.MaxSteps = 5;
        QVERIFY_THROWS_EXCEPTION(ETuringLeftOutOfBand, M.Run());
        QCOMPARE(QByteArray::fromStdString(M.Band[0]), QByteArray("1"));
        QCOMPARE(M.Head, -1);
        QCOMPARE(QByteArray::fromStdString(M.State), QByteArray("0"));
        QCOMPARE(QByteArray::fromStdString(M.CurrentInstr.StateId), QByteArray("before"));
        QCOMPARE(QByteArray::fromStdString(M.LastInstr.NextStateId), QByteArray("7"));
        QVERIFY(!Log.Events.contains("stop") && !Log.Events.contains("nostop"));
        // Every further step leaves at once.
        QVERIFY_THROWS_EXCEPTION(ETuringLeftOutOfBand, M.SingleStep());
    }
}

void TestMachine::haltInFirstStep() {
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M);
    Load(M, {"0 1 1 0 R"});
    M.LastInstr = TTuringMachine::ParseInstruction("x y z w R ;c");
    M.SingleStep();
    QCOMPARE(Log.Events, QStringList{"stop"});
    QVERIFY(M.State.empty());
    QCOMPARE(M.Head, 1);
    QCOMPARE(QByteArray::fromStdString(M.Band[1]), QByteArray("0"));
    TInstruction Expected = TTuringMachine::ParseInstruction("nil y z w R ;c");
    QVERIFY(M.LastInstr == Expected);
    QVERIFY(M.CurrentInstr == TTuringMachine::ParseInstruction("nil"));
}

void TestMachine::haltingStepWritesAndMoves() {
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M);
    Load(M, {"0 0 1 1 R"});
    M.MaxSteps = 100;
    M.Run();
    QCOMPARE(Log.Events, (QStringList{"execute", "stop"}));
    QCOMPARE(QByteArray::fromStdString(M.Band[1]), QByteArray("1"));
    QCOMPARE(M.Head, 2);
    QCOMPARE(QByteArray::fromStdString(M.State), QByteArray("1"));
    QCOMPARE(QByteArray::fromStdString(M.LastInstr.StateId), QByteArray("nil"));
    QCOMPARE(QByteArray::fromStdString(M.LastInstr.NextStateId), QByteArray("1"));
    QCOMPARE(QByteArray::fromStdString(M.CurrentInstr.StateId), QByteArray("nil"));
}

void TestMachine::breakpointPausesBeforeTheMarkedInstruction() {
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M);
    Load(M, {"0 0 1 1 R", "*1 0 1 2 R", "2 0 1 3 R"});
    M.MaxSteps = 100;
    M.Run();
    QCOMPARE(Log.Events, (QStringList{"execute", "output", "break"}));
    QCOMPARE(QByteArray::fromStdString(M.State), QByteArray("1"));
    QVERIFY(M.CurrentInstr.IsBreakPoint);
    // The marked instruction runs in the next step without pausing again.
    Log.Events.clear();
    M.SingleStep();
    QCOMPARE(Log.Events, (QStringList{"execute", "output"}));
    QCOMPARE(QByteArray::fromStdString(M.State), QByteArray("2"));
    // The instruction a run starts with is run without looking at its mark.
    TTuringMachine N;
    Load(N, {"*0 0 1 0 R"});
    N.MaxSteps = 3;
    EventLog Log2;
    Log2.Wire(N);
    N.Run();
    QCOMPARE(Log2.Count("execute"), 1);
    QCOMPARE(Log2.Events.last(), QString("break"));
}

void TestMachine::otherDirectionsDoNotMove_data() {
    QTest::addColumn<QByteArray>("direction");
    QTest::newRow("N") << QByteArray("N");
    QTest::newRow("lower case r") << QByteArray("r");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("RR") << QByteArray("RR");
}

void TestMachine::otherDirectionsDoNotMove() {
    QFETCH(QByteArray, direction);
    TTuringMachine M;
    Load(M, {"0 0 1 0 " + direction.toStdString()}, "0", 5);
    M.SingleStep();
    QCOMPARE(M.Head, 5);
}

void TestMachine::emptyStateIdHalts() {
    // A line beginning with a blank has an empty state: reaching it halts the machine.
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M);
    Load(M, {"0 0 1  R", " 0 1 0 R"});
    M.MaxSteps = 10;
    M.Run();
    QCOMPARE(Log.Events, (QStringList{"execute", "stop"}));
    QCOMPARE(QByteArray::fromStdString(M.CurrentInstr.StateId), QByteArray("nil"));
    QCOMPARE(QByteArray::fromStdString(M.CurrentInstr.WriteSymbol), QByteArray("1"));
}

void TestMachine::stepAfterHaltHaltsAgain() {
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M);
    Load(M, {"0 0 1 2 R"});
    M.SingleStep();
    const TBand Before = M.Band;
    M.SingleStep();
    M.SingleStep();
    QCOMPARE(Log.Count("stop"), 3);
    QVERIFY(M.Band == Before);
    QCOMPARE(M.Head, 2);
    QVERIFY(M.State.empty());
}

// The two-state busy beaver: six steps, four units, then a halt.
void TestMachine::busyBeaverTwoStates() {
    for (bool Traced : {false, true}) {
        TTuringMachine M;
        EventLog Log;
        Log.Wire(M, Traced);
        if (!Traced)
            M.OnExecute = nullptr;
        Load(M, {"A 0 1 B R", "A 1 1 B L", "B 0 1 A L", "B 1 1 H R"}, "A", 100);
        M.MaxSteps = 500;
        M.Run();
        QCOMPARE(Units(M), 4);
        QCOMPARE(M.ExecutedCount, 6);
        QCOMPARE(Log.Events.last(), QString("stop"));
        QCOMPARE(Log.Count("output"), Traced ? 5 : 0);
        QCOMPARE(QByteArray::fromStdString(M.State), QByteArray("H"));
        QCOMPARE(M.Head, 100);
    }
}

void TestMachine::eventHandlerMayChangeTheLimit() {
    TTuringMachine M;
    int Outputs = 0;
    M.OnOutput = [&](TTuringMachine* S) {
        if (++Outputs == 3)
            S->MaxSteps = 5;
    };
    Load(M, {"0 0 0 0 N"});
    M.MaxSteps = 100;
    M.Run();
    QCOMPARE(Outputs, 5);
}

// The run without events works on its own representation; it must leave every public
// field exactly as stepping one instruction at a time does.
void TestMachine::fastRunMatchesStepByStep() {
    std::mt19937 Rng(12345);
    const char* Symbols[] = {"0", "1", "a", ""};
    const char* Moves[] = {"R", "L", "N", "R", "L"};
    const char* States[] = {"0", "1", "2", "3", ""};
    for (int Round = 0; Round < 400; ++Round) {
        TTuringMachine Fast, Slow;
        const int NLines = 1 + static_cast<int>(Rng() % 12);
        for (int I = 0; I < NLines; ++I) {
            TInstruction In;
            In.StateId = States[Rng() % 4 + (Rng() % 20 == 0 ? 1 : 0)];
            In.ReadSymbol = Symbols[Rng() % 4];
            In.WriteSymbol = Symbols[Rng() % 4];
            In.NextStateId = States[Rng() % 5];
            In.Direction = Moves[Rng() % 5];
            In.IsBreakPoint = Rng() % 15 == 0;
            Fast.Instructions[static_cast<std::size_t>(I)] = In;
            Slow.Instructions[static_cast<std::size_t>(I)] = In;
        }
        for (std::size_t C = 0; C < BandLength; ++C)
            Fast.Band[C] = Slow.Band[C] = Symbols[Rng() % 3];
        Fast.Head = Slow.Head = static_cast<int32_t>(Rng() % 6 == 0 ? Rng() % 3 : 250 + Rng() % 6);
        if (Rng() % 2)
            Fast.Head = Slow.Head = static_cast<int32_t>(Rng() % 255);
        Fast.State = Slow.State = "0";
        Fast.MaxSteps = Slow.MaxSteps = static_cast<int32_t>(Rng() % 60);

        QString FastOutcome, SlowOutcome;
        Fast.OnStop = [&](TTuringMachine*) { FastOutcome = "stop"; };
        Fast.OnNoStop = [&](TTuringMachine*) { FastOutcome = "nostop"; };
        Fast.OnBreakPoint = [&](TTuringMachine*) { FastOutcome = "break"; };
        Slow.OnStop = [&](TTuringMachine*) { SlowOutcome = "stop"; };
        Slow.OnNoStop = [&](TTuringMachine*) { SlowOutcome = "nostop"; };
        Slow.OnBreakPoint = [&](TTuringMachine*) { SlowOutcome = "break"; };
        Slow.OnOutput = [](TTuringMachine*) {};
        for (int Repeat = 0; Repeat < 2; ++Repeat) {
            try {
                Fast.Run();
            } catch (const ETuringLeftOutOfBand&) {
                FastOutcome = "left";
            }
            try {
                Slow.Run();
            } catch (const ETuringLeftOutOfBand&) {
                SlowOutcome = "left";
            }
            const QByteArray Where = QByteArray::number(Round) + "/" + QByteArray::number(Repeat);
            QVERIFY2(FastOutcome == SlowOutcome, Where.constData());
            QVERIFY2(Fast.Band == Slow.Band, Where.constData());
            QVERIFY2(Fast.Head == Slow.Head, Where.constData());
            QVERIFY2(Fast.State == Slow.State, Where.constData());
            QVERIFY2(Fast.CurrentInstr == Slow.CurrentInstr, Where.constData());
            QVERIFY2(Fast.LastInstr == Slow.LastInstr, Where.constData());
            QVERIFY2(Fast.ExecutedCount == Slow.ExecutedCount, Where.constData());
        }
    }
}

QTEST_APPLESS_MAIN(TestMachine)
#include "TestMachine.moc"
