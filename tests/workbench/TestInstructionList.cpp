// SPDX-License-Identifier: MIT
#include "ScriptedPort.h"
#include "StatusLines.h"

#include <QtTest>

namespace {

// One showing of the editor as a table cell: the button, then what was typed, if anything.
// "6 1 0 1 1 R ;a" types that line and presses "Pridať ďalšiu"; "2" presses Storno.
ScriptedPort::EditorScript Showing(const QString& Step) {
    const int Blank = Step.indexOf(QLatin1Char(' '));
    const auto Result = static_cast<EditorResult>(Step.left(Blank).toInt());
    if (Blank < 0)
        return ScriptedPort::Press(Result);
    return ScriptedPort::Type(Step.mid(Blank + 1).toStdString(), Result);
}

QByteArrayList Repeat(const QByteArray& Line, int Count) {
    QByteArrayList Lines;
    for (int I = 0; I < Count; ++I)
        Lines << Line;
    return Lines;
}

using StatusLines::StartManual;

} // namespace

class TestInstructionList : public QObject {
    Q_OBJECT
private slots:
    void firstAddShowsEmptyFields();
    void addLoop_data();
    void addLoop();
    void edit_data();
    void edit();
    void cancelledEditSeedsTheNextAdd();
    void editWritesTheLineItOpened();
    void emptyList();
    void deleteLine_data();
    void deleteLine();
    void toggleBreakpoint_data();
    void toggleBreakpoint();
    void toggleReachesARunningMachine();
    void commandsNeedASelection_data();
    void commandsNeedASelection();
    void markAsFirst_data();
    void markAsFirst();
    void firstInstructionCheck_data();
    void firstInstructionCheck();
    void deletedInstructionNoLongerRuns();
    void tooManyLines_data();
    void tooManyLines();
    void resetWithTooManyLinesStillStartsOver();
    void indicateInstr_data();
    void indicateInstr();
};

void TestInstructionList::firstAddShowsEmptyFields() {
    StartedWorkbench B;
    B.Port.Editor << ScriptedPort::Press(EditorResult::Ok);

    B.W.AddInstruction();
    QCOMPARE(B.Port.EditorShowings.size(), 1);
    QVERIFY(B.Port.EditorShowings[0].AddMode);
    QVERIFY(B.Port.EditorShowings[0].Shown == TInstruction());
    QCOMPARE(B.Lines(), QByteArrayList({"0 0 0 0 N", "     ;"}));
    QCOMPARE(B.W.List().Selected(), 1);
}

void TestInstructionList::addLoop_data() {
    QTest::addColumn<QStringList>("showings");
    QTest::addColumn<QByteArrayList>("appended");

    // clang-format off
    QTest::newRow("add next three times, then OK")
        << QStringList{"6 1 0 1 1 R ;a", "6 1 1 1 1 R ;b", "6 2 0 1 1 L ;c", "1 3 0 0 3 N ;d"}
        << QByteArrayList{"1 0 1 1 R ;a", "1 1 1 1 R ;b", "2 0 1 1 L ;c", "3 0 0 3 N ;d"};
    QTest::newRow("Storno in a repeated showing keeps the earlier lines")
        << QStringList{"6 1 0 1 1 R ;a", "6 1 1 1 1 R ;b", "2 9 9 9 9 N ;z"}
        << QByteArrayList{"1 0 1 1 R ;a", "1 1 1 1 R ;b"};
    QTest::newRow("Storno at once appends nothing")
        << QStringList{"2 1 0 1 1 R ;a"} << QByteArrayList();
    QTest::newRow("OK unchanged appends the values again")
        << QStringList{"6 1 0 1 1 R ;a", "1"} << QByteArrayList{"1 0 1 1 R ;a", "1 0 1 1 R ;a"};
    // clang-format on
}

void TestInstructionList::addLoop() {
    QFETCH(QStringList, showings);
    QFETCH(QByteArrayList, appended);
    StartedWorkbench B;
    const QByteArrayList Before{"a 0 0 a N ;", "b 0 0 b N ;"};
    B.SetProgram(Before);

    // What each showing left in the dialog, and which line was selected while it was open.
    QList<TInstruction> Left;
    QList<int> SelectedWhileOpen;
    for (const QString& Step : showings) {
        B.Port.Editor << [&, Script = Showing(Step)](bool AddMode, TInstruction& Instr) {
            SelectedWhileOpen << B.W.List().Selected();
            const EditorResult Result = Script(AddMode, Instr);
            Left << Instr;
            return Result;
        };
    }

    B.W.AddInstruction();
    QCOMPARE(B.Lines(), Before + appended);
    QCOMPARE(B.W.List().Selected(), B.W.List().Count() - 1);
    QCOMPARE(B.Port.EditorShowings.size(), showings.size());
    QVERIFY(B.Port.Editor.isEmpty());
    for (int I = 0; I < showings.size(); ++I) {
        QVERIFY(B.Port.EditorShowings[I].AddMode);
        if (I == 0)
            continue;
        // A repeated showing offers the values just added, with the new line selected.
        QVERIFY(B.Port.EditorShowings[I].Shown == Left[I - 1]);
        QCOMPARE(SelectedWhileOpen[I], int(Before.size()) + I - 1);
    }
}

void TestInstructionList::edit_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("showing");
    QTest::addColumn<QByteArray>("result");

    // clang-format off
    QTest::newRow("OK writes what was typed")
        << QByteArray("0 0 0 0 N") << "1 1 0 1 2 R ;x" << QByteArray("1 0 1 2 R ;x");
    QTest::newRow("OK unchanged adds the comment separator")
        << QByteArray("0 0 0 0 N") << "1" << QByteArray("0 0 0 0 N ;");
    QTest::newRow("a blank before the comment is dropped")
        << QByteArray("1 0 1 2 R ; text") << "1" << QByteArray("1 0 1 2 R ;text");
    QTest::newRow("the breakpoint mark survives OK")
        << QByteArray("*1 0 1 2 R ;x") << "1" << QByteArray("*1 0 1 2 R ;x");
    QTest::newRow("the breakpoint mark survives a change")
        << QByteArray("*1 0 1 2 R ;x") << "1 1 0 1 3 L ;y" << QByteArray("*1 0 1 3 L ;y");
    QTest::newRow("Storno keeps the line")
        << QByteArray("0 0 0 0 N") << "2 5 5 5 5 L ;z" << QByteArray("0 0 0 0 N");
    // clang-format on
}

void TestInstructionList::edit() {
    QFETCH(QByteArray, line);
    QFETCH(QString, showing);
    QFETCH(QByteArray, result);
    StartedWorkbench B;
    B.SetProgram({"a 0 0 a N ;", line, "b 0 0 b N ;"});
    B.W.List().Select(1);
    B.Port.Editor << Showing(showing);

    B.W.EditInstruction();
    QCOMPARE(B.Port.EditorShowings.size(), 1);
    QVERIFY(!B.Port.EditorShowings[0].AddMode);
    QVERIFY(B.Port.EditorShowings[0].Shown == TTuringMachine::ParseInstruction(line.toStdString()));
    QCOMPARE(B.Lines(), QByteArrayList({"a 0 0 a N ;", result, "b 0 0 b N ;"}));
    QCOMPARE(B.W.List().Selected(), 1);
}

void TestInstructionList::cancelledEditSeedsTheNextAdd() {
    StartedWorkbench B;
    B.Port.Editor << ScriptedPort::Type("7 1 0 7 L ;t", EditorResult::Cancel)
                  << ScriptedPort::Press(EditorResult::Ok);

    B.W.EditInstruction();
    B.W.AddInstruction();
    QCOMPARE(B.Port.EditorShowings.size(), 2);
    QCOMPARE(QByteArray::fromStdString(
                 TTuringMachine::InstructionToText(B.Port.EditorShowings[1].Shown)),
             QByteArray("7 1 0 7 L ;t"));
    QCOMPARE(B.Lines(), QByteArrayList({"0 0 0 0 N", "7 1 0 7 L ;t"}));
}

// Timed stepping goes on while the editor is open and may move the selection; OK must
// still write into the line that was opened.
void TestInstructionList::editWritesTheLineItOpened() {
    StartedWorkbench B;
    B.SetProgram({"a 0 0 a N ;", "b 0 0 b N ;", "c 0 0 c N ;"});
    B.Port.Editor << [&](bool, TInstruction& Instr) {
        B.W.List().Select(2);
        Instr.StateId = "x";
        return EditorResult::Ok;
    };

    B.W.EditInstruction();
    QCOMPARE(B.Lines(), QByteArrayList({"x 0 0 a N ;", "b 0 0 b N ;", "c 0 0 c N ;"}));
    QCOMPARE(B.W.List().Selected(), 2);
}

void TestInstructionList::emptyList() {
    StartedWorkbench B;
    B.SetProgram({"0 0 0 0 N"});
    B.W.DeleteInstruction();
    QVERIFY(B.Lines().isEmpty());
    QCOMPARE(B.W.List().Selected(), -1);

    B.W.EditInstruction();
    B.W.DeleteInstruction();
    QVERIFY(B.Port.EditorShowings.isEmpty());
    QVERIFY(B.Lines().isEmpty());

    B.Port.Editor << ScriptedPort::Type("0 1 1 0 R ;", EditorResult::Ok);
    B.W.AddInstruction();
    QCOMPARE(B.Lines(), QByteArrayList{"0 1 1 0 R ;"});
    QCOMPARE(B.W.List().Selected(), 0);
}

void TestInstructionList::deleteLine_data() {
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QByteArrayList>("remaining");
    QTest::addColumn<int>("selectedAfter");

    // clang-format off
    const QByteArrayList Three{"a ;", "b ;", "c ;"};
    QTest::newRow("first of three") << Three << 0 << QByteArrayList{"b ;", "c ;"} << 0;
    QTest::newRow("middle of three") << Three << 1 << QByteArrayList{"a ;", "c ;"} << 0;
    QTest::newRow("last of three") << Three << 2 << QByteArrayList{"a ;", "b ;"} << 1;
    QTest::newRow("the only line") << QByteArrayList{"a ;"} << 0 << QByteArrayList() << -1;
    // clang-format on
}

void TestInstructionList::deleteLine() {
    QFETCH(QByteArrayList, lines);
    QFETCH(int, selected);
    QFETCH(QByteArrayList, remaining);
    QFETCH(int, selectedAfter);
    StartedWorkbench B;
    B.SetProgram(lines);
    B.W.List().Select(selected);

    B.W.DeleteInstruction();
    QCOMPARE(B.Lines(), remaining);
    QCOMPARE(B.W.List().Selected(), selectedAfter);
    QVERIFY(B.Port.Questions.isEmpty());
}

void TestInstructionList::toggleBreakpoint_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("once");
    QTest::addColumn<QByteArray>("twice");

    // clang-format off
    QTest::newRow("a plain line comes back")
        << QByteArray("1 0 1 2 R ;") << QByteArray("*1 0 1 2 R ;") << QByteArray("1 0 1 2 R ;");
    QTest::newRow("a marked line comes back")
        << QByteArray("*1 0 1 2 R ;") << QByteArray("1 0 1 2 R ;") << QByteArray("*1 0 1 2 R ;");
    QTest::newRow("two marks go one at a time")
        << QByteArray("**1 0 1 2 R ;") << QByteArray("*1 0 1 2 R ;") << QByteArray("1 0 1 2 R ;");
    QTest::newRow("an empty line comes back")
        << QByteArray("") << QByteArray("*") << QByteArray("");
    // clang-format on
}

// The toggle loads the list at once, so the machine sees the mark as the list shows it.
void TestInstructionList::toggleBreakpoint() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, once);
    QFETCH(QByteArray, twice);
    StartedWorkbench B;
    B.SetProgram({"0 0 0 0 N", line});
    B.W.List().Select(1);

    for (const QByteArray& Toggled : {once, twice}) {
        B.W.ToggleBreakpoint();
        QCOMPARE(B.Lines(), QByteArrayList({"0 0 0 0 N", Toggled}));
        QCOMPARE(B.W.List().Selected(), 1);
        QVERIFY(B.W.Machine()->Instructions[1] ==
                TTuringMachine::ParseInstruction(Toggled.toStdString()));
    }
}

void TestInstructionList::toggleReachesARunningMachine() {
    StartedWorkbench B;
    B.SetProgram({"0 0 1 1 R ;", "1 0 1 2 R ;", "2 0 1 3 R ;"});
    B.Press("F7 tick");
    B.W.List().Select(2);

    B.W.ToggleBreakpoint();
    QVERIFY(B.W.Timer().isActive());
    const int Mark = B.LogMark();
    B.W.TimerTick();
    QCOMPARE(B.LogSince(Mark), QStringList{QStringLiteral("Pozastavené na bode zastavenia.")});
    QVERIFY(!B.W.Timer().isActive());
}

void TestInstructionList::commandsNeedASelection_data() {
    QTest::addColumn<bool>("emptyList");
    QTest::addColumn<bool>("markAsFirst");

    // clang-format off
    QTest::newRow("toggle on an empty list") << true << false;
    QTest::newRow("toggle with nothing selected") << false << false;
    QTest::newRow("mark as first on an empty list") << true << true;
    QTest::newRow("mark as first with nothing selected") << false << true;
    // clang-format on
}

void TestInstructionList::commandsNeedASelection() {
    QFETCH(bool, emptyList);
    QFETCH(bool, markAsFirst);
    StartedWorkbench B;
    B.SetProgram(emptyList ? QByteArrayList() : QByteArrayList{"q 0 0 q N ;"});
    B.W.List().Select(-1);
    const QByteArrayList Lines = B.Lines();

    if (markAsFirst)
        QVERIFY_THROWS_EXCEPTION(WorkbenchError, B.W.MarkAsStart());
    else
        QVERIFY_THROWS_EXCEPTION(WorkbenchError, B.W.ToggleBreakpoint());
    QCOMPARE(B.Lines(), Lines);
    QCOMPARE(B.W.FirstState(), QStringLiteral("0"));
}

void TestInstructionList::markAsFirst_data() {
    QTest::addColumn<QString>("typedBefore");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("warning");

    // clang-format off
    QTest::newRow("a new state clears the warning")
        << "x" << QByteArray("q 0 1 q R ;") << "q" << false;
    QTest::newRow("a marked line gives its state without the mark")
        << "x" << QByteArray("*r 0 1 r R ;") << "r" << false;
    // The new line has cleared the warning already; the box does not change.
    QTest::newRow("the same state leaves the warning off")
        << "q" << QByteArray("q 0 1 q R ;") << "q" << false;
    // clang-format on
}

void TestInstructionList::markAsFirst() {
    QFETCH(QString, typedBefore);
    QFETCH(QByteArray, line);
    QFETCH(QString, first);
    QFETCH(bool, warning);
    StartedWorkbench B;
    B.W.SetStartState(typedBefore);
    QVERIFY(B.W.FirstWarning());
    // The warning follows the list: a line with the box's state clears it at once.
    B.W.List().Append(line);
    B.W.List().Select(B.W.List().Count() - 1);
    QCOMPARE(B.W.FirstWarning(), !line.startsWith(typedBefore.toLatin1() + ' '));

    B.W.MarkAsStart();
    QCOMPARE(B.W.FirstState(), first);
    QCOMPARE(B.W.FirstWarning(), warning);
}

void TestInstructionList::firstInstructionCheck_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("warning");

    // clang-format off
    QTest::newRow("the state of the first line") << "0" << "0" << false;
    QTest::newRow("the state of a later line") << "Q" << "Q" << false;
    QTest::newRow("the state of a marked line") << "b" << "b" << false;
    QTest::newRow("a Slovak state") << "č" << "č" << false;
    QTest::newRow("letter case counts") << "q" << "q" << true;
    QTest::newRow("a blank before the state") << " 0" << " 0" << true;
    QTest::newRow("a blank after the state") << "0 " << "0 " << true;
    QTest::newRow("a state that only ends like one") << "10" << "10" << true;
    QTest::newRow("the mark is no part of the state") << "*b" << "*b" << true;
    // The machine could never hold it: the box shows the "?" that the machine gets.
    QTest::newRow("a letter outside the code page becomes ?") << "ж" << "?" << false;
    // clang-format on
}

void TestInstructionList::firstInstructionCheck() {
    QFETCH(QString, typed);
    QFETCH(QString, state);
    QFETCH(bool, warning);
    StartedWorkbench B;
    B.SetProgram({"0 0 0 0 N", "Q 1 1 Q R ;", "*b 0 0 b N", "\xe8 0 0 0 N ;", "? 0 0 0 N ;"});
    B.W.SetStartState(QStringLiteral("z"));

    B.W.SetStartState(typed);
    QCOMPARE(B.W.FirstState(), state);
    QCOMPARE(B.W.FirstWarning(), warning);
}

// The machine's table mirrors the list after every load: a line deleted since the last
// load leaves no instruction behind in its slot.
void TestInstructionList::deletedInstructionNoLongerRuns() {
    StartedWorkbench B;
    B.SetProgram({"0 0 1 1 R ;", "1 0 1 2 R ;"});
    B.W.Reset();
    B.W.List().Select(1);
    B.W.DeleteInstruction();
    const int Mark = B.LogMark();

    B.W.Go();
    QCOMPARE(B.LogSince(Mark).last(),
             QStringLiteral("Stroj sa zastavil. Počet jednotiek na páske: 1 (neexistuje "
                            "inštrukcia pre stav 1 a vstupný symbol 0)"));
    QVERIFY(B.W.Machine()->Instructions[1] == TInstruction());
}

void TestInstructionList::tooManyLines_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("refused");

    // clang-format off
    QTest::newRow("256 lines stop F9") << 256 << "F9" << true;
    QTest::newRow("256 lines stop F8") << 256 << "F8" << true;
    QTest::newRow("256 lines stop F7") << 256 << "F7" << true;
    QTest::newRow("1000 lines stop F8") << 1000 << "F8" << true;
    QTest::newRow("255 lines fill the table") << 255 << "F8" << false;
    // clang-format on
}

void TestInstructionList::tooManyLines() {
    QFETCH(int, count);
    QFETCH(QString, keys);
    QFETCH(bool, refused);
    StartedWorkbench B;
    B.SetProgram(Repeat("0 0 0 0 N", count));
    const int Mark = B.LogMark();

    QString Error;
    try {
        B.Press(keys);
    } catch (const WorkbenchError& E) {
        Error = E.Text();
    }
    if (!refused) {
        QVERIFY2(Error.isEmpty(), qPrintable(Error));
        QCOMPARE(B.LogSince(Mark), QStringList{StartManual});
        return;
    }
    QVERIFY2(Error.contains(QLatin1String("255")), qPrintable(Error));
    QVERIFY(B.LogSince(Mark).isEmpty());
    QVERIFY(B.Port.Journal.isEmpty());
    QCOMPARE(B.W.TraceRow(), 2);
    QVERIFY(!B.W.Timer().isActive());
    QVERIFY(B.W.NeedsInit());
}

// Opening a long instruction file presses Reset: the error must not leave the timer
// ticking over a blank grid.
void TestInstructionList::resetWithTooManyLinesStillStartsOver() {
    StartedWorkbench B;
    B.W.SetCellText(3, 0, QStringLiteral("1"));
    B.Press("F7 tick tick");
    B.SetProgram(Repeat("0 0 0 0 N", 256));

    QString Error;
    try {
        B.W.Reset();
    } catch (const WorkbenchError& E) {
        Error = E.Text();
    }
    QVERIFY2(Error.contains(QLatin1String("255")), qPrintable(Error));
    QVERIFY(!B.W.Timer().isActive());
    QVERIFY(!B.Port.Busy);
    QVERIFY(B.W.NeedsInit());
    QCOMPARE(B.Cells(0, 5), QStringLiteral("00010"));
    QCOMPARE(B.Marks(1), QStringList{QStringLiteral("1:0^")});
    QVERIFY(B.Marks(2).isEmpty());
    QCOMPARE(B.W.TraceRow(), 2);
    QCOMPARE(B.W.Machine()->Head, 1);

    // Nothing runs until the list fits.
    const int Mark = B.LogMark();
    QVERIFY_THROWS_EXCEPTION(WorkbenchError, B.W.StepOnce());
    QVERIFY(B.LogSince(Mark).isEmpty());
    QCOMPARE(B.W.TraceRow(), 2);
}

void TestInstructionList::indicateInstr_data() {
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<int>("selected");

    // clang-format off
    QTest::newRow("the equal line, not one that merely contains it")
        << QByteArrayList{"s 0 0 0 N ;", "10 0 1 1 R ;", "0 0 1 1 R ;"} << 2;
    QTest::newRow("a line typed without the comment separator")
        << QByteArrayList{"s 0 0 0 N ;", "0 0 1 1 R"} << 1;
    QTest::newRow("a line with a blank before its comment")
        << QByteArrayList{"s 0 0 0 N ;", "0 0 1 1 R ; x"} << 1;
    QTest::newRow("a marked line") << QByteArrayList{"s 0 0 0 N ;", "*0 0 1 1 R ;"} << 1;
    // clang-format on
}

// After one step from state s the next instruction is that of state 0 over a "0".
void TestInstructionList::indicateInstr() {
    QFETCH(QByteArrayList, lines);
    QFETCH(int, selected);
    StartedWorkbench B;
    B.SetProgram(lines);
    B.W.SetStartState(QStringLiteral("s"));
    B.W.Reset();
    QCOMPARE(B.W.List().Selected(), 0);

    B.W.StepOnce();
    QCOMPARE(B.W.List().Selected(), selected);
}

QTEST_GUILESS_MAIN(TestInstructionList)
#include "TestInstructionList.moc"
