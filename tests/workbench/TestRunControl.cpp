// SPDX-License-Identifier: MIT
#include "ScriptedPort.h"
#include "StatusLines.h"

#include <QtTest>

#include <algorithm>

namespace {

using namespace StatusLines;

// Drives a Workbench through its run, step, pause and reset commands and checks the outcome in the
// log, the sounds, the warnings, the timer and the grid. Each test builds its own
// StartedWorkbench, so nothing carries over between tests, and tests with several cases take them
// from the matching _data slot. Most of them note the log length with LogMark, send commands, then
// compare only the lines added since. The grid is read in pairs of rows: an even row holds the
// tape, and the odd row below it marks the head with the state. The input takes rows 0 and 1, so
// after n displayed steps TraceRow is 2 + 2 * n.
const QString Left = QStringLiteral("Turingov stroj vyliezol z pásky doľava.");
const QString Break = QStringLiteral("Pozastavené na bode zastavenia.");
// Tied to ThreeUnits: units on cells 1 to 3 give the count 3, and the head then reads 0 in state
// 2. A change to that program needs a change here.
const QString HaltIn2 = QStringLiteral("Stroj sa zastavil. Počet jednotiek na páske: 3 (neexistuje "
                                       "inštrukcia pre stav 2 a vstupný symbol 0)");
// Compared as a whole, including the line break between the two sentences.
const QString WarningText = QStringLiteral("Prvá inštrukcia s požadovaným indexom nie je "
                                           "definovaná.\nNemá význam spúšťať Turingov stroj.");

// Writes three units from cell 1 and halts in state 2 over a "0" on cell 4.
const QByteArrayList ThreeUnits{"0 0 1 1 R ;", "1 0 1 3 R ;", "3 0 1 2 R ;"};
// The second instruction carries the breakpoint mark.
const QByteArrayList MarkedSecond{"0 0 1 1 R ;", "*1 0 1 2 R ;", "2 0 1 3 R ;"};
// Steps left off cell 0 at once when the head starts there.
const QByteArrayList StepsLeft{"0 0 1 0 L ;"};

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot named X_data to
// fill the table for X. A new test must be declared here, or it is never called. A failing
// QCOMPARE or QVERIFY returns from its slot at once, so the later checks of that case do not run.
class TestRunControl : public QObject {
    Q_OBJECT
private slots:
    void startUp();
    void showStatus_data();
    void showStatus();

    void automaticRunOnTheInitialList();
    void firstCommand_data();
    void firstCommand();
    void timedStepInterval_data();
    void timedStepInterval();
    void secondTimedCommandChangesNothing();
    void tickBlinksStepsAndProcessesEvents();
    void pauseTogglesTheTimer();

    void halt_data();
    void halt();
    void goAfterHaltHaltsAgain();
    void haltInFirstStepNamesTheStartState();
    void breakpoint_data();
    void breakpoint();
    void leftOfTheTape_data();
    void leftOfTheTape();
    void lastCellEndsEveryMode_data();
    void lastCellEndsEveryMode();

    void failedInitialisation_data();
    void failedInitialisation();
    void resetStartsOver();
    void resetShowsTheWarningWhileBusy();
    void resetDuringTickWins();

    void stepLimit_data();
    void stepLimit();
    void steppingHasNoLimit();
};

// Pins the state that the other tests start from. Their expected row numbers build on trace row 2,
// their default step limit on 500 and their first timed interval on track position 5, so a changed
// default here shifts results further down.
void TestRunControl::startUp() {
    StartedWorkbench B;
    Workbench& W = B.W;

    QCOMPARE(W.Log().Lines(),
             QStringList({QStringLiteral("Vendax 2: Quorbit (verzia 13.11.2003) Daemon spustený."),
                          Hyphens}));
    QVERIFY(W.NeedsInit());
    QVERIFY(!W.Timer().isActive());
    // The interval does not follow the track bar yet: position 5 means 1200 ms, but that takes
    // effect only when timed stepping starts, as timedStepInterval checks.
    QCOMPARE(W.Timer().interval(), 750);
    QCOMPARE(W.TrackPos(), 5);
    QVERIFY(!W.PauseDown());
    QVERIFY(W.PauseEnabled());
    QVERIFY(!W.LedOn());
    QVERIFY(!W.FirstWarning());
    QCOMPARE(W.FirstState(), QStringLiteral("0"));
    QCOMPARE(W.Infty(), 500);

    QCOMPARE(B.Lines(), QByteArrayList{"0 0 0 0 N"});
    QCOMPARE(W.List().Selected(), 0);

    // The grid showed 50 columns when the input row was first loaded.
    QCOMPARE(B.Cells(0, 50), QString(50, QLatin1Char('0')));
    QCOMPARE(B.Marks(0).size(), 50);
    // A mark reads as column, colon, cell text: here state 0 with the head sign in column 1, below
    // the tape cell the head stands on.
    QCOMPARE(B.Marks(1), QStringList{QStringLiteral("1:0^")});
    QCOMPARE(W.Grid().ColumnCount(), 255);
    QCOMPARE(W.Grid().RowCount(), 25);
    QCOMPARE(W.Grid().CurrentCol(), 1);
    QCOMPARE(W.Grid().CurrentRow(), 0);
    QCOMPARE(W.HeadPos(), 1);
    QCOMPARE(W.Machine()->Head, 1);
    QCOMPARE(W.TraceRow(), 2);
    QVERIFY(std::all_of(W.SavedBand().begin(), W.SavedBand().end(),
                        [](const std::string& C) { return C.empty(); }));

    // Starting up must not go through the busy and idle calls that a Reset leaves in the journal.
    QVERIFY(B.Port.Journal.isEmpty());
}

// Code -1 gives the NoHalt line alone; the ProofStandsStill line that follows it after a full run
// is not part of this status.
void TestRunControl::showStatus_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("appended");

    // clang-format off
    QTest::newRow("automatic start") << 0 << QStringList{StartGo};
    QTest::newRow("manual start") << 2 << QStringList{StartManual};
    QTest::newRow("timed start") << 3 << QStringList{StartTimed};
    QTest::newRow("left the tape") << 4 << QStringList{Left};
    QTest::newRow("deemed not to halt") << -1 << QStringList{NoHalt};
    QTest::newRow("breakpoint") << 99 << QStringList{Break};
    // Codes next to the valid ones must add nothing to the log, hence the empty lists.
    QTest::newRow("five is no code") << 5 << QStringList();
    QTest::newRow("one is no code") << 1 << QStringList();
    QTest::newRow("hundred is no code") << 100 << QStringList();
    // clang-format on
}

void TestRunControl::showStatus() {
    QFETCH(int, code);
    QFETCH(QStringList, appended);
    StartedWorkbench B;
    // The log already holds the two start-up lines; the mark keeps them out of the comparison.
    const int Mark = B.LogMark();
    B.W.Log().ShowStatus(code);
    QCOMPARE(B.LogSince(Mark), appended);
}

// The initial instruction "0 0 0 0 N" writes back the 0 it read, stays in state 0 and does not
// move, so only the step limit of 500 can end this run.
void TestRunControl::automaticRunOnTheInitialList() {
    StartedWorkbench B;
    Workbench& W = B.W;
    // Pressed beforehand so that the later PauseDown check proves that the end of the run releases
    // the button.
    W.TogglePause(true);
    const int Mark = B.LogMark();

    W.Go();
    QCOMPARE(B.LogSince(Mark), QStringList({StartGo, NoHalt, ProofStandsStill}));
    QCOMPARE(B.Port.Sounds, QStringList({"start", "zdoc"}));
    // 500 steps of two rows each, starting at row 2, give 1002. The last pair is on rows 1000 and
    // 1001, and one blank row follows, which makes 1003 rows.
    QCOMPARE(W.TraceRow(), 2 + 2 * 500);
    QCOMPARE(W.Grid().RowCount(), 2 * 500 + 3);
    QCOMPARE(B.Cells(1000, 255), QString(255, QLatin1Char('0')));
    QCOMPARE(B.Marks(1001), QStringList{QStringLiteral("1:0^")});
    QVERIFY(B.Marks(1002).isEmpty());
    QVERIFY(!W.PauseDown());
    QVERIFY(!W.Timer().isActive());
    QVERIFY(!W.NeedsInit());
    // The line without " ;" is still the one that runs next.
    QCOMPARE(W.List().Selected(), 0);

    W.Go();
    // The second run continues the initialised machine, so neither the StartGo line nor the
    // "start" sound comes again. The limit counts afresh: 500 more steps move the trace row from
    // 1002 to 2002.
    QCOMPARE(B.LogSince(Mark),
             QStringList({StartGo, NoHalt, ProofStandsStill, NoHalt, ProofStandsStill}));
    QCOMPARE(B.Port.Sounds, QStringList({"start", "zdoc", "zdoc"}));
    QCOMPARE(W.TraceRow(), 2 + 2 * 1000);
}

void TestRunControl::firstCommand_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("ticking");

    // clang-format off
    QTest::newRow("F9 runs to the step limit")
        << "F9" << QStringList{StartGo, NoHalt, ProofStandsStill} << QStringList{"start", "zdoc"}
        << 500 << false;
    QTest::newRow("F8 takes one silent step")
        << "F8" << QStringList{StartManual} << QStringList() << 1 << false;
    QTest::newRow("F7 starts the timer without a step")
        << "F7" << QStringList{StartTimed} << QStringList() << 0 << true;
    // clang-format on
}

// Whatever started the machine, later commands of any mode continue it.
void TestRunControl::firstCommand() {
    QFETCH(QString, keys);
    QFETCH(QStringList, logged);
    QFETCH(QStringList, sounds);
    QFETCH(int, steps);
    QFETCH(bool, ticking);
    StartedWorkbench B;
    const int Mark = B.LogMark();

    B.Press(keys);
    QCOMPARE(B.LogSince(Mark), logged);
    QCOMPARE(B.Port.Sounds, sounds);
    QCOMPARE(B.W.TraceRow(), 2 + 2 * steps);
    QCOMPARE(B.W.Timer().isActive(), ticking);
    QVERIFY(!B.W.NeedsInit());

    // One manual and one timed step add four rows: after F9 the trace row goes from 1002 to 1006.
    // The tick steps even in the cases where the timer is not running, and no second start line
    // appears because the machine is already initialised.
    B.Press("F8 tick");
    QCOMPARE(B.LogSince(Mark), logged);
    QCOMPARE(B.Port.Sounds, sounds);
    QCOMPARE(B.W.TraceRow(), 2 + 2 * (steps + 2));
}

// Each position to the right takes 200 ms off the 2000 ms of position 1: position 5 gives 2000 - 4
// * 200 = 1200, and position 10 gives 2000 - 9 * 200 = 200.
void TestRunControl::timedStepInterval_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("interval");

    // clang-format off
    QTest::newRow("left end is slowest") << 1 << 2000;
    QTest::newRow("start position") << 5 << 1200;
    QTest::newRow("right end is fastest") << 10 << 200;
    // clang-format on
}

void TestRunControl::timedStepInterval() {
    QFETCH(int, position);
    QFETCH(int, interval);
    StartedWorkbench B;
    Workbench& W = B.W;

    // At the start position the track bar has not moved: F7 alone must set the interval.
    if (position != W.TrackPos())
        W.SetTrackPos(position);
    W.StartTimedStepping();
    QCOMPARE(W.Timer().interval(), interval);
    QVERIFY(W.Timer().isActive());

    // Moving the track bar while the timer runs takes effect at once.
    W.SetTrackPos(position == 10 ? 1 : 10);
    QCOMPARE(W.Timer().interval(), position == 10 ? 2000 : 200);
    QVERIFY(W.Timer().isActive());
}

// F7 itself takes no step, so the trace row is still 2 after two of them; only ticks advance the
// machine.
void TestRunControl::secondTimedCommandChangesNothing() {
    StartedWorkbench B;
    Workbench& W = B.W;
    W.StartTimedStepping();
    const QStringList Logged = W.Log().Lines();
    const int Interval = W.Timer().interval();

    W.StartTimedStepping();
    QCOMPARE(W.Log().Lines(), Logged);
    QVERIFY(W.Timer().isActive());
    QCOMPARE(W.Timer().interval(), Interval);
    QCOMPARE(W.TraceRow(), 2);
}

// Calls TimerTick directly, so the test needs no event loop and no waiting for the interval. Both
// lamps flip on each tick: lit after the first, dark after the second.
void TestRunControl::tickBlinksStepsAndProcessesEvents() {
    StartedWorkbench B;
    Workbench& W = B.W;
    W.StartTimedStepping();

    W.TimerTick();
    QVERIFY(W.LedOn());
    QVERIFY(W.BusyLedRed());
    QCOMPARE(W.TraceRow(), 4);
    QCOMPARE(B.Port.ProcessEventsCalls, 1);

    W.TimerTick();
    QVERIFY(!W.LedOn());
    QVERIFY(!W.BusyLedRed());
    QCOMPARE(W.TraceRow(), 6);
    QCOMPARE(B.Port.ProcessEventsCalls, 2);
    QVERIFY(W.Timer().isActive());
}

// Uses a fresh workbench per block, because timer, button and initialisation state left by one
// block would decide the outcome of the next.
void TestRunControl::pauseTogglesTheTimer() {
    {
        StartedWorkbench B;
        Workbench& W = B.W;
        W.StartTimedStepping();
        W.TogglePause(true);
        QVERIFY(W.PauseDown());
        QVERIFY(!W.Timer().isActive());
        W.TogglePause(false);
        QVERIFY(!W.PauseDown());
        QVERIFY(W.Timer().isActive());
    }
    {
        // Releasing the button starts the timer even with no timed stepping going on;
        // the machine then steps without being initialised and without a start line.
        StartedWorkbench B;
        Workbench& W = B.W;
        const QStringList Logged = W.Log().Lines();
        W.TogglePause(true);
        W.TogglePause(false);
        QVERIFY(W.Timer().isActive());
        W.TimerTick();
        QCOMPARE(W.Log().Lines(), Logged);
        // A tick does not initialise the machine, so the flag stays set for the next real command.
        QVERIFY(W.NeedsInit());
    }
    {
        // F7 with the button down starts the timer and leaves the button down.
        StartedWorkbench B;
        Workbench& W = B.W;
        W.TogglePause(true);
        W.StartTimedStepping();
        QVERIFY(W.Timer().isActive());
        QVERIFY(W.PauseDown());
    }
}

// Three steps are enough in every mode: the third runs the last instruction and also finds that
// none fits state 2, so it reports the halt itself. Only the automatic run plays "start"; all
// three end with "tutut".
void TestRunControl::halt_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<QStringList>("sounds");

    // clang-format off
    QTest::newRow("automatic")
        << "F9" << QStringList{StartGo, HaltIn2} << QStringList{"start", "tutut"};
    QTest::newRow("manual")
        << "F8 F8 F8" << QStringList{StartManual, HaltIn2} << QStringList{"tutut"};
    QTest::newRow("timed")
        << "F7 tick tick tick" << QStringList{StartTimed, HaltIn2} << QStringList{"tutut"};
    // clang-format on
}

void TestRunControl::halt() {
    QFETCH(QString, keys);
    QFETCH(QStringList, logged);
    QFETCH(QStringList, sounds);
    StartedWorkbench B;
    Workbench& W = B.W;
    B.SetProgram(ThreeUnits);
    const int Mark = B.LogMark();

    B.Press(keys);
    QCOMPARE(B.LogSince(Mark), logged);
    QCOMPARE(B.Port.Sounds, sounds);
    QVERIFY(!W.Timer().isActive());
    // Two pairs shown by the steps, and the final pair printed by the halt.
    QCOMPARE(W.TraceRow(), 8);
    QCOMPARE(B.Cells(6, 6), QStringLiteral("011100"));
    QCOMPARE(B.Marks(7), QStringList{QStringLiteral("4:nil^")});
    QCOMPARE(B.Marks(5), QStringList{QStringLiteral("3:3^")});
    // With no next instruction to select, the selection stays on the last one run, index 2.
    QCOMPARE(W.List().Selected(), 2);
}

// A halted machine stays initialised, so another Go logs no start line. It runs no instruction and
// leaves the tape as it was, but it prints the final pair once more, on rows 8 and 9.
void TestRunControl::goAfterHaltHaltsAgain() {
    StartedWorkbench B;
    Workbench& W = B.W;
    B.SetProgram(ThreeUnits);
    W.Go();
    const int Mark = B.LogMark();

    W.Go();
    QCOMPARE(B.LogSince(Mark), QStringList{HaltIn2});
    QCOMPARE(B.Port.Sounds, QStringList({"start", "tutut", "tutut"}));
    QCOMPARE(W.TraceRow(), 10);
    QCOMPARE(B.Cells(8, 6), QStringLiteral("011100"));
    QCOMPARE(B.Marks(9), QStringList{QStringLiteral("4:nil^")});
}

// The only instruction for q needs a 1 and the tape is blank, so nothing runs. The count is 0, the
// message carries the state name as typed, and only the final pair on rows 2 and 3 is printed.
void TestRunControl::haltInFirstStepNamesTheStartState() {
    StartedWorkbench B;
    Workbench& W = B.W;
    B.SetProgram({"q 1 1 q R ;"});
    W.SetStartState(QStringLiteral("q"));
    const int Mark = B.LogMark();

    W.Go();
    QCOMPARE(B.LogSince(Mark),
             QStringList({StartGo, QStringLiteral("Stroj sa zastavil. Počet jednotiek na páske: 0 "
                                                  "(neexistuje inštrukcia pre stav q a vstupný "
                                                  "symbol 0)")}));
    QCOMPARE(W.TraceRow(), 4);
    QCOMPARE(B.Marks(3), QStringList{QStringLiteral("1:nil^")});
}

// One step reaches the mark in every mode. A breakpoint has no sound of its own, so only the
// automatic case lists one, its "start".
void TestRunControl::breakpoint_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<QStringList>("sounds");

    // clang-format off
    QTest::newRow("automatic") << "F9" << QStringList{StartGo, Break} << QStringList{"start"};
    QTest::newRow("manual") << "F8" << QStringList{StartManual, Break} << QStringList();
    QTest::newRow("timed") << "F7 tick" << QStringList{StartTimed, Break} << QStringList();
    // clang-format on
}

// The mark stops the run after the step that makes the marked instruction the next one;
// the marked instruction itself runs at the next command without stopping again.
void TestRunControl::breakpoint() {
    QFETCH(QString, keys);
    QFETCH(QStringList, logged);
    QFETCH(QStringList, sounds);
    StartedWorkbench B;
    Workbench& W = B.W;
    B.SetProgram(MarkedSecond);
    W.TogglePause(true);
    const int Mark = B.LogMark();

    B.Press(keys);
    QCOMPARE(B.LogSince(Mark), logged);
    QCOMPARE(B.Port.Sounds, sounds);
    QCOMPARE(W.TraceRow(), 4);
    QCOMPARE(W.List().Selected(), 1);
    QVERIFY(!W.Timer().isActive());
    // The breakpoint releases the button without starting the timer, unlike a release through
    // TogglePause(false).
    QVERIFY(!W.PauseDown());

    W.StartTimedStepping();
    QVERIFY(W.Timer().isActive());
    W.TimerTick();
    // Neither a second start line nor a second Break line may appear. The marked instruction has
    // written cell 2, so row 4 begins 0110.
    QCOMPARE(B.LogSince(Mark), logged);
    QCOMPARE(W.TraceRow(), 6);
    QCOMPARE(B.Cells(4, 4), QStringLiteral("0110"));
    QCOMPARE(W.List().Selected(), 2);
}

// Leaving the tape plays no closing sound, in contrast to a halt or a reached limit.
void TestRunControl::leftOfTheTape_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<QStringList>("sounds");

    // clang-format off
    QTest::newRow("automatic") << "F9" << QStringList{StartGo, Left} << QStringList{"start"};
    QTest::newRow("manual") << "F8" << QStringList{StartManual, Left} << QStringList();
    QTest::newRow("timed") << "F7 tick" << QStringList{StartTimed, Left} << QStringList();
    // clang-format on
}

void TestRunControl::leftOfTheTape() {
    QFETCH(QString, keys);
    QFETCH(QStringList, logged);
    QFETCH(QStringList, sounds);
    StartedWorkbench B;
    Workbench& W = B.W;
    B.SetProgram(StepsLeft);
    W.SetHeadPos(0);
    W.TogglePause(true);
    const int Mark = B.LogMark();

    B.Press(keys);
    QCOMPARE(B.LogSince(Mark), logged);
    QCOMPARE(B.Port.Sounds, sounds);
    QVERIFY(!W.Timer().isActive());
    // This ending leaves the pause button down, whereas a breakpoint or the NoHalt ending releases
    // it.
    QVERIFY(W.PauseDown());
    // The step that takes the head to -1 prints no pair, so the trace row does not move.
    QCOMPARE(W.TraceRow(), 2);
    QCOMPARE(W.Machine()->Head, -1);

    // Nothing is left to step: the same line comes again at once.
    W.StepOnce();
    // Appending changes only the copy that QFETCH made for this case, not the data table.
    QCOMPARE(B.LogSince(Mark), logged << Left);
}

// Here NoHalt comes without the ProofStandsStill line, which follows only when a run uses up its
// step limit.
void TestRunControl::lastCellEndsEveryMode_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<QStringList>("sounds");

    // clang-format off
    QTest::newRow("automatic")
        << "F9" << QStringList{StartGo, NoHalt} << QStringList{"start", "zdoc"};
    QTest::newRow("manual") << "F8" << QStringList{StartManual, NoHalt} << QStringList{"zdoc"};
    QTest::newRow("timed") << "F7 tick" << QStringList{StartTimed, NoHalt} << QStringList{"zdoc"};
    // clang-format on
}

// An instruction is never run on the last cell: that ends manual and timed stepping too.
void TestRunControl::lastCellEndsEveryMode() {
    QFETCH(QString, keys);
    QFETCH(QStringList, logged);
    QFETCH(QStringList, sounds);
    StartedWorkbench B;
    Workbench& W = B.W;
    // The 255 columns are numbered from 0, so 254 is the last cell. The initial instruction would
    // not even move the head; the position alone ends the run.
    W.SetHeadPos(254);
    W.TogglePause(true);
    const int Mark = B.LogMark();

    B.Press(keys);
    QCOMPARE(B.LogSince(Mark), logged);
    QCOMPARE(B.Port.Sounds, sounds);
    QCOMPARE(W.TraceRow(), 2);
    QVERIFY(!W.Timer().isActive());
    QVERIFY(!W.PauseDown());
}

void TestRunControl::failedInitialisation_data() {
    QTest::addColumn<bool>("resetFirst");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<int>("traceRow");
    QTest::addColumn<bool>("ticking");

    // clang-format off
    // A machine never readied has no state and no events: its step halts unseen.
    QTest::newRow("go on a fresh machine halts unseen")
        << false << "F9" << QStringList{StartGo} << QStringList{"start"} << 2 << false;
    QTest::newRow("timed stepping on a fresh machine keeps ticking")
        << false << "F7 tick tick" << QStringList{StartTimed} << QStringList() << 2 << true;
    // The Reset readied the machine before the start state lost its line.
    QTest::newRow("go on a machine readied by Reset runs on")
        << true << "F9" << QStringList{StartGo, NoHalt, ProofStandsStill}
        << QStringList{"start", "zdoc"} << 1002
        << false;
    // clang-format on
}

void TestRunControl::failedInitialisation() {
    QFETCH(bool, resetFirst);
    QFETCH(QString, keys);
    QFETCH(QStringList, logged);
    QFETCH(QStringList, sounds);
    QFETCH(int, traceRow);
    QFETCH(bool, ticking);
    StartedWorkbench B;
    Workbench& W = B.W;
    if (resetFirst)
        W.Reset();
    // The initial list has a line for state 0 only, so q has none. Setting it raises the
    // FirstWarning flag but opens no box; the box comes with the next command, which is why
    // exactly one warning is expected below.
    W.SetStartState(QStringLiteral("q"));
    QVERIFY(W.FirstWarning());
    const int Mark = B.LogMark();

    B.Press(keys);
    // In the timed case F7 alone accounts for this warning: the two ticks after it do not try to
    // initialise again.
    QCOMPARE(B.Port.Warnings.size(), 1);
    QCOMPARE(B.Port.Warnings[0].Caption, QStringLiteral("Warning"));
    QCOMPARE(B.Port.Warnings[0].Text, WarningText);
    QCOMPARE(B.LogSince(Mark), logged);
    QCOMPARE(B.Port.Sounds, sounds);
    QCOMPARE(W.TraceRow(), traceRow);
    QCOMPARE(W.Timer().isActive(), ticking);
    QVERIFY(W.NeedsInit());

    // The next command tries again, and meets the same warning.
    W.StepOnce();
    QCOMPARE(B.Port.Warnings.size(), 2);
    QCOMPARE(B.LogSince(Mark), logged << StartManual);
}

void TestRunControl::resetStartsOver() {
    StartedWorkbench B;
    Workbench& W = B.W;
    W.StepLimitTyped(QStringLiteral("20"));
    W.SetTrackPos(10);
    // Three ticks and a run of 20 steps take the trace row to 2 + 2 * 23 = 48, well past the 25
    // rows the grid starts with. The Reset then has to blank the added rows as well, while keeping
    // their number.
    B.Press("F7 tick tick tick");
    W.SetHeadPos(9);
    W.TogglePause(true);
    W.Go();
    const QStringList Logged = W.Log().Lines();
    const int Rows = W.Grid().RowCount();
    QVERIFY(Rows > 25);

    B.Port.Journal.clear();
    W.Reset();
    QCOMPARE(W.Log().Lines(), Logged);
    QCOMPARE(B.Port.Journal, QStringList({"busy", "idle"}));
    QVERIFY(W.NeedsInit());
    QVERIFY(!W.Timer().isActive());
    QVERIFY(!W.PauseDown());
    QVERIFY(W.PauseEnabled());
    QCOMPARE(W.Grid().RowCount(), Rows);
    QCOMPARE(B.Cells(0, 255), QString(255, QLatin1Char('0')));
    QCOMPARE(B.Marks(1), QStringList{QStringLiteral("1:0^")});
    // Starts at row 2 because row 1 holds the fresh head mark checked just above.
    for (int Row = 2; Row < Rows; ++Row)
        QVERIFY2(B.Marks(Row).isEmpty(), qPrintable(QString::number(Row)));
    QCOMPARE(W.TraceRow(), 2);
    QCOMPARE(W.HeadPos(), 1);
    QCOMPARE(W.Machine()->Head, 1);
    QCOMPARE(W.List().Selected(), 0);
    // What the user set stays set; the diode keeps its last picture.
    QCOMPARE(W.Infty(), 20);
    QCOMPARE(W.TrackPos(), 10);
    // Three ticks are an odd number of flips, so the diode was left lit.
    QVERIFY(W.LedOn());

    const int Mark = B.LogMark();
    W.StepOnce();
    QCOMPARE(B.LogSince(Mark), QStringList{StartManual});
    QCOMPARE(W.TraceRow(), 4);
}

void TestRunControl::resetShowsTheWarningWhileBusy() {
    StartedWorkbench B;
    Workbench& W = B.W;
    W.StartTimedStepping();
    W.SetStartState(QStringLiteral("q"));
    bool TickingDuringWarning = false;
    // The timer has to be read while the box is open; once Reset returns it is stopped, and the
    // difference would be lost.
    B.Port.DuringWarning = [&] { TickingDuringWarning = W.Timer().isActive(); };
    B.Port.Journal.clear();

    W.Reset();
    // The box must open between the busy and idle calls, and idle must still follow it.
    QCOMPARE(B.Port.Journal, QStringList({"busy", "warning", "idle"}));
    QCOMPARE(B.Port.Warnings[0].Text, WarningText);
    // Timed stepping goes on while the box is open; the Reset stops it afterwards.
    QVERIFY(TickingDuringWarning);
    QVERIFY(!W.Timer().isActive());
    QVERIFY(W.NeedsInit());
    QCOMPARE(B.Cells(0, 255), QString(255, QLatin1Char('0')));
}

// A Reset handled while the tick lets the window process its events replaces the
// machine; the tick must leave the new one alone.
void TestRunControl::resetDuringTickWins() {
    StartedWorkbench B;
    Workbench& W = B.W;
    W.StartTimedStepping();
    W.TimerTick();
    // Installed only after a first normal tick, which leaves a pair on rows 2 and 3 for the Reset
    // to clear.
    B.Port.DuringProcessEvents = [&] { W.Reset(); };

    W.TimerTick();
    QVERIFY(!W.Timer().isActive());
    // If the interrupted tick went on to step the new machine, the trace row would be 4 and row 2
    // would carry content again.
    QCOMPARE(W.TraceRow(), 2);
    QVERIFY(B.Marks(2).isEmpty());
    QVERIFY(W.NeedsInit());
    QCOMPARE(W.Machine()->Head, 1);
}

// Text that yields no int leaves the limit at 500; a number that does is clamped to 1 through 999.
// So 5000 becomes 999, while 99999999999 does not fit an int and is ignored.
void TestRunControl::stepLimit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("limit");

    // clang-format off
    QTest::newRow("a number") << "20" << 20;
    QTest::newRow("letters are ignored") << "abc" << 500;
    QTest::newRow("an empty box is ignored") << "" << 500;
    QTest::newRow("a sign alone is ignored") << "-" << 500;
    QTest::newRow("zero is clamped to one") << "0" << 1;
    QTest::newRow("a negative number is clamped to one") << "-3" << 1;
    QTest::newRow("beyond the spinner is clamped") << "5000" << 999;
    QTest::newRow("beyond 32 bits is ignored") << "99999999999" << 500;
    // clang-format on
}

// A limit typed in the middle of a computation governs the next automatic run.
void TestRunControl::stepLimit() {
    QFETCH(QString, typed);
    QFETCH(int, limit);
    StartedWorkbench B;
    Workbench& W = B.W;
    // Initialises the machine first, so that the typed limit has to reach one already in use and
    // Go logs no start line.
    W.StepOnce();

    W.StepLimitTyped(typed);
    QCOMPARE(W.Infty(), limit);
    QCOMPARE(W.Machine()->MaxSteps, limit);
    const int Mark = B.LogMark();
    W.Go();
    QCOMPARE(B.LogSince(Mark), QStringList({NoHalt, ProofStandsStill}));
    // The manual step does not count against the limit: with 20 typed, Go still takes 20 steps,
    // and the trace row is 2 + 2 * 21 = 44.
    QCOMPARE(W.TraceRow(), 2 + 2 * (1 + limit));
}

// Six manual and six timed steps pass a limit of 3 without a NoHalt line, so the limit binds
// automatic runs only. F7 in the middle logs nothing, as F8 has already initialised the machine.
void TestRunControl::steppingHasNoLimit() {
    StartedWorkbench B;
    Workbench& W = B.W;
    W.StepLimitTyped(QStringLiteral("3"));
    const int Mark = B.LogMark();

    B.Press("F8 F8 F8 F8 F8 F8 F7 tick tick tick tick tick tick");
    QCOMPARE(B.LogSince(Mark), QStringList{StartManual});
    QCOMPARE(W.TraceRow(), 2 + 2 * 12);
    QVERIFY(W.Timer().isActive());
}

// Runs on a QCoreApplication without a GUI, so no display is needed. The .moc include below is
// required because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestRunControl)
#include "TestRunControl.moc"
