// SPDX-License-Identifier: MIT
// The About window: its layout and texts, the button that hides it and the message
// behind the right button.
#include "files/AppInfo.h"
#include "files/Language.h"
#include "gui/FormAbout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

namespace {

const QString Hidden = QStringLiteral(
    "Pst! Našli ste tajnú správu. Ak ju nikomu neprezradíte, Váš stroj sa vždy zastaví.");

} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void controls_data();
    void controls();
    void quotationsUseTheirOwnFont();
    void picturesLieWhollyInsideTheWindow();
    void historyListsEveryBuildNewestFirst();
    void historyLinesFitTheMemo_data();
    void historyLinesFitTheMemo();
    void productTextOpensWithTheNameInView();

    void leftClickHides();
    void rightClickShowsTheHiddenMessage();
    void rightClickElsewhereDoesNothing_data();
    void rightClickElsewhereDoesNothing();
    void hiddenMessageBoxHasOnlyOK();
    void opensWithoutBlocking();
};

void TestAbout::initTestCase() {
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
}

void TestAbout::controls_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("text");
    // Width and height 0: the control takes the size of its text.
    QTest::addColumn<QRect>("place");

    QTest::newRow("window") << QString() << QStringLiteral("O aplikácii") << QRect(0, 0, 513, 371);
    QTest::newRow("frame") << "Bevel1" << QString() << QRect(8, 8, 496, 313);
    QTest::newRow("slogan 1") << "Label1" << QStringLiteral("Vendax: počítajte s nami!")
                              << QRect(16, 12, 0, 0);
    QTest::newRow("slogan 2") << "Label8" << QStringLiteral("What do you want to count today?")
                              << QRect(32, 28, 0, 0);
    QTest::newRow("slogan 3") << "Label9" << QStringLiteral("Aj Alan Turing by si vybral Vendax.")
                              << QRect(48, 44, 0, 0);
    QTest::newRow("slogan 4") << "Label10" << QStringLiteral("Vendax: nezradí Vás...")
                              << QRect(64, 60, 0, 0);
    QTest::newRow("logo") << "Image1" << QString() << QRect(308, 12, 192, 62);
    QTest::newRow("rule") << "Shape1" << QString() << QRect(10, 76, 492, 1);
    QTest::newRow("quotation 1") << "Label2"
                                 << QStringLiteral(
                                        "„Turingov stroj je program pre Turingov stroj.”")
                                 << QRect(16, 82, 0, 0);
    QTest::newRow("attribution 1")
        << "Label3" << QStringLiteral("-- profesor na prednáške z vypočítateľnosti")
        << QRect(56, 99, 0, 0);
    QTest::newRow("quotation 2") << "Label4"
                                 << QStringLiteral(
                                        "„Kto navrhol Turingov stroj? Predsa iný Turingov stroj.”")
                                 << QRect(16, 116, 0, 0);
    QTest::newRow("attribution 2")
        << "Label5" << QStringLiteral("-- Anonym") << QRect(56, 133, 0, 0);
    QTest::newRow("quotation 3")
        << "Label6"
        << QStringLiteral("„Jeden Turing vládne všetkým, jeden ich všetky vypočíta, jeden všetky "
                          "pásky popíše a v nekonečnom cykle ich zviaže.”")
        << QRect(16, 150, 380, 41);
    QTest::newRow("attribution 3")
        << "Label7" << QStringLiteral("-- J. R. R. Tolkien, Pán Turingov") << QRect(56, 193, 0, 0);
    QTest::newRow("product text") << "Memo1" << QString() << QRect(16, 217, 257, 96);
    QTest::newRow("history") << "txtHistory" << QString() << QRect(280, 216, 217, 97);
    QTest::newRow("button") << "cmdOK" << QStringLiteral("So Be It!") << QRect(8, 328, 497, 25);
    QTest::newRow("small picture") << "Image2" << QString() << QRect(368, 354, 137, 17);
}

void TestAbout::controls() {
    QFETCH(QString, object);
    QFETCH(QString, text);
    QFETCH(QRect, place);

    TfrmAbout About;
    QWidget* W = &About;
    QRect Actual(QPoint(0, 0), About.size());
    if (object.isEmpty()) {
        QCOMPARE(About.windowTitle(), text);
        QCOMPARE(About.minimumSize(), About.maximumSize());
        QCOMPARE(About.palette().color(QPalette::Window), QColor(0xF3, 0xF3, 0xF3));
    } else {
        W = About.findChild<QWidget*>(object);
        QVERIFY2(W, qPrintable(object));
        Actual = W->geometry();
        if (auto* L = qobject_cast<QLabel*>(W)) {
            QCOMPARE(L->text(), text);
            if (L->wordWrap())
                QVERIFY2(L->heightForWidth(L->width()) <= L->height(), "the text is clipped");
            else
                QVERIFY2(L->sizeHint().width() <= L->width(), "the text is clipped");
        } else if (auto* B = qobject_cast<QPushButton*>(W)) {
            QCOMPARE(B->text(), text);
        }
    }
    QCOMPARE(Actual.topLeft(), place.topLeft());
    if (place.width() > 0)
        QCOMPARE(Actual.size(), place.size());
}

void TestAbout::quotationsUseTheirOwnFont() {
    TfrmAbout About;
    for (const char* Name : {"Label2", "Label4", "Label6"}) {
        const QFont F = About.findChild<QLabel*>(QString::fromLatin1(Name))->font();
        QCOMPARE(F.family(), QStringLiteral("Arial"));
        QCOMPARE(F.pointSize(), 10);
        QVERIFY(F.italic());
    }
    for (const char* Name : {"Label3", "Label5", "Label7"})
        QVERIFY(!About.findChild<QLabel*>(QString::fromLatin1(Name))->font().italic());
    for (const char* Name : {"Label1", "Label8", "Label9", "Label10"}) {
        auto* L = About.findChild<QLabel*>(QString::fromLatin1(Name));
        QVERIFY(L->font().bold());
        QCOMPARE(L->palette().color(QPalette::WindowText), QColor(0xC0, 0xC0, 0xC0));
    }
}

void TestAbout::historyListsEveryBuildNewestFirst() {
    TfrmAbout About;
    const QString Text =
        About.findChild<QPlainTextEdit*>(QStringLiteral("txtHistory"))->toPlainText();
    const QStringList Lines = Text.split(QLatin1Char('\n'));

    const QString Dashes(43, QLatin1Char('-'));
    const QString Equals(27, QLatin1Char('='));
    const QRegularExpression Header(QStringLiteral("^Build (\\S+) \\(.+\\)$"));

    QStringList Builds;
    int ToDo = -1;
    for (int I = 1; I < Lines.size(); ++I) {
        const QString& Line = Lines[I];
        if (const auto M = Header.match(Line); M.hasMatch()) {
            Builds << M.captured(1);
            QVERIFY2(Lines[I - 1] == Dashes || I == 1, qPrintable("no separator before " + Line));
            continue;
        }
        if (Line == QLatin1String("To Do:")) {
            ToDo = I;
            break;
        }
        if (Line == Dashes || Line.isEmpty() || Line == Equals)
            continue;
        QVERIFY2(Line.startsWith(QLatin1String("- ")) || Line.startsWith(QLatin1String("  ")),
                 qPrintable("not an item: " + Line));
    }
    QCOMPARE(Builds, QStringList({"12.11.2002", "22.10.2002", "LS2002", "1.2.2002", "25.11.2001",
                                  "19.11.2001", "18.11.2001", "15.11.2001", "4.11.2001",
                                  "24.10.2001", "21.10.2001"}));
    QVERIFY(Text.contains(QStringLiteral("Build 12.11.2002 (Quorbit)")));
    QCOMPARE(Text.count(Dashes + QLatin1Char('\n')), Builds.size() - 1);

    QVERIFY(ToDo > 2);
    QCOMPARE(Lines[ToDo - 1], Equals);
    QCOMPARE(Lines[ToDo - 2], QString());
    const QStringList Rest = Lines.mid(ToDo + 1);
    QCOMPARE(Rest.filter(QRegularExpression(QStringLiteral("^- "))).size(), 2);
    for (const QString& Line : Rest)
        QVERIFY2(Line.startsWith(QLatin1String("- ")) || Line.startsWith(QLatin1String("  ")),
                 qPrintable(Line));
}

void TestAbout::historyLinesFitTheMemo_data() {
    QTest::addColumn<Language::Lang>("language");
    QTest::newRow("Slovak") << Language::Lang::Slovak;
    QTest::newRow("English") << Language::Lang::English;
}

void TestAbout::historyLinesFitTheMemo() {
    // A line that the memo wrapped on its own would lose the indent of its item.
    QFETCH(Language::Lang, language);
    Language::Use(language);
    const auto Back = qScopeGuard([] { Language::Use(Language::Lang::Slovak); });
    TfrmAbout About;
    About.show();
    auto* History = About.findChild<QPlainTextEdit*>(QStringLiteral("txtHistory"));
    const int Room = History->viewport()->width() - 2 * int(History->document()->documentMargin());
    const QFontMetrics Metrics(History->font());
    for (const QString& Line : History->toPlainText().split(QLatin1Char('\n')))
        QVERIFY2(Metrics.horizontalAdvance(Line) <= Room, qPrintable(Line));
}

void TestAbout::productTextOpensWithTheNameInView() {
    TfrmAbout About;
    About.Open();
    QVERIFY(QTest::qWaitForWindowExposed(&About));
    auto* Memo = About.findChild<QTextEdit*>(QStringLiteral("Memo1"));
    const QStringList Lines = Memo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(Lines.mid(0, 3), QStringList({"Vendax 2: Emulátor Turingovho stroja",
                                           "(Quorbit Edition)", "---------"}));
    QVERIFY(Lines.contains(QStringLiteral("Upozornenie:")));
    // What opens in view is the name, at the top, centred like every line below it.
    QTextCursor Start(Memo->document());
    QVERIFY(Memo->viewport()->rect().contains(Memo->cursorRect(Start)));
    for (QTextBlock B = Memo->document()->begin(); B.isValid(); B = B.next())
        QVERIFY2(B.blockFormat().alignment() & Qt::AlignHCenter, qPrintable(B.text()));
}

void TestAbout::leftClickHides() {
    TfrmAbout About;
    int Messages = 0;
    About.ShowMessage = [&](const QString&, const QString&) { ++Messages; };
    About.Open();
    QVERIFY(About.isVisible());
    QTest::mouseClick(About.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QVERIFY(!About.isVisible());
    QCOMPARE(Messages, 0);

    // Hidden, not destroyed: it opens again as it was.
    About.Open();
    QVERIFY(About.isVisible());
}

void TestAbout::rightClickShowsTheHiddenMessage() {
    TfrmAbout About;
    QStringList Shown;
    About.ShowMessage = [&](const QString& Caption, const QString& Text) {
        Shown << Caption << Text;
    };
    About.Open();
    QTest::mouseClick(About.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::RightButton);
    QCOMPARE(Shown, QStringList({QString::fromUtf8(AppInfo::Title), Hidden}));
    QVERIFY(About.isVisible());
}

void TestAbout::rightClickElsewhereDoesNothing_data() {
    QTest::addColumn<QString>("object");
    QTest::newRow("window") << QString();
    QTest::newRow("quotation") << "Label2";
    QTest::newRow("product text") << "Memo1";
    QTest::newRow("history") << "txtHistory";
    QTest::newRow("logo") << "Image1";
}

void TestAbout::rightClickElsewhereDoesNothing() {
    QFETCH(QString, object);
    TfrmAbout About;
    int Messages = 0;
    About.ShowMessage = [&](const QString&, const QString&) { ++Messages; };
    About.Open();
    QWidget* Target = object.isEmpty() ? &About : About.findChild<QWidget*>(object);
    if (auto* Area = qobject_cast<QAbstractScrollArea*>(Target))
        Target = Area->viewport();
    QTest::mouseClick(Target, Qt::RightButton);
    QCOMPARE(Messages, 0);
    QVERIFY(About.isVisible());
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

void TestAbout::hiddenMessageBoxHasOnlyOK() {
    TfrmAbout About;
    About.Open();
    QString Title, Text;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::Icon Icon = QMessageBox::Warning;
    QTimer::singleShot(0, &About, [&] {
        if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Title = Box->windowTitle();
            Text = Box->text();
            Buttons = Box->standardButtons();
            Icon = Box->icon();
            QTest::keyClick(Box, Qt::Key_Return);
        }
    });
    QTest::mouseClick(About.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::RightButton);
    QCOMPARE(Title, QString::fromUtf8(AppInfo::Title));
    QCOMPARE(Text, Hidden);
    QCOMPARE(Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(Icon, QMessageBox::NoIcon);
    QVERIFY(About.isVisible());
}

void TestAbout::opensWithoutBlocking() {
    QWidget Main;
    Main.show();
    TfrmAbout About(&Main);
    About.Open();
    QVERIFY(About.isVisible());
    QVERIFY(!About.isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Opening it again only brings it forward.
    About.Open();
    QVERIFY(About.isVisible());
}

void TestAbout::picturesLieWhollyInsideTheWindow() {
    TfrmAbout About;
    const QRect Client(QPoint(0, 0), About.size());
    for (QLabel* L : About.findChildren<QLabel*>()) {
        if (L->pixmap().isNull())
            continue;
        // Where the label draws its picture: at its top left, as large as the picture.
        const QRect Drawn(L->geometry().topLeft(), L->pixmap().deviceIndependentSize().toSize());
        QVERIFY2(Client.contains(Drawn), qPrintable(L->objectName()));
    }
}

QTEST_MAIN(TestAbout)
#include "TestAbout.moc"
