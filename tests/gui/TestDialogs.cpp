// SPDX-License-Identifier: MIT
// The modal dialogs: their controls, keys and results, driven in-process while their
// modal loop runs.
#include "files/Cp1250.h"
#include "gui/FormExport.h"
#include "gui/FormInputBoxEx.h"
#include "gui/FormInstrEdit.h"
#include "gui/FormTestSuite.h"
#include "workbench/WorkbenchPort.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Runs Action on the modal dialog as soon as its loop runs. A dialog that Action leaves
// open (a failed check returns early) is closed with -1 after a while, so a fault fails
// the test instead of hanging it.
void OnModal(const std::function<void(QDialog*)>& Action) {
    // The zero timer fires only once an event loop runs, so OnModal must be called before Execute,
    // which blocks in the dialog's loop. Action is copied into the timer, but the lambdas passed
    // in capture the test's locals by reference. Those locals therefore have to outlive the
    // Execute call that follows.
    QTimer::singleShot(0, qApp, [Action] {
        QPointer<QDialog> Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!Dialog) {
            // QFAIL records the failure and leaves this lambda only; the test function that called
            // OnModal carries on from its own Execute.
            QFAIL("no modal dialog is open");
            return;
        }
        // The dialog is also the timer's context object, so the timer dies with it. The QPointer
        // turns null when the dialog is destroyed, and a dialog already closed by Action is left
        // as it is.
        QTimer::singleShot(5000, Dialog, [Dialog] {
            if (Dialog && Dialog->isVisible())
                Dialog->done(-1);
        });
        // Focus and selection follow the active window, as they do for a person.
        if (!QTest::qWaitForWindowActive(Dialog))
            qWarning("the dialog did not become active");
        Action(Dialog);
    });
}

// QTest::keyClicks takes Latin-1 only; Slovak letters are typed as the keyboard would.
void Type(QWidget* W, const QString& Text) {
    // Each UTF-16 unit becomes one press and one release. The key code is the capital's code
    // point, so 'q' gives 0x51, which is Qt::Key_Q. Qt's special keys start at 0x01000000, so no
    // single QChar can be taken for one of them. A line edit inserts the event's text, so the
    // letter keeps its own case.
    for (const QChar C : Text) {
        const int Key = C.toUpper().unicode();
        QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, QString(C));
        // sendEvent delivers before it returns, which is why the events can live on the stack and
        // the caller can read the box right after Type.
        QApplication::sendEvent(W, &Press);
        QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier, QString(C));
        QApplication::sendEvent(W, &Release);
    }
}

// Looks a control up by object name and type, through nested children too. A wrong name or type
// gives null, and the callers use the result directly, so the names in the tests have to match the
// object names set by the forms.
template <typename T> T* Child(QWidget* Parent, const char* Name) {
    return Parent->findChild<T*>(QString::fromLatin1(Name));
}

// Gives the visible text of a control whatever its class: check boxes and push buttons both pass
// through QAbstractButton. Any other widget gives an empty string.
QString TextOf(QWidget* W) {
    if (auto* L = qobject_cast<QLabel*>(W))
        return L->text();
    if (auto* B = qobject_cast<QAbstractButton*>(W))
        return B->text();
    if (auto* G = qobject_cast<QGroupBox*>(W))
        return G->title();
    if (auto* E = qobject_cast<QLineEdit*>(W))
        return E->text();
    return {};
}

// Builds a fresh dialog for a data row. The keys are the strings in the "dialog" and "kind"
// columns; anything other than the first three gives the test suite dialog, so a misspelt key does
// not fail here.
std::unique_ptr<QDialog> MakeDialog(const QString& Kind) {
    if (Kind == QLatin1String("editor"))
        return std::make_unique<TfrmInstrEdit>();
    if (Kind == QLatin1String("prompt"))
        return std::make_unique<TInputBoxEx>();
    if (Kind == QLatin1String("export"))
        return std::make_unique<TfrmExport>();
    return std::make_unique<TfrmTestSuite>();
}

const char* const ShortBoxes[] = {"txtID", "txtRead", "txtWrite", "txtNext", "txtDirection"};

// The ways of ending the editor that editorResult drives. Enter and Escape are keys pressed in a
// box, while CloseBox closes the window itself.
enum class Action { ClickOK, ClickCancel, ClickNext, Enter, Escape, CloseBox };

} // namespace

// Needed so that a QVariant can carry the enum through addColumn and QFETCH. The macro specialises
// a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot once, before the first test. The other private slots are the tests,
    // run in the order declared; a slot whose name ends in _data fills the table for its namesake,
    // which then runs once for each row.
    void initTestCase();

    void controls_data();
    void controls();
    void textsAreNotClipped_data();
    void textsAreNotClipped();

    void editorResult_data();
    void editorResult();
    void editorShowsTheCallersInstructionAtEveryShowing();
    void editorTrimsAndEncodesFields_data();
    void editorTrimsAndEncodesFields();
    void directionTurnsLettersIntoCapitals_data();
    void directionTurnsLettersIntoCapitals();
    void rightArrowMovesToTheNextField_data();
    void rightArrowMovesToTheNextField();

    void promptLaysItselfOutAtEveryShowing();
    void promptKeepsTheAnswer();
    void promptGivesTheFocusBackToTheClosingControl();

    void exportReturnsItsOptions();
    void exportCancelLeavesOptionsAlone();
    void exportDiagramOption();
    void exportPictureOption();

    void suiteRefusesABlankName_data();
    void suiteRefusesABlankName();
    void suiteWarnsInARealMessageBox();
    void suiteReturnsTheNameAsTyped();
    void suiteBrowseButtonFillsTheName();
    void suiteOpenDialogIsMadeOnceAndKeepsItsFolder();
    void buttonIconsAreDecodedWhenTheDialogFirstShows_data();
    void buttonIconsAreDecodedWhenTheDialogFirstShows();
};

void TestDialogs::initTestCase() {
    // The program sets this font before it creates a window; the layouts are made for it.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
}

// The table of fixed controls. An empty object name means the dialog itself, whose text is its
// title and whose place is its client size. A size of zero in a place is not compared.
void TestDialogs::controls_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("text");
    // An empty rectangle: the place is free, only the control and its text are fixed.
    QTest::addColumn<QRect>("place");

    const QString E = QStringLiteral("editor");
    QTest::newRow("editor: window")
        << E << QString() << QStringLiteral("Upraviť inštrukciu") << QRect(0, 0, 380, 176);
    QTest::newRow("editor: group")
        << E << "fraInstr" << QStringLiteral("Inštrukcia") << QRect(8, 8, 361, 129);
    QTest::newRow("editor: Label1")
        << E << "Label1" << QStringLiteral("Index stavu:") << QRect(8, 16, 0, 0);
    QTest::newRow("editor: txtID") << E << "txtID" << QString() << QRect(8, 32, 55, 19);
    QTest::newRow("editor: Label2")
        << E << "Label2" << QStringLiteral("Čítať čo:") << QRect(80, 16, 0, 0);
    QTest::newRow("editor: txtRead") << E << "txtRead" << QString() << QRect(80, 32, 55, 19);
    QTest::newRow("editor: Label3")
        << E << "Label3" << QStringLiteral("Prepísať na:") << QRect(152, 16, 0, 0);
    QTest::newRow("editor: txtWrite") << E << "txtWrite" << QString() << QRect(152, 32, 55, 19);
    QTest::newRow("editor: Label4")
        << E << "Label4" << QStringLiteral("Ďalší stav:") << QRect(224, 16, 0, 0);
    QTest::newRow("editor: txtNext") << E << "txtNext" << QString() << QRect(224, 32, 55, 19);
    QTest::newRow("editor: Label5")
        << E << "Label5" << QStringLiteral("Smer:") << QRect(296, 16, 0, 0);
    QTest::newRow("editor: txtDirection")
        << E << "txtDirection" << QString() << QRect(296, 32, 55, 19);
    QTest::newRow("editor: Label7")
        << E << "Label7" << QStringLiteral("Komentár:") << QRect(8, 56, 0, 0);
    QTest::newRow("editor: txtComment") << E << "txtComment" << QString() << QRect(8, 72, 345, 19);
    QTest::newRow("editor: tip")
        << E << "Label6"
        << QStringLiteral("Trik: Na ďalšie políčko sa môžete posunúť stlačením šípky vpravo "
                          "(alebo klasicky tabulátorom)")
        << QRect(8, 96, 345, 27);
    QTest::newRow("editor: OK") << E << "cmdOK" << QStringLiteral("&OK") << QRect(120, 144, 73, 25);
    QTest::newRow("editor: Storno")
        << E << "cmdCancel" << QStringLiteral("&Storno") << QRect(200, 144, 73, 25);
    QTest::newRow("editor: Pridať ďalšiu")
        << E << "cmdOKNext" << QStringLiteral("&Pridať ďalšiu") << QRect(280, 144, 81, 25);

    // There is no window row for the prompt, because its title and height depend on what the
    // caller sets. The places are those before any showing. They agree with the margins checked in
    // promptLaysItselfOutAtEveryShowing: OK ends at 120 + 73 = 193, which leaves 126 of a width of
    // 319, and Storno ends at 208 + 81 = 289, which leaves 30.
    const QString P = QStringLiteral("prompt");
    QTest::newRow("prompt: answer box") << P << "txtInput" << QString() << QRect(8, 24, 297, 19);
    QTest::newRow("prompt: prompt") << P << "lblPrompt" << QString() << QRect(8, 8, 300, 0);
    QTest::newRow("prompt: OK") << P << "cmdOK" << QStringLiteral("OK") << QRect(120, 56, 73, 25);
    QTest::newRow("prompt: Storno")
        << P << "cmdCancel" << QStringLiteral("Storno") << QRect(208, 56, 81, 25);

    // Only the window's size is fixed here; the controls may move as long as their texts stay. The
    // diagram and picture check boxes have no row, since exportDiagramOption and
    // exportPictureOption cover them.
    const QString X = QStringLiteral("export");
    QTest::newRow("export: window")
        << X << QString() << QStringLiteral("Exportovať do HTML") << QRect(0, 0, 282, 225);
    QTest::newRow("export: group")
        << X << "fraExportMain" << QStringLiteral("Možnosti exportu") << QRect();
    QTest::newRow("export: Label1") << X << "Label1" << QStringLiteral("Popis stroja:") << QRect();
    QTest::newRow("export: description") << X << "txtCaption" << QString() << QRect();
    QTest::newRow("export: GroupBox1")
        << X << "GroupBox1" << QStringLiteral("Exportovať") << QRect();
    QTest::newRow("export: instructions")
        << X << "chkExportIL" << QStringLiteral("Inštrukcie") << QRect();
    QTest::newRow("export: trace")
        << X << "chkExportBand" << QStringLiteral("Priebeh spracovanie inštrukcií") << QRect();
    QTest::newRow("export: browser")
        << X << "chkShowInBrowser" << QStringLiteral("Zobraziť exportovaný stroj v prehliadači")
        << QRect();
    QTest::newRow("export: note")
        << X << "Label2"
        << QStringLiteral("Pozn.: Po stlačení tlačidla OK sa zobrazí dialógové okno pre zadanie "
                          "názvu súboru.")
        << QRect();
    QTest::newRow("export: OK") << X << "BitBtn1" << QStringLiteral("&OK") << QRect();
    QTest::newRow("export: Storno") << X << "cmdCancel" << QStringLiteral("Storno") << QRect();

    const QString S = QStringLiteral("suite");
    QTest::newRow("suite: window")
        << S << QString() << QStringLiteral("Testovacia sada") << QRect(0, 0, 294, 177);
    QTest::newRow("suite: file group")
        << S << "grpFileName" << QStringLiteral("Súbor testovacej sady") << QRect();
    QTest::newRow("suite: file name") << S << "txtFileName" << QString() << QRect();
    QTest::newRow("suite: browse") << S << "Button1" << QStringLiteral("...") << QRect();
    QTest::newRow("suite: options group")
        << S << "grpTestOptions" << QStringLiteral("Možnosti testovania") << QRect();
    QTest::newRow("suite: confirm")
        << S << "chkConfirmEachInput" << QStringLiteral("Upozorniť pred každým spustením stroja")
        << QRect();
    QTest::newRow("suite: dump") << S << "chkDumpBand"
                                 << QStringLiteral("Vypísať obsah pásky po zastavení sa stroja")
                                 << QRect();
    QTest::newRow("suite: OK") << S << "cmdOK" << QStringLiteral("&OK") << QRect();
    QTest::newRow("suite: Storno") << S << "cmdCancel" << QStringLiteral("&Storno") << QRect();
}

// Compares one control, or the window, with its row. The dialog is never shown, so what is
// measured is the state its constructor leaves.
void TestDialogs::controls() {
    QFETCH(QString, dialog);
    QFETCH(QString, object);
    QFETCH(QString, text);
    QFETCH(QRect, place);

    const auto Dialog = MakeDialog(dialog);
    QWidget* W = Dialog.get();
    if (!object.isEmpty()) {
        // Searching for the QWidget base lets one table cover labels, boxes, buttons and groups.
        // The check on the next line ends the row before a null pointer could reach TextOf.
        W = Dialog->findChild<QWidget*>(object);
        QVERIFY2(W, qPrintable(object));
        QCOMPARE(TextOf(W), text);
    } else {
        QCOMPARE(Dialog->windowTitle(), text);
        // Equal minimum and maximum sizes mean that the window cannot be resized.
        QCOMPARE(Dialog->minimumSize(), Dialog->maximumSize());
        QVERIFY(!(Dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(Dialog->palette().color(QPalette::Window), QColor(0xF3, 0xF3, 0xF3));
    }
    // A place with both sizes zero is null and skips the whole block. With one size zero only that
    // size is free: QRect(8, 8, 300, 0) for lblPrompt fixes the corner and the width of 300 but
    // not the height.
    if (!place.isNull()) {
        // A window's position on the screen is not part of the layout, so its rectangle is built
        // from the size alone and starts at (0, 0), like the places in the window rows.
        const QRect Actual = object.isEmpty() ? QRect(QPoint(0, 0), Dialog->size()) : W->geometry();
        QCOMPARE(Actual.topLeft(), place.topLeft());
        if (place.width() > 0)
            QCOMPARE(Actual.width(), place.width());
        if (place.height() > 0)
            QCOMPARE(Actual.height(), place.height());
    }
}

// The prompt has no row, because its label is sized from the text at each showing;
// promptLaysItselfOutAtEveryShowing checks that instead.
void TestDialogs::textsAreNotClipped_data() {
    QTest::addColumn<QString>("dialog");
    QTest::newRow("editor") << "editor";
    QTest::newRow("export") << "export";
    QTest::newRow("suite") << "suite";
}

void TestDialogs::textsAreNotClipped() {
    QFETCH(QString, dialog);
    const auto Dialog = MakeDialog(dialog);
    // Add mode makes the cmdOKNext button visible; without it the visibility test in the loop
    // below would pass over that button.
    if (auto* Editor = qobject_cast<TfrmInstrEdit*>(Dialog.get()))
        Editor->SetAddMode(true);
    const auto Children = Dialog->findChildren<QWidget*>();
    for (QWidget* W : Children) {
        // The dialog is not shown, so isVisible would be false for every child; isVisibleTo asks
        // whether the child would appear along with the dialog. Child windows are skipped because
        // their geometry is in screen coordinates, and unnamed widgets because they are not the
        // form's own named controls.
        if (W->isWindow() || W->objectName().isEmpty() || !W->isVisibleTo(Dialog.get()))
            continue;
        const QString Name = W->objectName();
        // The parent's rect starts at (0, 0), the same origin that the child's geometry uses, so
        // the two can be compared directly.
        const QRect Room = W->parentWidget()->rect();
        QVERIFY2(Room.contains(W->geometry()), qPrintable(Name + " sticks out of its parent"));
        // A wrapped label must be tall enough for its text at its present width; the other
        // controls must be wide enough for one line. A button needs 8 pixels beyond its text,
        // counted without the & of the shortcut: cmdOKNext is 81 wide, so its text may take 73. A
        // group needs 16 beyond its title: fraInstr is 361 wide, which leaves 345.
        if (auto* L = qobject_cast<QLabel*>(W); L && L->wordWrap())
            QVERIFY2(L->heightForWidth(L->width()) <= L->height(), qPrintable(Name));
        else if (qobject_cast<QLabel*>(W) || qobject_cast<QCheckBox*>(W))
            QVERIFY2(W->sizeHint().width() <= W->width(), qPrintable(Name));
        else if (auto* B = qobject_cast<QPushButton*>(W))
            QVERIFY2(B->fontMetrics().horizontalAdvance(B->text().remove(QLatin1Char('&'))) + 8 <=
                         B->width(),
                     qPrintable(Name));
        else if (auto* G = qobject_cast<QGroupBox*>(W))
            QVERIFY2(G->fontMetrics().horizontalAdvance(G->title()) + 16 <= G->width(),
                     qPrintable(Name));
    }
}

// The results are the integer values of what Execute returns. Enter depends on the mode: it gives
// 1 when editing and 6 when adding, as it presses a different button. Storno and Esc give 2 in
// both modes, and the close box is tried only when editing.
void TestDialogs::editorResult_data() {
    QTest::addColumn<bool>("addMode");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("result");

    QTest::newRow("edit: OK") << false << Action::ClickOK << 1;
    QTest::newRow("edit: Enter presses OK") << false << Action::Enter << 1;
    QTest::newRow("edit: Storno") << false << Action::ClickCancel << 2;
    QTest::newRow("edit: Esc") << false << Action::Escape << 2;
    QTest::newRow("edit: close box") << false << Action::CloseBox << 2;
    QTest::newRow("add: Pridať ďalšiu") << true << Action::ClickNext << 6;
    QTest::newRow("add: Enter presses Pridať ďalšiu") << true << Action::Enter << 6;
    QTest::newRow("add: OK") << true << Action::ClickOK << 1;
    QTest::newRow("add: Storno") << true << Action::ClickCancel << 2;
    QTest::newRow("add: Esc") << true << Action::Escape << 2;
}

// Ends the editor in one of the listed ways and checks both the result and whether the cmdOKNext
// button was offered.
void TestDialogs::editorResult() {
    QFETCH(bool, addMode);
    QFETCH(Action, action);
    QFETCH(int, result);

    TfrmInstrEdit Editor;
    TInstruction Instr;
    // Starts with the wrong answer on purpose: if the lambda never ran, the comparison at the end
    // would fail instead of passing by chance.
    bool NextShown = !addMode;
    OnModal([&](QDialog* D) {
        // Read before the action, because a closed dialog reports all its children as not visible.
        NextShown = Child<QPushButton>(D, "cmdOKNext")->isVisible();
        switch (action) {
        case Action::ClickOK:
            QTest::mouseClick(Child<QPushButton>(D, "cmdOK"), Qt::LeftButton);
            break;
        case Action::ClickCancel:
            QTest::mouseClick(Child<QPushButton>(D, "cmdCancel"), Qt::LeftButton);
            break;
        case Action::ClickNext:
            QTest::mouseClick(Child<QPushButton>(D, "cmdOKNext"), Qt::LeftButton);
            break;
        case Action::Enter:
            // The key goes to a box and not to a button. A line edit leaves Return unaccepted, so
            // it travels up to the dialog, which presses its default button; this is what tells
            // the two modes apart.
            QTest::keyClick(Child<QLineEdit>(D, "txtID"), Qt::Key_Return);
            break;
        case Action::Escape:
            QTest::keyClick(Child<QLineEdit>(D, "txtID"), Qt::Key_Escape);
            break;
        case Action::CloseBox:
            // close() sends the same close event as the window's close button.
            D->close();
            break;
        }
    });
    QCOMPARE(int(Editor.Execute(addMode, Instr)), result);
    QCOMPARE(NextShown, addMode);
}

// Shows one editor several times with a changing instruction, to prove that each showing reloads
// the boxes and that nothing is left from the showing before.
void TestDialogs::editorShowsTheCallersInstructionAtEveryShowing() {
    TfrmInstrEdit Editor;
    TInstruction Instr{"q1", "0", "1", "q2", "R", "dopredu", true};

    QStringList Shown;
    QString Focused, Selected;
    // Shared by several showings, so it empties Shown first. It only copies values out and closes
    // the dialog; the comparisons wait until Execute has returned, because a failed QCOMPARE
    // inside the lambda would leave the lambda and not the test.
    auto Record = [&](QDialog* D) {
        Shown.clear();
        for (const char* Name :
             {"txtID", "txtRead", "txtWrite", "txtNext", "txtDirection", "txtComment"})
            Shown << Child<QLineEdit>(D, Name)->text();
        Focused = D->focusWidget() ? D->focusWidget()->objectName() : QString();
        Selected = Child<QLineEdit>(D, "txtID")->selectedText();
        D->reject();
    };

    OnModal(Record);
    // Blocks until Record has rejected the dialog, so Shown, Focused and Selected are filled when
    // the next line runs.
    Editor.Execute(false, Instr);
    QCOMPARE(Shown, QStringList({"q1", "0", "1", "q2", "R", "dopredu"}));
    QCOMPARE(Focused, QStringLiteral("txtID"));
    QCOMPARE(Selected, QStringLiteral("q1"));

    // The caller parses another line into its instruction between showings; the boxes
    // must follow it, Windows-1250 bytes included.
    Instr = TInstruction{"\xBE", "1", "0", "0", "L", "sp\xE4\x9D", true};
    OnModal(Record);
    // In Windows-1250 the byte 0xBE is ľ, 0xE4 is ä and 0x9D is ť, so the state must appear as "ľ"
    // and the comment as "späť".
    Editor.Execute(true, Instr);
    QCOMPARE(Shown, QStringList({"ľ", "1", "0", "0", "L", "späť"}));
    QCOMPARE(Selected, QStringLiteral("ľ"));
    QVERIFY2(Instr.IsBreakPoint, "the breakpoint flag is carried through the editor");

    // A field is trimmed as soon as it is shown, not only when it is typed, also when
    // its box already holds the same untrimmed text.
    OnModal([](QDialog* D) {
        // Leaves the box holding " ide " while the instruction gets "ide". The next instruction
        // brings " ide " again, and QLineEdit::setText emits no textChanged for an equal text, so
        // trimming that hung on the signal alone would miss it.
        Child<QLineEdit>(D, "txtComment")->setText(QStringLiteral(" ide "));
        D->reject();
    });
    Editor.Execute(false, Instr);
    QCOMPARE(Instr.Comment, std::string("ide"));
    Instr = TInstruction{" 1", "0\t", "0", "0", "R", " ide ", false};
    OnModal(Record);
    Editor.Execute(false, Instr);
    QCOMPARE(Instr, (TInstruction{"1", "0", "0", "0", "R", "ide", false}));
}

// Each row puts a text into one box and names the bytes expected in the matching field. Blanks and
// control characters go from the ends only: " a  b " becomes "a  b" with both inner blanks. Each
// Slovak letter becomes one byte, and a letter without a Windows-1250 code becomes a question
// mark.
void TestDialogs::editorTrimsAndEncodesFields_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("field");

    QTest::newRow("blanks around a state") << "txtID"
                                           << "  q1 " << QByteArray("q1");
    QTest::newRow("control characters around a symbol") << "txtRead"
                                                        << "\t1\x01\x1F" << QByteArray("1");
    QTest::newRow("blanks inside a comment stay") << "txtComment"
                                                  << " a  b " << QByteArray("a  b");
    QTest::newRow("only blanks give an empty field") << "txtWrite"
                                                     << "   " << QByteArray();
    QTest::newRow("Slovak letters become code-page bytes")
        << "txtNext"
        << "ľščť" << QByteArray("\xBE\x9A\xE8\x9D");
    QTest::newRow("a letter outside the code page becomes ?") << "txtDirection"
                                                              << "ж" << QByteArray("?");
}

void TestDialogs::editorTrimsAndEncodesFields() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QByteArray, field);

    TfrmInstrEdit Editor;
    // The fields start with letters that no row expects, so a field that was not updated cannot
    // pass.
    TInstruction Instr{"a", "b", "c", "d", "e", "f", false};
    OnModal([&](QDialog* D) {
        // setText is a change made by the program, for which Qt emits textChanged but not
        // textEdited. The instruction has to follow such changes as well as typed ones.
        D->findChild<QLineEdit*>(box)->setText(text);
        D->reject();
    });
    // Cancel keeps what was typed: the instruction follows the boxes while the dialog is open.
    QCOMPARE(Editor.Execute(false, Instr), EditorResult::Cancel);

    // Maps each box name to the field it feeds. A row whose box is missing from this table would
    // compare nothing and still pass, so a new box needs an entry here.
    const std::pair<const char*, std::string*> Fields[] = {
        {"txtID", &Instr.StateId},          {"txtRead", &Instr.ReadSymbol},
        {"txtWrite", &Instr.WriteSymbol},   {"txtNext", &Instr.NextStateId},
        {"txtDirection", &Instr.Direction}, {"txtComment", &Instr.Comment}};
    for (const auto& [Name, Value] : Fields)
        if (box == QLatin1String(Name))
            QCOMPARE(QByteArray::fromStdString(*Value), field);
}

// The first rows type into txtDirection, where letters must rise; the last two type into other
// boxes, to show that the rule stays with the direction.
void TestDialogs::directionTurnsLettersIntoCapitals_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("r") << "txtDirection"
                       << "r"
                       << "R";
    QTest::newRow("l") << "txtDirection"
                       << "l"
                       << "L";
    QTest::newRow("digits stay, letters rise") << "txtDirection"
                                               << "1n"
                                               << "1N";
    QTest::newRow("Slovak letter") << "txtDirection"
                                   << "ň"
                                   << "Ň";
    QTest::newRow("a state keeps its case") << "txtID"
                                            << "q"
                                            << "q";
    QTest::newRow("a comment keeps its case") << "txtComment"
                                              << "vpravo"
                                              << "vpravo";
}

// Types with key events rather than setText, so the text takes the path of real input. The box is
// read while the dialog is open and the instruction after it has closed.
void TestDialogs::directionTurnsLettersIntoCapitals() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    TfrmInstrEdit Editor;
    TInstruction Instr;
    QString Text;
    OnModal([&](QDialog* D) {
        auto* Box = D->findChild<QLineEdit*>(box);
        Type(Box, typed);
        Text = Box->text();
        D->accept();
    });
    Editor.Execute(false, Instr);
    QCOMPARE(Text, shown);
    // The field holds code-page bytes, so it is decoded before the comparison. This shows that the
    // capital was stored and not merely displayed: a typed "ň" must come back as "Ň".
    if (box == QLatin1String("txtDirection"))
        QCOMPARE(Cp1250::ToUnicode(Instr.Direction), shown);
}

// The rows follow the boxes from left to right. The comment is the last, so there the key keeps
// its usual meaning; the row has the same box in both columns, and the test takes that as its sign
// to check the caret.
void TestDialogs::rightArrowMovesToTheNextField_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("addMode");

    QTest::newRow("state to read") << "txtID"
                                   << "txtRead" << false;
    QTest::newRow("read to write") << "txtRead"
                                   << "txtWrite" << false;
    QTest::newRow("write to next") << "txtWrite"
                                   << "txtNext" << false;
    QTest::newRow("next to direction") << "txtNext"
                                       << "txtDirection" << false;
    QTest::newRow("direction to comment") << "txtDirection"
                                          << "txtComment" << true;
    QTest::newRow("comment moves its caret") << "txtComment"
                                             << "txtComment" << false;
}

void TestDialogs::rightArrowMovesToTheNextField() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, addMode);

    TfrmInstrEdit Editor;
    TInstruction Instr{"10", "0", "1", "11", "R", "ide", false};
    QString Focused, Selected;
    int Caret = -1;
    OnModal([&](QDialog* D) {
        auto* From = D->findChild<QLineEdit*>(from);
        // A line edit selects its whole text when focus comes by Tab, but not when it comes by
        // mouse. With this reason and the caret at 0, any selection seen later was made by the
        // arrow key's handling.
        From->setFocus(Qt::MouseFocusReason);
        From->setCursorPosition(0);
        // The caret stands before the first character, so the key must leave the box even though
        // there is text to its right: in txtID it is in front of "10".
        QTest::keyClick(From, Qt::Key_Right);
        auto* Now = qobject_cast<QLineEdit*>(D->focusWidget());
        Focused = Now ? Now->objectName() : QString();
        Selected = Now ? Now->selectedText() : QString();
        Caret = Now ? Now->cursorPosition() : -1;
        D->reject();
    });
    Editor.Execute(addMode, Instr);
    QCOMPARE(Focused, to);
    if (from == to) {
        // One step within the comment "ide": the caret goes from 0 to 1 and the focus stays.
        QCOMPARE(Caret, 1);
    } else {
        // The field reached from the keyboard is selected whole, so typing replaces it.
        QCOMPARE(Selected, Editor.findChild<QLineEdit*>(to)->text());
    }
}

// Shows the same prompt with a long text and then with a short one. The second showing proves that
// the window shrinks again and does not only grow.
void TestDialogs::promptLaysItselfOutAtEveryShowing() {
    TInputBoxEx Prompt;
    Prompt.setWindowTitle(QStringLiteral("Gimme da numero"));
    const QString FiveLines = QStringLiteral(
        "Zadajte počet jednotiek, ktorý chcete vložiť.\rAk chcete vložiť skupiny jednotiek, "
        "oddeľte ich medzerou.\r\rNapr:\rVstup 3 5 vloží 3 jednotky, medzeru (nulu) a 5 "
        "jednotiek.");

    // A snapshot taken while the dialog is open, so that the checks can run after its loop has
    // ended.
    struct Layout {
        QRect Label, Input, OK, Cancel;
        QSize Client;
        QPoint Position;
        QString Title;
    };
    auto Measure = [](QDialog* D, Layout& L) {
        L.Label = Child<QLabel>(D, "lblPrompt")->geometry();
        L.Input = Child<QLineEdit>(D, "txtInput")->geometry();
        L.OK = Child<QPushButton>(D, "cmdOK")->geometry();
        L.Cancel = Child<QPushButton>(D, "cmdCancel")->geometry();
        L.Client = D->size();
        L.Position = D->pos();
        L.Title = D->windowTitle();
        D->reject();
    };
    auto Check = [](const Layout& L) {
        // The label's height is the one free quantity and the rest follows from it. If it were 13,
        // the box would start at 8 + 13 + 10 = 31 and the whole window would be 13 + 19 + 100 =
        // 132 high, of which FrameHeight is not client area.
        QCOMPARE(L.Label.topLeft(), QPoint(8, 8));
        QCOMPARE(L.Label.width(), 300);
        QCOMPARE(L.Input.top(), L.Label.top() + L.Label.height() + 10);
        QCOMPARE(L.Input.height(), 19);
        // The whole window, caption and borders included, is the prompt plus the box plus 100.
        QCOMPARE(L.Client.height() + TInputBoxEx::FrameHeight, L.Label.height() + 19 + 100);
        QCOMPARE(L.Client.width(), 319);
        // The buttons keep their place at the bottom right corner.
        QCOMPARE(L.Client.height() - L.OK.bottom() - 1, 18);
        QCOMPARE(L.Client.height() - L.Cancel.bottom() - 1, 18);
        QCOMPARE(319 - L.OK.right() - 1, 126);
        QCOMPARE(319 - L.Cancel.right() - 1, 30);
        QVERIFY(L.Input.bottom() < L.OK.top());
    };

    Layout Long, Short;
    QString Text;
    Prompt.SetPrompt(FiveLines);
    OnModal([&](QDialog* D) { Measure(D, Long); });
    Prompt.Execute(Text);
    Check(Long);
    QCOMPARE(Long.Position, QPoint(234, 275));
    QCOMPARE(Long.Title, QStringLiteral("Gimme da numero"));
    const int Line = Prompt.fontMetrics().lineSpacing();
    QVERIFY2(Long.Label.height() >= 5 * Line, "the carriage returns break the prompt into lines");

    Prompt.SetPrompt(QStringLiteral("Jeden riadok"));
    OnModal([&](QDialog* D) { Measure(D, Short); });
    Prompt.Execute(Text);
    Check(Short);
    // Less than two line heights means that the short prompt kept nothing of the height given to
    // the long one.
    QVERIFY(Short.Label.height() < 2 * Line);
    QVERIFY(Short.Client.height() < Long.Client.height());
}

// The string passed to Execute goes both ways: it fills the box, and it takes the answer when the
// prompt is accepted.
void TestDialogs::promptKeepsTheAnswer() {
    TInputBoxEx Prompt;
    QString Text = QStringLiteral("3 5");
    QString ShownText, Selected, Focused;
    OnModal([&](QDialog* D) {
        auto* Box = Child<QLineEdit>(D, "txtInput");
        ShownText = Box->text();
        Selected = Box->selectedText();
        Focused = D->focusWidget() ? D->focusWidget()->objectName() : QString();
        // The old text is selected as a whole, so typing replaces it; otherwise the old "3 5"
        // would remain as part of the answer.
        Type(D->focusWidget(), QStringLiteral("7 2"));
        QTest::keyClick(D->focusWidget(), Qt::Key_Return);
    });
    QVERIFY(Prompt.Execute(Text));
    QCOMPARE(ShownText, QStringLiteral("3 5"));
    QCOMPARE(Selected, QStringLiteral("3 5"));
    QCOMPARE(Focused, QStringLiteral("txtInput"));
    QCOMPARE(Text, QStringLiteral("7 2"));

    // The second showing must start from the answer of the first. Esc makes Execute return false
    // and leaves the caller's string as it was.
    OnModal([&](QDialog* D) {
        ShownText = Child<QLineEdit>(D, "txtInput")->text();
        QTest::keyClick(D->focusWidget(), Qt::Key_Escape);
    });
    QVERIFY(!Prompt.Execute(Text));
    QCOMPARE(ShownText, QStringLiteral("7 2"));
    QCOMPARE(Text, QStringLiteral("7 2"));
}

// After a showing closed by the OK button, the next one starts with the focus on that button and
// not in the answer box, where promptKeepsTheAnswer finds it at the first showing.
void TestDialogs::promptGivesTheFocusBackToTheClosingControl() {
    TInputBoxEx Prompt;
    QString Text;
    OnModal([&](QDialog* D) {
        auto* OK = Child<QPushButton>(D, "cmdOK");
        OK->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(OK, Qt::LeftButton);
    });
    QVERIFY(Prompt.Execute(Text));

    QString Focused;
    OnModal([&](QDialog* D) {
        Focused = D->focusWidget() ? D->focusWidget()->objectName() : QString();
        D->reject();
    });
    Prompt.Execute(Text);
    QCOMPARE(Focused, QStringLiteral("cmdOK"));
}

// The options are output only. The values passed in, "staré" and three times false, do not reach
// the controls; on acceptance they are overwritten with what the dialog holds.
void TestDialogs::exportReturnsItsOptions() {
    TfrmExport Export;
    ExportOptions Options;
    Options.Caption = QStringLiteral("staré");
    Options.ExportIL = Options.ExportBand = Options.ShowInBrowser = false;

    OnModal([](QDialog* D) { QTest::keyClick(D->focusWidget(), Qt::Key_Return); });
    QVERIFY(Export.Execute(Options));
    QCOMPARE(Options.Caption, QString());
    QVERIFY(Options.ExportIL && Options.ExportBand && Options.ShowInBrowser);

    OnModal([](QDialog* D) {
        Type(Child<QLineEdit>(D, "txtCaption"), QStringLiteral("súčin"));
        // Each click reverses a check box that the first showing left on, so exactly the two
        // clicked options come back false and ExportIL stays true.
        QTest::mouseClick(Child<QCheckBox>(D, "chkExportBand"), Qt::LeftButton);
        QTest::mouseClick(Child<QCheckBox>(D, "chkShowInBrowser"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(D, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(Export.Execute(Options));
    QCOMPARE(Options.Caption, QStringLiteral("súčin"));
    QVERIFY(Options.ExportIL);
    QVERIFY(!Options.ExportBand);
    QVERIFY(!Options.ShowInBrowser);

    // The dialog keeps the last choices for the next export.
    ExportOptions Next;
    OnModal(
        [](QDialog* D) { QTest::mouseClick(Child<QPushButton>(D, "BitBtn1"), Qt::LeftButton); });
    // Next is a fresh object, so the caption and the cleared option can only have come from the
    // controls, which keep their state between showings.
    QVERIFY(Export.Execute(Next));
    QCOMPARE(Next.Caption, QStringLiteral("súčin"));
    QVERIFY(!Next.ExportBand);
}

void TestDialogs::exportDiagramOption() {
    TfrmExport Export;
    ExportOptions Options;
    // Set against the expected default, so that true after Execute must have come from the dialog.
    Options.ExportDiagram = false;
    QString Text, AfterTab;
    QRect Box, Instructions;
    OnModal([&](QDialog* D) {
        auto* Diagram = Child<QCheckBox>(D, "chkExportDiagram");
        Text = Diagram->text();
        Box = Diagram->geometry();
        // Geometry is relative to a control's parent, so the comparisons of the two boxes below
        // hold only while both have the same parent.
        Instructions = Child<QCheckBox>(D, "chkExportIL")->geometry();
        // From the instructions' box, Tab reaches the diagram's next.
        Child<QCheckBox>(D, "chkExportIL")->setFocus();
        QTest::keyClick(D->focusWidget(), Qt::Key_Tab);
        AfterTab = D->focusWidget()->objectName();
        QTest::mouseClick(Child<QPushButton>(D, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(Export.Execute(Options));
    QCOMPARE(Text, QStringLiteral("Diagram stavov"));
    QCOMPARE(AfterTab, QStringLiteral("chkExportDiagram"));
    // On by default, beside the instructions, inside the dialog's own size.
    QVERIFY(Options.ExportDiagram);
    QVERIFY(!Box.intersects(Instructions));
    QCOMPARE(Box.top(), Instructions.top());

    // The box is still on from the first showing, so one click turns it off. ExportIL must stay
    // true, which shows that the two neighbours are not wired to each other.
    OnModal([](QDialog* D) {
        QTest::mouseClick(Child<QCheckBox>(D, "chkExportDiagram"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(D, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(Export.Execute(Options));
    QVERIFY(!Options.ExportDiagram);
    QVERIFY(Options.ExportIL);
}

// On by default, reached by Tab after the trace's box, inside the dialog's own size.
void TestDialogs::exportPictureOption() {
    TfrmExport Export;
    ExportOptions Options;
    Options.ExportPicture = false;
    QString AfterTab;
    QRect Box, Group, Browser;
    OnModal([&](QDialog* D) {
        auto* Picture = Child<QCheckBox>(D, "chkExportPicture");
        Box = Picture->geometry();
        // rect() gives the group in its own coordinates, the ones used by the geometry of its
        // children, so contains can tell whether the picture's box fits inside.
        Group = Child<QGroupBox>(D, "GroupBox1")->rect();
        Browser = Child<QCheckBox>(D, "chkShowInBrowser")->geometry();
        Child<QCheckBox>(D, "chkExportBand")->setFocus();
        QTest::keyClick(D->focusWidget(), Qt::Key_Tab);
        AfterTab = D->focusWidget()->objectName();
        QTest::mouseClick(Child<QPushButton>(D, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(Export.Execute(Options));
    QVERIFY(Options.ExportPicture);
    QCOMPARE(AfterTab, QStringLiteral("chkExportPicture"));
    QVERIFY(Group.contains(Box));
    QVERIFY(Browser.top() > 50 + Group.height());
    OnModal([](QDialog* D) {
        QTest::mouseClick(Child<QCheckBox>(D, "chkExportPicture"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(D, "BitBtn1"), Qt::LeftButton);
    });
    QVERIFY(Export.Execute(Options));
    QVERIFY(!Options.ExportPicture);
    QVERIFY(Options.ExportBand);
}

// Checks both ways out, Esc after typing and the Storno button: Execute returns false and the
// caller's caption stays, although the box held other text.
void TestDialogs::exportCancelLeavesOptionsAlone() {
    TfrmExport Export;
    ExportOptions Options;
    Options.Caption = QStringLiteral("súčet");
    OnModal([](QDialog* D) {
        Type(Child<QLineEdit>(D, "txtCaption"), QStringLiteral("iné"));
        QTest::keyClick(D->focusWidget(), Qt::Key_Escape);
    });
    QVERIFY(!Export.Execute(Options));
    QCOMPARE(Options.Caption, QStringLiteral("súčet"));

    OnModal(
        [](QDialog* D) { QTest::mouseClick(Child<QPushButton>(D, "cmdCancel"), Qt::LeftButton); });
    QVERIFY(!Export.Execute(Options));
    QCOMPARE(Options.Caption, QStringLiteral("súčet"));
}

void TestDialogs::suiteRefusesABlankName_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("tab") << "\t";
}

// Tries to confirm a blank name twice, by the OK button and by Return, so the same warning must
// come twice and the dialog must stay open both times.
void TestDialogs::suiteRefusesABlankName() {
    QFETCH(QString, name);
    TfrmTestSuite Suite;
    QStringList Warnings;
    // Replaces the message box with a recorder. A real box would run its own modal loop and hold
    // up the click until somebody answered it.
    Suite.ShowWarning = [&](const QString& Caption, const QString& Text) {
        Warnings << Caption + QLatin1Char('|') + Text;
    };
    bool StillOpen = false;
    OnModal([&](QDialog* D) {
        Child<QLineEdit>(D, "txtFileName")->setText(name);
        QTest::mouseClick(Child<QPushButton>(D, "cmdOK"), Qt::LeftButton);
        QTest::keyClick(Child<QLineEdit>(D, "txtFileName"), Qt::Key_Return);
        // Has to be read before the Storno click, which closes the dialog and would make this
        // false in any case.
        StillOpen = D->isVisible();
        QTest::mouseClick(Child<QPushButton>(D, "cmdCancel"), Qt::LeftButton);
    });
    TestSuiteOptions Options;
    QVERIFY(!Suite.Execute(Options));
    QVERIFY(StillOpen);
    const QString Expected = QStringLiteral("Chyba|Vyplňte, prosím, názov súboru!");
    QCOMPARE(Warnings, QStringList({Expected, Expected}));
}

// Leaves ShowWarning as the dialog sets it, so the real message box opens; the file name is blank
// because nothing has been typed.
void TestDialogs::suiteWarnsInARealMessageBox() {
    TfrmTestSuite Suite;
    QString Title, Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    bool StillOpen = false;
    OnModal([&](QDialog* D) {
        // The warning box runs its own loop inside the click: answer it from there.
        QTimer::singleShot(0, D, [&] {
            // The message box was opened last, so it is the active modal widget and not the dialog
            // beneath it. Accepting it ends its loop, and only then does the click on OK return.
            if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Title = Box->windowTitle();
                Text = Box->text();
                Icon = Box->icon();
                Box->accept();
            }
        });
        // The timer above must be set before this click, which does not return until the box has
        // been answered.
        QTest::mouseClick(Child<QPushButton>(D, "cmdOK"), Qt::LeftButton);
        StillOpen = D->isVisible();
        D->reject();
    });
    TestSuiteOptions Options;
    QVERIFY(!Suite.Execute(Options));
    QVERIFY(StillOpen);
    QCOMPARE(Title, QStringLiteral("Chyba"));
    QCOMPARE(Text, QStringLiteral("Vyplňte, prosím, názov súboru!"));
    QCOMPARE(Icon, QMessageBox::Warning);
}

// The name comes back with its leading blank: blanks count only when the dialog decides whether a
// name was given, and they are not cut off. The two flags start opposite to the dialog's defaults,
// so Execute is seen to overwrite them.
void TestDialogs::suiteReturnsTheNameAsTyped() {
    TfrmTestSuite Suite;
    TestSuiteOptions Options;
    Options.ConfirmEachInput = true;
    Options.DumpBand = false;
    OnModal([](QDialog* D) {
        Type(Child<QLineEdit>(D, "txtFileName"), QStringLiteral(" sady/súčin.tst"));
        QTest::keyClick(Child<QLineEdit>(D, "txtFileName"), Qt::Key_Return);
    });
    QVERIFY(Suite.Execute(Options));
    QCOMPARE(Options.FileName, QStringLiteral(" sady/súčin.tst"));
    QVERIFY(!Options.ConfirmEachInput);
    QVERIFY(Options.DumpBand);

    OnModal([](QDialog* D) {
        // Both boxes keep their state from the first showing, so one click each reverses them:
        // confirm goes from false to true and dump from true to false. The name is not typed again
        // and must still be there.
        QTest::mouseClick(Child<QCheckBox>(D, "chkConfirmEachInput"), Qt::LeftButton);
        QTest::mouseClick(Child<QCheckBox>(D, "chkDumpBand"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(D, "cmdOK"), Qt::LeftButton);
    });
    QVERIFY(Suite.Execute(Options));
    QCOMPARE(Options.FileName, QStringLiteral(" sady/súčin.tst"));
    QVERIFY(Options.ConfirmEachInput);
    QVERIFY(!Options.DumpBand);
}

// Replaces the running of the file dialog with a lambda that records how it was set up and hands
// back a prepared answer. An empty string stands for a cancelled dialog.
void TestDialogs::suiteBrowseButtonFillsTheName() {
    TfrmTestSuite Suite;
    QStringList Answers = {QStringLiteral("/tmp/sady/nasobenie.tst"), QString()};
    QString Title, Filter, Suffix;
    QStringList Filters;
    // Starts with a mode other than the expected AnyFile, so the check passes only if the lambda
    // has read the mode from the dialog.
    QFileDialog::FileMode Mode = QFileDialog::Directory;
    Suite.RunOpenDialog = [&](QFileDialog& Dialog) {
        Title = Dialog.windowTitle();
        Filters = Dialog.nameFilters();
        Filter = Dialog.selectedNameFilter();
        Suffix = Dialog.defaultSuffix();
        Mode = Dialog.fileMode();
        // Each click on the browse button uses up one answer. takeFirst needs a list that is not
        // empty, so there must be as many answers as clicks.
        return Answers.takeFirst();
    };
    QStringList Names;
    OnModal([&](QDialog* D) {
        auto* Browse = Child<QPushButton>(D, "Button1");
        QTest::mouseClick(Browse, Qt::LeftButton);
        Names << Child<QLineEdit>(D, "txtFileName")->text();
        // Cancelled: the name stays.
        QTest::mouseClick(Browse, Qt::LeftButton);
        Names << Child<QLineEdit>(D, "txtFileName")->text();
        D->reject();
    });
    TestSuiteOptions Options;
    Suite.Execute(Options);

    QCOMPARE(Names, QStringList({"/tmp/sady/nasobenie.tst", "/tmp/sady/nasobenie.tst"}));
    QCOMPARE(Title, QStringLiteral("Otvoriť súbor testovacej sady"));
    QCOMPARE(Filters, QStringList({"Súbory testovacích sád (*.tst)", "Textové súbory (*.txt)",
                                   "Všetky súbory (*.*)"}));
    QCOMPARE(Filter, Filters.constFirst());
    QCOMPARE(Suffix, QStringLiteral("txt"));
    QCOMPARE(Mode, QFileDialog::AnyFile);
}

// The file dialog is created at the first use, owned by the suite dialog and then used again. Its
// folder is kept from one use to the next, but its filter is set back.
void TestDialogs::suiteOpenDialogIsMadeOnceAndKeepsItsFolder() {
    TfrmTestSuite Suite;
    // Nothing of a file dialog (its model, its thread) is made with the window.
    QCOMPARE(Suite.findChildren<QFileDialog*>().size(), 0);

    QTemporaryDir Sets;
    QVERIFY(Sets.isValid());
    QList<QFileDialog*> Used;
    QStringList Folders, Filters;
    // Notes the state in which the dialog arrives before changing it, so the second entry of each
    // list shows what survived the first use.
    Suite.RunOpenDialog = [&](QFileDialog& Dialog) {
        Used << &Dialog;
        Folders << Dialog.directory().absolutePath();
        Filters << Dialog.selectedNameFilter();
        // The person goes to another folder and picks a set with the text files shown.
        Dialog.setDirectory(Sets.path());
        // Picks the second filter, the text files, to leave something that the next opening has to
        // undo.
        Dialog.selectNameFilter(Dialog.nameFilters().at(1));
        return Sets.filePath(QStringLiteral("sucet.tst"));
    };
    OnModal([&](QDialog* D) {
        QTest::mouseClick(Child<QPushButton>(D, "Button1"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(D, "Button1"), Qt::LeftButton);
        D->reject();
    });
    TestSuiteOptions Options;
    Suite.Execute(Options);

    // Checked first, because the lines below index both entries. Equal addresses, and a single
    // QFileDialog among the children, show that no second one was made.
    QCOMPARE(Used.size(), 2);
    QCOMPARE(Used[1], Used[0]);
    QCOMPARE(Suite.findChildren<QFileDialog*>(), QList<QFileDialog*>({Used[0]}));
    QCOMPARE(Used[0]->objectName(), QStringLiteral("cdlOpen"));
    // The second time it opens where the first left, with the suites' filter again.
    QCOMPARE(Folders[1], QDir(Sets.path()).absolutePath());
    QCOMPARE(Filters, QStringList(2, QStringLiteral("Súbory testovacích sád (*.tst)")));
}

// Both kinds name their buttons cmdOK and cmdCancel, as the table in the test requires. The export
// dialog would not fit, as its OK button is called BitBtn1.
void TestDialogs::buttonIconsAreDecodedWhenTheDialogFirstShows_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("prompt") << "prompt";
    QTest::newRow("test suite") << "suite";
}

void TestDialogs::buttonIconsAreDecodedWhenTheDialogFirstShows() {
    QFETCH(QString, kind);
    // Made with the main window, as the program makes them: showing the main window
    // polishes its dialogs' controls too, but shows none of them.
    QWidget Main;
    // Declared after Main so that it is destroyed first and takes itself off its parent. In the
    // opposite order Main would delete the dialog as its child and the unique_ptr would delete it
    // again.
    const std::unique_ptr<QDialog> D = MakeDialog(kind);
    // The flags are passed on because setParent with a parent alone clears the window flags, which
    // would turn the dialog into a plain child shown inside Main.
    D->setParent(&Main, D->windowFlags());
    Main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Main));
    const QList<std::pair<const char*, QStyle::StandardPixmap>> Buttons{
        {"cmdOK", QStyle::SP_DialogOkButton}, {"cmdCancel", QStyle::SP_DialogCancelButton}};
    // Main is on the screen and the dialog is not, so the buttons must not have their icons yet.
    for (const auto& [Name, Which] : Buttons)
        QVERIFY2(Child<QPushButton>(D.get(), Name)->icon().isNull(), Name);

    // Shown twice: the icons come with the first showing and stay.
    for (int Showing = 0; Showing < 2; ++Showing) {
        D->show();
        QVERIFY(QTest::qWaitForWindowExposed(D.get()));
        for (const auto& [Name, Which] : Buttons) {
            const QIcon Icon = Child<QPushButton>(D.get(), Name)->icon();
            QVERIFY2(!Icon.isNull(), Name);
            // Neither QIcon nor QPixmap can be compared by content, so both icons are drawn at 16
            // pixels and compared as images.
            QCOMPARE(Icon.pixmap(16).toImage(),
                     D->style()->standardIcon(Which).pixmap(16).toImage());
        }
        // Without hiding, the second show() would do nothing, as the dialog would still be
        // visible.
        D->hide();
    }
}

// Supplies main(), which creates the QApplication and runs the private slots. The .moc file has to
// be included below, because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestDialogs)
#include "TestDialogs.moc"
