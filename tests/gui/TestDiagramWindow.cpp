// SPDX-License-Identifier: MIT
// The window "Diagram stavov" in the main window: how it opens, that it follows the list
// and the machine, and what a click on an edge does.
#include "WindowFixture.h"
#include "gui/FormDiagram.h"
#include "gui/MainWindow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGraphicsView>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

struct Window : WindowFixture {
    TfrmDiagram* Diagram() const { return Form->findChild<TfrmDiagram*>(); }
    // Opens the window with F11 and waits for its first drawing.
    TfrmDiagram* Open() {
        QTest::keyClick(Form.get(), Qt::Key_F11);
        TfrmDiagram* D = Diagram();
        if (D && !QTest::qWaitFor([D] { return D->Drawn() > 0; }, 5000))
            return nullptr;
        return D;
    }
    void Program(const QByteArrayList& Lines) {
        Form->Bench().List().SetLines(Lines);
        Form->Bench().Reset();
    }
};

// Waits until the window has drawn a layout newer than the one it had.
bool Redrawn(TfrmDiagram* D, int Before) {
    return QTest::qWaitFor([D, Before] { return D->Drawn() > Before; }, 5000);
}

QString NodeName(TfrmDiagram* D, int Node) {
    return Node < 0 ? QString() : D->Diagram().Nodes[static_cast<std::size_t>(Node)].Name;
}

} // namespace

class TestDiagramWindow : public QObject {
    Q_OBJECT
private slots:
    void opensFromTheMenuAndF11();
    void followsTheList();
    void marksTheMachine();
    void clickSelectsDoubleClickEdits();
    void zoomKeys();
    void smallProgramOpensAtItsOwnSize();
    void layoutOfAnOldListIsDropped();
    void menuAndSaving();
};

void TestDiagramWindow::opensFromTheMenuAndF11() {
    Window W;
    auto* Menu = W.Form->findChild<QMenu*>(QStringLiteral("mlstIL"));
    // Later items may follow it in the menu.
    QAction* Last = Menu->findChild<QAction*>(QStringLiteral("mnuDiagram"));
    QVERIFY(Last && Menu->actions().contains(Last));
    QCOMPARE(Last->text(), QStringLiteral("Zobraziť diagram stavov"));
    QCOMPARE(Last->shortcut(), QKeySequence(Qt::Key_F11));
    QVERIFY(!W.Diagram());

    Last->trigger();
    TfrmDiagram* D = W.Diagram();
    QVERIFY(D);
    QVERIFY(D->isVisible());
    QCOMPARE(D->windowTitle(), QStringLiteral("Diagram stavov"));
    QVERIFY(D->isWindow());
    QVERIFY(!D->isModal());
    QVERIFY(!D->accessibleName().isEmpty());
    QVERIFY(!D->View()->accessibleName().isEmpty());
    QVERIFY(!D->View()->accessibleDescription().isEmpty());
    // The main window still takes commands while the diagram is open.
    QVERIFY(!QApplication::activeModalWidget());

    // Esc closes it, F11 brings the same window back.
    QTest::keyClick(D, Qt::Key_Escape);
    QVERIFY(!D->isVisible());
    QCOMPARE(W.Open(), D);
    QVERIFY(D->isVisible());
}

void TestDiagramWindow::followsTheList() {
    Window W;
    W.Program({"0 1 1 0 R", "0 0 1 1 R"});
    TfrmDiagram* D = W.Open();
    QVERIFY(D);
    QCOMPARE(D->Diagram().Edges.size(), std::size_t(2));

    // An added line, a new program, a new start state: each redrawn a moment later.
    int Before = D->Drawn();
    W.Form->Bench().List().Append("1 1 1 2 N");
    QVERIFY(Redrawn(D, Before));
    QCOMPARE(D->Diagram().Edges.size(), std::size_t(3));
    QVERIFY(D->Diagram().Nodes[static_cast<std::size_t>(D->Diagram().NodeOf("2"))].Halting);

    Before = D->Drawn();
    W.Form->Bench().List().SetLines({"a 1 1 b R"});
    QVERIFY(Redrawn(D, Before));
    QCOMPARE(D->Diagram().Edges.size(), std::size_t(1));

    Before = D->Drawn();
    W.Form->Bench().SetStartState(QStringLiteral("a"));
    QVERIFY(Redrawn(D, Before));
    QCOMPARE(NodeName(D, D->Diagram().StartNode), QStringLiteral("a"));

    // Several quick edits cost one layout, not one each.
    Before = D->Drawn();
    for (int I = 0; I < 20; ++I)
        W.Form->Bench().List().Append("b 1 1 a L");
    QVERIFY(Redrawn(D, Before));
    QTest::qWait(400);
    QVERIFY(D->Drawn() <= Before + 2);
}

void TestDiagramWindow::marksTheMachine() {
    Window W;
    // Skip the units to the right, then halt in 1 on the first blank.
    W.Program({"0 1 1 0 R", "0 0 0 1 N"});
    W.Form->Bench().InsertUnits(QStringLiteral("2"));
    TfrmDiagram* D = W.Open();
    QVERIFY(D);
    const int Loop = D->Diagram().EdgeOfLine(0);
    const int Out = D->Diagram().EdgeOfLine(1);

    // After Reset: the start state, no step yet.
    QTRY_COMPARE(NodeName(D, D->Marks().Node), QStringLiteral("0"));
    QCOMPARE(D->Marks().LastEdge, -1);

    // One step by hand, F8 pressed in the diagram window: still in 0, over the loop.
    QTest::keyClick(D->View(), Qt::Key_F8);
    QTRY_COMPARE(D->Marks().LastEdge, Loop);
    QCOMPARE(D->Marks().LastLine, 0);
    QCOMPARE(NodeName(D, D->Marks().Node), QStringLiteral("0"));
    // The list's selection shows the next line to run, and so does the diagram.
    QCOMPARE(D->Marks().SelectedLine, W.Form->Bench().List().Selected());

    // Run to the halt: in 1, having come along the other edge.
    W.Form->Bench().Go();
    QTRY_COMPARE(NodeName(D, D->Marks().Node), QStringLiteral("1"));
    QCOMPARE(D->Marks().LastEdge, Out);

    // F6 in the diagram window: back before the halting step, in 0 over the loop.
    QTest::keyClick(D->View(), Qt::Key_F6);
    QTRY_COMPARE(NodeName(D, D->Marks().Node), QStringLiteral("0"));
    QCOMPARE(D->Marks().LastEdge, Loop);
    // Live again: the run ends in 1 once more.
    W.Form->Bench().Go();
    QTRY_COMPARE(NodeName(D, D->Marks().Node), QStringLiteral("1"));
    QCOMPARE(D->Marks().LastEdge, Out);

    // Reset: back to the start, no edge.
    W.Form->Bench().Reset();
    QTRY_COMPARE(NodeName(D, D->Marks().Node), QStringLiteral("0"));
    QCOMPARE(D->Marks().LastEdge, -1);
}

void TestDiagramWindow::clickSelectsDoubleClickEdits() {
    Window W;
    W.Program({"0 1 1 0 R", "0 0 1 1 R", "0 1 0 1 L"});
    TfrmDiagram* D = W.Open();
    QVERIFY(D);
    QGraphicsView* V = D->View();
    // Line 2 shares the edge 0->1 with line 1: its own label line picks it.
    const QPoint Where = V->mapFromScene(D->LabelPos(2));
    QTest::mouseClick(V->viewport(), Qt::LeftButton, Qt::NoModifier, Where);
    QCOMPARE(W.Form->Bench().List().Selected(), 2);
    QCOMPARE(W.Form->lstIL()->currentIndex().row(), 2);
    QTRY_COMPARE(D->Marks().SelectedLine, 2);

    // A double click opens the instruction editor on that line.
    QString Opened;
    QTimer::singleShot(50, [&] {
        if (QWidget* M = QApplication::activeModalWidget()) {
            Opened = M->objectName();
            QTest::keyClick(M, Qt::Key_Escape);
        }
    });
    QTest::mouseDClick(V->viewport(), Qt::LeftButton, Qt::NoModifier,
                       V->mapFromScene(D->LabelPos(1)));
    QCOMPARE(Opened, W.InstrEdit->objectName());
    QCOMPARE(W.Form->Bench().List().Selected(), 1);
}

void TestDiagramWindow::zoomKeys() {
    Window W;
    QByteArrayList Lines;
    for (int I = 0; I < 30; ++I)
        Lines << QByteArray::number(I) + " 1 1 " + QByteArray::number(I + 1) + " R";
    W.Program(Lines);
    TfrmDiagram* D = W.Open();
    QVERIFY(D);
    D->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(D));
    QGraphicsView* V = D->View();
    V->setFocus();
    const double Fitted = V->transform().m11();
    // A chain of 31 states is wider than the window: fitting shrinks it.
    QVERIFY(Fitted < 1);
    QTest::keyClick(V, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(V->transform().m11() > Fitted);
    QTest::keyClick(V, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(V, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(V->transform().m11() < Fitted);
    QTest::keyClick(V, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(V->transform().m11(), Fitted);
}

void TestDiagramWindow::smallProgramOpensAtItsOwnSize() {
    Window W;
    W.Program({"0 1 1 0 R", "0 0 1 1 R"});
    TfrmDiagram* D = W.Open();
    QVERIFY(D);
    // Fitting never blows a small diagram up past its own size.
    QCOMPARE(D->View()->transform().m11(), 1.0);
}

void TestDiagramWindow::layoutOfAnOldListIsDropped() {
    Window W;
    W.Program({"0 1 1 0 R", "0 0 1 1 R"});
    QTest::keyClick(W.Form.get(), Qt::Key_F11);
    TfrmDiagram* D = W.Diagram();
    QVERIFY(D);
    // The first layout is on its way; the list changes before it comes back.
    W.Form->Bench().List().SetLines({"a 1 1 b R"});
    QVERIFY(Redrawn(D, 0));
    QCOMPARE(D->Dropped(), 1);
    QCOMPARE(D->Drawn(), 1);
    QCOMPARE(D->Diagram().Edges.size(), std::size_t(1));
    QCOMPARE(NodeName(D, D->Diagram().Edges[0].From), QStringLiteral("a"));
}

void TestDiagramWindow::menuAndSaving() {
    Window W;
    W.Program({"0 1 1 0 R", "0 0 1 1 N"});
    TfrmDiagram* D = W.Open();
    QVERIFY(D);
    QStringList Texts;
    for (QAction* A : D->actions())
        Texts << A->text() + QLatin1Char(' ') + A->shortcut().toString(QKeySequence::PortableText);
    QCOMPARE(Texts,
             (QStringList{"Zväčšiť Ctrl++", "Zmenšiť Ctrl+-", "Prispôsobiť oknu Ctrl+0",
                          "Uložiť obrázok SVG... Ctrl+Shift+S", "Uložiť obrázok PNG... Ctrl+S"}));

    // The keyboard's menu key over the diagram opens the window's menu with them.
    QStringList Shown;
    QTimer::singleShot(50, [&] {
        if (QWidget* Popup = QApplication::activePopupWidget()) {
            for (QAction* A : static_cast<QMenu*>(Popup)->actions())
                Shown << (A->isSeparator() ? QStringLiteral("-") : A->text());
            Popup->close();
        }
    });
    QContextMenuEvent Key(QContextMenuEvent::Keyboard, QPoint(10, 10));
    QApplication::sendEvent(D->View()->viewport(), &Key);
    QCOMPARE(Shown, (QStringList{"Zväčšiť", "Zmenšiť", "Prispôsobiť oknu", "-",
                                 "Uložiť obrázok SVG...", "Uložiť obrázok PNG..."}));

    // Saved pictures are the plain diagram, whatever the window marks.
    QTemporaryDir Dir;
    const QString Svg = Dir.filePath(QStringLiteral("d.svg"));
    const QString Png = Dir.filePath(QStringLiteral("d.png"));
    QVERIFY(D->SaveTo(Svg, false));
    QVERIFY(D->SaveTo(Png, true));
    QFile F(Svg);
    QVERIFY(F.open(QIODevice::ReadOnly));
    QCOMPARE(F.readAll(), D->Diagram().Svg());
    QVERIFY(!QImage(Png).isNull());
}

QTEST_MAIN(TestDiagramWindow)
#include "TestDiagramWindow.moc"
