// SPDX-License-Identifier: MIT
#include "ScriptedPort.h"

#include <QtTest>

#include <algorithm>

namespace {

// Holds when each saved cell is the empty string, which is how the tests tell that nothing on the
// input row was stored for the next reset.
bool SavedBandEmpty(const Workbench& W) {
    return std::all_of(W.SavedBand().begin(), W.SavedBand().end(),
                       [](const std::string& C) { return C.empty(); });
}

// Builds the log line InsertUnits is expected to write for a group it cannot convert. With an
// empty group the two blanks around it stay, so the text has two spaces before "na".
QString NotANumber(const QString& Group) {
    return QStringLiteral("Chyba: Nemožno previesť ") + Group + QStringLiteral(" na číslo.");
}

} // namespace

// Each workbench test builds its own StartedWorkbench, so no grid, tape or log carries over from
// one test or data row to the next; the header test works on a bare TapeGridModel instead. Qt Test
// pairs a slot with its _data slot by name and runs it once per row. Four copies of the tape are
// kept apart throughout: the grid's row 0, the saved band, the machine's tape and the printed
// trace.
class TestTapeGrid : public QObject {
    Q_OBJECT
private slots:
    void insertUnits_data();
    void insertUnits();
    void hugeCountsStopAtTheLastCell_data();
    void hugeCountsStopAtTheLastCell();
    void unitsVanishAtReset();
    void prompt_data();
    void prompt();

    void cellEdit_data();
    void cellEdit();
    void typedCellSurvivesReset_data();
    void typedCellSurvivesReset();
    void firstRunFillsEmptyInputCells();

    void moveHeadHere();
    void headSpinner_data();
    void headSpinner();
    void typedHeadPositionWaitsForTheNextStart();
    void rowCountGrowsByTwoAndNeverShrinks();

    void headersAndCellsAsAssistiveToolsReadThem_data();
    void headersAndCellsAsAssistiveToolsReadThem();
};

// "cells" is what the first 16 input cells must show afterwards, and an empty "error" means no
// exception and no log line. In "3 5" from cell 1, units go to cells 1 to 3, cell 4 is skipped and
// cells 5 to 9 follow.
void TestTapeGrid::insertUnits_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("error");

    // clang-format off
    // The row holds "." before, so the cells a group skips show.
    QTest::newRow("two groups skip one cell") << 1 << "3 5" << ".111.11111......" << "";
    QTest::newRow("zero writes nothing and skips one") << 1 << "0 2" << "..11............" << "";
    // A negative count acts like zero: nothing is written at cell 1, the one separating cell is
    // skipped, and the three units go to cells 2 to 4.
    QTest::newRow("a negative count skips one") << 1 << "-2 3" << "..111..........." << "";
    QTest::newRow("units start at the cursor") << 5 << "2 1" << ".....11.1......." << "";
    QTest::newRow("a plus sign") << 0 << "+2" << "11.............." << "";
    QTest::newRow("hexadecimal after a dollar") << 0 << "$A" << "1111111111......" << "";
    QTest::newRow("hexadecimal after x") << 0 << "x3" << "111............." << "";
    QTest::newRow("hexadecimal after X") << 0 << "Xb" << "11111111111....." << "";
    QTest::newRow("hexadecimal after 0x") << 0 << "0x2" << "11.............." << "";

    // A second blank makes an empty group between the two, and an empty group is an error. The
    // units of the group before it stay in the grid, since nothing is rolled back.
    QTest::newRow("two blanks stop after the first group")
        << 1 << "3  5" << ".111............" << NotANumber("");
    QTest::newRow("an empty answer writes nothing")
        << 1 << "" << "................" << NotANumber("");
    QTest::newRow("a trailing blank") << 1 << "2 " << ".11............." << NotANumber("");
    QTest::newRow("a leading blank") << 1 << " 2" << "................" << NotANumber("");
    // The units of the first group stay, "abc" throws, and the last 2 is not reached.
    QTest::newRow("letters stop the groups")
        << 1 << "2 abc 2" << ".11............." << NotANumber("abc");
    QTest::newRow("a sign alone") << 1 << "-" << "................" << NotANumber("-");
    QTest::newRow("a prefix alone") << 1 << "$" << "................" << NotANumber("$");
    // The group is refused as a whole; it is not read as 2 up to the point.
    QTest::newRow("a decimal point") << 1 << "2.5" << "................" << NotANumber("2.5");
    QTest::newRow("a hex digit without a prefix")
        << 1 << "b" << "................" << NotANumber("b");
    QTest::newRow("one past the largest count")
        << 1 << "2147483648" << "................" << NotANumber("2147483648");
    // 4294967296 is 2 to the 32nd, so cut down to 32 bits it would become 0 and pass as a silent
    // zero count. It has to be reported instead.
    QTest::newRow("beyond 32 bits")
        << 1 << "4294967296" << "................" << NotANumber("4294967296");
    // clang-format on
}

// Only the grid changes: neither the saved tape, the machine's tape nor the cursor.
void TestTapeGrid::insertUnits() {
    QFETCH(int, start);
    QFETCH(QString, text);
    QFETCH(QString, cells);
    QFETCH(QString, error);
    StartedWorkbench B;
    for (int C = 0; C < 16; ++C)
        B.W.Grid().SetCell(C, 0, ".");
    B.W.Grid().SetCurrent(start, 0);
    // Taken after the setup, so that the lines logged at start do not count.
    const int Mark = B.LogMark();

    // InsertUnits must both log the error and let the exception out, so the flag and the log are
    // compared separately. An exception of another type is not caught here and fails the test.
    bool Failed = false;
    try {
        B.W.InsertUnits(text);
    } catch (const EConvertError&) {
        Failed = true;
    }
    QCOMPARE(B.Cells(0, 16), cells);
    QCOMPARE(Failed, !error.isEmpty());
    QCOMPARE(B.LogSince(Mark), error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(B.W.Grid().CurrentCol(), start);
    QCOMPARE(B.W.Grid().CurrentRow(), 0);
    QVERIFY(SavedBandEmpty(B.W));
    // In each row without an error, start + 1 is a cell that got a unit in the grid, so a "0" here
    // shows that the machine's tape was left alone.
    QCOMPARE(B.Tape(start + 1), QStringLiteral("0"));
}

// Counts are clipped at cell 254, the last of 255. From cell 250 there is room for 5 units (250 to
// 254), and adding the largest count to the cursor would overflow an int, so the end must not be
// worked out that way.
void TestTapeGrid::hugeCountsStopAtTheLastCell_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("units");

    // clang-format off
    QTest::newRow("the largest count near the end") << 250 << "2147483647" << 5;
    QTest::newRow("two largest counts") << 0 << "2147483647 2147483647" << 255;
    QTest::newRow("the largest in hexadecimal") << 0 << "$7FFFFFFF" << 255;
    QTest::newRow("more than the tape, then more") << 0 << "300 5" << 255;
    // Negating this count would overflow an int. It has to behave like any negative count: skip
    // cell 0, then write cells 1 to 3.
    QTest::newRow("the smallest count skips one cell") << 0 << "-2147483648 3" << 3;
    // clang-format on
}

void TestTapeGrid::hugeCountsStopAtTheLastCell() {
    QFETCH(int, start);
    QFETCH(QString, text);
    QFETCH(int, units);
    StartedWorkbench B;
    B.W.Grid().SetCurrent(start, 0);

    B.W.InsertUnits(text);
    QCOMPARE(B.Cells(0, 255).count(QLatin1Char('1')), units);
    QCOMPARE(B.W.Grid().ColumnCount(), 255);
    // Column 255 is one past the end: it must read as empty, and the column count above must not
    // have grown to make room for it.
    QVERIFY(B.W.Grid().Cell(255, 0).empty());
}

void TestTapeGrid::unitsVanishAtReset() {
    StartedWorkbench B;
    // The cursor is not set here; the result "01110" rests on a new workbench having it on cell 1.
    B.W.InsertUnits(QStringLiteral("3"));
    QCOMPARE(B.Cells(0, 5), QStringLiteral("01110"));
    QVERIFY(SavedBandEmpty(B.W));

    // Reset rebuilds the input row from the saved band. Inserted units were not saved, so they
    // give way to zeros.
    B.W.Reset();
    QCOMPARE(B.Cells(0, 255), QString(255, QLatin1Char('0')));
}

// "2 1" from cell 1 fills cells 1 and 2, skips 3 and fills 4, hence "01101". "offeredNext" is the
// text the following prompt starts with: an accepted answer is remembered, a cancelled one is not.
void TestTapeGrid::prompt_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("offeredNext");

    // clang-format off
    QTest::newRow("OK puts the answer on the tape") << true << "01101" << "2 1";
    QTest::newRow("Storno writes nothing") << false << "00000" << "";
    // clang-format on
}

void TestTapeGrid::prompt() {
    QFETCH(bool, ok);
    QFETCH(QString, cells);
    QFETCH(QString, offeredNext);
    StartedWorkbench B;
    B.Port.PromptAnswers << ScriptedPort::PromptAnswer{ok, QStringLiteral("2 1")};

    B.W.PromptUnits();
    QCOMPARE(B.Cells(0, 5), cells);
    QCOMPARE(B.Port.PromptShowings.size(), 1);
    QCOMPARE(B.Port.PromptShowings[0].Caption, QStringLiteral("Gimme da numero"));
    QCOMPARE(B.Port.PromptShowings[0].Prompt.split(QLatin1Char('\n')),
             QStringList({"Zadajte počet jednotiek, ktorý chcete vložiť.",
                          "Ak chcete vložiť skupiny jednotiek, oddeľte ich medzerou.", "",
                          "Napr:", "Vstup 3 5 vloží 3 jednotky, medzeru (nulu) a 5 jednotiek."}));

    // The second prompt is opened only to see which text it offers.
    B.W.PromptUnits();
    QCOMPARE(B.Port.PromptShowings[1].Text, offeredNext);
}

// "shown" is the edited cell itself, while "saved" is the saved band at the same column, whichever
// row was edited.
void TestTapeGrid::cellEdit_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("saved");

    // clang-format off
    QTest::newRow("the input row is saved") << 3 << 0 << "1" << "1" << "1";
    // The edit in row 4 stores input cell 7, which holds "0", and not the "1" typed into the
    // trace.
    QTest::newRow("a trace row saves the input cell unchanged") << 7 << 4 << "1" << "1" << "0";
    QTest::newRow("an emptied input cell is saved empty") << 2 << 0 << "" << "" << "";
    QTest::newRow("a symbol of several letters") << 3 << 0 << "ab" << "ab" << "ab";
    QTest::newRow("Slovak letters are kept") << 3 << 0 << "žľ" << "žľ" << "žľ";
    QTest::newRow("a letter outside the code page becomes ?") << 3 << 0 << "ж" << "?" << "?";
    QTest::newRow("a letter outside the basic plane becomes one ?")
        << 3 << 0 << "\U0001F600" << "?" << "?";
    // clang-format on
}

void TestTapeGrid::cellEdit() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, saved);
    StartedWorkbench B;

    B.W.SetCellText(col, row, typed);
    QCOMPARE(B.Cell(col, row), shown);
    // The saved band holds code page 1250 bytes, so they are turned back into Unicode before
    // comparing.
    QCOMPARE(Cp1250::ToUnicode(B.W.SavedBand()[std::size_t(col)]), saved);
    // For a trace row this checks that the input cell above it was not overwritten.
    QCOMPARE(B.Cell(col, 0), row == 0 ? shown : QStringLiteral("0"));
    // The machine gets the cell at its next load, not now.
    QCOMPARE(B.Tape(col), QStringLiteral("0"));
}

// Both ways of writing a cell must save it; if the model's own path skipped the saved band, the
// typed "1" would be lost at reset.
void TestTapeGrid::typedCellSurvivesReset_data() {
    QTest::addColumn<bool>("throughModel");
    QTest::newRow("the window's cell editor") << false;
    // A default delegate or a proxy writes through the model alone.
    QTest::newRow("any view writing through the model") << true;
}

void TestTapeGrid::typedCellSurvivesReset() {
    QFETCH(bool, throughModel);
    StartedWorkbench B;
    if (throughModel)
        QVERIFY(B.W.Grid().setData(B.W.Grid().index(0, 3), QStringLiteral("1"), Qt::EditRole));
    else
        B.W.SetCellText(3, 0, QStringLiteral("1"));
    // Two steps and a moved head give the reset something to undo: the trace must go and the head
    // must return to cell 1, while the typed cell stays.
    B.Press("F8 F8");
    B.W.SetHeadPos(9);

    B.W.Reset();
    QCOMPARE(B.Cells(0, 255), QString(255, QLatin1Char('0')).replace(3, 1, QLatin1Char('1')));
    QCOMPARE(B.Marks(1), QStringList{QStringLiteral("1:0^")});
    QVERIFY(B.Marks(2).isEmpty());
    QCOMPARE(B.W.Machine()->Head, 1);
    // Reset also loads the machine, so the typed cell is now on its tape, unlike right after the
    // edit.
    QCOMPARE(B.Tape(3), QStringLiteral("1"));
}

void TestTapeGrid::firstRunFillsEmptyInputCells() {
    StartedWorkbench B;
    // Two kinds of empty cell are covered: cell 20 is emptied by an edit, and cell 60 is empty
    // without the test touching it.
    B.W.SetCellText(20, 0, QString());
    QVERIFY(B.Cell(60, 0).isEmpty());

    B.W.StepOnce();
    QCOMPARE(B.Cells(0, 255), QString(255, QLatin1Char('0')));
    QCOMPARE(B.Tape(20), QStringLiteral("0"));
    QCOMPARE(B.Tape(254), QStringLiteral("0"));
    // The fill shows the tape the machine got; what the user typed stays as typed.
    QVERIFY(B.W.SavedBand()[20].empty());
}

// Moving the head reprints the start's head row only; the trace keeps its markers.
void TestTapeGrid::moveHeadHere() {
    StartedWorkbench B;
    // In state 0 over "0" this writes "1", stays in state 0 and moves right. From cell 1 the head
    // is thus on cell 2 after one step (row 3) and on cell 3 after two (row 5).
    B.SetProgram({"0 0 1 0 R ;"});
    B.Press("F8 F8");
    QCOMPARE(B.Marks(5), QStringList{QStringLiteral("3:0^")});
    B.W.Grid().SetCurrent(6, 0);

    B.W.MoveHeadToCursor();
    QCOMPARE(B.W.HeadPos(), 6);
    QCOMPARE(B.W.Machine()->Head, 6);
    QCOMPARE(B.Marks(1), QStringList{QStringLiteral("6:0^")});
    QCOMPARE(B.Marks(3), QStringList{QStringLiteral("2:0^")});
    QCOMPARE(B.Marks(5), QStringList{QStringLiteral("3:0^")});
    QCOMPARE(B.W.Grid().CurrentCol(), 6);

    // The machine runs on from the new cell.
    B.W.StepOnce();
    // Step 3 prints its head in row 7, one cell right of the 6 the head was moved to.
    QCOMPARE(B.Marks(7), QStringList{QStringLiteral("7:0^")});
}

void TestTapeGrid::headSpinner_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("head");

    // clang-format off
    QTest::newRow("the first cell") << 0 << 0;
    QTest::newRow("a cell inside") << 7 << 7;
    QTest::newRow("the last cell") << 254 << 254;
    // Valid positions are 0 to 254. Outside them the head stays on cell 1, where it starts, and so
    // does its mark in row 1.
    QTest::newRow("past the last cell is refused") << 255 << 1;
    QTest::newRow("left of the first cell is ignored") << -1 << 1;
    // clang-format on
}

void TestTapeGrid::headSpinner() {
    QFETCH(int, asked);
    QFETCH(int, head);
    StartedWorkbench B;

    B.W.SetHeadPos(asked);
    QCOMPARE(B.W.HeadPos(), head);
    QCOMPARE(B.W.Machine()->Head, head);
    QCOMPARE(B.Marks(1), QStringList{QStringLiteral("%1:0^").arg(head)});
}

// Typing changes neither the machine nor the printed mark; the position is taken up when the first
// step starts the machine. The program of a new workbench stands still, so row 3 shows cell 7
// itself.
void TestTapeGrid::typedHeadPositionWaitsForTheNextStart() {
    StartedWorkbench B;
    B.W.HeadPosTyped(QStringLiteral("7"));
    QCOMPARE(B.W.Machine()->Head, 1);
    QCOMPARE(B.Marks(1), QStringList{QStringLiteral("1:0^")});

    B.W.StepOnce();
    QCOMPARE(B.Marks(3), QStringList{QStringLiteral("7:0^")});
}

// After n shown steps the trace fills rows 0 to 2n + 1, with one empty row below.
void TestTapeGrid::rowCountGrowsByTwoAndNeverShrinks() {
    StartedWorkbench B;
    for (int N = 1; N <= 14; ++N) {
        B.W.StepOnce();
        // The grid has at least 25 rows, which suffices up to step 11 (2 * 11 + 3 = 25). Step 12
        // needs 27 and step 14 needs 31, the count that must outlast the reset.
        QCOMPARE(B.W.Grid().RowCount(), std::max(25, 2 * N + 3));
        QCOMPARE(B.Marks(2 * N + 1), QStringList{QStringLiteral("1:0^")});
        QVERIFY(B.Marks(2 * N + 2).isEmpty());
    }
    B.W.Reset();
    QCOMPARE(B.W.Grid().RowCount(), 31);
}

// Below the input pair, row 2k is the tape after step k and row 2k + 1 its head, so row 7 = 2 * 3
// + 1 belongs to step 3.
void TestTapeGrid::headersAndCellsAsAssistiveToolsReadThem_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("header");
    QTest::newRow("the first cell is cell 0") << int(Qt::Horizontal) << 0 << "bunka 0";
    QTest::newRow("the last cell is cell 254") << int(Qt::Horizontal) << 254 << "bunka 254";
    QTest::newRow("row 0 is the input tape") << int(Qt::Vertical) << 0 << "vstupná páska";
    QTest::newRow("row 1 is the head over it")
        << int(Qt::Vertical) << 1 << "hlava na vstupnej páske";
    QTest::newRow("row 2 is the tape after step 1") << int(Qt::Vertical) << 2 << "krok 1, páska";
    QTest::newRow("row 7 is the head after step 3") << int(Qt::Vertical) << 7 << "krok 3, hlava";
}

void TestTapeGrid::headersAndCellsAsAssistiveToolsReadThem() {
    QFETCH(int, orientation);
    QFETCH(int, section);
    QFETCH(QString, header);
    TapeGridModel Grid;
    const auto O = Qt::Orientation(orientation);
    QCOMPARE(Grid.headerData(section, O, Qt::AccessibleTextRole).toString(), header);
    // The view hides its headers: what they would show is the same text.
    QCOMPARE(Grid.headerData(section, O, Qt::DisplayRole).toString(), header);

    // A head mark reads as the head and its state; the grid keeps showing the mark, and a
    // tape cell that happens to hold "^" is read as it is.
    Grid.SetSingleCell(7, 4, TapeGridModel::HeadMark("q1"));
    // SetCell takes the column first, whereas SetSingleCell above and index() take the row first.
    // This "^" is therefore in row 6, a tape row, and the head mark in row 7, a head row, both in
    // column 4.
    Grid.SetCell(4, 6, "^");
    QCOMPARE(Grid.index(7, 4).data().toString(), QStringLiteral("q1^"));
    QCOMPARE(Grid.index(7, 4).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("hlava, stav q1"));
    QCOMPARE(Grid.index(6, 4).data(Qt::AccessibleTextRole).toString(), QStringLiteral("^"));
}

QTEST_GUILESS_MAIN(TestTapeGrid)
#include "TestTapeGrid.moc"
