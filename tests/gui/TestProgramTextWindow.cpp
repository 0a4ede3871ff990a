// SPDX-License-Identifier: MIT
// The window "Program ako text": how it opens, a pasted program becoming the list, "Použiť"
// as one step of undo, a text the list cannot take, the list changing behind the window,
// the question on closing, and the marks in the text and its margin.
#include "WindowFixture.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"
#include "files/ProgramText.h"
#include "gui/FormProgramText.h"
#include "gui/MainWindow.h"
#include "gui/ProgramTextEdit.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QUndoStack>
#include <QtTest>

namespace {

const QString Sucet = QStringLiteral(EXAMPLES "/sucet.tur");

struct Window : WindowFixture {
    explicit Window(const QString& StateFolder = QString())
        : WindowFixture([StateFolder](TForm1& Form) {
              if (!StateFolder.isEmpty())
                  Form.KeepUnsavedProgramIn(StateFolder);
          }) {}
    Workbench& Bench() { return Form->Bench(); }
    TfrmProgramText* Text() const { return Form->findChild<TfrmProgramText*>(); }
    ProgramTextEdit* Editor() const { return Text() ? Text()->Editor() : nullptr; }
    QString State() const { return Text()->findChild<QLabel*>(QStringLiteral("lblState"))->text(); }
    QWidget* ReloadBar() const { return Text()->findChild<QWidget*>(QStringLiteral("barReload")); }

    // Opens the window with Ctrl+T from the list, as a person would, with the focus in its
    // text.
    ProgramTextEdit* Open() {
        QApplication::setActiveWindow(Form.get());
        Form->lstIL()->setFocus();
        QTest::keyClick(Form->lstIL(), Qt::Key_T, Qt::ControlModifier);
        if (!Text() || !QTest::qWaitForWindowActive(Text()))
            return nullptr;
        if (!Activate(Text()))
            return nullptr;
        Editor()->setFocus();
        return Editor();
    }
    // Makes Window the one the keys go to, as a click on it does.
    static bool Activate(QWidget* Window) {
        QApplication::setActiveWindow(Window);
        return QTest::qWaitFor([Window] { return QApplication::activeWindow() == Window; });
    }
    // A key of the main window, with the focus in its list.
    void MainKey(Qt::Key K, Qt::KeyboardModifiers Mods = Qt::ControlModifier) {
        QVERIFY(Activate(Form.get()));
        Form->lstIL()->setFocus();
        QTest::keyClick(Form->lstIL(), K, Mods);
    }
    // Replaces the whole text by pasting Text over it with the keys.
    void PasteOver(const QString& Text) {
        QGuiApplication::clipboard()->setText(Text);
        QTest::keyClick(Editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
    }
    void ApplyKey() { QTest::keyClick(Editor(), Qt::Key_Return, Qt::ControlModifier); }
    // Types Line as a new line at the end of the text.
    void TypeLine(const QString& Line) {
        QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
        Type(Editor(), Line);
        QTest::keyClick(Editor(), Qt::Key_Return);
    }
    // Key by key; a letter beyond ASCII as a keyboard layout sends it, with its text.
    static void Type(QWidget* To, const QString& Text) {
        for (const QChar C : Text) {
            if (C.unicode() < 128)
                QTest::keyClick(To, C.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, To, Qt::Key_unknown, QString(C), Qt::NoModifier);
        }
    }
};

// The program as lecture notes on a web page show it: columns set apart by tabs or by runs
// of blanks.
QString AsTable(const QByteArrayList& Lines, const QString& Gap) {
    QString Out;
    for (const QByteArray& Line : Lines) {
        const QString Text = Cp1250::ToUnicode(Line);
        const qsizetype Semi = Text.indexOf(QLatin1Char(';'));
        QString Fields = Text.left(Semi).trimmed();
        Fields.replace(QLatin1Char(' '), Gap);
        Out += Fields + Gap + Text.mid(Semi) + QStringLiteral("\n");
    }
    return Out;
}

} // namespace

class TestProgramTextWindow : public QObject {
    Q_OBJECT
private slots:
    void opensFromTheMenuAndCtrlT();
    void pastedProgramBecomesTheFilesList_data();
    void pastedProgramBecomesTheFilesList();
    void applyIsOneStepOfUndo();
    void unappliableTextChangesNothing_data();
    void unappliableTextChangesNothing();
    void listChangedBehindTheWindow();
    void closingAsks_data();
    void closingAsks();
    void closingTheMainWindowAsksFirst();
    void checkerMarksTheText();
    void fieldsAndBreakpointsAreShown();
};

void TestProgramTextWindow::opensFromTheMenuAndCtrlT() {
    Window W;
    W.Bench().OpenInstructionFile(Sucet);
    auto* Menu = W.Form->findChild<QMenu*>(QStringLiteral("mlstIL"));
    QAction* Item = Menu->findChild<QAction*>(QStringLiteral("mnuProgramText"));
    QVERIFY(Item);
    QCOMPARE(Menu->actions().last(), Item);
    QCOMPARE(Item->text(), QStringLiteral("Program ako text"));
    QCOMPARE(Item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QVERIFY(!W.Text());

    ProgramTextEdit* Edit = W.Open();
    QVERIFY(Edit);
    TfrmProgramText* T = W.Text();
    QVERIFY(T->isWindow() && !T->isModal());
    QCOMPARE(T->windowTitle(), QStringLiteral("Program ako text"));
    QCOMPARE(Edit->toPlainText(), ProgramText::FromLines(InstructionFile::Read(Sucet)));
    QVERIFY(Edit->toPlainText().contains(QStringLiteral(";vyplň medzeru")));
    QCOMPARE(W.State(), QStringLiteral("Text zodpovedá zoznamu inštrukcií."));
    for (QWidget* C :
         {static_cast<QWidget*>(T), static_cast<QWidget*>(Edit),
          static_cast<QWidget*>(T->findChild<QPushButton*>(QStringLiteral("cmdApply"))),
          static_cast<QWidget*>(T->findChild<QPushButton*>(QStringLiteral("cmdReload"))),
          static_cast<QWidget*>(T->findChild<QPushButton*>(QStringLiteral("cmdClose")))})
        QVERIFY2(!C->accessibleName().isEmpty() || !C->property("text").toString().isEmpty(),
                 qPrintable(C->objectName()));
    // Reachable by keyboard: Tab leaves the text for "Použiť", not a tab in the text.
    QTest::keyClick(Edit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdApply"));
    QCOMPARE(Edit->toPlainText(), ProgramText::FromLines(InstructionFile::Read(Sucet)));

    // Esc closes it; chosen again from the menu, it comes back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!T->isVisible());
    Item->trigger();
    QVERIFY(T->isVisible());
}

void TestProgramTextWindow::pastedProgramBecomesTheFilesList_data() {
    QTest::addColumn<QString>("Gap");
    QTest::addColumn<QString>("Around");
    QTest::newRow("tabs between the columns") << QStringLiteral("\t") << QString();
    QTest::newRow("runs of blanks between the columns") << QStringLiteral("   ") << QString();
    QTest::newRow("indented, CR LF, blank lines after it")
        << QStringLiteral(" \t ") << QStringLiteral("CRLF");
}

void TestProgramTextWindow::pastedProgramBecomesTheFilesList() {
    QFETCH(QString, Gap);
    QFETCH(QString, Around);
    const QByteArrayList File = InstructionFile::Read(Sucet);
    QString Paste = AsTable(File, Gap);
    if (!Around.isEmpty()) {
        Paste.replace(QStringLiteral("\n"), QStringLiteral("\r\n    "));
        Paste = QStringLiteral("  ") + Paste + QStringLiteral("\r\n\r\n");
    }
    Window W;
    W.Bench().ReplaceProgram({"0 0 0 0 N ;stary"});
    QVERIFY(W.Open());
    W.PasteOver(Paste);
    // What the list will get is what the text shows.
    QCOMPARE(W.Editor()->toPlainText(), ProgramText::FromLines(File));
    QVERIFY(W.Text()->windowTitle().endsWith(QLatin1Char('*')));
    W.ApplyKey();
    QCOMPARE(W.Bench().List().Lines(), File);
    QCOMPARE(W.Text()->windowTitle(), QStringLiteral("Program ako text"));
}

void TestProgramTextWindow::applyIsOneStepOfUndo() {
    QTemporaryDir State;
    Window W(State.path());
    W.Bench().OpenInstructionFile(Sucet);
    const QByteArrayList Before = W.Bench().List().Lines();
    const int Steps = W.Form->UndoStack().count();
    QVERIFY(!W.Form->windowTitle().endsWith(QLatin1Char('*')));
    QVERIFY(W.Open());
    W.TypeLine(QStringLiteral("3 0 0 K N ;koniec"));
    // Typing alone changes nothing in the list.
    QCOMPARE(W.Bench().List().Lines(), Before);
    QCOMPARE(W.State(), QStringLiteral("Zmeny v texte ešte nie sú v zozname inštrukcií."));

    W.ApplyKey();
    QByteArrayList After = Before;
    After << "3 0 0 K N ;koniec";
    QCOMPARE(W.Bench().List().Lines(), After);
    QCOMPARE(W.Form->UndoStack().count(), Steps + 1);
    QVERIFY(W.Form->windowTitle().endsWith(QLatin1Char('*')));
    QCOMPARE(W.State(), QStringLiteral("Text zodpovedá zoznamu inštrukcií."));
    // The kept copy follows the list as after any edit.
    const QStringList Kept = QDir(State.path()).entryList({QStringLiteral("*.tur")}, QDir::Files);
    QCOMPARE(Kept.size(), 1);
    QCOMPARE(InstructionFile::Read(QDir(State.path()).filePath(Kept.first())), After);

    // Ctrl+Z in the main window: the old list, and the text follows it.
    W.MainKey(Qt::Key_Z);
    QCOMPARE(W.Bench().List().Lines(), Before);
    QVERIFY(!W.Form->windowTitle().endsWith(QLatin1Char('*')));
    QCOMPARE(W.Editor()->toPlainText(), ProgramText::FromLines(Before));
    QVERIFY(!W.ReloadBar()->isVisible());
    W.MainKey(Qt::Key_Y);
    QCOMPARE(W.Bench().List().Lines(), After);
    QCOMPARE(W.Editor()->toPlainText(), ProgramText::FromLines(After));
}

void TestProgramTextWindow::unappliableTextChangesNothing_data() {
    QTest::addColumn<QString>("Paste");
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<int>("Line");
    QTest::addColumn<QString>("Says");
    QString Full;
    for (int I = 0; I < 256; ++I)
        Full += QStringLiteral("%1 1 1 %1 R\n").arg(I);
    QTest::newRow("256 lines") << Full << QString() << 256
                               << QStringLiteral("Riadok 256: zoznam inštrukcií pojme najviac "
                                                 "255 riadkov.");
    QTest::newRow("a character outside Windows-1250")
        << QString() << QStringLiteral("1 0 0 2 → ;šípka") << 6
        << QStringLiteral("Riadok 6, 9. znak: znak „→“ (U+2192)");
}

void TestProgramTextWindow::unappliableTextChangesNothing() {
    QFETCH(QString, Paste);
    QFETCH(QString, Typed);
    QFETCH(int, Line);
    QFETCH(QString, Says);
    Window W;
    W.Bench().OpenInstructionFile(Sucet);
    const QByteArrayList Before = W.Bench().List().Lines();
    const int Steps = W.Form->UndoStack().count();
    QVERIFY(W.Open());
    if (!Paste.isEmpty())
        W.PasteOver(Paste);
    if (!Typed.isEmpty())
        W.TypeLine(Typed);
    const QString Text = W.Editor()->toPlainText();
    QTest::keyClick(W.Editor(), Qt::Key_Home, Qt::ControlModifier);

    W.ApplyKey();
    QCOMPARE(W.Bench().List().Lines(), Before);
    QCOMPARE(W.Form->UndoStack().count(), Steps);
    QVERIFY(!W.Form->windowTitle().endsWith(QLatin1Char('*')));
    QCOMPARE(W.Editor()->toPlainText(), Text);
    QVERIFY2(W.State().contains(Says), qPrintable(W.State()));
    QVERIFY(W.State().startsWith(QStringLiteral("Text nemožno použiť.")));
    QVERIFY(W.Text()->windowTitle().endsWith(QLatin1Char('*')));
    // The cursor waits on the line that stopped it.
    QCOMPARE(W.Editor()->textCursor().blockNumber() + 1, Line);
}

void TestProgramTextWindow::listChangedBehindTheWindow() {
    Window W;
    W.Bench().OpenInstructionFile(Sucet);
    QVERIFY(W.Open());
    // An unchanged text follows an edit in the list quietly, the cursor on its line.
    QTest::keyClick(W.Editor(), Qt::Key_Down);
    QTest::keyClick(W.Editor(), Qt::Key_Down);
    QTest::keyClick(W.Editor(), Qt::Key_Right);
    W.Form->Bench().List().Select(0);
    W.MainKey(Qt::Key_Delete, Qt::NoModifier);
    const QByteArrayList Shorter = W.Bench().List().Lines();
    QCOMPARE(Shorter.size(), InstructionFile::Read(Sucet).size() - 1);
    QCOMPARE(W.Editor()->toPlainText(), ProgramText::FromLines(Shorter));
    QVERIFY(!W.ReloadBar()->isVisible());
    QCOMPARE(W.Editor()->textCursor().blockNumber(), 2);
    QCOMPARE(W.Editor()->textCursor().positionInBlock(), 1);

    // A changed text stays, and the new list is offered.
    QVERIFY(Window::Activate(W.Text()));
    W.Editor()->setFocus();
    W.TypeLine(QStringLiteral("9 9 9 9 N"));
    const QString Typed = W.Editor()->toPlainText();
    W.MainKey(Qt::Key_Z);
    const QByteArrayList Undone = W.Bench().List().Lines();
    QCOMPARE(Undone, InstructionFile::Read(Sucet));
    QCOMPARE(W.Editor()->toPlainText(), Typed);
    QVERIFY(W.ReloadBar()->isVisible());
    QVERIFY(W.Text()->windowTitle().endsWith(QLatin1Char('*')));

    auto* Reload = W.Text()->findChild<QPushButton*>(QStringLiteral("cmdReload"));
    QVERIFY(Window::Activate(W.Text()));
    Reload->setFocus();
    QTest::keyClick(Reload, Qt::Key_Space);
    QCOMPARE(W.Editor()->toPlainText(), ProgramText::FromLines(Undone));
    QVERIFY(!W.ReloadBar()->isVisible());
    QCOMPARE(W.Text()->windowTitle(), QStringLiteral("Program ako text"));

    // Opening a file while the window is closed: it shows that file when opened again.
    QTest::keyClick(W.Editor(), Qt::Key_Escape);
    QTRY_VERIFY(!W.Text()->isVisible());
    W.Bench().OpenInstructionFile(QStringLiteral(EXAMPLES "/kopia.tur"));
    QVERIFY(W.Open());
    QCOMPARE(W.Editor()->toPlainText(),
             ProgramText::FromLines(InstructionFile::Read(QStringLiteral(EXAMPLES "/kopia.tur"))));
}

void TestProgramTextWindow::closingAsks_data() {
    QTest::addColumn<QString>("Button");
    QTest::addColumn<bool>("Closed");
    QTest::addColumn<bool>("Applied");
    QTest::newRow("Použiť puts the text into the list") << "cmdApplyChanges" << true << true;
    QTest::newRow("Zahodiť drops the text") << "cmdDropChanges" << true << false;
    QTest::newRow("Zrušiť keeps the window open") << "cmdCancelChanges" << false << false;
}

void TestProgramTextWindow::closingAsks() {
    QFETCH(QString, Button);
    QFETCH(bool, Closed);
    QFETCH(bool, Applied);
    Window W;
    W.Bench().OpenInstructionFile(Sucet);
    const QByteArrayList Before = W.Bench().List().Lines();
    QVERIFY(W.Open());
    W.TypeLine(QStringLiteral("3 0 0 K N"));
    const QString Typed = W.Editor()->toPlainText();

    QString Asked;
    WhenModal([&](QWidget* Box) {
        Asked = Box->objectName() + QLatin1Char('|') +
                Box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        Box->findChild<QAbstractButton*>(Button)->click();
    });
    QTest::keyClick(W.Editor(), Qt::Key_Escape);
    QTRY_VERIFY(!Asked.isEmpty());
    QCOMPARE(Asked, QStringLiteral("ApplyChangesBox|Text programu má zmeny, ktoré ešte nie sú v "
                                   "zozname inštrukcií. Použiť ich?"));
    QTRY_COMPARE(W.Text()->isVisible(), !Closed);
    QCOMPARE(W.Bench().List().Lines() != Before, Applied);
    QCOMPARE(W.Editor()->toPlainText(),
             Closed ? ProgramText::FromLines(W.Bench().List().Lines()) : Typed);

    // With nothing left unapplied, closing asks nothing.
    if (!Closed) {
        W.Text()->Reload();
        QTest::keyClick(W.Editor(), Qt::Key_Escape);
        QVERIFY(!W.Text()->isVisible());
    }
}

void TestProgramTextWindow::closingTheMainWindowAsksFirst() {
    Window W;
    W.Bench().OpenInstructionFile(Sucet);
    QVERIFY(W.Open());
    W.TypeLine(QStringLiteral("3 0 0 K N"));
    const QString Typed = W.Editor()->toPlainText();
    QStringList Asked;
    WhenModal([&](QWidget* Box) {
        Asked << Box->objectName();
        Box->findChild<QAbstractButton*>(QStringLiteral("cmdCancelChanges"))->click();
    });
    QVERIFY(!W.Form->close());
    QCOMPARE(Asked, QStringList{QStringLiteral("ApplyChangesBox")});
    QVERIFY(W.Form->isVisible() && W.Text()->isVisible());
    QCOMPARE(W.Editor()->toPlainText(), Typed);

    // Dropped, the main window closes; it asks its own question only for a changed list.
    WhenModal([&](QWidget* Box) {
        Asked << Box->objectName();
        Box->findChild<QAbstractButton*>(QStringLiteral("cmdDropChanges"))->click();
    });
    QVERIFY(W.Form->close());
    QCOMPARE(Asked,
             (QStringList{QStringLiteral("ApplyChangesBox"), QStringLiteral("ApplyChangesBox")}));
    QCOMPARE(W.Bench().List().Lines(), InstructionFile::Read(Sucet));
}

void TestProgramTextWindow::checkerMarksTheText() {
    Window W;
    W.Bench().OpenInstructionFile(Sucet);
    QVERIFY(W.Open());
    const int Before = W.Text()->Checks();
    QTRY_VERIFY(W.Text()->Checks() > Before);
    QVERIFY(W.Editor()->Findings().isEmpty() ||
            std::none_of(W.Editor()->Findings().begin(), W.Editor()->Findings().end(),
                         [](const ProgramTextEdit::Finding& F) { return F.Warning; }));

    // Several keys, one look after the pause: not a check on every key.
    const int Checked = W.Text()->Checks();
    W.TypeLine(QStringLiteral("3 0 0 K X"));
    QCOMPARE(W.Text()->Checks(), Checked);
    QTRY_COMPARE(W.Text()->Checks(), Checked + 1);
    const int Line = InstructionFile::Read(Sucet).size() + 1;
    QVERIFY(W.Editor()->Findings().value(Line).Warning);
    QVERIFY2(W.Editor()->LineTip(Line).contains(
                 QStringLiteral("Riadok %1 má smer „X“, ktorý nie je L, R ani N").arg(Line)),
             qPrintable(W.Editor()->LineTip(Line)));
    bool Underlined = false;
    for (const QTextEdit::ExtraSelection& S : W.Editor()->extraSelections())
        Underlined |= S.cursor.blockNumber() + 1 == Line &&
                      S.format.underlineStyle() == QTextCharFormat::WaveUnderline;
    QVERIFY(Underlined);

    // Corrected, the mark goes.
    QTest::keyClick(W.Editor(), Qt::Key_Up);
    QTest::keyClick(W.Editor(), Qt::Key_End);
    QTest::keyClick(W.Editor(), Qt::Key_Backspace);
    Window::Type(W.Editor(), QStringLiteral("N"));
    QTRY_VERIFY(!W.Editor()->Findings().value(Line).Warning);
    QVERIFY(W.Editor()->extraSelections().isEmpty());
}

void TestProgramTextWindow::fieldsAndBreakpointsAreShown() {
    Window W;
    W.Bench().ReplaceProgram({"*0 1 1 0 R ;prvý", "0  0 1 1 R", "1 1 1 1 R"});
    QVERIFY(W.Open());
    ProgramTextEdit* E = W.Editor();
    // The colour of the character at Column of Line.
    const auto Colour = [E](int Line, int Column) {
        const QTextBlock B = E->document()->findBlockByNumber(Line);
        for (const QTextLayout::FormatRange& R : B.layout()->formats())
            if (Column >= R.start && Column < R.start + R.length)
                return R.format;
        return QTextCharFormat();
    };
    // Line 1 and 3 have the same fields in the same colours; the two blanks of line 2 shift
    // its "R" out of the five fields.
    QCOMPARE(Colour(0, 1).foreground(), Colour(2, 0).foreground());
    QCOMPARE(Colour(0, 9).foreground(), Colour(2, 8).foreground());
    QVERIFY(!Colour(0, 9).fontStrikeOut());
    QVERIFY(Colour(1, 9).fontStrikeOut());
    QVERIFY(Colour(0, 12).fontItalic());
    QVERIFY(Colour(0, 0).foreground() != Colour(2, 0).foreground());

    // The breakpoint's red dot in the margin, on its line alone.
    auto* Margin = E->findChild<QWidget*>(QStringLiteral("marginProgramText"));
    QVERIFY(Margin);
    const QImage Image = Margin->grab().toImage();
    const int LineHeight = E->fontMetrics().height();
    const auto RedIn = [&](int Line) {
        const int Top = E->cursorRect(QTextCursor(E->document()->findBlockByNumber(Line))).top();
        for (int Y = Top; Y < Top + LineHeight && Y < Image.height(); ++Y)
            for (int X = 0; X < LineHeight && X < Image.width(); ++X) {
                const QColor C =
                    Image.pixelColor(X * Image.devicePixelRatio(), Y * Image.devicePixelRatio());
                if (C.red() > 150 && C.green() < 80 && C.blue() < 80)
                    return true;
            }
        return false;
    };
    QVERIFY(RedIn(0));
    QVERIFY(!RedIn(1));
    QVERIFY(!RedIn(2));
    QString Tip;
    QVERIFY(E->MarginTip(QPoint(2, 2), Tip));
    QVERIFY(Tip.contains(QStringLiteral("Bod prerušenia")));
}

QTEST_MAIN(TestProgramTextWindow)
#include "TestProgramTextWindow.moc"
