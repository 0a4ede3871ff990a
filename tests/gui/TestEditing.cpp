// SPDX-License-Identifier: MIT
// The window's editor habits: undo and redo, the question before unsaved work goes, the
// title's mark, the copy kept against a crash, the file keys, the guide (F1) and the
// checker's marks in the list.
#include "gui/AppStyle.h"
#include "gui/FormAbout.h"
#include "gui/FormExport.h"
#include "gui/FormHelp.h"
#include "gui/FormInputBoxEx.h"
#include "gui/FormInstrEdit.h"
#include "gui/FormTestSuite.h"
#include "gui/GuiPort.h"
#include "gui/MainWindow.h"
#include "workbench/AppInfo.h"
#include "workbench/FileFormats.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

void WhenModal(std::function<void(QWidget*)> Answer, int Tries = 200) {
    QTimer::singleShot(5, [Answer, Tries] {
        QWidget* W = QApplication::activeModalWidget();
        if (!W) {
            if (Tries > 0)
                WhenModal(Answer, Tries - 1);
            return;
        }
        Answer(W);
    });
}

// Presses a button of the unsaved-changes question by its object name, and notes that
// the question was asked.
void Answer(const char* Button, bool* Asked = nullptr) {
    WhenModal([Button, Asked](QWidget* D) {
        auto* Box = qobject_cast<QMessageBox*>(D);
        if (Asked)
            *Asked = Box && Box->objectName() == QLatin1String("SaveChangesBox");
        QAbstractButton* B = D->findChild<QAbstractButton*>(QString::fromLatin1(Button));
        if (B)
            B->click();
        else
            static_cast<QDialog*>(D)->reject();
    });
}

struct Window {
    std::unique_ptr<TForm1> Form = std::make_unique<TForm1>();
    TfrmInstrEdit* InstrEdit = new TfrmInstrEdit(Form.get());
    TInputBoxEx* InputBox = new TInputBoxEx(Form.get());
    Window() {
        Form->SetAbout(new TfrmAbout(Form.get()));
        Form->Port().SetDialogs(InstrEdit, InputBox, new TfrmExport(Form.get()),
                                new TfrmTestSuite(Form.get()));
        // Row 0 as every Reset leaves it (the start fills only the shown columns), so that
        // what an edit's own Reset does is not taken for the edit.
        Form->Bench().Reset();
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        Form->activateWindow();
        QApplication::processEvents();
    }
    Workbench& Bench() { return Form->Bench(); }
    // A key for the window's shortcuts, once the window is active again after a dialog.
    void Key(Qt::Key K, Qt::KeyboardModifiers Mods = Qt::ControlModifier) {
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QApplication::setActiveWindow(Form.get());
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
        Form->lstIL()->setFocus();
        QTest::keyClick(Form->lstIL(), K, Mods);
    }
    template <typename T> T* Child(const char* Name) const {
        return Form->findChild<T*>(QString::fromLatin1(Name));
    }
};

// The editor answers with a line typed into its boxes and OK.
void TypeLine(const QString& State) {
    WhenModal([State](QWidget* D) {
        auto* Id = D->findChild<QLineEdit*>(QStringLiteral("txtID"));
        QVERIFY2(Id, qPrintable(D->objectName()));
        if (!Id) {
            static_cast<QDialog*>(D)->reject();
            return;
        }
        Id->setText(State);
        D->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
    });
}

QString Write(const QTemporaryDir& Dir, const char* Name, const QByteArray& Bytes) {
    const QString Path = Dir.filePath(QString::fromLatin1(Name));
    WriteFileAtomically(Path, Bytes);
    return Path;
}

using Edit = std::function<void(Window&, const QTemporaryDir&)>;

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestEditing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppStyle::Apply(*qApp); }
    void undoAndRedoEveryEdit_data();
    void undoAndRedoEveryEdit();
    void runsAndResetsAreNoEdits();
    void keystrokesIntoOneCellAreOneStep();
    void titleMarksUnsavedWork();
    void closingAsksToo();
    void nothingAsksWhenNothingChanged();
    void keptCopyIsOfferedAtTheNextStart();
    void fileKeysPressTheirButtons_data();
    void fileKeysPressTheirButtons();
    void tabLeavesTheGrid();
    void f1OpensTheGuide();
    void checkerMarksTheListAndTheMemoLeadsThere();
};

void TestEditing::undoAndRedoEveryEdit_data() {
    QTest::addColumn<Edit>("setup");
    QTest::addColumn<Edit>("edit");
    const Edit None = [](Window&, const QTemporaryDir&) {};

    QTest::newRow("add") << None << Edit([](Window& W, const QTemporaryDir&) {
        TypeLine(QStringLiteral("q"));
        W.Key(Qt::Key_Insert, Qt::NoModifier);
    });
    QTest::newRow("edit") << None << Edit([](Window& W, const QTemporaryDir&) {
        TypeLine(QStringLiteral("q"));
        const QPoint At = W.Form->lstIL()->visualRect(W.Bench().List().index(0)).center();
        // A double click begins with a click of its own.
        QTest::mouseClick(W.Form->lstIL()->viewport(), Qt::LeftButton, {}, At);
        QTest::mouseDClick(W.Form->lstIL()->viewport(), Qt::LeftButton, {}, At);
    });
    QTest::newRow("delete") << None << Edit([](Window& W, const QTemporaryDir&) {
        W.Key(Qt::Key_Delete, Qt::NoModifier);
    });
    QTest::newRow("breakpoint") << None << Edit([](Window& W, const QTemporaryDir&) {
        W.Child<QAction>("menuSetBreakpoint")->trigger();
    });
    QTest::newRow("mark as start") << Edit([](Window& W, const QTemporaryDir&) {
        W.Bench().List().SetLines({"0 0 0 0 N", "q 0 0 q N"});
        W.Bench().List().Select(1);
    }) << Edit([](Window& W, const QTemporaryDir&) {
        W.Child<QAction>("menuMarkAsFirst")->trigger();
    });
    QTest::newRow("New") << None << Edit([](Window& W, const QTemporaryDir&) {
        TypeLine(QStringLiteral("n"));
        W.Key(Qt::Key_N);
    });
    QTest::newRow("open") << None << Edit([](Window& W, const QTemporaryDir& D) {
        W.Form->OpenFiles({Write(D, "p.tur", "0 0 1 1 R ;\r\n2 0 1 1 R ;\r\n")});
    });
    QTest::newRow("units from the prompt") << None << Edit([](Window& W, const QTemporaryDir&) {
        WhenModal([](QWidget* D) {
            D->findChild<QLineEdit*>(QStringLiteral("txtInput"))->setText(QStringLiteral("3 2"));
            static_cast<QDialog*>(D)->accept();
        });
        W.Child<QAction>("menuIntToBand")->trigger();
    });
    QTest::newRow("a loaded tape") << None << Edit([](Window& W, const QTemporaryDir& D) {
        W.Form->OpenFiles({Write(D, "t.bnd", "0110111")});
    });
}

// Each edit goes back with Ctrl+Z and comes again with Ctrl+Y and Ctrl+Shift+Z; the
// machine is not touched by it.
void TestEditing::undoAndRedoEveryEdit() {
    QFETCH(Edit, setup);
    QFETCH(Edit, edit);
    QTemporaryDir Dir;
    Window W;
    setup(W, Dir);
    const Workbench::EditState Before = W.Bench().CaptureEdit();
    edit(W, Dir);
    const Workbench::EditState After = W.Bench().CaptureEdit();
    const int Parts = Workbench::EditDifference(Before, After);
    QVERIFY(Parts != 0);
    auto Same = [&](const Workbench::EditState& S) {
        return Workbench::EditDifference(S, W.Bench().CaptureEdit()) == 0;
    };
    const int Steps = W.Form->UndoStack().count();
    QVERIFY(Steps >= 1);

    // Back to the lines, the selection, the start state, row 0 with the tape Reset
    // restores, and the file the program belongs to.
    W.Key(Qt::Key_Z);
    const Workbench::EditState Back = W.Bench().CaptureEdit();
    QCOMPARE(Back.Lines, Before.Lines);
    QCOMPARE(Back.Selected, Before.Selected);
    QCOMPARE(Workbench::EditDifference(Before, Back), 0);
    W.Key(Qt::Key_Y);
    QVERIFY(Same(After));
    W.Key(Qt::Key_Z);
    W.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(Same(After));
    QCOMPARE(W.Form->UndoStack().count(), Steps);
}

void TestEditing::runsAndResetsAreNoEdits() {
    Window W;
    W.Key(Qt::Key_Delete, Qt::NoModifier);
    TypeLine(QStringLiteral("0"));
    W.Key(Qt::Key_Insert, Qt::NoModifier);
    QCOMPARE(W.Form->UndoStack().count(), 2);
    W.Form->lstIL()->setFocus();
    QTest::keyRelease(W.Form->lstIL(), Qt::Key_F9);
    QTest::keyRelease(W.Form->lstIL(), Qt::Key_F8);
    QTest::keyPress(W.Form->lstIL(), Qt::Key_F2, Qt::ControlModifier);
    QTest::keyRelease(W.Form->lstIL(), Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(W.Form->UndoStack().count(), 2);
    QCOMPARE(W.Form->UndoStack().index(), 2);
    // Undo takes the add back; the trace and the machine are none of its business.
    const int Rows = W.Bench().Grid().RowCount();
    W.Key(Qt::Key_Z);
    QCOMPARE(W.Bench().List().Count(), 0);
    QCOMPARE(W.Bench().Grid().RowCount(), Rows);
}

void TestEditing::keystrokesIntoOneCellAreOneStep() {
    Window W;
    QTableView* Grid = W.Form->sgrdPaska();
    Grid->setFocus();
    Grid->setCurrentIndex(W.Bench().Grid().index(0, 5));
    QTest::keyClicks(Grid, QStringLiteral("a"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(W.Bench().Grid().Cell(5, 0), std::string("abc"));
    QCOMPARE(W.Form->UndoStack().count(), 1);
    // Another cell is another step.
    Grid->setCurrentIndex(W.Bench().Grid().index(0, 6));
    QTest::keyClicks(Grid, QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(W.Form->UndoStack().count(), 2);

    Grid->setFocus();
    W.Key(Qt::Key_Z);
    W.Key(Qt::Key_Z);
    QCOMPARE(W.Bench().Grid().Cell(5, 0), std::string("0"));
    QCOMPARE(W.Bench().Grid().Cell(6, 0), std::string("0"));
    QCOMPARE(W.Bench().SavedBand()[5], std::string());
}

void TestEditing::titleMarksUnsavedWork() {
    QTemporaryDir Dir;
    Window W;
    const QString Caption = QString::fromUtf8(AppInfo::MainCaption);
    QCOMPARE(W.Form->windowTitle(), Caption);
    W.Key(Qt::Key_Delete, Qt::NoModifier);
    QCOMPARE(W.Form->windowTitle(), QStringLiteral("*") + Caption);
    W.Key(Qt::Key_Z);
    QCOMPARE(W.Form->windowTitle(), Caption);

    Answer("cmdDropChanges");
    W.Form->OpenFiles({Write(Dir, "sucet.tur", "0 0 1 1 R ;\r\n")});
    QCOMPARE(W.Form->windowTitle(), QStringLiteral("sucet.tur – ") + Caption);
    W.Key(Qt::Key_Delete, Qt::NoModifier);
    QCOMPARE(W.Form->windowTitle(), QStringLiteral("sucet.tur* – ") + Caption);
    // Saving under another name takes that name.
    W.Bench().SaveInstructionFile(Dir.filePath(QStringLiteral("ine.tur")));
    QCOMPARE(W.Form->windowTitle(), QStringLiteral("ine.tur – ") + Caption);
}

void TestEditing::closingAsksToo() {
    Window W;
    W.Key(Qt::Key_Delete, Qt::NoModifier);
    bool Asked = false;
    Answer("cmdCancelChanges", &Asked);
    W.Form->close();
    QVERIFY(Asked);
    QVERIFY(W.Form->isVisible());
    Asked = false;
    Answer("cmdDropChanges", &Asked);
    W.Form->close();
    QVERIFY(Asked);
    QVERIFY(!W.Form->isVisible());
}

// With nothing changed the design's own flows run as before: New opens the editor at
// once, closing closes.
void TestEditing::nothingAsksWhenNothingChanged() {
    Window W;
    QWidget* Shown = nullptr;
    WhenModal([&](QWidget* D) {
        Shown = D;
        static_cast<QDialog*>(D)->reject();
    });
    W.Key(Qt::Key_N);
    QCOMPARE(Shown, static_cast<QWidget*>(W.InstrEdit));
    // New left an empty list: still nothing to lose.
    QVERIFY(W.Form->close());
}

void TestEditing::keptCopyIsOfferedAtTheNextStart() {
    QTemporaryDir Dir;
    const QString Kept = Dir.filePath(QStringLiteral("neulozeny-program.tur"));
    {
        Window W;
        W.Form->KeepUnsavedProgramIn(Dir.path());
        TypeLine(QStringLiteral("7"));
        W.Key(Qt::Key_Insert, Qt::NoModifier);
        QCOMPARE(InstructionFile::Read(Kept), W.Bench().List().Lines());
        // Back where it started: nothing to keep.
        W.Key(Qt::Key_Z);
        QVERIFY(!QFile::exists(Kept));
        W.Key(Qt::Key_Y);
        QVERIFY(QFile::exists(Kept));
        // The window is gone without closing, as after a kill.
    }
    Window W;
    W.Form->KeepUnsavedProgramIn(Dir.path());
    WhenModal([](QWidget* D) {
        QCOMPARE(D->objectName(), QStringLiteral("RecoveryBox"));
        QTest::keyClick(D, Qt::Key_Return);
    });
    W.Form->OfferUnsavedProgram();
    QCOMPARE(W.Bench().List().Count(), 2);
    QVERIFY(W.Bench().ProgramModified());
    // Closed on purpose without saving: nothing is offered next time.
    Answer("cmdDropChanges");
    W.Form->close();
    QVERIFY(!QFile::exists(Kept));
}

void TestEditing::fileKeysPressTheirButtons_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Ctrl+N: New") << int(Qt::Key_N) << "frmInstrEdit";
    QTest::newRow("Ctrl+O: Open") << int(Qt::Key_O) << "cdlOpen";
    QTest::newRow("Ctrl+S: Save") << int(Qt::Key_S) << "cdlSave";
    QTest::newRow("Ctrl+E: Export") << int(Qt::Key_E) << "frmExport";
}

void TestEditing::fileKeysPressTheirButtons() {
    QFETCH(int, key);
    QFETCH(QString, dialog);
    Window W;
    QString Shown;
    WhenModal([&](QWidget* D) {
        Shown = D->objectName();
        static_cast<QDialog*>(D)->reject();
    });
    W.Key(Qt::Key(key));
    QCOMPARE(Shown, dialog);
}

void TestEditing::tabLeavesTheGrid() {
    Window W;
    QTableView* Grid = W.Form->sgrdPaska();
    Grid->setFocus();
    Grid->setCurrentIndex(W.Bench().Grid().index(0, 3));
    QTest::keyClick(Grid, Qt::Key_Right);
    QCOMPARE(Grid->currentIndex().column(), 4);
    QTest::keyClick(Grid, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != Grid);
    QCOMPARE(Grid->currentIndex().column(), 4);
}

void TestEditing::f1OpensTheGuide() {
    Window W;
    W.Key(Qt::Key_F1, Qt::NoModifier);
    TfrmHelp* Help = W.Form->frmHelp();
    QVERIFY(Help->isVisible());
    QVERIFY(!Help->isModal());
    const QString Text = Help->Browser()->toPlainText();
    for (const char* Part : {"Klávesy", "Súbory", "Príklady", "Skúšky", "Kontrola programu",
                             "Diagram stavov", "Krok späť", "Uložiť zmeny v programe?"})
        QVERIFY2(Text.contains(QString::fromUtf8(Part)), Part);
    Help->close();
    // The About window leads there too.
    auto* About = W.Form->findChild<TfrmAbout*>();
    emit About->HelpRequested();
    QVERIFY(Help->isVisible());
    Help->close();
}

void TestEditing::checkerMarksTheListAndTheMemoLeadsThere() {
    Window W;
    W.Bench().List().SetLines({"0 0 1 1 R ;", "0 0 1 2 R ;", "1 0 1 1 R ;"});
    W.Bench().List().Select(0);
    W.Key(Qt::Key_F4, Qt::NoModifier);
    const QModelIndex Second = W.Bench().List().index(1);
    QVERIFY(Second.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Riadok 2 ")));
    // The mark is drawn at the line's right end, on the selection as on white.
    QListView* List = W.Form->lstIL();
    const QRect R = List->visualRect(Second);
    const QImage Shot = List->viewport()->grab().toImage();
    QVERIFY(QColor(Shot.pixel(R.right() - 7, R.center().y())).red() > 200 &&
            QColor(Shot.pixel(R.right() - 7, R.center().y())).blue() < 100);

    // A double click on the finding's memo line selects its line.
    QPlainTextEdit* Memo = W.Form->txtStatus();
    const QTextBlock Block = Memo->document()->findBlock(
        Memo->toPlainText().indexOf(QStringLiteral("Kontrola: Riadok 2")));
    QVERIFY(Block.isValid());
    QTextCursor C(Block);
    Memo->setTextCursor(C);
    Memo->ensureCursorVisible();
    QTest::mouseDClick(Memo->viewport(), Qt::LeftButton, {}, Memo->cursorRect(C).center());
    QCOMPARE(W.Bench().List().Selected(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(List));

    // The marks go with the next change.
    W.Key(Qt::Key_Delete, Qt::NoModifier);
    QVERIFY(!W.Bench().List().HasFindings());
}

QTEST_MAIN(TestEditing)
#include "TestEditing.moc"
