// SPDX-License-Identifier: MIT
// What a screen reader learns from the main window and its dialogs, read through Qt's own
// accessible interfaces as the desktop's bus reads them: names, roles, values, the tape
// grid's rows and columns, the focus frame and the editor's Tab order.
#include "WindowFixture.h"
#include "gui/AppStyle.h"
#include "gui/FormAbout.h"
#include "gui/FormExport.h"
#include "gui/FormGradeResults.h"
#include "gui/FormInputBoxEx.h"
#include "gui/FormInstrEdit.h"
#include "gui/FormTestSuite.h"

#include <QAccessible>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

struct Window : WindowFixture {
    // One of the windows the test reads, shown as the person would see it.
    QWidget* Shown(const QString& Kind) {
        if (Kind == QLatin1String("main"))
            return Form.get();
        QDialog* D = nullptr;
        if (Kind == QLatin1String("editor"))
            D = InstrEdit;
        else if (Kind == QLatin1String("units")) {
            auto* Box = Form->findChild<TInputBoxEx*>();
            Box->SetPrompt(QStringLiteral("Zadajte počet jednotiek, ktorý chcete vložiť."));
            D = Box;
        } else if (Kind == QLatin1String("export"))
            D = Form->findChild<TfrmExport*>();
        else if (Kind == QLatin1String("test suite"))
            D = Form->findChild<TfrmTestSuite*>();
        else if (Kind == QLatin1String("about"))
            D = Form->findChild<TfrmAbout*>();
        else if (Kind == QLatin1String("grade results"))
            D = Form->frmGradeResults();
        if (!D)
            return nullptr;
        D->show();
        if (!QTest::qWaitForWindowExposed(D))
            return nullptr;
        return D;
    }
};

// The controls a person reaches with Tab: the focusable, shown ones. The cells of a list
// or grid are its items, read through it.
void Focusable(QAccessibleInterface* Node, QList<QAccessibleInterface*>& Out) {
    for (int I = 0; I < Node->childCount(); ++I) {
        QAccessibleInterface* Child = Node->child(I);
        if (!Child || Child->state().invisible)
            continue;
        if (Child->state().focusable)
            Out << Child;
        const QAccessible::Role Role = Child->role();
        if (Role != QAccessible::Table && Role != QAccessible::List)
            Focusable(Child, Out);
    }
}

QAccessibleInterface* Of(QWidget* Parent, const char* Name) {
    auto* W = Parent->findChild<QWidget*>(QString::fromLatin1(Name));
    return W ? QAccessible::queryAccessibleInterface(W) : nullptr;
}

// Pixels of the focus colour in a picture of the widget and a few pixels round it, where a
// ring outside it goes.
int FocusPixels(QWidget* W) {
    const QRect Around = W->geometry().adjusted(-3, -3, 3, 3);
    const QImage Picture =
        W->parentWidget()->grab(Around).toImage().convertToFormat(QImage::Format_RGB32);
    int Count = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Count += QColor(Picture.pixel(X, Y)) == AppStyle::FocusColour;
    return Count;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppStyle::Apply(*qApp); }
    void focusableControlsHaveTheirOwnNames_data();
    void focusableControlsHaveTheirOwnNames();
    void controlsExposeRoleNameAndValue_data();
    void controlsExposeRoleNameAndValue();
    void spinButtonsStepThroughTheirActions();
    void gridNamesRowsAndCellsAsTheProgramCounts();
    void focusIsDrawnInTheFocusColour_data();
    void focusIsDrawnInTheFocusColour();
    void editorTabOrderFollowsTheButtons();
};

void TestAccessibility::focusableControlsHaveTheirOwnNames_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("the main window") << "main";
    QTest::newRow("the instruction editor") << "editor";
    QTest::newRow("the units prompt") << "units";
    QTest::newRow("the export dialog") << "export";
    QTest::newRow("the test suite dialog") << "test suite";
    QTest::newRow("the about window") << "about";
    QTest::newRow("the grade results") << "grade results";
}

void TestAccessibility::focusableControlsHaveTheirOwnNames() {
    QFETCH(QString, window);
    Window W;
    QWidget* Shown = W.Shown(window);
    QVERIFY(Shown);
    QList<QAccessibleInterface*> Controls;
    Focusable(QAccessible::queryAccessibleInterface(Shown), Controls);
    QVERIFY(!Controls.isEmpty());
    QStringList Names;
    for (QAccessibleInterface* C : Controls) {
        const QString Name = C->text(QAccessible::Name);
        const QString Which = C->object()->objectName();
        QVERIFY2(!Name.isEmpty(), qPrintable(Which + QStringLiteral(" has no name")));
        QVERIFY2(!Names.contains(Name), qPrintable(Which + QStringLiteral(" repeats ") + Name));
        // A description that only repeats the name is spoken twice.
        QVERIFY2(C->text(QAccessible::Description) != Name,
                 qPrintable(Which + QStringLiteral(" is described by its name")));
        Names << Name;
    }
}

void TestAccessibility::controlsExposeRoleNameAndValue_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control"); // empty: the window itself
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");   // empty: not checked
    QTest::addColumn<QVariant>("value"); // a number for a value interface, text otherwise
    using A = QAccessible;
    const QVariant None;
    auto Row = [](const char* Tag, const char* Window, const char* Control, A::Role Role,
                  const QString& Name, const QVariant& Value) {
        QTest::newRow(Tag) << QString::fromLatin1(Window) << QString::fromLatin1(Control)
                           << int(Role) << Name << Value;
    };
    Row("the main window is a window", "main", "", A::Window,
        QStringLiteral("Vendax: Emulátor Turingovho stroja"), None);
    Row("the editor stays a dialog", "editor", "", A::Dialog, QStringLiteral("Upraviť inštrukciu"),
        None);
    Row("the export dialog stays a dialog", "export", "", A::Dialog,
        QStringLiteral("Exportovať do HTML"), None);
    // The head starts on cell 1.
    Row("head is a spin button", "main", "txtHeadPos", A::SpinBox, QStringLiteral("Hlava:"), 1);
    Row("infinity is a spin button", "main", "txtInfty", A::SpinBox, QStringLiteral("Nekonečno:"),
        500);
    Row("first instruction is named by its caption", "main", "txtFirst", A::EditableText,
        QStringLiteral("Prvá inštrukcia:"), QStringLiteral("0"));
    Row("delay is a slider named by its caption", "main", "trkTimeInterval", A::Slider,
        QStringLiteral("Premlka:"), 5);
    Row("status memo is named by its caption", "main", "txtStatus", A::EditableText,
        QStringLiteral("Status:"), None);
    Row("run button keeps its key in its name", "main", "cmdGo", A::Button,
        QStringLiteral("Spustiť (F9)"), None);
    Row("state index", "editor", "txtID", A::EditableText, QStringLiteral("Index stavu:"), None);
    Row("read symbol", "editor", "txtRead", A::EditableText, QStringLiteral("Čítať čo:"), None);
    Row("written symbol", "editor", "txtWrite", A::EditableText, QStringLiteral("Prepísať na:"),
        None);
    Row("next state", "editor", "txtNext", A::EditableText, QStringLiteral("Ďalší stav:"), None);
    Row("direction", "editor", "txtDirection", A::EditableText, QStringLiteral("Smer:"), None);
    Row("comment", "editor", "txtComment", A::EditableText, QStringLiteral("Komentár:"), None);
    Row("units are named by the prompt", "units", "txtInput", A::EditableText,
        QStringLiteral("Zadajte počet jednotiek, ktorý chcete vložiť."), None);
    Row("export caption is named by its caption", "export", "txtCaption", A::EditableText,
        QStringLiteral("Popis stroja:"), None);
    Row("export check box", "export", "chkExportIL", A::CheckBox, QStringLiteral("Inštrukcie"),
        None);
}

void TestAccessibility::controlsExposeRoleNameAndValue() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    Window W;
    QWidget* Shown = W.Shown(window);
    QVERIFY(Shown);
    QAccessibleInterface* I = control.isEmpty() ? QAccessible::queryAccessibleInterface(Shown)
                                                : Of(Shown, qPrintable(control));
    QVERIFY(I);
    QCOMPARE(int(I->role()), role);
    if (!name.isEmpty())
        QCOMPARE(I->text(QAccessible::Name), name);
    if (value.typeId() == QMetaType::Int) {
        QAccessibleValueInterface* Value = I->valueInterface();
        QVERIFY(Value);
        QCOMPARE(Value->currentValue().toInt(), value.toInt());
        QVERIFY(Value->minimumValue().toInt() < Value->maximumValue().toInt());
    } else if (value.isValid()) {
        QCOMPARE(I->text(QAccessible::Value), value.toString());
    }
}

void TestAccessibility::spinButtonsStepThroughTheirActions() {
    Window W;
    QAccessibleInterface* Head = Of(W.Form.get(), "txtHeadPos");
    QVERIFY(Head && Head->actionInterface() && Head->valueInterface());
    QVERIFY(Head->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::increaseAction()));
    Head->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(W.Form->Bench().HeadPos(), 2);
    QCOMPARE(Head->valueInterface()->currentValue().toInt(), 2);
    // A value set by the tool goes where a typed one goes.
    Head->valueInterface()->setCurrentValue(7);
    QCOMPARE(W.Form->Bench().HeadPos(), 7);
    QCOMPARE(Head->valueInterface()->maximumValue().toInt(), 254);
}

void TestAccessibility::gridNamesRowsAndCellsAsTheProgramCounts() {
    Window W;
    QTableView* Grid = W.Form->sgrdPaska();
    W.Form->Press(W.Child<QToolButton>("cmdDebug"));
    W.Form->Press(W.Child<QToolButton>("cmdDebug"));
    QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(Grid);
    QVERIFY(Table && Table->tableInterface());
    QAccessibleTableInterface* T = Table->tableInterface();
    auto Cell = [&](int Row, int Col) {
        QAccessibleInterface* C = T->cellAt(Row, Col);
        return C ? C->tableCellInterface() : nullptr;
    };
    // Read through the table's descriptions: a cell's header interfaces are made anew for
    // each call, registered nowhere and cannot be deleted by their caller (Qt 6.4 leaks them).
    auto Row = [&](int R) { return T->rowDescription(R); };
    auto Column = [&](int C) { return T->columnDescription(C); };
    QVERIFY(Cell(0, 0) && Cell(3, 7));
    QCOMPARE(Row(0), QStringLiteral("vstupná páska"));
    QCOMPARE(Row(1), QStringLiteral("hlava na vstupnej páske"));
    QCOMPARE(Row(2), QStringLiteral("krok 1, páska"));
    QCOMPARE(Row(3), QStringLiteral("krok 1, hlava"));
    QCOMPARE(Column(0), QStringLiteral("bunka 0"));
    QCOMPARE(Column(7), QStringLiteral("bunka 7"));
    // The head starts on cell 1 in state 0: the grid shows "0^" there.
    QCOMPARE(Grid->model()->index(1, 1).data().toString(), QStringLiteral("0^"));
    QCOMPARE(T->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("hlava, stav 0"));
    // The headers stay hidden.
    QVERIFY(Grid->horizontalHeader()->isHidden());
    QVERIFY(Grid->verticalHeader()->isHidden());
}

void TestAccessibility::focusIsDrawnInTheFocusColour_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("picture button") << "cmdGo";
    QTest::newRow("number box") << "txtHeadPos";
    QTest::newRow("status memo") << "txtStatus";
    QTest::newRow("instruction list") << "lstIL";
    QTest::newRow("tape grid") << "sgrdPaska";
}

void TestAccessibility::focusIsDrawnInTheFocusColour() {
    QFETCH(QString, control);
    Window W;
    auto* C = W.Form->findChild<QWidget*>(control);
    QVERIFY(C);
    W.Form->txtStatus()->setFocus(Qt::TabFocusReason);
    if (C == W.Form->txtStatus())
        W.Child<QWidget>("txtFirst")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QCOMPARE(FocusPixels(C), 0);
    C->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(C->hasFocus());
    QApplication::processEvents();
    // A ring around the control or its current item, not a stray pixel.
    QVERIFY2(FocusPixels(C) >= 40, qPrintable(QString::number(FocusPixels(C))));
}

void TestAccessibility::editorTabOrderFollowsTheButtons() {
    Window W;
    QList<QPushButton*> Buttons = W.InstrEdit->findChildren<QPushButton*>();
    QCOMPARE(Buttons.size(), 3);
    // The chain is a ring: start it at the first box, as Tab does from there.
    QWidget* First = W.InstrEdit->findChild<QWidget*>(QStringLiteral("txtID"));
    QList<QPushButton*> FromFirst;
    for (QWidget* N = First->nextInFocusChain(); N != First; N = N->nextInFocusChain())
        if (auto* B = qobject_cast<QPushButton*>(N))
            FromFirst << B;
    QList<QPushButton*> ByPlace = FromFirst;
    std::sort(ByPlace.begin(), ByPlace.end(),
              [](QPushButton* L, QPushButton* R) { return L->x() < R->x(); });
    QCOMPARE(FromFirst, ByPlace);
}

QTEST_MAIN(TestAccessibility)
#include "TestAccessibility.moc"
