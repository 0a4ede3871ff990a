// SPDX-License-Identifier: MIT
#include "StatusLines.h"
#include "WindowFixture.h"
#include "files/AppInfo.h"
#include "gui/AppStyle.h"
#include "gui/FirstPaint.h"
#include "gui/GuiPort.h"
#include "gui/MainWindow.h"

#include <QAccessible>
#include <QAction>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <functional>

using Window = WindowFixture;

// Each test function builds what it needs itself, so no window state passes from one to the next.
// Qt Test finds the private slots through the meta-object and runs a slot named like another plus
// "_data" first, to fill the table that the other reads with QFETCH, one call per row.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test function, so windows built by the later ones
    // get the application style.
    void initTestCase() { AppStyle::Apply(*qApp); }
    void startUp();
    void workAfterTheFirstPaintRunsOnceAfterIt();
    void controls_data();
    void controls();
    void menus();
    void keysRunTheCommands_data();
    void keysRunTheCommands();
    void automaticRunFollowsTheTrace();
    void insertAndDeleteRespectTextBoxes();
    void doubleClickOnListEdits();
    void commandErrorShowsTheErrorBox();
    void resizingKeepsAnchors();
    void tooltipsHaveTheTipColour();
    void firstInstructionWarningShows();
    void ctrlF2ResetsEvenWhenCtrlIsLetGoFirst();
    void openCellEditorDoesNotOutliveReset();
    void keyboardReachesWhatTheMouseDoes();
    void stepBackKeyAndRewindItem();
    void keyOpeningABoxActsOnce_data();
    void keyOpeningABoxActsOnce();
    void fileDialogsOpenWithAnEmptyName_data();
    void fileDialogsOpenWithAnEmptyName();
    void listKeepsItsVisibleSelection();
    void newestHeadRowIsFullyInView();
    void listMenuHasNoPictures();
    void standardButtonsSpeakSlovak();
    void memoFollowsItsNewestLineAfterTheSplitterMoves();
};

// Pins the state the other tests start from: a bench that still needs its initialisation, an idle
// timer, head position 1 and the first instruction selected.
void TestMainWindow::startUp() {
    Window W;
    QCOMPARE(W.Form->windowTitle(), QStringLiteral("Vendax: Emulátor Turingovho stroja"));
    QCOMPARE(W.Memo(), (QStringList{QStringLiteral("Vendax 2: Quorbit (verzia 13.11.2003) Daemon "
                                                   "spustený."),
                                    StatusLines::Hyphens}));
    QVERIFY(W.Form->Bench().NeedsInit());
    QVERIFY(!W.Form->Bench().Timer().isActive());
    QCOMPARE(W.Child<QLineEdit>("txtHeadPos")->text(), QStringLiteral("1"));
    QCOMPARE(W.Form->lstIL()->currentIndex().row(), 0);
    // index() takes the row first, so this is tape row 0 in column 1, the column that matches the
    // head position "1". Grid().Cell() takes the column first, which is easy to mix up in the
    // tests below.
    QCOMPARE(W.Form->sgrdPaska()->currentIndex(), W.Form->Bench().Grid().index(0, 1));
}

// Checks FirstPaint::After with a bare widget that counts its paint events. The queued work
// records the count at the moment it runs, so one list tells both how often it ran and whether a
// paint came before it.
void TestMainWindow::workAfterTheFirstPaintRunsOnceAfterIt() {
    class Counted : public QWidget {
    public:
        int Paints = 0;

    protected:
        void paintEvent(QPaintEvent*) override { ++Paints; }
    };
    Counted Main;
    QList<int> PaintsBefore;
    Main.show();
    FirstPaint::After(&Main, [&] { PaintsBefore << Main.Paints; });
    // No events have been handled since the work was registered, so an entry here would mean that
    // After() had called it on the spot.
    QVERIFY(PaintsBefore.isEmpty());
    QTRY_COMPARE(PaintsBefore.size(), 1);
    // A recorded 0 would mean that the work ran before the widget had been painted.
    QVERIFY(PaintsBefore[0] >= 1);
    // Shown again, or painted again: nothing more.
    Main.hide();
    Main.show();
    // Waiting for exposure makes sure that the second show has reached the window system before
    // the extra repaint is forced.
    QVERIFY(QTest::qWaitForWindowExposed(&Main));
    Main.repaint();
    // The event loop has to turn for a while, or a wrongly repeated call that is still queued
    // would go unnoticed.
    QTest::qWait(50);
    QCOMPARE(PaintsBefore.size(), 1);
}

void TestMainWindow::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text"); // caption or text; tooltip in the next column
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QRect>("place"); // inside the parent; an empty rect: not checked

    // The name serves twice, as the row's tag and as the object name to look up, so a failure
    // report names the control. It goes through Latin-1 and so must stay plain ASCII, while the
    // texts may hold Slovak letters.
    auto Row = [](const char* Name, const QString& Text, const QString& Hint, QRect Place) {
        QTest::newRow(Name) << QString::fromLatin1(Name) << Text << Hint << Place;
    };
    Row("fraInstr", "Inštrukcie", "", QRect(4, -1, 138, 64));
    Row("cmdILNew", "", "Nový súbor príkazov (Ctrl+N)", QRect(3, 13, 25, 24));
    Row("cmdILLoad", "", "Otvoriť súbor inštrukcií (Ctrl+O)", QRect(27, 13, 26, 24));
    Row("cmdILSave", "", "Uložiť inštrukcie do súboru (Ctrl+S)", QRect(52, 13, 25, 24));
    Row("cmdExport", "", "Exportovať do HTML (pre Dorbina:-)) (Ctrl+E)", QRect(79, 13, 23, 24));
    Row("cmdInstrAdd", "", "Pridať inštrukciu", QRect(110, 13, 25, 25));
    Row("cmdInstrDel", "", "Odstrániť inštrukciu", QRect(110, 37, 25, 25));
    // A default QRect() is null, which makes controls() skip the geometry check for this row.
    Row("lblFirst", "Prvá inštrukcia:", "", QRect());
    Row("txtFirst", "0", "Index prvej inštrukcie: inštrukcie s ktorou sa začne stroj vykonávať",
        QRect(78, 40, 25, 17));
    Row("lstIL", "", "Inštrukcie pre Turingov stroj (ďalšie možnosti v kontextovom menu)",
        QRect(5, 67, 138, 124));
    Row("grpRun", "Spustiť či ladiť", "", QRect(3, -1, 207, 42));
    Row("cmdGo", "", "Spustiť (F9)", QRect(5, 13, 25, 25));
    Row("cmdPause", "", "Pozastaviť", QRect(30, 13, 25, 25));
    Row("cmdDebug", "", "Ladiť ručne (F8)", QRect(61, 13, 25, 25));
    Row("cmdTimeDebug", "", "Ladiť v čase (F7)", QRect(85, 13, 25, 25));
    Row("cmdReset", "", "Reset (Ctrl+F2)", QRect(117, 13, 25, 25));
    Row("Label5", "Premlka:", "", QRect());
    Row("trkTimeInterval", "", "Premlka pri časovom ladení (viac vpravo = rýchlejšie ladenie)",
        QRect(142, 18, 63, 17));
    Row("grpBand", "Páska", "", QRect(215, -1, 186, 42));
    Row("cmdBandLoad", "", "Nahrať pásku zo súboru", QRect(8, 13, 25, 25));
    Row("cmdBandSave", "", "Uložiť pásku do súboru", QRect(33, 13, 25, 25));
    Row("Label7", "Hlava:", "", QRect());
    Row("txtHeadPos", "1", "Zmení počiatočnú pozíciu hlavy pred ladením", QRect(64, 16, 33, 19));
    // An empty hint is still compared, so this control must have no tooltip. It also turns off the
    // check for an accessible name.
    Row("updnHeadPos", "", "", QRect(97, 16, 15, 19));
    Row("Label4", "Nekonečno:", "", QRect());
    Row("txtInfty", "500",
        "Špecifikuje, po koľkých spracovaných inštrukciách bude stroj považovaný za nezastavený.",
        QRect(120, 16, 33, 19));
    Row("updnInfty", "", "", QRect(153, 16, 15, 19));
    Row("imgBusy", "", "Ak dióda bliká, stroj je aktívny (hučí...)", QRect(173, 24, 10, 10));
    Row("cmdAbout", "", "Zobraziť informácie o \"produkte\"", QRect());
    Row("Label2", "Status:", "", QRect());
    Row("sgrdPaska", "",
        "Páska a zároveň postup spracovania inštrukcií Turingovým strojom (viacero jednotiek "
        "vložíte dvojklikom)",
        QRect());
}

// Looks the control up by object name as a plain QWidget, then picks the way to read its text from
// its real class. The geometry compared is relative to the control's parent, not to the window.
void TestMainWindow::controls() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(QRect, place);
    Window W;
    auto* C = W.Form->findChild<QWidget*>(name);
    QVERIFY2(C, qPrintable(name));
    QString Shown;
    // A widget of none of these classes, such as the instruction list, leaves Shown null. QString
    // treats null and "" as equal, so the empty text in its row matches. An icon-only button
    // counts as empty too, since its caption is not drawn.
    if (auto* L = qobject_cast<QLabel*>(C))
        Shown = L->text();
    else if (auto* E = qobject_cast<QLineEdit*>(C))
        Shown = E->text();
    else if (auto* G = qobject_cast<QGroupBox*>(C))
        Shown = G->title();
    else if (auto* B = qobject_cast<QToolButton*>(C))
        Shown = B->toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : B->text();
    QCOMPARE(Shown, text);
    QCOMPARE(C->toolTip(), hint);
    // isNull() needs both width and height to be 0, so a place with just one of them set would
    // still be compared.
    if (!place.isNull())
        QCOMPARE(C->geometry(), place);
    // Every control can be named by assistive tools.
    if (!hint.isEmpty())
        QVERIFY(!QAccessible::queryAccessibleInterface(C)->text(QAccessible::Name).isEmpty());
    // A label's text fits its box.
    if (auto* L = qobject_cast<QLabel*>(C))
        QVERIFY(L->width() >= L->sizeHint().width());
}

// Compares whole lists, so a missing, added, renamed or moved item fails, and so does a separator
// in another place.
void TestMainWindow::menus() {
    Window W;
    // Separators become "-", which lets the grouping be compared together with the captions.
    auto Items = [&](const char* Menu) {
        QStringList Out;
        for (QAction* A : W.Form->findChild<QMenu*>(QString::fromLatin1(Menu))->actions())
            Out << (A->isSeparator() ? QStringLiteral("-") : A->text());
        return Out;
    };
    QCOMPARE(Items("mlstIL"),
             (QStringList{"Pridať inštrukciu", "Upraviť inštrukciu", "Odstrániť inštrukciu", "-",
                          "Nastaviť bod prerušenia", "Označiť ako počiatočnú", "-",
                          "Zobraziť diagram stavov", "Skontrolovať program", "-",
                          "Porovnať so vzorovým riešením...", "-", "Späť", "Znova", "-",
                          "Program ako text"}));
    QCOMPARE(Items("msgrdPaska"),
             (QStringList{"Posunúť hlavu sem", "-", "Vložiť viacero jednotiek", "-",
                          "Otvoriť súbor pásky", "Uložiť súbor pásky", "-",
                          "Otvoriť testovaciu sadu...", "Otvoriť skúšku...", "-", "Krok späť",
                          "Vrátiť stroj na tento krok", "-", "Obraz behu"}));
    auto* Add = W.Form->findChild<QAction*>(QStringLiteral("actInstrAdd"));
    auto* Del = W.Form->findChild<QAction*>(QStringLiteral("actInstrDel"));
    // The shortcuts sit on the actions themselves; insertAndDeleteRespectTextBoxes() checks when
    // they may act.
    QCOMPARE(Add->shortcut(), QKeySequence(Qt::Key_Insert));
    QCOMPARE(Del->shortcut(), QKeySequence(Qt::Key_Delete));
}

// Each row gives a key, its modifiers and the memo line that must be last afterwards. Two rows add
// a modifier to show that F9 and F7 work regardless of it.
void TestMainWindow::keysRunTheCommands_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("F9 runs") << int(Qt::Key_F9) << int(Qt::NoModifier)
                             << StatusLines::ProofStandsStill;
    QTest::newRow("Shift+F9 runs too")
        << int(Qt::Key_F9) << int(Qt::ShiftModifier) << StatusLines::ProofStandsStill;
    QTest::newRow("F8 steps by hand")
        << int(Qt::Key_F8) << int(Qt::NoModifier) << StatusLines::StartManual;
    QTest::newRow("F7 starts the timer")
        << int(Qt::Key_F7) << int(Qt::ControlModifier) << StatusLines::StartTimed;
    // The expected line is the one the memo ends with at start-up, so any line written by the key
    // would fail the row.
    QTest::newRow("F2 alone does nothing")
        << int(Qt::Key_F2) << int(Qt::NoModifier) << StatusLines::Hyphens;
}

// The commands act on the key's release, sent here to the main window. The memo is read straight
// after it without handling events, so the F9 rows need the whole run to be over by the time the
// key is handled.
void TestMainWindow::keysRunTheCommands() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, lastLine);
    Window W;
    W.Form->lstIL()->setFocus();
    Release(W.Form.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(W.Memo().last(), lastLine);
    // The F7 row leaves the bench's timer started; it is stopped so that it does not tick on while
    // the window is taken down.
    W.Form->Bench().Timer().stop();
}

// A run to the step limit must leave the grid's cursor on the newest tape row and scroll that row
// into view; a reset must then clear the trace without touching the memo.
void TestMainWindow::automaticRunFollowsTheTrace() {
    Window W;
    Release(W.Form.get(), Qt::Key_F9);
    QApplication::processEvents();
    // 500 pairs after pair 0: the newest tape row is row 1000, at the head's column.
    QCOMPARE(W.Form->sgrdPaska()->currentIndex(), W.Form->Bench().Grid().index(1000, 1));
    const QRect Cell = W.Form->sgrdPaska()->visualRect(W.Form->sgrdPaska()->currentIndex());
    QVERIFY(W.Form->sgrdPaska()->viewport()->rect().contains(Cell));

    // Ctrl+F2 resets: the trace is gone, the memo unchanged.
    const int Lines = W.Memo().size();
    Release(W.Form.get(), Qt::Key_F2, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(W.Memo().size(), Lines);
    // Column 1, row 2 is the first row of pair 1, the first one a run adds after the starting pair
    // in rows 0 and 1.
    QVERIFY(W.Form->Bench().Grid().Cell(1, 2).empty());
}

// Delete and Insert are shortcuts of actions, so the focus decides whether a text box keeps the
// key or the instruction list is changed.
void TestMainWindow::insertAndDeleteRespectTextBoxes() {
    Window W;
    Workbench& B = W.Form->Bench();
    // In the step-limit box Delete edits its text; the instruction stays.
    auto* Infty = W.Child<QLineEdit>("txtInfty");
    Infty->setFocus();
    // With the cursor after "50" in "500", Delete removes the last 0 and leaves "50".
    Infty->setCursorPosition(2);
    QTest::keyClick(Infty, Qt::Key_Delete);
    QCOMPARE(Infty->text(), QStringLiteral("50"));
    // The box passes its value on at each edit: the bench has the new limit though Enter was not
    // pressed and the focus has not moved.
    QCOMPARE(B.Infty(), 50);
    QCOMPARE(B.List().Count(), 1);
    // Elsewhere it deletes the selected instruction.
    W.Form->lstIL()->setFocus();
    QTest::keyClick(W.Form->lstIL(), Qt::Key_Delete);
    QCOMPARE(B.List().Count(), 0);
    // Insert opens the editor in add mode.
    bool Shown = false;
    // The answer must be arranged before the key is sent, because the modal editor holds up the
    // key click until it is closed. Escape closes it, and Shown is then ready to be checked.
    WhenModal([&](QWidget* D) {
        Shown = D == W.InstrEdit;
        QTest::keyClick(D, Qt::Key_Escape);
    });
    QTest::keyClick(W.Form->lstIL(), Qt::Key_Insert);
    QVERIFY(Shown);
}

void TestMainWindow::doubleClickOnListEdits() {
    Window W;
    // Set up before the clicks, since the double click does not return until the editor is closed.
    // The handler plays the user: it types a new first field and presses OK.
    WhenModal([](QWidget* D) {
        auto* Id = D->findChild<QLineEdit*>(QStringLiteral("txtID"));
        Id->setText(QStringLiteral("q"));
        D->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
    });
    QListView* List = W.Form->lstIL();
    const QRect R = List->visualRect(List->model()->index(0, 0));
    // A double click begins with a click of its own.
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, R.center());
    QTest::mouseDClick(List->viewport(), Qt::LeftButton, {}, R.center());
    // Only the first field was typed, so the others are what the editor already held when it
    // opened.
    QCOMPARE(W.Form->Bench().List().Line(0), QByteArray("q 0 0 0 N ;"));
}

// A command that fails inside the bench must end in a critical message box under the application's
// title, and the window must stay usable afterwards.
void TestMainWindow::commandErrorShowsTheErrorBox() {
    Window W;
    // With no lines there is nothing to select, which is why the message must mention the index
    // -1.
    W.Form->Bench().List().SetLines({});
    QString Caption, Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    WhenModal([&](QWidget* D) {
        auto* Box = qobject_cast<QMessageBox*>(D);
        QVERIFY(Box);
        Caption = Box->windowTitle();
        Text = Box->text();
        Icon = Box->icon();
        Box->accept();
    });
    // trigger() returns after the handler has accepted the box, so the captured caption, icon and
    // text can be compared right below.
    W.Form->findChild<QAction*>(QStringLiteral("menuSetBreakpoint"))->trigger();
    QCOMPARE(Caption, QString::fromUtf8(AppInfo::Title));
    QCOMPARE(Icon, QMessageBox::Critical);
    QVERIFY(Text.contains(QStringLiteral("-1")));
    // The window goes on working (with a line for the start state, so that no warning
    // stands in the way).
    W.Form->Bench().List().Append("0 0 0 0 N");
    Release(W.Form.get(), Qt::Key_F8);
    QVERIFY(W.Memo().contains(StatusLines::StartManual));
}

// Two parts: growing the window must give the extra space to the right controls, and dragging the
// splitters must stop at the panels' limits.
void TestMainWindow::resizingKeepsAnchors() {
    Window W;
    auto* About = W.Child<QToolButton>("cmdAbout");
    auto* Status = W.Child<QPlainTextEdit>("txtStatus");
    auto* List = W.Form->lstIL();
    // QRect::right() is left + width - 1, so this gap is one more than the visible one. It is
    // taken the same way before and after, so the comparison holds.
    const int AboutRightGap = About->parentWidget()->width() - About->geometry().right();
    const QSize StatusBefore = Status->size();
    const int GridHeight = W.Form->sgrdPaska()->height();
    const int LeftWidth = W.Child<QWidget>("panLeft")->width();
    W.Form->resize(W.Form->width() + 200, W.Form->height() + 100);
    QApplication::processEvents();
    // The window grew by 200 x 100. The About button keeps its distance from the right edge, the
    // memo takes all the growth, and the grid's height and the left panel's width stay.
    QCOMPARE(About->parentWidget()->width() - About->geometry().right(), AboutRightGap);
    QCOMPARE(Status->width(), StatusBefore.width() + 200);
    QCOMPARE(Status->height(), StatusBefore.height() + 100);
    QCOMPARE(W.Form->sgrdPaska()->height(), GridHeight);
    QCOMPARE(W.Child<QWidget>("panLeft")->width(), LeftWidth);
    // 124 is the list's height at the starting size, as listed in controls_data().
    QVERIFY(List->height() > 124);

    // The splitters keep the grid between 100 and 600 high, the left panel between 145
    // and 320 wide, however far they are dragged.
    W.Form->resize(1200, 900);
    QApplication::processEvents();
    auto* Top = W.Child<QSplitter>("splTop");
    auto* Side = W.Child<QSplitter>("Splitter1");
    // The extreme sizes stand for a drag to either end. QSplitter honours the minimum and maximum
    // sizes of its widgets, so 10 comes out as 100 here and 2000 as 600 below.
    Top->setSizes({10, 2000});
    QCOMPARE(W.Form->sgrdPaska()->height(), 100);
    Top->setSizes({2000, 10});
    QCOMPARE(W.Form->sgrdPaska()->height(), 600);
    Side->setSizes({10, 2000});
    QCOMPARE(W.Child<QWidget>("panLeft")->width(), 145);
    Side->setSizes({2000, 10});
    QCOMPARE(W.Child<QWidget>("panLeft")->width(), 320);
    // The instruction group starts 138 wide, so this shows that it widens along with the left
    // panel.
    QVERIFY(W.Child<QWidget>("fraInstr")->width() > 138);
}

// The release of F2 arrives without the Ctrl modifier when Ctrl is let go first. The reset must
// therefore go by the modifiers at the press, while F2 pressed alone still does nothing.
void TestMainWindow::ctrlF2ResetsEvenWhenCtrlIsLetGoFirst() {
    Window W;
    Release(W.Form.get(), Qt::Key_F9);
    QTableView* Grid = W.Form->sgrdPaska();
    Grid->setFocus();
    QTest::keyPress(Grid, Qt::Key_F2, Qt::ControlModifier);
    // F2 is the grid's edit key, but not with Ctrl: no cell editor opens.
    QVERIFY(!Grid->findChild<QLineEdit*>(QStringLiteral("sgrdPaskaEditor")));
    QTest::keyRelease(Grid, Qt::Key_F2, Qt::NoModifier);
    QVERIFY(W.Form->Bench().Grid().Cell(1, 2).empty());
    QVERIFY(W.Form->Bench().NeedsInit());
}

// An editor left open over a trace cell could write its text into the grid after the reset had
// emptied it. The test tries to provoke just that.
void TestMainWindow::openCellEditorDoesNotOutliveReset() {
    Window W;
    Release(W.Form.get(), Qt::Key_F9);
    QApplication::processEvents();
    QTableView* Grid = W.Form->sgrdPaska();
    // Type into a trace cell and leave the editor open, then press Reset with the mouse.
    Grid->setFocus();
    // Typing a character on the focused grid opens the cell editor with that character in it.
    QTest::keyClick(Grid, Qt::Key_X);
    auto* Editor = Grid->findChild<QLineEdit*>(QStringLiteral("sgrdPaskaEditor"));
    QVERIFY(Editor && Editor->isVisible());
    // Remembered now, because the reset and the Tab below may move the grid's cursor.
    const QModelIndex Edited = Grid->currentIndex();
    W.Child<QToolButton>("cmdReset")->click();
    QVERIFY(!Editor->isVisible());
    Grid->setFocus();
    // Tab commits an open cell editor, so an editor that had survived the reset would write "x"
    // back now and the last check would fail.
    QTest::keyClick(Grid, Qt::Key_Tab);
    QApplication::processEvents();
    QVERIFY(W.Form->Bench().Grid().Cell(Edited.column(), Edited.row()).empty());
}

// The label next to the start-state box turns red and gets a tooltip as long as no instruction has
// the state typed, and goes back to normal once one does.
void TestMainWindow::firstInstructionWarningShows() {
    Window W;
    auto* Label = W.Child<QLabel>("lblFirst");
    const QColor Normal = Label->palette().color(QPalette::WindowText);
    // Whether "q" is added to the "0" in the box or replaces it, no instruction has such a state.
    QTest::keyClicks(W.Child<QLineEdit>("txtFirst"), QStringLiteral("q"));
    QCOMPARE(Label->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    QCOMPARE(Label->toolTip(),
             QStringLiteral("Pozor! Neexistuje inštrukcia s požadovaným indexom."));
    // Its tooltip keeps the ordinary tip colours.
    QVERIFY(Label->styleSheet().isEmpty());
    W.Child<QLineEdit>("txtFirst")->setText(QStringLiteral("0"));
    QCOMPARE(Label->palette().color(QPalette::WindowText), Normal);
    QVERIFY(Label->toolTip().isEmpty());
}

void TestMainWindow::tooltipsHaveTheTipColour() {
    Window W;
    auto* Go = W.Child<QToolButton>("cmdGo");
    QToolTip::showText(Go->mapToGlobal(QPoint(2, 2)), Go->toolTip(), Go);
    QWidget* Tip = nullptr;
    // Qt's tip widget is a private class, so it is searched for by class name among the top-level
    // windows. The assignment inside the condition keeps the widget found for the grab below,
    // while the macro repeats the search until a tip is visible.
    QTRY_VERIFY((Tip = [] {
        for (QWidget* T : QApplication::topLevelWidgets())
            if (T->inherits("QTipLabel") && T->isVisible())
                return T;
        return static_cast<QWidget*>(nullptr);
    }()));
    // What shows on the screen: the tip's background just inside its border.
    const QImage Shown = Tip->grab().toImage();
    QCOMPARE(QColor(Shown.pixel(2, Shown.height() / 2)), QColor(0xD6, 0xF4, 0xF5));
    QToolTip::hideText();
}

void TestMainWindow::keyboardReachesWhatTheMouseDoes() {
    Window W;
    // Shift+F10 on the grid opens its pop-up menu at the cursor.
    auto* GridMenu = W.Child<QMenu>("msgrdPaska");
    W.Form->sgrdPaska()->setFocus();
    QTest::keyClick(W.Form->sgrdPaska(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(GridMenu->isVisible());
    GridMenu->hide();
    // The menu key on the list opens the list's menu.
    auto* ListMenu = W.Child<QMenu>("mlstIL");
    W.Form->lstIL()->setFocus();
    QTest::keyClick(W.Form->lstIL(), Qt::Key_Menu);
    QTRY_VERIFY(ListMenu->isVisible());
    ListMenu->hide();
    // Up in the head box moves the head like the spinner's arrow.
    auto* Head = W.Child<QLineEdit>("txtHeadPos");
    Head->setFocus();
    // One press of Up takes the head from 1 to 2, and the box, the bench and the grid must all
    // follow.
    QTest::keyClick(Head, Qt::Key_Up);
    QCOMPARE(W.Form->Bench().HeadPos(), 2);
    QCOMPARE(Head->text(), QStringLiteral("2"));
    // Column 2, row 1: the head row of the starting pair, where "^" marks the head's new place.
    QCOMPARE(W.Form->Bench().Grid().Cell(2, 1), std::string("0^"));
    // The speed buttons take the focus from Tab and are named for assistive tools.
    auto* About = W.Child<QToolButton>("cmdAbout");
    QVERIFY(About->focusPolicy() & Qt::TabFocus);
    QVERIFY(!About->accessibleName().isEmpty());
}

// F6 with any modifier steps back; the rewind item takes the row the menu was opened on,
// not the cursor's.
void TestMainWindow::stepBackKeyAndRewindItem() {
    Window W;
    Workbench& B = W.Form->Bench();
    W.Form->lstIL()->setFocus();
    // Five steps leave the machine at step 5, so the first step back reports step 4 and the second
    // goes to step 3.
    for (int I = 0; I < 5; ++I)
        Release(W.Form.get(), Qt::Key_F8);
    Release(W.Form.get(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(W.Memo().last(), QStringLiteral("Stroj vrátený na krok 4."));
    Release(W.Form.get(), Qt::Key_F6);
    // The next free trace row after step K is 2 * (K + 1): pairs 0 to 3 fill rows 0 to 7, which
    // gives 8.
    QCOMPARE(B.TraceRow(), 8);
    QApplication::processEvents();
    // With 8 trace rows in use the model still reports 25 rows.
    QCOMPARE(W.Form->sgrdPaska()->model()->rowCount(), 25);

    QTableView* Grid = W.Form->sgrdPaska();
    // Row 3 is the head row of pair 1 (3 / 2 = 1), so either row of a pair must lead to the same
    // step.
    const QRect Row3 = Grid->visualRect(B.Grid().index(3, 2));
    QVERIFY(Grid->viewport()->rect().contains(Row3.center()));
    // The signal is sent directly with a position in viewport coordinates, the ones visualRect()
    // returns and item views use for this signal.
    emit Grid->customContextMenuRequested(Row3.center());
    auto* Menu = W.Child<QMenu>("msgrdPaska");
    QTRY_VERIFY(Menu->isVisible());
    // The menu is closed before its item is triggered, so the row has to be remembered from the
    // moment the menu was opened.
    Menu->hide();
    Menu->findChild<QAction*>(QStringLiteral("mnuRewind"))->trigger();
    QCOMPARE(W.Memo().last(), QStringLiteral("Stroj vrátený na krok 1."));
    // Back at step 1, pairs 0 and 1 are left: two pairs, and 2 * (1 + 1) = 4 as the next free row.
    QCOMPARE(B.TraceRow(), 4);
    QCOMPARE(B.PairCount(), 2);
    Menu->findChild<QAction*>(QStringLiteral("mnuStepBack"))->trigger();
    QCOMPARE(W.Memo().last(), QStringLiteral("Stroj vrátený na krok 0."));
}

void TestMainWindow::keyOpeningABoxActsOnce_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("startLine");
    QTest::newRow("F8") << int(Qt::Key_F8) << int(Qt::NoModifier) << StatusLines::StartManual;
    QTest::newRow("F9") << int(Qt::Key_F9) << int(Qt::NoModifier) << StatusLines::StartGo;
    QTest::newRow("F7") << int(Qt::Key_F7) << int(Qt::NoModifier) << StatusLines::StartTimed;
}

// A key release that opens a message box can travel on to the parent widgets once the box is
// closed. If it were handled again there, the command would run twice and a second box would
// appear.
void TestMainWindow::keyOpeningABoxActsOnce() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, startLine);
    Window W;
    // A start state without a line: the run command warns in a message box.
    W.Child<QLineEdit>("txtFirst")->setText(QStringLiteral("9"));
    // The focus goes to the memo, so the release has a chain of parents to climb on its way to the
    // main window.
    W.Form->txtStatus()->setFocus();
    // Counted in shared state: a second box may still be looked for after this test.
    auto Boxes = std::make_shared<int>(0);
    // Counts the first box, accepts it, and then sets a second handler that should find nothing.
    // That handler also accepts what it meets, so that an unwanted box ends in a failed count and
    // does not block the test.
    std::function<void(QWidget*)> Answer = [Boxes](QWidget* D) {
        ++*Boxes;
        // As on a desktop, the focus is not back in the main window yet when the key
        // release goes on climbing from the control that had it.
        static_cast<QDialog*>(D)->accept();
        QApplication::setActiveWindow(nullptr);
        WhenModal(
            [Boxes](QWidget* Second) {
                ++*Boxes;
                static_cast<QDialog*>(Second)->accept();
            },
            20);
    };
    WhenModal(Answer);
    QTest::keyRelease(W.Form->txtStatus(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The box may be slow to come on a busy machine; a second one would come right after it.
    QTRY_COMPARE(*Boxes, 1);
    // Gives a second box time to appear, since the wait above ends as soon as the first one has
    // been counted.
    QTest::qWait(300);
    W.Form->Bench().Timer().stop();
    QCOMPARE(*Boxes, 1);
    // One start line in the memo shows that the command itself ran once, apart from how many boxes
    // were seen.
    QCOMPARE(W.Memo().count(startLine), 1);
}

void TestMainWindow::fileDialogsOpenWithAnEmptyName_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("open") << 0;
    QTest::newRow("save") << 1;
    QTest::newRow("export") << 2;
}

// Runs the same dialog twice, accepting a name the first time and cancelling the second, to see
// what it carries over.
void TestMainWindow::fileDialogsOpenWithAnEmptyName() {
    QFETCH(int, which);
    Window W;
    GuiPort& Port = W.Form->Port();
    QTemporaryDir Dir;
    const QString Used = Dir.filePath(QStringLiteral("used.tur"));
    // The same number selects the call here and the dialog object below; the two must stay in
    // step, or the handlers would work on a dialog that is not open.
    auto Ask = [&] {
        return which == 0   ? Port.OpenFileName(FileKind::Instructions)
               : which == 1 ? Port.SaveFileName(FileKind::Instructions)
                            : Port.ExportFileName();
    };
    QFileDialog* Dialog = which == 0   ? Port.cdlOpen()
                          : which == 1 ? Port.cdlSave()
                                       : Port.cdlSave2();
    Dialog->setDirectory(Dir.path());
    // The first use names a file and accepts it.
    WhenModal([&](QWidget*) {
        Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(Used);
        // QFileDialog makes accept() protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(Dialog, "accept");
    });
    QVERIFY(!Ask().isEmpty());
    // The next one shows no name, so Enter cannot reuse the last one; the folder stays.
    QString Shown = QStringLiteral("not looked at");
    QString Folder;
    WhenModal([&](QWidget*) {
        Shown = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        Folder = Dialog->directory().absolutePath();
        Dialog->reject();
    });
    QVERIFY(Ask().isEmpty());
    QCOMPARE(Shown, QString());
    QCOMPARE(Folder, QDir(Dir.path()).absolutePath());
}

void TestMainWindow::listKeepsItsVisibleSelection() {
    Window W;
    QListView* List = W.Form->lstIL();
    // Gives the highlighted row, or -1 when no row or more than one is selected, so either case
    // fails the comparisons with 0.
    auto Highlighted = [List] {
        const QModelIndexList Rows = List->selectionModel()->selectedRows();
        return Rows.size() == 1 ? Rows.first().row() : -1;
    };
    QCOMPARE(Highlighted(), 0);
    // A click on the white area below the lines keeps the highlight.
    const QRect Last = List->visualRect(List->model()->index(0, 0));
    // The list holds a single line, so a point 40 pixels below it lies on empty space, where a
    // click would normally clear the selection.
    QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(Last.center().x(), Last.bottom() + 40));
    QCOMPARE(Highlighted(), 0);
    // Ctrl+click on the highlighted line does not take it away for long.
    QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::ControlModifier, Last.center());
    QTRY_COMPARE(Highlighted(), 0);
    // Reset and a step show it; the breakpoint command marks the line that shows.
    Release(W.Form.get(), Qt::Key_F2, Qt::ControlModifier);
    Release(W.Form.get(), Qt::Key_F8);
    // What the view highlights and what the bench takes as selected must be the same line, or a
    // command would act on a line other than the one shown.
    QCOMPARE(Highlighted(), W.Form->Bench().List().Selected());
    QCOMPARE(Highlighted(), 0);
}

// Uses a small window, where a head row cut off at the lower edge is most likely, and repeats the
// run with different lengths so that the last row does not land at the same offset each time.
void TestMainWindow::newestHeadRowIsFullyInView() {
    Window W;
    W.Form->resize(700, 420);
    QApplication::processEvents();
    for (int Run = 0; Run < 3; ++Run) {
        Release(W.Form.get(), Qt::Key_F9);
        QApplication::processEvents();
        const TapeGridModel& G = W.Form->Bench().Grid();
        QTableView* Grid = W.Form->sgrdPaska();
        // CurrentRow() is the tape row of the newest pair, so the head row is one below it.
        // Scrolling just the tape row into view could leave this one hidden.
        const QRect Head = Grid->visualRect(G.index(G.CurrentRow() + 1, G.CurrentCol()));
        QVERIFY2(Grid->viewport()->rect().contains(Head),
                 qPrintable(QStringLiteral("run %1: head row at %2..%3, viewport %4 high")
                                .arg(Run)
                                .arg(Head.top())
                                .arg(Head.bottom())
                                .arg(Grid->viewport()->height())));
        Release(W.Form.get(), Qt::Key_F2, Qt::ControlModifier);
        // The limit grows by 7 after each run, so the three runs use 500, 507 and 514 steps.
        W.Form->Bench().SetStepLimit(W.Form->Bench().Infty() + 7);
    }
}

// An action may own an icon, for use elsewhere, as long as it is kept out of the menu.
void TestMainWindow::listMenuHasNoPictures() {
    Window W;
    for (QAction* A : W.Child<QMenu>("mlstIL")->actions())
        QVERIFY2(A->isSeparator() || A->icon().isNull() || !A->isIconVisibleInMenu(),
                 qPrintable(A->text()));
}

void TestMainWindow::standardButtonsSpeakSlovak() {
    // The translations must be in place before the box and the window are built, since Qt's
    // standard texts are looked up at that time. Without the language files the test is skipped
    // and does not count as a failure.
    if (!AppStyle::InstallQtTranslations(*qApp))
        QSKIP("Qt's Slovak translations (qt6-translations-l10n) are not installed");
    // Takes out the "&" that marks the keyboard mnemonic, whose place differs between translations
    // and platforms.
    auto Plain = [](QAbstractButton* B) { return B->text().remove(QLatin1Char('&')); };
    QMessageBox Box(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(Plain(Box.button(QMessageBox::Yes)), QStringLiteral("Áno"));
    QCOMPARE(Plain(Box.button(QMessageBox::No)), QStringLiteral("Nie"));
    // The file dialogs: their buttons and their labels.
    Window W;
    QFileDialog* Open = W.Form->Port().cdlOpen();
    QStringList Texts;
    for (QAbstractButton* B : Open->findChildren<QAbstractButton*>())
        Texts << Plain(B);
    for (QLabel* L : Open->findChildren<QLabel*>())
        Texts << L->text().remove(QLatin1Char('&'));
    // Looks for the English texts and not for Slovak ones, so the exact wording of the translation
    // does not matter. contains() on a string list matches whole entries, so a longer text that
    // includes "Open" is no hit.
    for (const char* English : {"Cancel", "Open", "Look in:", "File name:", "Files of type:"})
        QVERIFY2(!Texts.contains(QLatin1String(English)), English);
}

// Dragging the bar under the grid makes the memo lower; its newest line stays in view, and
// the lines that come after it show as they come.
void TestMainWindow::memoFollowsItsNewestLineAfterTheSplitterMoves() {
    Window W;
    W.Form->resize(800, 600);
    QApplication::processEvents();
    // Sixty lines are more than the memo can show at this window size, so the scroll bar has a
    // range and being at its end means something.
    for (int Line = 1; Line <= 60; ++Line)
        W.Form->Bench().Log().LogStatus(QStringLiteral("riadok %1").arg(Line));
    QScrollBar* Bar = W.Form->txtStatus()->verticalScrollBar();
    QCOMPARE(Bar->value(), Bar->maximum());

    QWidget* Handle = W.Child<QWidget>("splTopHandle");
    const QPoint Grip(Handle->width() / 2, Handle->height() / 2);
    QTest::mousePress(Handle, Qt::LeftButton, Qt::NoModifier, Grip);
    // Moves the bar 150 pixels down, which makes the grid higher and the memo lower by about as
    // much.
    QTest::mouseMove(Handle, Grip + QPoint(0, 150));
    QTest::mouseRelease(Handle, Qt::LeftButton, Qt::NoModifier, Grip + QPoint(0, 150));
    QApplication::processEvents();
    // Proves that the drag took effect; otherwise the scroll checks after it would pass without
    // testing anything.
    QVERIFY(W.Form->sgrdPaska()->height() > 200);
    // A lower memo shows fewer lines and so has a larger scroll maximum; a value left unchanged
    // would hide the newest lines.
    QCOMPARE(Bar->value(), Bar->maximum());
    W.Form->Bench().Log().LogStatus(QStringLiteral("posledný"));
    QApplication::processEvents();
    QCOMPARE(Bar->value(), Bar->maximum());

    // Scrolled up to read, the memo stays there while lines come.
    Bar->setValue(0);
    W.Form->Bench().Log().LogStatus(QStringLiteral("ďalší"));
    QApplication::processEvents();
    QCOMPARE(Bar->value(), 0);
}

// Supplies main() and the application object that initTestCase() styles. The .moc file has to be
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
