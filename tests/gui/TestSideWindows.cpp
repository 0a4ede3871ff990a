// SPDX-License-Identifier: MIT
// Where the windows beside the main one open: the diagram (F11), the picture of the run (F12)
// and the guide (F1), on a screen where nothing else decides.
#include "WindowFixture.h"
#include "gui/AppStyle.h"
#include "gui/MainWindow.h"
#include "gui/SideWindow.h"

#include <QApplication>
#include <QListView>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// Checks the placement rule twice: BesidePosition() on bare rectangles, then the real side windows
// opened by their keys next to a real main window. Each _data method fills a table, and Qt Test
// runs the test of the same name once per row. The window test depends on main(), which describes
// a 1920 x 1080 offscreen screen before the application object exists, and it confirms that size
// before measuring anything.
class TestSideWindows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, so the windows are created and measured with
    // the style already applied.
    void initTestCase() { AppStyle::Apply(*qApp); }
    void positionBesideTheMainWindow_data();
    void positionBesideTheMainWindow();
    void sideWindowsOpenBesideTheMainWindow_data();
    void sideWindowsOpenBesideTheMainWindow();
};

void TestSideWindows::positionBesideTheMainWindow_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("side");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");
    const QRect Wide(0, 0, 1280, 800);
    QTest::newRow("room on the right")
        << QRect(100, 100, 630, 354) << QSize(400, 300) << Wide << QPoint(730, 100);
    // The main window covers columns 700 to 1199, which leaves 80 on the right, too few for 400.
    // On the left the side window ends where the main one begins: 700 - 400 = 300.
    QTest::newRow("room only on the left")
        << QRect(700, 100, 500, 354) << QSize(400, 300) << Wide << QPoint(300, 100);
    // Kept level with the main window it would reach down to 500 + 400 = 900 on a screen 800 high,
    // so its top goes up to 800 - 400 = 400.
    QTest::newRow("low on the screen: level with it as far as the screen goes")
        << QRect(0, 500, 630, 300) << QSize(400, 400) << Wide << QPoint(630, 400);
    // The free room has to be counted from the screen's own origin: 1400 + 630 = 2030, and 500
    // more still fits before 1280 + 1920 = 3200.
    QTest::newRow("a screen that does not start at zero")
        << QRect(1400, 50, 630, 354) << QSize(500, 300) << QRect(1280, 0, 1920, 1080)
        << QPoint(2030, 50);
    // 720 x 420 beside 630 x 327 on 800 x 600: at best 550 x 147 of it covered, in the
    // corner away from the main window's top, where its tape is.
    QTest::newRow("room on neither side: covering the least")
        << QRect(0, 0, 630, 327) << QSize(720, 420) << QRect(0, 0, 800, 600) << QPoint(80, 180);
}

void TestSideWindows::positionBesideTheMainWindow() {
    QFETCH(QRect, main);
    QFETCH(QSize, side);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(BesidePosition(main, side, screen), expected);
}

void TestSideWindows::sideWindowsOpenBesideTheMainWindow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("mainOnTheLeft");
    QTest::newRow("diagram, to the right") << int(Qt::Key_F11) << "frmDiagram" << true;
    QTest::newRow("picture of the run, to the right")
        << int(Qt::Key_F12) << "frmRunPicture" << true;
    QTest::newRow("guide, to the right") << int(Qt::Key_F1) << "frmHelp" << true;
    QTest::newRow("diagram, to the left") << int(Qt::Key_F11) << "frmDiagram" << false;
    QTest::newRow("guide, to the left") << int(Qt::Key_F1) << "frmHelp" << false;
}

void TestSideWindows::sideWindowsOpenBesideTheMainWindow() {
    QFETCH(int, key);
    QFETCH(QString, window);
    QFETCH(bool, mainOnTheLeft);
    WindowFixture W;
    const auto& Form = W.Form;
    const QRect Screen = Form->screen()->availableGeometry();
    // If the configured screen did not take effect, the test stops here rather than at a position
    // that is hard to explain.
    QCOMPARE(Screen.size(), QSize(1920, 1080));
    // QRect::right() is the last column inside the rectangle, hence the + 1 that puts the frame's
    // last column on the screen's last one.
    Form->move(mainOnTheLeft ? Screen.topLeft() + QPoint(0, 40)
                             : QPoint(Screen.right() - Form->frameGeometry().width() + 1, 40));
    QTRY_COMPARE(Form->frameGeometry().top(), 40);
    QApplication::setActiveWindow(Form.get());
    QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    Form->lstIL()->setFocus();
    QTest::keyClick(Form->lstIL(), Qt::Key(key));

    auto* Side = Form->findChild<QWidget*>(window);
    QVERIFY(Side);
    QVERIFY(Side->isVisible());
    const QRect Main = Form->frameGeometry();
    const QRect Beside = Side->frameGeometry();
    QVERIFY2(!Beside.intersects(Main), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(Beside.x())
                                                      .arg(Beside.y())
                                                      .arg(Beside.width())
                                                      .arg(Beside.height())));
    // The frames must touch without a gap or an overlap. A main window at 0 that is 630 wide has
    // right() 629, so the side window starts at 630.
    QCOMPARE(Beside.top(), Main.top());
    if (mainOnTheLeft)
        QCOMPARE(Beside.left(), Main.right() + 1);
    else
        QCOMPARE(Beside.right(), Main.left() - 1);

    // Moved by the person and opened again, it stays where they put it.
    Side->hide();
    Side->move(Screen.topLeft() + QPoint(700, 500));
    // Read back after the move, so the comparison below is with the position Qt really gave the
    // hidden window.
    const QPoint Put = Side->pos();
    QApplication::setActiveWindow(Form.get());
    Form->lstIL()->setFocus();
    QTest::keyClick(Form->lstIL(), Qt::Key(key));
    QVERIFY(Side->isVisible());
    QCOMPARE(Side->pos(), Put);
}

// A screen as wide as a classroom's, so that every side window has room beside the main one.
int main(int argc, char** argv) {
    QTemporaryDir Dir;
    const QString Config = Dir.filePath(QStringLiteral("screen.json"));
    QFile F(Config);
    if (!F.open(QIODevice::WriteOnly))
        return 1;
    F.write(R"({"screens": [{"name": "Trieda", "x": 0, "y": 0, "width": 1920, "height": 1080,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    F.close();
    // The platform plugin reads this while QApplication is being constructed, so the file must be
    // closed and the variable set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + Config.toLocal8Bit());
    QApplication App(argc, argv);
    TestSideWindows Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "TestSideWindows.moc"
