// SPDX-License-Identifier: MIT
// What a screen reader finds in the pictures beside the main window and in the guide, read
// through Qt's own accessibility interfaces (as the desktop's bridge reads them): the
// diagram's states and arrows and the keys that walk them, the picture of a run's rows and
// legend, the guide's links and pictures.
#include "WindowFixture.h"
#include "gui/FormDiagram.h"
#include "gui/FormHelp.h"
#include "gui/FormRunPicture.h"
#include "gui/MainWindow.h"

#include <QAccessible>
#include <QGraphicsView>
#include <QListView>
#include <QListWidget>
#include <QTextBrowser>
#include <QtTest>

namespace {

QStringList ChildNames(QAccessibleInterface* Parent) {
    QStringList Names;
    for (int I = 0; Parent && I < Parent->childCount(); ++I)
        Names << Parent->child(I)->text(QAccessible::Name);
    return Names;
}

// The part a screen reader reads when the picture takes the focus or tells it moved (the
// offscreen platform has no bridge to hear the events themselves).
QAccessibleInterface* FocusedChild(QAccessibleInterface* Parent) {
    QAccessibleInterface* F = Parent ? Parent->focusChild() : nullptr;
    return F && F->state().focused ? F : nullptr;
}

struct Window : WindowFixture {
    TfrmDiagram* OpenDiagram() {
        QTest::keyClick(Form.get(), Qt::Key_F11);
        auto* D = Form->findChild<TfrmDiagram*>();
        // Drawn, and the machine's state marked on it.
        if (!D || !QTest::qWaitFor([D] { return D->Drawn() > 0 && D->Marks().Node >= 0; }, 5000))
            return nullptr;
        D->activateWindow();
        if (!QTest::qWaitForWindowActive(D))
            return nullptr;
        return D;
    }
    TfrmRunPicture* OpenRunPicture() {
        QTest::keyClick(Form.get(), Qt::Key_F12);
        auto* P = Form->findChild<TfrmRunPicture*>();
        if (!P)
            return nullptr;
        P->activateWindow();
        if (!QTest::qWaitForWindowActive(P))
            return nullptr;
        return P;
    }
};

} // namespace

class TestAccessiblePictures : public QObject {
    Q_OBJECT
private slots:
    void diagramNamesItsStatesAndArrows();
    void diagramKeysWalkAndEnterSelects();
    void diagramMarksThePartReached();
    void runPictureReadsTheSelectedRow();
    void legendNamesKindAndColour();
    void guideHasLinksAndPictures();
};

void TestAccessiblePictures::diagramNamesItsStatesAndArrows() {
    Window W;
    W.Form->Bench().OpenInstructionFile(QStringLiteral(EXAMPLES "/sucet.tur"));
    W.Form->Bench().Reset();
    TfrmDiagram* D = W.OpenDiagram();
    QVERIFY(D);
    QAccessibleInterface* View = QAccessible::queryAccessibleInterface(D->View());
    QVERIFY(View);
    QCOMPARE(View->role(), QAccessible::List);
    QCOMPARE(View->text(QAccessible::Name), QStringLiteral("Diagram stavov programu"));
    // Each state, then the arrows that leave it; a loop names its state twice, and the
    // machine's state after Reset is the start.
    QTRY_COMPARE(
        ChildNames(View),
        QStringList({QStringLiteral("stav 0, počiatočný, aktuálny"),
                     QStringLiteral("z 0 do 0: číta 1, píše 1, R"),
                     QStringLiteral("z 0 do 1: číta 0, píše 1, R"), QStringLiteral("stav 1"),
                     QStringLiteral("z 1 do 1: číta 1, píše 1, R"),
                     QStringLiteral("z 1 do 2: číta 0, píše 0, L"), QStringLiteral("stav 2"),
                     QStringLiteral("z 2 do 3: číta 1, píše 0, N"),
                     QStringLiteral("stav 3, koncový")}));
    for (int I = 0; I < View->childCount(); ++I) {
        QAccessibleInterface* Part = View->child(I);
        QCOMPARE(Part->role(), QAccessible::ListItem);
        QCOMPARE(Part->parent(), View);
        QCOMPARE(View->indexOfChild(Part), I);
        // A part is where it is drawn, so that a screen reader's pointer finds it there.
        QVERIFY(!Part->rect().isEmpty());
        QCOMPARE(View->childAt(Part->rect().center().x(), Part->rect().center().y()), Part);
    }

    // Several lines on one arrow are read one after the other, in the list's order.
    const int Before = D->Drawn();
    W.Form->Bench().List().SetLines({"a 1 1 a R", "a  x a L", "a 0 1 b N"});
    W.Form->Bench().SetStartState(QStringLiteral("a"));
    QVERIFY(QTest::qWaitFor([&] { return D->Drawn() > Before && View->childCount() == 4; }, 5000));
    QTRY_COMPARE(View->child(1)->text(QAccessible::Name),
                 QStringLiteral("z a do a: číta 1, píše 1, R; číta prázdny, píše x, L"));
}

void TestAccessiblePictures::diagramKeysWalkAndEnterSelects() {
    Window W;
    W.Form->Bench().OpenInstructionFile(QStringLiteral(EXAMPLES "/sucet.tur"));
    W.Form->Bench().Reset();
    W.Form->Bench().List().Select(1);
    TfrmDiagram* D = W.OpenDiagram();
    QVERIFY(D);
    QAccessibleInterface* View = QAccessible::queryAccessibleInterface(D->View());

    // Tab comes into the picture at the arrow of the list's line, and goes on out of it.
    D->View()->clearFocus();
    D->View()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(FocusedChild(View));
    QCOMPARE(FocusedChild(View)->text(QAccessible::Name),
             QStringLiteral("z 0 do 1: číta 0, píše 1, R"));

    struct Key {
        Qt::Key Press;
        const char* Reached;
    };
    const Key Walk[] = {
        {Qt::Key_Down, "stav 1"},
        {Qt::Key_Right, "z 1 do 1: číta 1, píše 1, R"},
        {Qt::Key_Up, "stav 1"},
        {Qt::Key_Left, "z 0 do 1: číta 0, píše 1, R"},
        {Qt::Key_End, "stav 3, koncový"},
        {Qt::Key_Down, "stav 3, koncový"},
        {Qt::Key_Home, "stav 0, počiatočný, aktuálny"},
        {Qt::Key_Up, "stav 0, počiatočný, aktuálny"},
    };
    for (const Key& K : Walk) {
        QTest::keyClick(D->View(), K.Press);
        const QString Reached = QString::fromUtf8(K.Reached);
        QVERIFY(FocusedChild(View));
        QCOMPARE(FocusedChild(View)->text(QAccessible::Name), Reached);
    }

    // Enter selects the arrow's line in the list; on a state, the first line leaving it.
    const struct {
        int Downs;
        int Line;
    } Enter[] = {{4, 2}, {1, 3}, {1, 4}, {1, 4}, {2, 4}};
    for (const auto& E : Enter) {
        for (int I = 0; I < E.Downs; ++I)
            QTest::keyClick(D->View(), Qt::Key_Down);
        QTest::keyClick(D->View(), Qt::Key_Return);
        QCOMPARE(W.Form->Bench().List().Selected(), E.Line);
        QCOMPARE(W.Form->lstIL()->currentIndex().row(), E.Line);
    }
    // The keys stay in the picture: the window's other keys still work there.
    QVERIFY(D->View()->hasFocus());
    QVERIFY(D->isVisible());
}

void TestAccessiblePictures::diagramMarksThePartReached() {
    Window W;
    W.Form->Bench().OpenInstructionFile(QStringLiteral(EXAMPLES "/sucet.tur"));
    W.Form->Bench().Reset();
    TfrmDiagram* D = W.OpenDiagram();
    QVERIFY(D);
    QAccessibleInterface* View = QAccessible::queryAccessibleInterface(D->View());
    D->View()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(D->View(), Qt::Key_End);
    QTRY_VERIFY(FocusedChild(View));
    // Around the state reached, a dark ring on the white paper; none without the focus.
    const QRect Part(D->View()->mapFromGlobal(FocusedChild(View)->rect().topLeft()),
                     FocusedChild(View)->rect().size());
    auto MarkPixels = [&] {
        const QImage Shot = D->View()->grab().toImage();
        int Dark = 0;
        const QRect Around = Part.adjusted(-12, -12, 12, 12).intersected(Shot.rect());
        for (int Y = Around.top(); Y <= Around.bottom(); ++Y)
            for (int X = Around.left(); X <= Around.right(); ++X) {
                const QColor C = Shot.pixelColor(X, Y);
                Dark += !Part.contains(X, Y) && C.blue() > 2 * C.red() && C.value() < 170;
            }
        return Dark;
    };
    QVERIFY2(MarkPixels() > 20, qPrintable(QString::number(MarkPixels())));
    W.Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(W.Form.get()));
    D->View()->clearFocus();
    QTRY_COMPARE(MarkPixels(), 0);
}

void TestAccessiblePictures::runPictureReadsTheSelectedRow() {
    Window W;
    // Over two units to the blank after them, and halt there in 1.
    Workbench& Bench = W.Form->Bench();
    Bench.List().SetLines({"0 1 1 0 R", "0 0 0 1 N"});
    Bench.Reset();
    Bench.Grid().SetCurrent(Bench.HeadPos(), 0);
    Bench.InsertUnits(QStringLiteral("2"));
    const int Head = Bench.HeadPos();
    Bench.Go();
    TfrmRunPicture* P = W.OpenRunPicture();
    QVERIFY(P);
    QTRY_COMPARE(P->Picture().RowCount(), 4);
    QAccessibleInterface* View = QAccessible::queryAccessibleInterface(P->View());
    QCOMPARE(View->role(), QAccessible::List);
    QCOMPARE(View->childCount(), 4);
    // The end of the run gives the main window the focus back: the picture takes it again.
    P->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(P));
    P->View()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(P->View()->hasFocus());

    const struct {
        Qt::Key Press;
        QString Reached;
    } Keys[] = {
        {Qt::Key_Home,
         QStringLiteral("krok 0, stav 0, hlava na políčku %1, pod hlavou 1").arg(Head)},
        {Qt::Key_Down,
         QStringLiteral("krok 1, stav 0, hlava na políčku %1, pod hlavou 1").arg(Head + 1)},
        // A halted machine is in "nil", as the grid has it.
        {Qt::Key_End,
         QStringLiteral("krok 3, stav nil, hlava na políčku %1, pod hlavou 0").arg(Head + 2)},
        {Qt::Key_Up,
         QStringLiteral("krok 2, stav 0, hlava na políčku %1, pod hlavou 0").arg(Head + 2)},
    };
    for (const auto& K : Keys) {
        QTest::keyClick(P->View(), K.Press);
        QVERIFY(FocusedChild(View));
        QCOMPARE(FocusedChild(View)->text(QAccessible::Name), K.Reached);
        QCOMPARE(FocusedChild(View)->role(), QAccessible::ListItem);
    }
    // The row a screen reader points at is the row on the screen.
    QAccessibleInterface* Row = View->child(1);
    QCOMPARE(View->childAt(Row->rect().center().x(), Row->rect().center().y()), Row);

    // A step back takes the last row away: its part is no longer there to be read.
    QAccessibleInterface* Last = View->child(3);
    QVERIFY(Last->isValid());
    Bench.StepBack();
    QTRY_COMPARE(P->Picture().RowCount(), 3);
    QVERIFY(!Last->isValid());
    QCOMPARE(View->childCount(), 3);
}

void TestAccessiblePictures::legendNamesKindAndColour() {
    Window W;
    Workbench& Bench = W.Form->Bench();
    // The symbol "0" and the state "0" are both in the legend; so is a symbol of the palette.
    Bench.List().SetLines({"0 1 a 0 R", "0 0 0 1 N"});
    Bench.Reset();
    Bench.Grid().SetCurrent(Bench.HeadPos(), 0);
    Bench.InsertUnits(QStringLiteral("2"));
    Bench.Go();
    TfrmRunPicture* P = W.OpenRunPicture();
    QVERIFY(P);
    auto* Legend = P->findChild<QListWidget*>(QStringLiteral("lstLegend"));
    QVERIFY(Legend);
    QAccessibleInterface* List = QAccessible::queryAccessibleInterface(Legend);
    QStringList Names;
    for (int I = 0; I < List->childCount(); ++I)
        if (List->child(I)->role() == QAccessible::ListItem)
            Names << List->child(I)->text(QAccessible::Name);
    QCOMPARE(Names,
             QStringList({QStringLiteral("Symboly"), QStringLiteral("symbol 0, biela"),
                          QStringLiteral("symbol 1, čierna"), QStringLiteral("symbol a, oranžová"),
                          QStringLiteral("Stavy"), QStringLiteral("stav 0, oranžová"),
                          QStringLiteral("stav nil, svetlomodrá"),
                          QStringLiteral("hlava, červený rámik")}));
    // The screen keeps the short texts beside the swatches.
    QCOMPARE(Legend->item(1)->text(), QStringLiteral("0"));
    QCOMPARE(Legend->item(5)->text(), QStringLiteral("0"));
}

void TestAccessiblePictures::guideHasLinksAndPictures() {
    Window W;
    QTest::keyClick(W.Form.get(), Qt::Key_F1);
    TfrmHelp* Help = W.Form->frmHelp();
    QVERIFY(Help && Help->isVisible());
    QTextBrowser* Browser = Help->Browser();
    QAccessibleInterface* Guide = QAccessible::queryAccessibleInterface(Browser);
    QVERIFY(Guide);
    // The text is read as before.
    QAccessibleTextInterface* Text = Guide->textInterface();
    QVERIFY(Text);
    QCOMPARE(Text->characterCount(), Browser->toPlainText().size());
    QCOMPARE(Text->text(0, 40), Browser->toPlainText().left(40));
    QVERIFY(Guide->state().readOnly);

    QHash<QString, QAccessibleInterface*> Links;
    QStringList Pictures;
    for (int I = 0; I < Guide->childCount(); ++I) {
        QAccessibleInterface* Part = Guide->child(I);
        QCOMPARE(Part->parent(), Guide);
        QCOMPARE(Guide->indexOfChild(Part), I);
        if (Part->role() == QAccessible::Link)
            Links.insert(Part->text(QAccessible::Name), Part);
        else if (Part->role() == QAccessible::Graphic)
            Pictures << Part->text(QAccessible::Name);
        else
            QFAIL(qPrintable(QStringLiteral("a part neither link nor picture: %1")
                                 .arg(Part->text(QAccessible::Name))));
    }
    // The contents at the top lead to the sections; each picture is read by its alternative
    // text.
    for (const char* Name : {"Časti okna", "Klávesy", "Diagram stavov", "Krok späť"})
        QVERIFY2(Links.contains(QString::fromUtf8(Name)), Name);
    QCOMPARE(Links.value(QStringLiteral("Diagram stavov"))->text(QAccessible::Value),
             QStringLiteral("qrc:/help/index.html#diagram"));
    QVERIFY(Pictures.size() >= 4);
    for (const QString& Alt : Pictures)
        QVERIFY2(Alt.size() > 20, qPrintable(Alt));
    QVERIFY(Pictures.first().startsWith(QStringLiteral("Okno Vendaxu po behu programu sucet.tur")));

    // Pressing a link does what a click does: the guide goes to the section.
    QAccessibleInterface* Link = Links.value(QStringLiteral("Krok späť"));
    QVERIFY(Link->actionInterface());
    Link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(Browser->source().fragment(), QStringLiteral("spat"));
    QVERIFY(!Link->isValid() || Link->text(QAccessible::Name) == QStringLiteral("Krok späť"));

    // Tab reaches the links one by one; the one reached is the focused part.
    Help->activateWindow();
    QTRY_VERIFY(Help->isActiveWindow());
    Browser->setFocus();
    QTRY_VERIFY(Browser->hasFocus());
    Browser->moveCursor(QTextCursor::Start);
    QTest::keyClick(Browser, Qt::Key_Tab);
    QAccessibleInterface* Focused = Guide->focusChild();
    QVERIFY(Focused);
    QCOMPARE(Focused->role(), QAccessible::Link);
    QCOMPARE(Focused->text(QAccessible::Name), QStringLiteral("Časti okna"));
}

QTEST_MAIN(TestAccessiblePictures)
#include "TestAccessiblePictures.moc"
