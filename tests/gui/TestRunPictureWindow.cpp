// SPDX-License-Identifier: MIT
// The window "Obraz behu": how it opens, that it follows the trace as the run grows and
// goes back, what a click and its menu do, zooming and saving.
#include "WindowFixture.h"
#include "gui/FormRunPicture.h"
#include "gui/MainWindow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

struct Window : WindowFixture {
    Workbench& Bench() const { return Form->Bench(); }
    TfrmRunPicture* Picture() const { return Form->findChild<TfrmRunPicture*>(); }
    TfrmRunPicture* Open() {
        QTest::keyClick(Form.get(), Qt::Key_F12);
        TfrmRunPicture* P = Picture();
        if (P)
            QApplication::processEvents();
        return P;
    }
    // A machine that walks right over Units units and halts on the blank after them.
    void Walker(int Units) {
        Bench().List().SetLines({"0 1 1 0 R", "0 0 0 1 N"});
        Bench().Reset();
        // The units go in at the head, and the next run starts from the tape as typed.
        Bench().Grid().SetCurrent(Bench().HeadPos(), 0);
        Bench().InsertUnits(QString::number(Units));
    }
    void Run(Qt::Key Key, int Times = 1) {
        Form->activateWindow();
        Form->lstIL()->setFocus();
        for (int I = 0; I < Times; ++I)
            Release(Form.get(), Key);
        QApplication::processEvents();
    }
};

} // namespace

class TestRunPictureWindow : public QObject {
    Q_OBJECT
private slots:
    void opensFromF12AndTheGridMenu();
    void followsTheRunStepByStep();
    void followsStepBackRewindAndReset();
    void rowSelectsItsPairAndRewindsFromTheMenu();
    void longTraceKeepsRowsAndPairsApart();
    void hiddenWindowCatchesUpWhenShown();
    void zoomKeysAndWheel();
    void legendNamesSymbolsAndStates();
    void savesPngAndSvg();
};

void TestRunPictureWindow::opensFromF12AndTheGridMenu() {
    Window W;
    auto* Menu = W.Form->findChild<QMenu*>(QStringLiteral("msgrdPaska"));
    QVERIFY(Menu);
    QAction* Last = Menu->actions().last();
    QCOMPARE(Last->objectName(), QStringLiteral("mnuRunPicture"));
    QCOMPARE(Last->text(), QStringLiteral("Obraz behu"));
    QCOMPARE(Last->shortcut(), QKeySequence(Qt::Key_F12));
    QVERIFY(!W.Picture());

    Last->trigger();
    TfrmRunPicture* P = W.Picture();
    QVERIFY(P);
    QVERIFY(P->isVisible());
    QVERIFY(P->isWindow());
    QVERIFY(!P->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(P->windowTitle(), QStringLiteral("Obraz behu"));
    QVERIFY(!P->accessibleName().isEmpty());
    QVERIFY(!P->View()->accessibleName().isEmpty());
    QVERIFY(!P->View()->accessibleDescription().isEmpty());
    QCOMPARE(P->View()->focusPolicy(), Qt::StrongFocus);
    // Before any run the picture is the start alone.
    QCOMPARE(P->Picture().RowCount(), 1);

    QTest::keyClick(P, Qt::Key_Escape);
    QVERIFY(!P->isVisible());
    QCOMPARE(W.Open(), P);
    QVERIFY(P->isVisible());
}

// Each step adds its row to the picture without building it anew; the run keys work
// from the picture's own window too.
void TestRunPictureWindow::followsTheRunStepByStep() {
    Window W;
    W.Walker(5);
    TfrmRunPicture* P = W.Open();
    QVERIFY(P);
    const int Rebuilds = P->Rebuilds();
    W.Run(Qt::Key_F8, 3);
    QTRY_COMPARE(P->Picture().Steps(), 3);
    QCOMPARE(P->Picture().RowCount(), 4);
    QCOMPARE(P->Rebuilds(), Rebuilds);
    QCOMPARE(P->Picture().RowAt(3).Head, W.Bench().HeadPos() + 3);

    P->activateWindow();
    P->View()->setFocus();
    QTest::keyRelease(P->View(), Qt::Key_F8);
    QTRY_COMPARE(P->Picture().Steps(), 4);
    QCOMPARE(P->Rebuilds(), Rebuilds);

    W.Run(Qt::Key_F9);
    QTRY_COMPARE(P->Picture().Steps(), int64_t(W.Bench().TraceRow() / 2 - 1));
    QVERIFY(P->Picture().Steps() >= 6);
    QVERIFY(P->Title().contains(QString::number(P->Picture().Steps())));
    QCOMPARE(P->View()->SelectedRow(), P->Picture().RowCount() - 1);
}

void TestRunPictureWindow::followsStepBackRewindAndReset() {
    Window W;
    W.Walker(6);
    TfrmRunPicture* P = W.Open();
    W.Run(Qt::Key_F8, 5);
    QTRY_COMPARE(P->Picture().Steps(), 5);

    W.Run(Qt::Key_F6);
    QTRY_COMPARE(P->Picture().Steps(), 4);
    W.Bench().RewindTo(2 * 2);
    QTRY_COMPARE(P->Picture().Steps(), 2);
    // After going back the run goes on from there, and so does the picture.
    W.Run(Qt::Key_F8);
    QTRY_COMPARE(P->Picture().Steps(), 3);
    QCOMPARE(P->Picture().RowAt(3).Head, P->Picture().RowAt(0).Head + 3);

    W.Bench().Reset();
    QTRY_COMPARE(P->Picture().Steps(), 0);
}

void TestRunPictureWindow::rowSelectsItsPairAndRewindsFromTheMenu() {
    Window W;
    W.Walker(8);
    TfrmRunPicture* P = W.Open();
    W.Run(Qt::Key_F8, 6);
    QTRY_COMPARE(P->Picture().Steps(), 6);
    P->FitToWindow();
    QApplication::processEvents();

    // A click on a row puts the grid's cursor on its pair.
    RunPictureView* V = P->View();
    const double RowHeight = double(V->height()) / P->Picture().RowCount();
    const QPoint OnRow2(V->width() / 2, int(2.5 * RowHeight));
    QCOMPARE(V->RowAt(OnRow2), 2);
    QTest::mouseClick(V, Qt::LeftButton, Qt::NoModifier, OnRow2);
    QCOMPARE(V->SelectedRow(), 2);
    QCOMPARE(W.Bench().Grid().CurrentRow(), 4);
    // And the arrows move it on, a pair at a time.
    QTest::keyClick(V, Qt::Key_Down);
    QCOMPARE(W.Bench().Grid().CurrentRow(), 6);
    QTest::keyClick(V, Qt::Key_Home);
    QCOMPARE(W.Bench().Grid().CurrentRow(), 0);
    // A cursor moved in the grid is shown in the picture.
    W.Bench().Grid().SetCurrent(3, 10);
    QApplication::processEvents();
    QCOMPARE(V->SelectedRow(), 5);

    // The pop-up menu opened on a row rewinds the machine to it.
    QTimer::singleShot(0, [] {
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(Menu);
        QAction* Rewind = Menu->actions().first();
        QCOMPARE(Rewind->text(), QStringLiteral("Vrátiť stroj na tento krok"));
        QVERIFY(Rewind->isEnabled());
        Menu->setActiveAction(Rewind);
        QTest::keyClick(Menu, Qt::Key_Return);
    });
    const QPoint OnRow3(V->width() / 2, int(3.5 * RowHeight));
    QContextMenuEvent Event(QContextMenuEvent::Mouse, OnRow3, V->mapToGlobal(OnRow3));
    QApplication::sendEvent(V, &Event);
    QCOMPARE(W.Form->txtStatus()->toPlainText().split(QLatin1Char('\n')).last(),
             QStringLiteral("Stroj vrátený na krok 3."));
    QTRY_COMPARE(P->Picture().Steps(), 3);
}

// A trace longer than the picture's rows shares rows; a row still selects the pair it
// shows (its last), and every pair finds the row that shows it.
void TestRunPictureWindow::longTraceKeepsRowsAndPairsApart() {
    Window W;
    // Back and forth between two cells for ever; the window's runs stop at their limit
    // and go on at the next F9.
    W.Bench().List().SetLines({"0 0 0 1 R", "1 0 0 0 L"});
    W.Bench().Reset();
    W.Bench().SetStepLimit(999);
    TfrmRunPicture* P = W.Open();
    for (int I = 0; I < 5; ++I)
        W.Run(Qt::Key_F9);
    const int Pairs = W.Bench().TraceRow() / 2;
    QVERIFY2(Pairs > RunPicture::DefaultMaxRows, qPrintable(QString::number(Pairs)));
    QTRY_COMPARE(P->Picture().Steps(), int64_t(Pairs - 1));
    QVERIFY(P->Picture().StepsPerRow() > 1);
    QVERIFY(P->Picture().RowCount() <= RunPicture::DefaultMaxRows + 1);
    QVERIFY(P->Title().contains(QStringLiteral("na riadok")));
    for (int Row : {0, 1, 2, P->Picture().RowCount() / 2, P->Picture().RowCount() - 1}) {
        const int GridRow = P->GridRowOfPictureRow(Row);
        QCOMPARE(GridRow % 2, 0);
        QVERIFY(GridRow < W.Bench().TraceRow());
        QCOMPARE(P->PictureRowOfGridRow(GridRow), Row);
        QCOMPARE(P->PictureRowOfGridRow(GridRow + 1), Row);
    }
    QCOMPARE(P->GridRowOfPictureRow(P->Picture().RowCount()), -1);
    QCOMPARE(P->PictureRowOfGridRow(W.Bench().TraceRow() + 2), -1);
}

void TestRunPictureWindow::hiddenWindowCatchesUpWhenShown() {
    Window W;
    W.Walker(4);
    TfrmRunPicture* P = W.Open();
    P->close();
    const int Rebuilds = P->Rebuilds();
    W.Run(Qt::Key_F8, 3);
    QTest::qWait(20);
    QCOMPARE(P->Rebuilds(), Rebuilds);
    QCOMPARE(P->Picture().Steps(), 0);
    QCOMPARE(W.Open(), P);
    QCOMPARE(P->Picture().Steps(), 3);
}

void TestRunPictureWindow::zoomKeysAndWheel() {
    Window W;
    W.Walker(4);
    TfrmRunPicture* P = W.Open();
    W.Run(Qt::Key_F9);
    QTRY_VERIFY(P->Picture().Steps() > 0);
    P->activateWindow();
    P->View()->setFocus();
    QApplication::processEvents();
    const double Fitted = P->Scale();
    auto* Scroll = P->findChild<QScrollArea*>();
    QVERIFY(P->View()->width() <= Scroll->viewport()->width());
    QVERIFY(P->View()->height() <= Scroll->viewport()->height());

    QTest::keyClick(P->View(), Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(P->Scale() > Fitted);
    QTest::keyClick(P->View(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(P->View(), Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(P->Scale() < Fitted);
    QTest::keyClick(P->View(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(P->Scale(), Fitted);

    const QPointF At(5, 5);
    QWheelEvent Up(At, P->View()->mapToGlobal(At), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(P->View(), &Up);
    QVERIFY(P->Scale() > Fitted);
    // A zoom the user chose stays when the run grows and the picture's cells narrow.
    const double Zoomed = P->CellPixels();
    W.Walker(60);
    W.Run(Qt::Key_F9);
    QTRY_VERIFY(P->Picture().Steps() > 40);
    QCOMPARE(P->CellPixels(), Zoomed);
}

void TestRunPictureWindow::legendNamesSymbolsAndStates() {
    Window W;
    W.Bench().List().SetLines({"0 0 x 1 R", "1 0 \x9A k R"}); // "š" as the list keeps it
    W.Bench().Reset();
    TfrmRunPicture* P = W.Open();
    W.Run(Qt::Key_F9);
    QTRY_COMPARE(P->Picture().Steps(), 2);
    auto* Legend = P->findChild<QListWidget*>(QStringLiteral("lstLegend"));
    QVERIFY(Legend);
    QVERIFY(!Legend->accessibleName().isEmpty());
    QStringList Texts;
    for (int I = 0; I < Legend->count(); ++I)
        Texts << Legend->item(I)->text();
    // The last pair's state is "nil", as the grid shows a halt.
    for (const char* Expected : {"Symboly", "0", "x", "š", "Stavy", "0", "1", "nil", "hlava"})
        QVERIFY2(Texts.contains(QString::fromUtf8(Expected)), qPrintable(Texts.join(u'|')));
}

void TestRunPictureWindow::savesPngAndSvg() {
    Window W;
    W.Walker(3);
    TfrmRunPicture* P = W.Open();
    W.Run(Qt::Key_F9);
    QTRY_VERIFY(P->Picture().Steps() > 0);
    QTemporaryDir Dir;
    const QString Png = Dir.filePath(QStringLiteral("beh.png"));
    const QString Svg = Dir.filePath(QStringLiteral("beh.svg"));
    QVERIFY(P->SaveTo(Png, true));
    QVERIFY(P->SaveTo(Svg, false));
    QFile F(Png);
    QVERIFY(F.open(QIODevice::ReadOnly));
    QVERIFY(F.read(8) == QByteArray("\x89PNG\r\n\x1A\n", 8));
    QFile G(Svg);
    QVERIFY(G.open(QIODevice::ReadOnly));
    QVERIFY(G.readAll().contains("<svg"));

    // A folder that is not there: an error box, nothing written, nothing crashes.
    QTimer::singleShot(0, [] {
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        QApplication::activeModalWidget()->close();
    });
    QVERIFY(!P->SaveTo(Dir.filePath(QStringLiteral("nie/je/tu.png")), true));
}

QTEST_MAIN(TestRunPictureWindow)
#include "TestRunPictureWindow.moc"
