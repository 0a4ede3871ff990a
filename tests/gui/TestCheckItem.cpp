// SPDX-License-Identifier: MIT
// The program check in the window: its place in the list's menu, its key, and the memo.
#include "WindowFixture.h"
#include "gui/AppStyle.h"
#include "gui/MainWindow.h"
#include "workbench/Workbench.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// Compares the status memo before and after a program check, so that only the lines the check
// added are judged. Each test builds its own window, so no program or memo text carries over
// between them. The check is reached by F4 from several widgets and by triggering the menu's
// action; both must add exactly one line, one of the two texts below.
const QString InOrder = QStringLiteral("Kontrola: program je v poriadku.");
const QString Lowercase =
    QStringLiteral("Kontrola: Riadok 1 má smer „r“, ktorý nie je L, R ani N: hlava ostane stáť.");

} // namespace

using Window = WindowFixture;

class TestCheckItem : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppStyle::Apply(*qApp); }
    void lastItemOfTheListMenu();
    void f4ChecksWhereverTheFocusIs_data();
    void f4ChecksWhereverTheFocusIs();
    void menuItemChecks();
};

void TestCheckItem::lastItemOfTheListMenu() {
    Window W;
    auto* Menu = W.Form->findChild<QMenu*>(QStringLiteral("mlstIL"));
    QVERIFY(Menu);
    // Later items may follow it in the menu.
    QAction* Last = Menu->findChild<QAction*>(QStringLiteral("actCheckProgram"));
    // Being a child of the menu only shows ownership; the action must also be in the menu's list
    // to be displayed.
    QVERIFY(Last && Menu->actions().contains(Last));
    QCOMPARE(Last->text(), QStringLiteral("Skontrolovať program"));
    QCOMPARE(Last->shortcut(), QKeySequence(Qt::Key_F4));
    QCOMPARE(Last->shortcutContext(), Qt::WindowShortcut);
    // The window holds the action too, so its window-wide shortcut does not depend on the menu
    // being open.
    QVERIFY(W.Form->actions().contains(Last));
}

// Each row gives the object name by which the test finds the widget that gets the key.
void TestCheckItem::f4ChecksWhereverTheFocusIs_data() {
    QTest::addColumn<QString>("Focus");
    QTest::newRow("the program list") << "lstIL";
    QTest::newRow("the start state box") << "txtFirst";
    QTest::newRow("the status memo") << "txtStatus";
}

void TestCheckItem::f4ChecksWhereverTheFocusIs() {
    QFETCH(QString, Focus);
    Window W;
    // The lowercase "r" in row 1 is the one thing the expected message reports.
    W.Form->Bench().List().SetLines({"0 0 1 0 r"});
    auto* Target = W.Form->findChild<QWidget*>(Focus);
    QVERIFY(Target);
    Target->setFocus();
    const QStringList Before = W.Memo();
    QTest::keyClick(Target, Qt::Key_F4);
    // mid() drops the lines already there, so a second new message would fail as well.
    QCOMPARE(W.Memo().mid(Before.size()), QStringList{Lowercase});
    // Nothing ran.
    QVERIFY(W.Form->Bench().NeedsInit());
}

void TestCheckItem::menuItemChecks() {
    Window W;
    const QStringList Before = W.Memo();
    W.Form->findChild<QMenu*>(QStringLiteral("mlstIL"))
        ->findChild<QAction*>(QStringLiteral("actCheckProgram"))
        ->trigger();
    QCOMPARE(W.Memo().mid(Before.size()), QStringList{InOrder});
}

QTEST_MAIN(TestCheckItem)
#include "TestCheckItem.moc"
