// SPDX-License-Identifier: MIT
// The main window's content larger for a projector: Ctrl+plus, Ctrl+minus and Ctrl+0, and
// the windows beside it following; on a screen as large as a lecture room's projector.
#include "WindowFixture.h"
#include "gui/AppStyle.h"
#include "gui/FormDiagram.h"
#include "gui/MainWindow.h"

#include <QAbstractButton>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QScreen>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>

namespace {

struct Key {
    Qt::Key Code;
    Qt::KeyboardModifiers Mods;
};
const Key ZoomIn{Qt::Key_Plus, Qt::ControlModifier};
const Key ZoomOut{Qt::Key_Minus, Qt::ControlModifier};
const Key ZoomReset{Qt::Key_0, Qt::ControlModifier};

// Pressed where the keyboard sends it: to the focused control of the window.
void Press(QWidget* Window, const Key& K, int Times = 1) {
    for (int I = 0; I < Times; ++I) {
        QWidget* Target = QApplication::focusWidget();
        QTest::keyClick(Target && Target->window() == Window ? Target : Window, K.Code, K.Mods);
    }
}

// The window's own controls that a person sees, not the windows it owns.
QList<QWidget*> ShownControls(QWidget* Window) {
    QList<QWidget*> Shown;
    for (QWidget* W : Window->findChildren<QWidget*>())
        if (W->window() == Window && W->isVisibleTo(Window))
            Shown << W;
    return Shown;
}

double ClassicPoints() {
    return QApplication::font().pointSizeF();
}

// What of a control's text its own rectangle cuts off, or nothing.
QString CutText(QWidget* W) {
    const QFontMetrics M(W->font());
    QString Text;
    QRect Room;
    if (auto* Label = qobject_cast<QLabel*>(W)) {
        Text = Label->text();
        Room = Label->contentsRect();
    } else if (auto* Edit = qobject_cast<QLineEdit*>(W)) {
        Text = Edit->text();
        Room = Edit->contentsRect().marginsRemoved(Edit->textMargins());
    } else if (auto* Button = qobject_cast<QAbstractButton*>(W)) {
        // A picture button keeps its text for its hint and for assistive tools only.
        auto* Tool = qobject_cast<QToolButton*>(W);
        if (Tool && Tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return {};
        Text = Button->text();
        Room = Button->contentsRect();
    } else if (auto* Frame = qobject_cast<QGroupBox*>(W)) {
        Text = Frame->title();
        QStyleOptionGroupBox Option;
        Option.initFrom(Frame);
        Option.text = Text;
        Option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        Room = Frame->style()->subControlRect(QStyle::CC_GroupBox, &Option,
                                              QStyle::SC_GroupBoxLabel, Frame);
        Room = Room.intersected(Frame->rect());
    }
    if (Text.isEmpty())
        return {};
    const int Wide = M.horizontalAdvance(Text), High = M.height();
    if (Wide <= Room.width() && High <= Room.height())
        return {};
    return QStringLiteral("%1 \"%2\": text %3 x %4 in %5 x %6")
        .arg(W->objectName(), Text)
        .arg(Wide)
        .arg(High)
        .arg(Room.width())
        .arg(Room.height());
}

} // namespace

class TestWindowZoom : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppStyle::Apply(*qApp); }
    void contentGrowsInProportion_data();
    void contentGrowsInProportion();
    void noTextIsCut_data();
    void noTextIsCut();
    void classicLayoutComesBackExactly_data();
    void classicLayoutComesBackExactly();
    void zoomKeysLeaveTypingAlone_data();
    void zoomKeysLeaveTypingAlone();
    void sideWindowsFollow_data();
    void sideWindowsFollow();
    void diagramGrowsWithItsText_data();
    void diagramGrowsWithItsText();
};

void TestWindowZoom::contentGrowsInProportion_data() {
    QTest::addColumn<int>("presses");
    QTest::addColumn<double>("factor");
    QTest::newRow("one step") << 1 << 1.25;
    QTest::newRow("twice the size") << 4 << 2.0;
    QTest::newRow("the largest") << 6 << 3.0;
    QTest::newRow("pressed past the largest") << 9 << 3.0;
}

void TestWindowZoom::contentGrowsInProportion() {
    QFETCH(int, presses);
    QFETCH(double, factor);
    WindowFixture W;
    TForm1& Form = *W.Form;
    const auto Scaled = [factor](int Length) { return int(std::lround(Length * factor)); };
    Form.lstIL()->setFocus();
    Press(&Form, ZoomIn, presses);

    QCOMPARE(Form.lstIL()->font().pointSizeF(), ClassicPoints() * factor);
    QCOMPARE(Form.sgrdPaska()->font().pointSizeF(), ClassicPoints() * factor);
    QCOMPARE(Form.txtStatus()->font().pointSizeF(), ClassicPoints() * factor);
    QCOMPARE(Form.sgrdPaska()->columnWidth(0), Scaled(20));
    QCOMPARE(Form.sgrdPaska()->rowHeight(0), Scaled(20));
    QCOMPARE(Form.lstIL()->visualRect(Form.Bench().List().index(0)).height(), Scaled(13));
    QCOMPARE(W.Child<QAbstractButton>("cmdGo")->iconSize(), QSize(Scaled(20), Scaled(20)));
    QCOMPARE(W.Child<QWidget>("grpRun")->geometry(),
             QRect(Scaled(3), Scaled(-1), Scaled(210) - Scaled(3), Scaled(41) - Scaled(-1)));
    // The whole window grows with its content: the screen has room even at the largest.
    QCOMPARE(Form.size(), QSize(Scaled(630), Scaled(327)));
    QVERIFY(Form.screen()->availableGeometry().contains(Form.frameGeometry()));
}

void TestWindowZoom::noTextIsCut_data() {
    QTest::addColumn<int>("presses");
    QTest::newRow("200 %") << 4;
    QTest::newRow("300 %") << 6;
}

void TestWindowZoom::noTextIsCut() {
    QFETCH(int, presses);
    WindowFixture W;
    TForm1& Form = *W.Form;
    Form.lstIL()->setFocus();
    Press(&Form, ZoomIn, presses);
    QApplication::processEvents();
    QVERIFY(Form.lstIL()->font().pointSizeF() > ClassicPoints());
    QStringList Cut;
    int Texts = 0;
    for (QWidget* Control : ShownControls(&Form)) {
        const bool HasText = qobject_cast<QLabel*>(Control) || qobject_cast<QGroupBox*>(Control) ||
                             qobject_cast<QLineEdit*>(Control) ||
                             qobject_cast<QAbstractButton*>(Control);
        if (!HasText)
            continue;
        ++Texts;
        const QString What = CutText(Control);
        if (!What.isEmpty())
            Cut << What;
    }
    QVERIFY(Texts > 10);
    QVERIFY2(Cut.isEmpty(), qPrintable(Cut.join(QStringLiteral("; "))));
}

void TestWindowZoom::classicLayoutComesBackExactly_data() {
    QTest::addColumn<QList<int>>("keys"); // +1 Ctrl+plus, -1 Ctrl+minus, 0 Ctrl+0
    QTest::newRow("Ctrl+0 from twice the size") << QList<int>{1, 1, 1, 1, 0};
    QTest::newRow("Ctrl+0 from an odd step") << QList<int>{1, 1, 1, 0};
    QTest::newRow("Ctrl+minus all the way down")
        << QList<int>{1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1, -1};
    QTest::newRow("Ctrl+0 at the classic size changes nothing") << QList<int>{0};
}

void TestWindowZoom::classicLayoutComesBackExactly() {
    QFETCH(QList<int>, keys);
    WindowFixture W;
    TForm1& Form = *W.Form;
    QMap<QWidget*, QRect> Classic;
    QMap<QWidget*, QFont> ClassicFonts;
    const QList<QWidget*> Controls = ShownControls(&Form);
    for (QWidget* Control : Controls) {
        Classic[Control] = Control->geometry();
        ClassicFonts[Control] = Control->font();
    }
    const QSize ClassicSize = Form.size();
    Form.lstIL()->setFocus();
    for (int K : keys)
        Press(&Form, K > 0 ? ZoomIn : K < 0 ? ZoomOut : ZoomReset);
    QApplication::processEvents();

    QCOMPARE(Form.size(), ClassicSize);
    QStringList Moved;
    for (QWidget* Control : Controls) {
        if (Control->geometry() != Classic[Control] || Control->font() != ClassicFonts[Control])
            Moved << Control->metaObject()->className() + QStringLiteral(" ") +
                         Control->objectName();
    }
    QVERIFY2(Moved.isEmpty(), qPrintable(Moved.join(QStringLiteral(", "))));
}

void TestWindowZoom::zoomKeysLeaveTypingAlone_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("percent");
    const int Ctrl = Qt::ControlModifier, Keypad = Qt::KeypadModifier;
    QTest::newRow("Ctrl+plus in a text box zooms")
        << "txtFirst" << int(Qt::Key_Plus) << Ctrl << 125;
    QTest::newRow("Ctrl+= in a text box zooms") << "txtFirst" << int(Qt::Key_Equal) << Ctrl << 125;
    QTest::newRow("keypad Ctrl+plus in a text box zooms")
        << "txtFirst" << int(Qt::Key_Plus) << (Ctrl | Keypad) << 125;
    QTest::newRow("plus in a text box is typed") << "txtFirst" << int(Qt::Key_Plus) << 0 << 100;
    QTest::newRow("minus in a text box is typed") << "txtFirst" << int(Qt::Key_Minus) << 0 << 100;
    QTest::newRow("Ctrl+plus in a cell being typed zooms and keeps the cell")
        << "sgrdPaskaEditor" << int(Qt::Key_Plus) << Ctrl << 125;
    QTest::newRow("plus in a cell being typed is typed")
        << "sgrdPaskaEditor" << int(Qt::Key_Plus) << 0 << 100;
}

void TestWindowZoom::zoomKeysLeaveTypingAlone() {
    QFETCH(QString, where);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(int, percent);
    WindowFixture W;
    TForm1& Form = *W.Form;
    QTableView* Grid = Form.sgrdPaska();
    QLineEdit* Box = nullptr;
    if (where == QLatin1String("sgrdPaskaEditor")) {
        Grid->setFocus();
        QTest::keyClick(Grid, Qt::Key_X);
        Box = Grid->findChild<QLineEdit*>(where);
    } else {
        Box = W.Child<QLineEdit>(where.toLatin1().constData());
        Box->setFocus();
        Box->selectAll();
        QTest::keyClicks(Box, QStringLiteral("x"));
    }
    QVERIFY(Box && Box->hasFocus());
    const QModelIndex Cell = Grid->currentIndex();
    QTest::keyClick(Box, Qt::Key(key), Qt::KeyboardModifiers(mods));
    QApplication::processEvents();

    QCOMPARE(int(std::lround(Form.lstIL()->font().pointSizeF() / ClassicPoints() * 100)), percent);
    const QString Typed = percent == 100 ? QStringLiteral("x") + QChar(key) : QStringLiteral("x");
    if (where == QLatin1String("sgrdPaskaEditor"))
        QCOMPARE(QString::fromStdString(Form.Bench().Grid().Cell(Cell.column(), Cell.row())),
                 Typed);
    else
        QCOMPARE(Box->text(), Typed);
}

void TestWindowZoom::sideWindowsFollow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("openFirst");
    QTest::newRow("guide opened after the zoom") << int(Qt::Key_F1) << "frmHelp" << false;
    QTest::newRow("guide open while zooming") << int(Qt::Key_F1) << "frmHelp" << true;
    QTest::newRow("diagram opened after the zoom") << int(Qt::Key_F11) << "frmDiagram" << false;
    QTest::newRow("picture of the run open while zooming")
        << int(Qt::Key_F12) << "frmRunPicture" << true;
}

void TestWindowZoom::sideWindowsFollow() {
    QFETCH(int, key);
    QFETCH(QString, window);
    QFETCH(bool, openFirst);
    WindowFixture W;
    TForm1& Form = *W.Form;
    const auto Open = [&] {
        QApplication::setActiveWindow(&Form);
        Form.lstIL()->setFocus();
        QTest::keyClick(Form.lstIL(), Qt::Key(key));
        return Form.findChild<QWidget*>(window);
    };
    QSize ClassicSize;
    if (openFirst) {
        ClassicSize = Open()->size();
        QApplication::setActiveWindow(&Form);
    }
    Form.lstIL()->setFocus();
    Press(&Form, ZoomIn, 4);
    QWidget* Side = Open();
    QVERIFY(Side && Side->isVisible());
    // Every control in it, also the ones that were there before the zoom.
    for (QWidget* Control : ShownControls(Side))
        QVERIFY2(Control->font().pointSizeF() == ClassicPoints() * 2,
                 qPrintable(Control->objectName()));
    // As large as the screen allows (the guide's height does not fit twice).
    if (openFirst)
        QCOMPARE(Side->size(),
                 (ClassicSize * 2).boundedTo(Form.screen()->availableGeometry().size()));

    QApplication::setActiveWindow(&Form);
    Form.lstIL()->setFocus();
    Press(&Form, ZoomReset);
    QCOMPARE(Side->font().pointSizeF(), ClassicPoints());
    if (openFirst)
        QCOMPARE(Side->size(), ClassicSize);
}

void TestWindowZoom::diagramGrowsWithItsText_data() {
    QTest::addColumn<bool>("openFirst");
    QTest::addColumn<bool>("zoomedByHand");
    QTest::newRow("opened after the zoom") << false << false;
    QTest::newRow("open while zooming") << true << false;
    QTest::newRow("open and zoomed by hand") << true << true;
}

void TestWindowZoom::diagramGrowsWithItsText() {
    QFETCH(bool, openFirst);
    QFETCH(bool, zoomedByHand);
    WindowFixture W;
    TForm1& Form = *W.Form;
    Form.Bench().List().SetLines({"0 1 1 0 R", "0 0 1 1 R"});
    const auto Open = [&] {
        QApplication::setActiveWindow(&Form);
        QTest::keyClick(&Form, Qt::Key_F11);
        auto* D = Form.findChild<TfrmDiagram*>();
        return D && QTest::qWaitFor([D] { return D->Drawn() > 0; }, 5000) ? D : nullptr;
    };
    // A small program is shown at its own size at 100 %, the size of the list's text.
    double Classic = 1;
    if (openFirst) {
        TfrmDiagram* D = Open();
        QVERIFY(D);
        if (zoomedByHand) {
            D->View()->setFocus();
            QTest::keyClick(D->View(), Qt::Key_Minus, Qt::ControlModifier);
        }
        Classic = D->View()->transform().m11();
    }
    QApplication::setActiveWindow(&Form);
    Form.lstIL()->setFocus();
    Press(&Form, ZoomIn, 4);
    TfrmDiagram* D = Open();
    QVERIFY(D);
    QCOMPARE(D->View()->transform().m11(), Classic * 2);
}

// A screen as large as a projector's, so that the window has room at every step.
int main(int argc, char** argv) {
    QTemporaryDir Dir;
    const QString Config = Dir.filePath(QStringLiteral("screen.json"));
    QFile F(Config);
    if (!F.open(QIODevice::WriteOnly))
        return 1;
    F.write(R"({"screens": [{"name": "Projektor", "x": 0, "y": 0, "width": 1920, "height": 1080,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    F.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + Config.toLocal8Bit());
    QApplication App(argc, argv);
    TestWindowZoom Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "TestWindowZoom.moc"
