// SPDX-License-Identifier: MIT
#include "kernel/TuringMachine.h"

#include <QtTest>

#include <algorithm>
#include <functional>
#include <random>

namespace {

// Records the order in which the machine calls its event slots.
struct EventLog {
    // Event names in the order of the calls. The handlers hold the address of this log, so it must
    // stay alive and in place while the machine may still call them.
    QStringList Events;
    // Without output only OnOutput stays empty. OnExecute is wired either way, so a test that
    // wants a run free of step events has to clear it afterwards.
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

// Fills the slots from 0 upwards and leaves the others, both instruction records and MaxSteps
// alone. On a fresh machine MaxSteps is 0, so a test must set it before Run can take a step. The
// default head of 1 leaves room for one move left.
void Load(TTuringMachine& M, const std::vector<std::string>& Lines, const std::string& Start = "0",
          int32_t Head = 1) {
    for (std::size_t I = 0; I < Lines.size(); ++I)
        M.Instructions[I] = TTuringMachine::ParseInstruction(Lines[I]);
    // Fresh cells are empty strings, which an instruction reading "0" would not match.
    for (auto& Cell : M.Band)
        Cell = "0";
    M.State = Start;
    M.Head = Head;
}

int Units(const TTuringMachine& M) {
    return static_cast<int>(std::count(M.Band.begin(), M.Band.end(), std::string("1")));
}

// The step exactly as the algorithm reads, on the public fields alone, with a scan of the
// whole table for every lookup: the yardstick for the machine's own ways of stepping.
// Gives the outcome: empty for a completed step, or "stop", "nostop", "break", "left".
QString ReferenceStep(TTuringMachine& M, const std::function<void()>& Execute,
                      const std::function<void()>& Output) {
    // Both ends are checked before the first lookup, which uses the head as an index: -1 cast to
    // std::size_t would point far outside the band. The two ends differ in outcome: "left" on one
    // side, "nostop" on the other.
    if (M.Head < 0)
        return "left";
    if (M.Head >= static_cast<int32_t>(BandLength))
        return "nostop";
    const TTuringMachine& C = M;
    // Gives the first match in slot order, so the lower slot wins, and an empty record if there is
    // none. It reads the head at the time of the call, so the same lambda serves before and after
    // the move.
    auto Find = [&C](const std::string& State) {
        for (const TInstruction& In : C.Instructions)
            if (In.StateId == State && In.ReadSymbol == C.Band[std::size_t(C.Head)])
                return In;
        return TInstruction();
    };
    // A copy, taken before Execute: a handler that changes the table does not alter the
    // instruction already in hand.
    const TInstruction I = Find(M.State);
    // The comparison tells a hit from the empty record of a failed lookup. If state and cell are
    // both empty, that record passes too, and the step counts as executed.
    if (I.StateId == M.State && I.ReadSymbol == M.Band[std::size_t(M.Head)]) {
        Execute();
        // Checked after Execute, both because the event is due even on the last cell and because
        // the handler may have moved the head. From here the head is within 0 to 253, so a move
        // right still ends on a cell.
        if (M.Head >= static_cast<int32_t>(BandLength) - 1)
            return "nostop";
        if (M.Head < 0)
            return "left";
        // The symbol comes from the lookup before the event, the cell from the head after it.
        M.Band[std::size_t(M.Head)] = I.WriteSymbol;
        M.LastInstr = I;
        ++M.ExecutedCount;
    }
    // After a failed lookup the direction and next state are empty: the head stays, and the state
    // below becomes empty, which leads to the halt.
    if (I.Direction == "R")
        ++M.Head;
    else if (I.Direction == "L")
        --M.Head;
    // Leaves before the state and CurrentInstr are updated. Both keep their old values, although
    // the cell, LastInstr and the count already show this step.
    if (M.Head < 0)
        return "left";
    M.State = I.NextStateId;
    M.CurrentInstr = Find(M.State);
    // True when nothing was found and also when the line found has an empty state. In the second
    // case the other fields of that line stay in CurrentInstr.
    if (M.CurrentInstr.StateId.empty()) {
        // Only StateId is replaced, so the remaining fields of LastInstr still tell which
        // instruction ran last.
        M.LastInstr.StateId = "nil";
        M.CurrentInstr.StateId = "nil";
        return "stop";
    }
    Output();
    // Read after Output, so a handler that flips the mark in CurrentInstr decides whether this
    // step pauses.
    return M.CurrentInstr.IsBreakPoint ? "break" : "";
}

QString ReferenceRun(TTuringMachine& M, const std::function<void()>& Execute,
                     const std::function<void()>& Output) {
    // MaxSteps is read again on each pass, so a handler can shorten or extend the run under way.
    // The counter starts anew with each call, and a limit of 0 gives "nostop" without a step.
    for (int32_t Counter = 0; Counter < M.MaxSteps; ++Counter) {
        const QString Outcome = ReferenceStep(M, Execute, Output);
        if (!Outcome.isEmpty())
            return Outcome;
    }
    return "nostop";
}

// States and symbols of random machines: one character, empty, and longer ones.
const char* const RandomStates[] = {"0", "1", "2", "q10", "", "q1"};
const char* const RandomSymbols[] = {"0", "1", "a", "", "ab"};
// Repeated entries serve as weights: four of the seven move the head, while "N", "" and the lower
// case "r" leave it in place.
const char* const RandomMoves[] = {"R", "L", "N", "R", "L", "", "r"};
const char* const RandomComments[] = {"", "", "", "n", "note"};

// The array is taken by reference so that N is deduced from it, and an entry added to a table
// takes part without further changes.
template <std::size_t N> const char* Pick(std::mt19937& Rng, const char* const (&Of)[N]) {
    return Of[Rng() % N];
}

TInstruction RandomInstruction(std::mt19937& Rng) {
    TInstruction In;
    // Pick already gives the empty state in one case of six; the extra draw raises that to about
    // one in five (1/25 + 24/25 * 1/6).
    In.StateId = Rng() % 25 == 0 ? "" : Pick(Rng, RandomStates);
    In.ReadSymbol = Pick(Rng, RandomSymbols);
    In.WriteSymbol = Pick(Rng, RandomSymbols);
    In.NextStateId = Pick(Rng, RandomStates);
    In.Direction = Pick(Rng, RandomMoves);
    In.Comment = Pick(Rng, RandomComments);
    // Marks are kept rare so that many runs get past their first few steps.
    In.IsBreakPoint = Rng() % 15 == 0;
    return In;
}

// The public fields as a handler sees them: the head and the cells around it, the state,
// both instruction records and the count.
QByteArray Snapshot(const TTuringMachine& M) {
    // The printed text leaves out the breakpoint flag, so a star is added at the end to make a
    // difference in it visible.
    auto Record = [](const TInstruction& I) {
        return QByteArray::fromStdString(TTuringMachine::InstructionToText(I)) +
               (I.IsBreakPoint ? "*" : "");
    };
    QByteArray S = QByteArray::number(M.Head) + "|" + QByteArray::fromStdString(M.State) + "|" +
                   Record(M.CurrentInstr) + "|" + Record(M.LastInstr) + "|" +
                   QByteArray::number(qint64(M.ExecutedCount));
    // The head may be off the tape here: at -1 only cell 0 is added, at 254 the cells 253 and 254.
    for (int32_t C = M.Head - 1; C <= M.Head + 1; ++C)
        if (C >= 0 && C < static_cast<int32_t>(BandLength))
            S += "|" + QByteArray::fromStdString(M.Band[std::size_t(C)]);
    return S;
}

// What a host may do to the machine between two steps or inside an event handler.
void RandomChange(TTuringMachine& M, std::mt19937& Rng) {
    // Draws 0 to 6 change something, 7 to 9 nothing. How many numbers are drawn depends on the
    // generator alone and not on the machine, so two machines with equally seeded generators get
    // the same changes.
    switch (Rng() % 10) {
    case 0:
        M.State = Pick(Rng, RandomStates);
        break;
    case 1:
    case 2: {
        // The cell left of the head, under it or right of it, brought back onto the tape: with the
        // head at 255 and a draw of 2, 256 becomes 254.
        const int32_t Cell = std::clamp<int32_t>(M.Head + static_cast<int32_t>(Rng() % 3) - 1, 0,
                                                 static_cast<int32_t>(BandLength) - 1);
        // No generated instruction reads or writes "xyz", so such a cell is one the table knows
        // nothing about.
        M.Band[std::size_t(Cell)] = Rng() % 5 == 0 ? "xyz" : Pick(Rng, RandomSymbols);
        break;
    }
    case 3:
        // Now and then off the tape at either end, which the machine must survive.
        M.Head = Rng() % 16 == 0 ? (Rng() % 2 ? -1 : static_cast<int32_t>(BandLength))
                                 : std::clamp<int32_t>(M.Head + (Rng() % 2 ? 1 : -1), 0,
                                                       static_cast<int32_t>(BandLength) - 1);
        break;
    case 4:
        // The random tables mostly have 1 to 12 lines, so this either replaces a line or adds one
        // in a slot that was empty.
        M.Instructions[Rng() % 12] = RandomInstruction(Rng);
        break;
    case 5:
        // Only the two records change here, not the table. The next step looks its instruction up
        // again, so "changed" must not reach the tape.
        M.CurrentInstr.WriteSymbol = "changed";
        M.LastInstr.Direction = "";
        M.LastInstr.Comment = Pick(Rng, RandomComments);
        M.CurrentInstr.IsBreakPoint = !M.CurrentInstr.IsBreakPoint;
        break;
    case 6:
        // May fall below the number of steps already taken, which ends a run under way at its next
        // check.
        M.MaxSteps = static_cast<int32_t>(Rng() % 40);
        break;
    default:
        break; // most of the time nothing changes
    }
}

} // namespace

// The two interpreters: the fast run with no event wired, and the run a step at a time
// that an OnOutput handler makes.
void BothInterpreters() {
    // The tests sharing these rows fetch the column by this name, so it must match the variable in
    // their QFETCH.
    QTest::addColumn<bool>("Traced");
    QTest::newRow("fast run") << false;
    QTest::newRow("a step at a time") << true;
}

// Qt Test runs the private slots in the order of their declaration. Each test builds its own
// machines, so none depends on what another left behind.
class TestMachine : public QObject {
    Q_OBJECT
private slots:
    void freshMachine();
    void runWithoutStepsReportsNonHalting_data();
    void runWithoutStepsReportsNonHalting();
    void neverHaltingMachineOutputsEveryStep();
    void lowerSlotWins();
    void lastCellIsNeverRun_data();
    void lastCellIsNeverRun();
    void headBeyondTapeTouchesNothing();
    void leavingTheTapeOnTheLeft_data();
    void leavingTheTapeOnTheLeft();
    void haltInFirstStep();
    void haltingStepWritesAndMoves();
    void breakpointPausesBeforeTheMarkedInstruction();
    void otherDirectionsDoNotMove_data();
    void otherDirectionsDoNotMove();
    void emptyStateIdHalts();
    void stepAfterHaltHaltsAgain();
    void busyBeaverTwoStates_data();
    void busyBeaverTwoStates();
    void eventHandlerMayChangeTheLimit();
    void fastRunMatchesStepByStep();
    void observerSeesTheStepsItAskedFor();
    void emptyAndZeroCharacterDiffer_data();
    void emptyAndZeroCharacterDiffer();
    void everyWayMatchesTheAlgorithm_data();
    void everyWayMatchesTheAlgorithm();
};

void TestMachine::freshMachine() {
    TTuringMachine M;
    QCOMPARE(M.Band.size(), std::size_t(255));
    QCOMPARE(M.Instructions.size(), std::size_t(255));
    QVERIFY(
        std::all_of(M.Band.begin(), M.Band.end(), [](const std::string& C) { return C.empty(); }));
    // Reads the slots through a const reference, so that the check itself uses no writable access
    // to the table.
    const TTuringMachine& C = M;
    QVERIFY(std::all_of(C.Instructions.begin(), C.Instructions.end(),
                        [](const TInstruction& I) { return I == TInstruction(); }));
    QCOMPARE(M.Head, 0);
    QVERIFY(M.State.empty());
    QCOMPARE(M.MaxSteps, 0);
    // The records start with the state "0", although State itself is empty.
    QCOMPARE(QByteArray::fromStdString(M.CurrentInstr.StateId), QByteArray("0"));
    QCOMPARE(QByteArray::fromStdString(M.LastInstr.StateId), QByteArray("0"));
    QVERIFY(!M.OnExecute && !M.OnOutput && !M.OnStop && !M.OnNoStop && !M.OnBreakPoint);
    // A step on a fresh machine halts without any visible effect.
    QVERIFY_THROWS_EXCEPTION(ETuringStop, M.Step());
}

void TestMachine::runWithoutStepsReportsNonHalting_data() {
    BothInterpreters();
}

void TestMachine::runWithoutStepsReportsNonHalting() {
    QFETCH(bool, Traced);
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M, Traced);
    Load(M, {"0 0 0 0 N"});
    // With a limit of 0 not even the first step is tried, so no "execute" comes before the report.
    M.MaxSteps = 0;
    M.Run();
    QCOMPARE(Log.Events, QStringList{"nostop"});
}

void TestMachine::neverHaltingMachineOutputsEveryStep() {
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M);
    // Reads "0", writes "0", stays on the cell and in state 0, so only the limit can end it.
    Load(M, {"0 0 0 0 N"});
    M.MaxSteps = 500;
    M.Run();
    // The last permitted step is completed and shown as well; "nostop" follows it as a separate
    // event.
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
    // Slots 0 and 1 both fit state 0 on "0". Slot 2 fits the state and cell that slot 0 leaves
    // behind, so the step completes without a halt.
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
    // 254 is the last index of the band. State 5 has no line, so a step that did go through would
    // end in "stop" instead of "nostop".
    Load(M, {"0 0 1 5 " + direction.toStdString()}, "0", 254);
    // Marker values, to show that the refused step touches neither record.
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
    // The lookup on cell 254 finds this line again, so the step completes; it would be the next
    // one that is refused.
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
    // No "execute" here, in contrast to the last cell: beyond the tape there is no symbol to look
    // up.
    QCOMPARE(Log.Events, QStringList{"nostop"});
    QCOMPARE(M.Head, 255);
    // Step raises its outcome as an exception, whereas SingleStep turns it into an event. This
    // call therefore adds nothing to the log.
    QVERIFY_THROWS_EXCEPTION(ETuringNoStop, M.Step());
    M.MaxSteps = 10;
    M.OnOutput = nullptr;
    M.OnExecute = nullptr;
    M.Run(); // fast path
    // One from SingleStep and one from Run.
    QCOMPARE(Log.Count("nostop"), 2);
}

void TestMachine::leavingTheTapeOnTheLeft_data() {
    BothInterpreters();
}

void TestMachine::leavingTheTapeOnTheLeft() {
    QFETCH(bool, Traced);
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M, Traced);
    // Wire has set this slot in either case; it is cleared so that the run has no step event to
    // raise.
    if (!Traced)
        M.OnExecute = nullptr;
    // State 7 has no line either, but the head leaves the tape before the next lookup, so no halt
    // is reported.
    Load(M, {"0 0 1 7 L"}, "0", 0);
    M.CurrentInstr.StateId = "before";
    M.MaxSteps = 5;
    QVERIFY_THROWS_EXCEPTION(ETuringLeftOutOfBand, M.Run());
    // The write comes before the move, so the cell is changed although the step does not complete.
    QCOMPARE(QByteArray::fromStdString(M.Band[0]), QByteArray("1"));
    QCOMPARE(M.Head, -1);
    QCOMPARE(QByteArray::fromStdString(M.State), QByteArray("0"));
    QCOMPARE(QByteArray::fromStdString(M.CurrentInstr.StateId), QByteArray("before"));
    // LastInstr is already the instruction that led off the tape, while State and CurrentInstr
    // still belong to the time before it.
    QCOMPARE(QByteArray::fromStdString(M.LastInstr.NextStateId), QByteArray("7"));
    QVERIFY(!Log.Events.contains("stop") && !Log.Events.contains("nostop"));
    // Every further step leaves at once.
    QVERIFY_THROWS_EXCEPTION(ETuringLeftOutOfBand, M.SingleStep());
}

void TestMachine::haltInFirstStep() {
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M);
    // The line reads "1" but the cell holds "0", so nothing is executed and the log has no
    // "execute".
    Load(M, {"0 1 1 0 R"});
    // A record with a different text in each field shows which of them the halt overwrites: only
    // the state, which becomes "nil".
    M.LastInstr = TTuringMachine::ParseInstruction("x y z w R ;c");
    M.SingleStep();
    QCOMPARE(Log.Events, QStringList{"stop"});
    // Without a matching line the next state is empty, and it is stored before the halt.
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
    // State 1 has no line. The first step runs in full and then halts, and a halting step raises
    // no "output".
    Load(M, {"0 0 1 1 R"});
    M.MaxSteps = 100;
    M.Run();
    QCOMPARE(Log.Events, (QStringList{"execute", "stop"}));
    QCOMPARE(QByteArray::fromStdString(M.Band[1]), QByteArray("1"));
    QCOMPARE(M.Head, 2);
    QCOMPARE(QByteArray::fromStdString(M.State), QByteArray("1"));
    // "nil" replaces only the state, so the next state "1" can still be read from the same record.
    QCOMPARE(QByteArray::fromStdString(M.LastInstr.StateId), QByteArray("nil"));
    QCOMPARE(QByteArray::fromStdString(M.LastInstr.NextStateId), QByteArray("1"));
    QCOMPARE(QByteArray::fromStdString(M.CurrentInstr.StateId), QByteArray("nil"));
}

void TestMachine::breakpointPausesBeforeTheMarkedInstruction() {
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M);
    // The first step writes cell 1, moves to cell 2 and finds the marked line for state 1. It is
    // shown first and then reported as a break, before anything of that line is carried out.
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
    // The line leads back to itself. Its mark is ignored at the start but found by the lookup
    // after the first step, so the run ends after one of three permitted steps.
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
    // Gives a line ending in a blank, whose fifth field is therefore empty.
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("RR") << QByteArray("RR");
}

void TestMachine::otherDirectionsDoNotMove() {
    QFETCH(QByteArray, direction);
    TTuringMachine M;
    Load(M, {"0 0 1 0 " + direction.toStdString()}, "0", 5);
    // The step ends in a halt, as cell 5 now holds "1" and no line reads that. Nothing is wired,
    // so the halt passes unnoticed and only the head is compared.
    M.SingleStep();
    QCOMPARE(M.Head, 5);
}

void TestMachine::emptyStateIdHalts() {
    // A line beginning with a blank has an empty state: reaching it halts the machine.
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M);
    // The two blanks in the first line give an empty next state. On cell 2 the second line fits
    // it, so the lookup succeeds, and it is the empty state of the line found that halts.
    Load(M, {"0 0 1  R", " 0 1 0 R"});
    M.MaxSteps = 10;
    M.Run();
    QCOMPARE(Log.Events, (QStringList{"execute", "stop"}));
    QCOMPARE(QByteArray::fromStdString(M.CurrentInstr.StateId), QByteArray("nil"));
    // This "1" comes from the second line and shows that the halt replaces only the state of the
    // record found.
    QCOMPARE(QByteArray::fromStdString(M.CurrentInstr.WriteSymbol), QByteArray("1"));
}

void TestMachine::stepAfterHaltHaltsAgain() {
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M);
    // The first step halts in state 2. The second finds no line for that state and makes it empty;
    // the third finds none for the empty state on "0". Each reports "stop" again.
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
void TestMachine::busyBeaverTwoStates_data() {
    BothInterpreters();
}

void TestMachine::busyBeaverTwoStates() {
    QFETCH(bool, Traced);
    TTuringMachine M;
    EventLog Log;
    Log.Wire(M, Traced);
    if (!Traced)
        M.OnExecute = nullptr;
    // From cell 100: A writes and goes to 101, B to 100, A to 99, B to 98, A to 99, B to 100 in
    // state H. Cells 98 to 101 then hold "1", and H has no line.
    Load(M, {"A 0 1 B R", "A 1 1 B L", "B 0 1 A L", "B 1 1 H R"}, "A", 100);
    M.MaxSteps = 500;
    M.Run();
    QCOMPARE(Units(M), 4);
    QCOMPARE(M.ExecutedCount, 6);
    QCOMPARE(Log.Events.last(), QString("stop"));
    // The sixth step halts and is not shown, which leaves five.
    QCOMPARE(Log.Count("output"), Traced ? 5 : 0);
    QCOMPARE(QByteArray::fromStdString(M.State), QByteArray("H"));
    QCOMPARE(M.Head, 100);
}

void TestMachine::eventHandlerMayChangeTheLimit() {
    TTuringMachine M;
    int Outputs = 0;
    // The third output lowers the limit to 5. As the limit counts from the start of the run, two
    // more steps follow, not five.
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
    // A fixed seed gives the same machines on each run of a build, so the round named in a failure
    // can be found again.
    std::mt19937 Rng(12345);
    const char* Symbols[] = {"0", "1", "a", ""};
    const char* Moves[] = {"R", "L", "N", "R", "L"};
    const char* States[] = {"0", "1", "2", "3", ""};
    for (int Round = 0; Round < 400; ++Round) {
        TTuringMachine Fast, Slow;
        const int NLines = 1 + static_cast<int>(Rng() % 12);
        for (int I = 0; I < NLines; ++I) {
            TInstruction In;
            // The empty state is the last entry, reached only if the first draw is 3 and the
            // second adds one: about one line in eighty. As a next state it is drawn one time in
            // five.
            In.StateId = States[Rng() % 4 + (Rng() % 20 == 0 ? 1 : 0)];
            In.ReadSymbol = Symbols[Rng() % 4];
            In.WriteSymbol = Symbols[Rng() % 4];
            In.NextStateId = States[Rng() % 5];
            In.Direction = Moves[Rng() % 5];
            In.IsBreakPoint = Rng() % 15 == 0;
            Fast.Instructions[static_cast<std::size_t>(I)] = In;
            Slow.Instructions[static_cast<std::size_t>(I)] = In;
        }
        // Leaves out the empty symbol, so at the start the tape has none and only writes can bring
        // it in.
        for (std::size_t C = 0; C < BandLength; ++C)
            Fast.Band[C] = Slow.Band[C] = Symbols[Rng() % 3];
        // Prefers both ends of the tape: cells 0 to 2, or 250 to 255, where 255 is already beyond
        // it. Half of the rounds then get a head anywhere from 0 to 254 instead.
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
        // Does nothing, but its presence is what makes this machine run a step at a time.
        Slow.OnOutput = [](TTuringMachine*) {};
        // The second run starts from what the first left, such as a halted machine, a pause at a
        // mark or a head off the tape.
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

// What an observer of the fast run is told must be what the run a step at a time shows
// after the same step, and watching must not change the run.
void TestMachine::observerSeesTheStepsItAskedFor() {
    // The run after one step, as either machine shows it. Min and Max span the head positions
    // since the report before; for a single step of the slow run both equal Head.
    struct Seen {
        int64_t Steps;
        TBand Tape;
        int32_t Head, Min, Max;
        std::string State;
    };
    // Started names the first step to report, and each Reached the next one. The watcher turns
    // each report into plain text symbols at once, so that it can be compared after the run.
    struct Watcher : TRunObserver {
        TTuringMachine* M = nullptr;
        // The test's own generator, so the draws made during a run also shape the machines of
        // later rounds.
        std::mt19937* Rng = nullptr;
        TBand Start;
        std::vector<Seen> Reports;
        int64_t Asked = 0;
        bool Late = false; // a report came after the step it was asked for
        // Called before the first step. The tape is copied now because symbols without a column in
        // the table can only be recovered from it later.
        int64_t Started() override {
            Start = M->Band;
            return Asked = 1 + (*Rng)() % 4;
        }
        int64_t Reached(const Stretch& Now) override {
            const TInstrList::Compiled& Table = M->Instructions.Table();
            // "(end)" stays in place unless the report names a state; a negative row marks the
            // closing report.
            Seen S{Now.Steps, {}, Now.Head, Now.HeadMin, Now.HeadMax, "(end)"};
            // The reported tape holds column numbers. OtherColumn has no name of its own, so such
            // a cell, "xyz" for example, takes its text from the copy made at the start.
            for (std::size_t C = 0; C < BandLength; ++C)
                S.Tape[C] = int32_t(Now.Tape[C]) == Table.OtherColumn
                                ? Start[C]
                                : Table.ColumnNames[Now.Tape[C]];
            if (Now.StateRow >= 0) {
                S.State = Table.RowNames[std::size_t(Now.StateRow)];
                // Checked only for reports that name a state, because the closing one comes when
                // the run ends and not at a step that was asked for.
                Late = Late || Now.Steps != Asked;
            }
            Reports.push_back(S);
            // One to four steps further on, so the gaps between reports vary.
            return Asked = Now.Steps + 1 + (*Rng)() % 4;
        }
    };
    std::mt19937 Rng(777);
    const char* Symbols[] = {"0", "1", "ab", ""};
    const char* Moves[] = {"R", "L", "N", "R", "L"};
    const char* States[] = {"0", "1", "q2", "3", ""};
    for (int Round = 0; Round < 300; ++Round) {
        TTuringMachine Fast, Slow;
        const int NLines = 1 + static_cast<int>(Rng() % 12);
        for (int I = 0; I < NLines; ++I) {
            TInstruction In;
            // The index stops short of the empty state, so no line belongs to it and reaching it
            // halts. No line here is marked as a breakpoint.
            In.StateId = States[Rng() % 4];
            In.ReadSymbol = Symbols[Rng() % 4];
            In.WriteSymbol = Symbols[Rng() % 4];
            In.NextStateId = States[Rng() % 5];
            In.Direction = Moves[Rng() % 5];
            Fast.Instructions[std::size_t(I)] = Slow.Instructions[std::size_t(I)] = In;
        }
        for (std::size_t C = 0; C < BandLength; ++C)
            Fast.Band[C] = Slow.Band[C] = Rng() % 7 == 0 ? "xyz" : Symbols[Rng() % 3];
        Fast.Head = Slow.Head = static_cast<int32_t>(Rng() % 255);
        Fast.State = Slow.State = "0";
        Fast.MaxSteps = Slow.MaxSteps = static_cast<int32_t>(Rng() % 80);

        std::vector<Seen> Steps; // the slow run after each shown step
        // Called after each step that does not halt. The executed count is the key by which
        // reports are matched to steps below.
        Slow.OnOutput = [&](TTuringMachine* M) {
            Steps.push_back({M->ExecutedCount, M->Band, M->Head, M->Head, M->Head, M->State});
        };
        Watcher W;
        W.M = &Fast;
        W.Rng = &Rng;
        Fast.Observer = &W;
        // Assumes a left exit for both; the value changes only if Run returns normally, which is
        // why the catch blocks are empty.
        QString FastOutcome = "left", SlowOutcome = "left";
        Fast.OnStop = Slow.OnStop = [](TTuringMachine*) {};
        try {
            Fast.Run();
            FastOutcome = "ran";
        } catch (const ETuringLeftOutOfBand&) {
        }
        try {
            Slow.Run();
            SlowOutcome = "ran";
        } catch (const ETuringLeftOutOfBand&) {
        }
        const QByteArray Where = "round " + QByteArray::number(Round);
        QVERIFY2(FastOutcome == SlowOutcome && Fast.Band == Slow.Band && Fast.Head == Slow.Head &&
                     Fast.State == Slow.State && Fast.ExecutedCount == Slow.ExecutedCount &&
                     Fast.LastInstr == Slow.LastInstr && Fast.CurrentInstr == Slow.CurrentInstr,
                 Where.constData());
        QVERIFY2(!W.Late, Where.constData());
        // The step the run ended with, when it showed none.
        if (Steps.empty() || Steps.back().Steps < Slow.ExecutedCount)
            Steps.push_back(
                {Slow.ExecutedCount, Slow.Band, Slow.Head, Slow.Head, Slow.Head, "(end)"});
        // Step of the report before. Each report covers the steps after this one up to and
        // including its own: after a report at 3, one at 5 covers steps 4 and 5.
        int64_t Previous = 0;
        for (std::size_t R = 0; R < W.Reports.size(); ++R) {
            const Seen& Got = W.Reports[R];
            const bool End = R + 1 == W.Reports.size();
            // Exactly the last report, and no earlier one, must be the closing one.
            QVERIFY2(End == (Got.State == "(end)"), Where.constData());
            QVERIFY2(Got.Steps == Fast.ExecutedCount || !End, Where.constData());
            // Reversed limits, so that the first head position sets both. If no step lies between
            // two reports they stay as they are, and the report must carry the same values.
            int32_t Min = INT32_MAX, Max = INT32_MIN;
            const Seen* Then = nullptr;
            for (const Seen& S : Steps) {
                if (S.Steps > Previous && S.Steps <= Got.Steps) {
                    Min = std::min(Min, S.Head);
                    Max = std::max(Max, S.Head);
                }
                if (S.Steps == Got.Steps)
                    Then = &S;
            }
            const QByteArray At = Where + " report " + QByteArray::number(qint64(R));
            // QVERIFY2 returns from the test on failure, so the pointer is not followed below when
            // no step has this count.
            QVERIFY2(Then, At.constData());
            QVERIFY2(Got.Tape == Then->Tape && Got.Head == Then->Head, At.constData());
            // The closing report names no state, so only its tape, head and range are compared.
            QVERIFY2(End || Got.State == Then->State, At.constData());
            QVERIFY2(Got.Min == Min && Got.Max == Max, At.constData());
            Previous = Got.Steps;
        }
    }
}

// The empty string and the one-character string of byte 0 are two symbols and two states.
void TestMachine::emptyAndZeroCharacterDiffer_data() {
    BothInterpreters();
}

void TestMachine::emptyAndZeroCharacterDiffer() {
    QFETCH(bool, Traced);
    // Built from a count and a character, because the literal "\0" would become an empty string.
    const std::string Zero(1, '\0');
    TTuringMachine M;
    // The start state is empty, and here a line with an empty state does run: the halt applies to
    // reaching that state, not to starting in it.
    M.Instructions[0] = {"", "0", "E", Zero, "R", "", false};
    M.Instructions[1] = {Zero, Zero, "z", Zero, "R", "", false};
    M.Instructions[2] = {Zero, "", "e", Zero, "R", "", false};
    M.Band[0] = "0";
    M.Band[1] = Zero;
    M.Band[2] = "";
    M.Band[3] = "x";
    // Three steps suffice: "0" becomes "E", the zero character "z" and the empty cell "e". State
    // Zero then has no line for "x", so the machine halts on cell 3.
    M.MaxSteps = 10;
    if (Traced)
        M.OnOutput = [](TTuringMachine*) {};
    M.Run();
    QCOMPARE(QByteArray::fromStdString(M.Band[0] + M.Band[1] + M.Band[2]), QByteArray("Eze"));
    QCOMPARE(M.Head, 3);
    QVERIFY(M.State == Zero);
}

// Which call drives the machine under test, and which handler, if one is wired, takes notes and
// makes changes.
enum class Way { RunAlone, RunWithOutput, RunWithExecute, SingleSteps, Steps };
Q_DECLARE_METATYPE(Way)

void TestMachine::everyWayMatchesTheAlgorithm_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("hostChanges");
    QTest::newRow("run, nothing wired") << Way::RunAlone << false;
    QTest::newRow("run, nothing wired, host changes between runs") << Way::RunAlone << true;
    QTest::newRow("run, output wired") << Way::RunWithOutput << false;
    QTest::newRow("run, output handler changes the machine") << Way::RunWithOutput << true;
    QTest::newRow("run, execute wired") << Way::RunWithExecute << false;
    QTest::newRow("run, execute handler changes the machine") << Way::RunWithExecute << true;
    QTest::newRow("single steps") << Way::SingleSteps << false;
    QTest::newRow("single steps, host changes between them") << Way::SingleSteps << true;
    QTest::newRow("steps raising their outcomes") << Way::Steps << false;
    QTest::newRow("steps, host changes between them") << Way::Steps << true;
}

// Random machines, each stepped by the machine under test and by the reference above,
// with the same changes by the host at the same moments; after every call of the machine
// both must agree on the outcome and on every public field.
void TestMachine::everyWayMatchesTheAlgorithm() {
    QFETCH(Way, way);
    QFETCH(bool, hostChanges);
    std::mt19937 Rng(20261215);
    for (int Round = 0; Round < 300; ++Round) {
        TTuringMachine Tested, Expected;
        // Now and then a full table: then not even the empty slots match the empty state.
        const int NLines =
            Rng() % 10 == 0 ? static_cast<int>(InstrCount) : 1 + static_cast<int>(Rng() % 12);
        for (int I = 0; I < NLines; ++I)
            Tested.Instructions[std::size_t(I)] = Expected.Instructions[std::size_t(I)] =
                RandomInstruction(Rng);
        for (std::size_t C = 0; C < BandLength; ++C)
            Tested.Band[C] = Expected.Band[C] = Pick(Rng, RandomSymbols);
        // About three rounds in sixteen start on cells 250 to 255 and a quarter on cells 0 to 2,
        // where the outcomes at the ends of the tape arise.
        Tested.Head = Expected.Head = static_cast<int32_t>(
            Rng() % 4 == 0 ? Rng() % 3 : (Rng() % 4 == 0 ? 250 + Rng() % 6 : Rng() % 255));
        Tested.State = Expected.State = Pick(Rng, RandomStates);
        Tested.MaxSteps = Expected.MaxSteps = static_cast<int32_t>(Rng() % 60);

        // The same changes in the same order for both, each machine drawing from its own copy.
        const unsigned Seed = Rng();
        // Equal seeds keep both sides in step only while they change their machines equally often.
        // A handler called once too often or too rarely shifts the later draws.
        std::mt19937 TestedRng(Seed), ExpectedRng(Seed);
        std::function<void()> ChangeTested = [] {}, ChangeExpected = [] {};
        if (hostChanges) {
            ChangeTested = [&] { RandomChange(Tested, TestedRng); };
            ChangeExpected = [&] { RandomChange(Expected, ExpectedRng); };
        }
        const std::function<void()> Nothing = [] {};
        // Every handler first notes what it sees: each field must be up to date by then.
        QList<QByteArray> TestedSeen, ExpectedSeen;
        // Notes first and changes second, so the snapshot shows the machine's own work and not the
        // change made in this call.
        const std::function<void()> HandleTested = [&] {
            TestedSeen << Snapshot(Tested);
            ChangeTested();
        };
        const std::function<void()> HandleExpected = [&] {
            ExpectedSeen << Snapshot(Expected);
            ChangeExpected();
        };

        QString Outcome;
        Tested.OnStop = [&](TTuringMachine*) { Outcome = "stop"; };
        Tested.OnNoStop = [&](TTuringMachine*) { Outcome = "nostop"; };
        Tested.OnBreakPoint = [&](TTuringMachine*) { Outcome = "break"; };
        if (way == Way::RunWithOutput)
            Tested.OnOutput = [&](TTuringMachine*) { HandleTested(); };
        if (way == Way::RunWithExecute) {
            Tested.OnExecute = [&](TTuringMachine*) { HandleTested(); };
            // Wired but silent, to match the reference, which is given nothing to do on output in
            // this case.
            Tested.OnOutput = [](TTuringMachine*) {};
        }

        // The calls go on with the same machine, so later ones also start halted, paused at a mark
        // or off the tape.
        for (int Call = 0; Call < 8; ++Call) {
            // A completed step raises no outcome, so the text stays empty, as the reference
            // returns it.
            Outcome.clear();
            // The reference steps first: a left exit leaves the machine under test by an
            // exception.
            QString Wanted;
            try {
                switch (way) {
                case Way::RunAlone:
                    Wanted = ReferenceRun(Expected, Nothing, Nothing);
                    Tested.Run();
                    break;
                case Way::RunWithOutput:
                    Wanted = ReferenceRun(Expected, Nothing, HandleExpected);
                    Tested.Run();
                    break;
                case Way::RunWithExecute:
                    Wanted = ReferenceRun(Expected, HandleExpected, Nothing);
                    Tested.Run();
                    break;
                case Way::SingleSteps:
                    Wanted = ReferenceStep(Expected, Nothing, Nothing);
                    Tested.SingleStep();
                    break;
                case Way::Steps:
                    Wanted = ReferenceStep(Expected, Nothing, Nothing);
                    // Three of the outcomes are caught here and turned into the words the
                    // reference uses. A left exit passes on to the outer handler, which serves all
                    // the ways.
                    try {
                        Tested.Step();
                    } catch (const ETuringStop&) {
                        Outcome = "stop";
                    } catch (const ETuringNoStop&) {
                        Outcome = "nostop";
                    } catch (const ETuringBreakPoint&) {
                        Outcome = "break";
                    }
                    break;
                }
            } catch (const ETuringLeftOutOfBand&) {
                Outcome = "left";
            }
            const QByteArray Where = QByteArray::number(Round) + "/" + QByteArray::number(Call);
            QVERIFY2(Outcome == Wanted,
                     (Where + " " + Outcome.toUtf8() + " vs " + Wanted.toUtf8()).constData());
            QVERIFY2(Tested.Band == Expected.Band, Where.constData());
            QVERIFY2(Tested.Head == Expected.Head, Where.constData());
            QVERIFY2(Tested.State == Expected.State, Where.constData());
            QVERIFY2(Tested.CurrentInstr == Expected.CurrentInstr, Where.constData());
            QVERIFY2(Tested.LastInstr == Expected.LastInstr, Where.constData());
            QVERIFY2(Tested.ExecutedCount == Expected.ExecutedCount, Where.constData());
            QVERIFY2(Tested.MaxSteps == Expected.MaxSteps, Where.constData());
            // The lists grow over the calls of a round, so this also compares how many times the
            // handlers were called.
            QVERIFY2(TestedSeen == ExpectedSeen, Where.constData());
            // Between calls the host may change the machine, whichever way it steps.
            ChangeTested();
            ChangeExpected();
        }
    }
}

QTEST_APPLESS_MAIN(TestMachine)
#include "TestMachine.moc"
