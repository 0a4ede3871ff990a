// SPDX-License-Identifier: MIT
// The window's editor habits: undo and redo, the question before unsaved work goes, the
// title's mark, the copy kept against a crash, the file keys, the guide (F1) and the
// checker's marks in the list.
#include "WindowFixture.h"
#include "files/AppInfo.h"
#include "files/FileFormats.h"
#include "files/ProgramRecovery.h"
#include "gui/AppStyle.h"
#include "gui/FormAbout.h"
#include "gui/FormHelp.h"
#include "gui/MainWindow.h"
#include "kernel/TuringMachine.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <vector>

namespace {

// Answers the modal windows that open while it lives, one answer each, in order. It stops
// looking when it goes out of scope: an answer meant for a question that never came must
// not click a button of the next test's window.
class ModalAnswers {
public:
    using Answer = std::function<void(QWidget*)>;
    explicit ModalAnswers(std::vector<Answer> Answers) : m_answers(std::move(Answers)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
        m_timer.start(5);
    }
    explicit ModalAnswers(Answer One) : ModalAnswers(std::vector<Answer>{std::move(One)}) {}
    // The object names of the modal windows that opened, in order; those beyond the
    // answers were closed unanswered, so that an unexpected one fails the test that
    // compares this list instead of stalling it.
    QStringList Seen;

private:
    void Look() {
        QWidget* W = QApplication::activeModalWidget();
        // The window just answered may not have closed yet.
        if (!W || (W == m_last && W->isVisible()))
            return;
        if (Seen.size() >= static_cast<int>(m_answers.size())) {
            // More windows than answers: noted, and closed so that the test goes on.
            Seen << W->objectName();
            m_last = W;
            if (auto* D = qobject_cast<QDialog*>(W))
                D->reject();
            return;
        }
        const Answer& A = m_answers[static_cast<std::size_t>(Seen.size())];
        Seen << W->objectName();
        m_last = W;
        A(W);
    }
    std::vector<Answer> m_answers;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

// An answer that presses a button (of the unsaved-changes question) by its object name.
ModalAnswers::Answer Press(const QString& Button) {
    return [Button](QWidget* D) {
        QAbstractButton* B = D->findChild<QAbstractButton*>(Button);
        if (B)
            B->click();
        else
            static_cast<QDialog*>(D)->reject();
    };
}

const ModalAnswers::Answer Reject = [](QWidget* D) { static_cast<QDialog*>(D)->reject(); };

// The instruction editor answers with a line of that state, and OK.
ModalAnswers::Answer TypeLine(const QString& State) {
    return [State](QWidget* D) {
        auto* Id = D->findChild<QLineEdit*>(QStringLiteral("txtID"));
        if (!Id) {
            static_cast<QDialog*>(D)->reject();
            return;
        }
        Id->setText(State);
        D->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
    };
}

// A file dialog answers with Path.
ModalAnswers::Answer ChooseFile(const QString& Path) {
    return [Path](QWidget* D) {
        auto* Dialog = qobject_cast<QFileDialog*>(D);
        if (!Dialog) {
            static_cast<QDialog*>(D)->reject();
            return;
        }
        Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(Path);
        QMetaObject::invokeMethod(Dialog, "accept");
    };
}

const QString Question = QStringLiteral("SaveChangesBox");

struct Window : WindowFixture {
    // StateFolder: where the window keeps its unsaved program (none: it keeps none).
    explicit Window(const QString& StateFolder = QString())
        : WindowFixture([&StateFolder](TForm1& Form) {
              if (!StateFolder.isEmpty())
                  Form.KeepUnsavedProgramIn(StateFolder);
              // Row 0 as every Reset leaves it (the start fills only the shown columns), so
              // that what an edit's own Reset does is not taken for the edit.
              Form.Bench().Reset();
          }) {}
    Workbench& Bench() { return Form->Bench(); }
    // A key for the window's shortcuts, once the window is active again after a dialog.
    void Key(Qt::Key K, Qt::KeyboardModifiers Mods = Qt::ControlModifier) {
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QApplication::setActiveWindow(Form.get());
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
        Form->lstIL()->setFocus();
        QTest::keyClick(Form->lstIL(), K, Mods);
    }
};

QString Write(const QTemporaryDir& Dir, const char* Name, const QByteArray& Bytes) {
    const QString Path = Dir.filePath(QString::fromLatin1(Name));
    WriteFileAtomically(Path, Bytes);
    return Path;
}

QByteArray Read(const QString& Path) {
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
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
    void undoneBreakpointLeavesTheTableToo();
    void runsAndResetsAreNoEdits();
    void keystrokesIntoOneCellAreOneStep();
    void titleMarksUnsavedWork();
    void unsavedProgramQuestion_data();
    void unsavedProgramQuestion();
    void keptCopyIsOfferedAtTheNextStart();
    void keptCopyComesBackAsItsFilesProgram();
    void fileKeysPressTheirButtons_data();
    void fileKeysPressTheirButtons();
    void tabLeavesTheGrid();
    void f1OpensTheGuide();
    void checkerMarksTheListAndTheMemoLeadsThere();
    void checkerSignCoversNoLetter_data();
    void checkerSignCoversNoLetter();
    void listKeysOpenTheEditor_data();
    void listKeysOpenTheEditor();
    void breakpointLinesShowADot();
};

void TestEditing::undoAndRedoEveryEdit_data() {
    QTest::addColumn<Edit>("setup");
    QTest::addColumn<Edit>("edit");
    const Edit None = [](Window&, const QTemporaryDir&) {};

    QTest::newRow("add") << None << Edit([](Window& W, const QTemporaryDir&) {
        ModalAnswers A(TypeLine(QStringLiteral("q")));
        W.Key(Qt::Key_Insert, Qt::NoModifier);
    });
    QTest::newRow("edit") << None << Edit([](Window& W, const QTemporaryDir&) {
        ModalAnswers A(TypeLine(QStringLiteral("q")));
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
        ModalAnswers A(TypeLine(QStringLiteral("n")));
        W.Key(Qt::Key_N);
    });
    QTest::newRow("open") << None << Edit([](Window& W, const QTemporaryDir& D) {
        W.Form->OpenFiles({Write(D, "p.tur", "0 0 1 1 R ;\r\n2 0 1 1 R ;\r\n")});
    });
    QTest::newRow("units from the prompt") << None << Edit([](Window& W, const QTemporaryDir&) {
        ModalAnswers A([](QWidget* D) {
            D->findChild<QLineEdit*>(QStringLiteral("txtInput"))->setText(QStringLiteral("3 2"));
            static_cast<QDialog*>(D)->accept();
        });
        W.Child<QAction>("menuIntToBand")->trigger();
    });
    QTest::newRow("a loaded tape") << None << Edit([](Window& W, const QTemporaryDir& D) {
        W.Form->OpenFiles({Write(D, "t.bnd", "0110111")});
    });
}

// Each edit goes back with Ctrl+Z and comes again with Ctrl+Y and Ctrl+Shift+Z: the lines,
// the selection, the start state, row 0 with the tape Reset restores, and the file the
// program belongs to.
void TestEditing::undoAndRedoEveryEdit() {
    QFETCH(Edit, setup);
    QFETCH(Edit, edit);
    QTemporaryDir Dir;
    Window W;
    setup(W, Dir);
    const Workbench::EditState Before = W.Bench().CaptureEdit();
    const QString TitleBefore = W.Form->windowTitle();
    edit(W, Dir);
    const Workbench::EditState After = W.Bench().CaptureEdit();
    const QString TitleAfter = W.Form->windowTitle();
    QVERIFY(Workbench::EditDifference(Before, After) != 0);
    auto Same = [&](const Workbench::EditState& S) {
        return Workbench::EditDifference(S, W.Bench().CaptureEdit()) == 0;
    };
    const int Steps = W.Form->UndoStack().count();
    QVERIFY(Steps >= 1);

    W.Key(Qt::Key_Z);
    const Workbench::EditState Back = W.Bench().CaptureEdit();
    QCOMPARE(Back.Lines, Before.Lines);
    QCOMPARE(Back.Selected, Before.Selected);
    QCOMPARE(Back.First, Before.First);
    QCOMPARE(Back.ProgramPath, Before.ProgramPath);
    QVERIFY(Same(Before));
    QCOMPARE(W.Form->windowTitle(), TitleBefore);
    // The start state's warning follows the list it got back.
    QCOMPARE(W.Bench().FirstWarning(), Back.Lines.isEmpty());
    W.Key(Qt::Key_Y);
    QVERIFY(Same(After));
    QCOMPARE(W.Form->windowTitle(), TitleAfter);
    W.Key(Qt::Key_Z);
    W.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(Same(After));
    QCOMPARE(W.Form->UndoStack().count(), Steps);
}

// A breakpoint goes into the machine's table at once; taking it back takes it from there
// too, so that the next run does not stop where the list shows no mark.
void TestEditing::undoneBreakpointLeavesTheTableToo() {
    Window W;
    TTuringMachine* M = W.Bench().Machine();
    QVERIFY(M);
    W.Child<QAction>("menuSetBreakpoint")->trigger();
    QVERIFY(W.Bench().List().Line(0).startsWith('*'));
    QVERIFY(M->Instructions[0].IsBreakPoint);
    W.Key(Qt::Key_Z);
    QVERIFY(!W.Bench().List().Line(0).startsWith('*'));
    QVERIFY(!M->Instructions[0].IsBreakPoint);
    W.Key(Qt::Key_Y);
    QVERIFY(M->Instructions[0].IsBreakPoint);
}

void TestEditing::runsAndResetsAreNoEdits() {
    Window W;
    W.Key(Qt::Key_Delete, Qt::NoModifier);
    {
        ModalAnswers A(TypeLine(QStringLiteral("0")));
        W.Key(Qt::Key_Insert, Qt::NoModifier);
    }
    QCOMPARE(W.Form->UndoStack().count(), 2);
    W.Form->lstIL()->setFocus();
    QTest::keyRelease(W.Form->lstIL(), Qt::Key_F9);
    QTest::keyRelease(W.Form->lstIL(), Qt::Key_F8);
    QTest::keyPress(W.Form->lstIL(), Qt::Key_F2, Qt::ControlModifier);
    QTest::keyRelease(W.Form->lstIL(), Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(W.Form->UndoStack().count(), 2);
    QCOMPARE(W.Form->UndoStack().index(), 2);
    // Undo takes the add back; the trace and the machine are none of its business.
    QTest::keyRelease(W.Form->lstIL(), Qt::Key_F8);
    const int Rows = W.Bench().Grid().RowCount();
    QVERIFY(Rows > 1);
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
    QCOMPARE(W.Form->windowTitle(), Caption + QStringLiteral("*"));
    // Back to what it was: nothing to save, and nothing asks before the next file.
    W.Key(Qt::Key_Z);
    QCOMPARE(W.Form->windowTitle(), Caption);

    W.Form->OpenFiles({Write(Dir, "sucet.tur", "0 0 1 1 R ;\r\n")});
    QCOMPARE(W.Form->windowTitle(), Caption + QStringLiteral(" – sucet.tur"));
    W.Key(Qt::Key_Delete, Qt::NoModifier);
    QCOMPARE(W.Form->windowTitle(), Caption + QStringLiteral(" – sucet.tur*"));
    // Saving under another name takes that name.
    W.Bench().SaveInstructionFile(Dir.filePath(QStringLiteral("ine.tur")));
    QCOMPARE(W.Form->windowTitle(), Caption + QStringLiteral(" – ine.tur"));
}

void TestEditing::unsavedProgramQuestion_data() {
    QTest::addColumn<QString>("command");
    // The button pressed; empty: the program is as opened, so nothing asks.
    QTest::addColumn<QString>("answer");
    // Whether the program came from a file; without one, Uložiť asks for a name.
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<bool>("goesOn");
    for (const char* Command : {"New", "Open", "close"}) {
        auto Row = [Command](const char* What) -> QTestData& {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(Command),
                                                                         QString::fromUtf8(What))))
                   << QString::fromLatin1(Command);
        };
        Row("Uložiť: saved into its file, then done") << "cmdSaveChanges" << true << true;
        Row("Neuložiť: done, the file untouched") << "cmdDropChanges" << true << true;
        Row("Zrušiť: everything stays") << "cmdCancelChanges" << true << false;
        Row("nothing changed: no question") << QString() << true << true;
        Row("Uložiť without a file: saved where the dialog says")
            << "cmdSaveChanges" << false << true;
        Row("Uložiť without a file, dialog cancelled: everything stays")
            << "cmdSaveChanges+cancel" << false << false;
    }
}

// New, Open and closing the window ask before an edited program goes, and do what the
// answer says.
void TestEditing::unsavedProgramQuestion() {
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(bool, fromFile);
    QFETCH(bool, goesOn);
    QTemporaryDir Dir;
    const QByteArray Original = "0 0 1 1 R ;\r\n1 0 1 1 L ;\r\n";
    const QString Program = Write(Dir, "program.tur", Original);
    const QString Other = Write(Dir, "iny.tur", "0 1 1 0 R ;\r\n");
    const QString Named = Dir.filePath(QStringLiteral("novy.tur"));
    Window W;
    if (fromFile)
        W.Form->OpenFiles({Program});
    else
        W.Bench().List().SetLines({"0 0 1 1 R ;", "1 0 1 1 L ;"});
    if (!answer.isEmpty() && fromFile)
        W.Key(Qt::Key_Delete, Qt::NoModifier);
    else if (!answer.isEmpty())
        W.Bench().List().Append("2 0 0 2 N ;");
    const QByteArrayList Edited = W.Bench().List().Lines();
    const QString Title = W.Form->windowTitle();
    const int Steps = W.Form->UndoStack().count();

    std::vector<ModalAnswers::Answer> Answers;
    if (!answer.isEmpty()) {
        Answers.push_back(Press(answer.section(QLatin1Char('+'), 0, 0)));
        if (!fromFile)
            Answers.push_back(answer.endsWith(QStringLiteral("+cancel")) ? Reject
                                                                         : ChooseFile(Named));
    }
    // What the command itself asks next: New's editor is left with Cancel, Open's dialog
    // is given the other program.
    if (goesOn && command == QLatin1String("New"))
        Answers.push_back(Reject);
    if (goesOn && command == QLatin1String("Open"))
        Answers.push_back(ChooseFile(Other));
    {
        ModalAnswers A(Answers);
        if (command == QLatin1String("close"))
            W.Form->close();
        else
            W.Key(command == QLatin1String("New") ? Qt::Key_N : Qt::Key_O);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QStringList Expected;
        if (!answer.isEmpty())
            Expected << Question;
        if (!answer.isEmpty() && !fromFile)
            Expected << QStringLiteral("cdlSave");
        if (goesOn && command == QLatin1String("New"))
            Expected << QStringLiteral("frmInstrEdit");
        if (goesOn && command == QLatin1String("Open"))
            Expected << QStringLiteral("cdlOpen");
        QCOMPARE(A.Seen, Expected);
    }

    if (answer == QLatin1String("cmdSaveChanges"))
        QCOMPARE(InstructionFile::Read(fromFile ? Program : Named), Edited);
    else
        QCOMPARE(Read(Program), Original);
    QCOMPARE(QFile::exists(Named), answer == QLatin1String("cmdSaveChanges") && !fromFile);
    if (!goesOn) {
        QCOMPARE(W.Bench().List().Lines(), Edited);
        QCOMPARE(W.Form->windowTitle(), Title);
        QCOMPARE(W.Form->UndoStack().count(), Steps);
        QVERIFY(W.Form->isVisible());
        return;
    }
    if (command == QLatin1String("close")) {
        QVERIFY(!W.Form->isVisible());
    } else if (command == QLatin1String("New")) {
        QCOMPARE(W.Bench().List().Count(), 0);
        QVERIFY(W.Bench().ProgramPath().isEmpty());
    } else {
        QCOMPARE(W.Bench().List().Lines(), QByteArrayList{"0 1 1 0 R ;"});
        QCOMPARE(W.Bench().ProgramPath(), Other);
    }
}

void TestEditing::keptCopyIsOfferedAtTheNextStart() {
    QTemporaryDir Dir;
    qputenv("VENDAX_STATE_DIR", Dir.path().toLocal8Bit());
    auto Copies = [&] {
        return QDir(Dir.path()).entryList({QStringLiteral("*.tur")}, QDir::Files);
    };
    QByteArrayList Typed;
    {
        Window W(ProgramRecovery::DefaultFolder());
        {
            ModalAnswers A(TypeLine(QStringLiteral("7")));
            W.Key(Qt::Key_Insert, Qt::NoModifier);
        }
        Typed = W.Bench().List().Lines();
        QCOMPARE(Copies().size(), 1);
        QCOMPARE(InstructionFile::Read(Dir.filePath(Copies().value(0))), Typed);
        // Back where it started: nothing to keep.
        W.Key(Qt::Key_Z);
        QVERIFY(Copies().isEmpty());
        W.Key(Qt::Key_Y);
        QCOMPARE(Copies().size(), 1);
        // A second window running meanwhile leaves the first one's copy alone.
        Window Second(ProgramRecovery::DefaultFolder());
        {
            ModalAnswers None(Reject);
            Second.Form->OfferUnsavedProgram();
            QCOMPARE(None.Seen, QStringList());
        }
        // The window is gone without closing, as after a kill.
    }
    QCOMPARE(Copies().size(), 1);
    Window W(ProgramRecovery::DefaultFolder());
    {
        ModalAnswers A([](QWidget* D) { QTest::keyClick(D, Qt::Key_Return); });
        W.Form->OfferUnsavedProgram();
        QCOMPARE(A.Seen, QStringList{QStringLiteral("RecoveryBox")});
    }
    QCOMPARE(W.Bench().List().Lines(), Typed);
    QVERIFY(W.Bench().ProgramModified());
    QVERIFY(W.Form->windowTitle().endsWith(QLatin1Char('*')));
    // Closed on purpose without saving: nothing is offered next time.
    {
        ModalAnswers A(Press(QStringLiteral("cmdDropChanges")));
        W.Form->close();
        QCOMPARE(A.Seen, QStringList{Question});
    }
    QVERIFY(Copies().isEmpty());
    qunsetenv("VENDAX_STATE_DIR");
}

// A program opened from a file and changed comes back after a kill as that file's: the
// title names it, the memo says what came back, and saving it goes to the file.
void TestEditing::keptCopyComesBackAsItsFilesProgram() {
    QTemporaryDir Dir;
    QTemporaryDir State;
    const QString Program = Write(Dir, "sucet.tur", "0 0 1 1 R ;\r\n");
    QByteArrayList Typed;
    {
        Window W(State.path());
        W.Form->OpenFiles({Program});
        {
            ModalAnswers A(TypeLine(QStringLiteral("7")));
            W.Key(Qt::Key_Insert, Qt::NoModifier);
        }
        Typed = W.Bench().List().Lines();
        // Gone without closing, as after a kill.
    }
    Window W(State.path());
    {
        ModalAnswers A([](QWidget* D) { QTest::keyClick(D, Qt::Key_Return); });
        W.Form->OfferUnsavedProgram();
        QCOMPARE(A.Seen, QStringList{QStringLiteral("RecoveryBox")});
    }
    QCOMPARE(W.Bench().List().Lines(), Typed);
    QCOMPARE(W.Form->windowTitle(),
             QString::fromUtf8(AppInfo::MainCaption) + QStringLiteral(" – sucet.tur*"));
    QCOMPARE(W.Form->txtStatus()->document()->lastBlock().text(),
             QStringLiteral("Neuložený program zo súboru %1 obnovený.").arg(Program));
    // "Uložiť" in the question at closing writes the file itself, with no save dialog.
    {
        ModalAnswers A(Press(QStringLiteral("cmdSaveChanges")));
        W.Form->close();
        QCOMPARE(A.Seen, QStringList{Question});
    }
    QCOMPARE(InstructionFile::Read(Program), Typed);
    QVERIFY(!W.Form->isVisible());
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
    ModalAnswers A(Reject);
    W.Key(Qt::Key(key));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(A.Seen, QStringList{dialog});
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
    for (const char* Part :
         {"Klávesy", "Súbory", "Príklady", "Skúšky", "Kontrola programu", "Diagram stavov",
          "Krok späť", "Uložiť zmeny v programe?", "Program ako text", "Ctrl+T"})
        QVERIFY2(Text.contains(QString::fromUtf8(Part)), Part);
    // Every picture the guide shows is compiled in with it.
    QStringList Pictures;
    for (QTextBlock B = Help->Browser()->document()->begin(); B.isValid(); B = B.next())
        for (auto F = B.begin(); !F.atEnd(); ++F)
            if (F.fragment().charFormat().isImageFormat())
                Pictures << F.fragment().charFormat().toImageFormat().name();
    QVERIFY(!Pictures.isEmpty());
    for (const QString& Name : Pictures) {
        const QByteArray Bytes =
            Help->Browser()->loadResource(QTextDocument::ImageResource, QUrl(Name)).toByteArray();
        QVERIFY2(!QImage::fromData(Bytes).isNull(), qPrintable(Name));
    }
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

void TestEditing::checkerSignCoversNoLetter_data() {
    QTest::addColumn<bool>("longerThanTheList");
    QTest::addColumn<bool>("selected");
    QTest::newRow("a line ending under the sign") << false << false;
    QTest::newRow("a line longer than the list") << true << false;
    QTest::newRow("a line ending under the sign, highlighted") << false << true;
}

// The warning sign sits at the right end of a line the checker found something on; the
// line's letters stop short of it (a long line ends in "…" there) instead of hiding under it.
void TestEditing::checkerSignCoversNoLetter() {
    QFETCH(bool, longerThanTheList);
    QFETCH(bool, selected);
    Window W;
    QListView* List = W.Form->lstIL();
    // Red letters, told apart from the sign's amber, brown and black by their colour alone.
    QPalette Red = List->palette();
    Red.setColor(QPalette::Text, Qt::red);
    Red.setColor(QPalette::HighlightedText, Qt::red);
    List->setPalette(Red);
    const int Width = List->viewport()->width();
    QString Text = QStringLiteral("0 0 1 2 R ;prejde cez vsetky jednotky az na koniec pasky");
    const QFontMetrics Metrics(List->font());
    QVERIFY(Metrics.horizontalAdvance(Text) > Width);
    while (!longerThanTheList && Metrics.horizontalAdvance(Text) > Width - 12)
        Text.chop(1);
    // The second line asks again what the first answers: the checker marks it.
    W.Bench().List().SetLines({"0 0 1 1 R ;", Text.toLatin1()});
    W.Bench().List().Select(selected ? 1 : 0);
    W.Bench().CheckProgram();
    const QModelIndex Marked = W.Bench().List().index(1);
    QVERIFY(!Marked.data(InstructionListModel::FindingRole).toString().isEmpty());
    QApplication::processEvents();

    const QRect Row = List->visualRect(Marked);
    const QImage Shot = List->viewport()->grab().toImage();
    auto Letter = [&](int X, int Y) {
        const QColor C = Shot.pixelColor(X, Y);
        return C.red() > 180 && C.green() < 110 && C.blue() < 110;
    };
    int LettersLeft = 0, LettersUnderSign = 0;
    const int Sign = Row.right() - 15;
    for (int Y = Row.top(); Y <= Row.bottom(); ++Y)
        for (int X = Row.left(); X <= Row.right(); ++X)
            if (Letter(X, Y))
                ++(X < Sign ? LettersLeft : LettersUnderSign);
    QVERIFY(LettersLeft > 0);
    QCOMPARE(LettersUnderSign, 0);
}

void TestEditing::listKeysOpenTheEditor_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier) << true;
    QTest::newRow("Ctrl+F2 stays Reset") << int(Qt::Key_F2) << int(Qt::ControlModifier) << false;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
}

// Enter and F2 on the selected line edit it, as "Upraviť" in the pop-up menu does.
void TestEditing::listKeysOpenTheEditor() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    Window W;
    W.Bench().List().SetLines({"0 0 1 1 R ;", "1 0 1 2 R ;"});
    W.Bench().List().Select(1);
    ModalAnswers Answers(TypeLine(QStringLiteral("7")));
    W.Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (opens) {
        QTRY_COMPARE(Answers.Seen.size(), 1);
        QTRY_COMPARE(W.Bench().List().Line(1), QByteArray("7 0 1 2 R ;"));
        QCOMPARE(W.Bench().List().Line(0), QByteArray("0 0 1 1 R ;"));
    } else {
        QTest::qWait(100);
        QCOMPARE(Answers.Seen, QStringList());
        QCOMPARE(W.Bench().List().Line(1), QByteArray("1 0 1 2 R ;"));
    }
}

// A line with a breakpoint shows a red dot in the list's left margin, and only such a line;
// the "*" stays in its text.
void TestEditing::breakpointLinesShowADot() {
    Window W;
    QListView* List = W.Form->lstIL();
    W.Bench().List().SetLines({"0 0 1 1 R ;", "*1 0 1 2 R ;", "2 0 1 2 R ;*"});
    W.Bench().List().Select(-1);
    QApplication::processEvents();
    const QImage Shot = List->viewport()->grab().toImage();
    auto RedInMargin = [&](int Row) {
        const QRect R = List->visualRect(W.Bench().List().index(Row));
        int Red = 0;
        for (int Y = R.top(); Y <= R.bottom(); ++Y)
            for (int X = R.left(); X < R.left() + 9; ++X) {
                const QColor C = Shot.pixelColor(X, Y);
                Red += C.red() > 180 && C.green() < 80 && C.blue() < 80 ? 1 : 0;
            }
        return Red;
    };
    QCOMPARE(RedInMargin(0), 0);
    QVERIFY(RedInMargin(1) > 10);
    QCOMPARE(RedInMargin(2), 0);
    QCOMPARE(W.Bench().List().index(1).data().toString(), QStringLiteral("*1 0 1 2 R ;"));
}

QTEST_MAIN(TestEditing)
#include "TestEditing.moc"
