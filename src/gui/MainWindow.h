// SPDX-License-Identifier: MIT
#pragma once

#include "gui/SideWindowHost.h"
#include "gui/WindowZoom.h"
#include "workbench/Workbench.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class GuiPort;
class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPlainTextEdit;
class QSlider;
class QSplitter;
class QTableView;
class QToolButton;
class ProgramRecovery;
class QUndoStack;
class SideWindows;
class TfrmAbout;
class TfrmHelp;
class TfrmGradeResults;
class UpDown;

// The main window. It lays out the controls, mirrors the workbench's state into them and
// forwards every event to the workbench; it holds no state of its own that a command
// reads. The windows beside it come from one table (SideWindows) and reach back only
// through SideWindowHost.
class TForm1 : public QWidget, public SideWindowHost {
    Q_OBJECT
public:
    explicit TForm1(QWidget* Parent = nullptr);
    ~TForm1() override;

    Workbench& Bench() override { return *m_bench; }
    GuiPort& Port() { return *m_port; }
    void SetAbout(TfrmAbout* About);
    QUndoStack& UndoStack() { return *m_undo; }

    // Keeps a copy of an unsaved program in Folder after every change, for the next start
    // to offer back (a started program does this; tests give their own folder).
    void KeepUnsavedProgramIn(const QString& Folder);
    // A copy a run that did not end well left behind: the question whether to take it.
    void OfferUnsavedProgram();
    // Before the program is replaced or the window closes: false when the person would
    // rather keep the list, or the save they asked for did not happen.
    bool MayDropProgram();
    // "Pomocník", made when first needed (F1).
    TfrmHelp* frmHelp();

    // The one place where an error that a command does not handle ends up: the error box.
    void Command(const std::function<void()>& Fn) override;

    // Key handling of the whole window (F6, F7, F8, F9, Ctrl+F2), seen before the focused
    // control gets the key.
    void FormKeyUp(int Key, Qt::KeyboardModifiers Shift) override;

    // Presses a button as a click does; returns when its handler has finished.
    void Press(QToolButton* Button);

    // Opens files named from outside the window (the command line, a file manager) in
    // order, each as the window's own command for its kind opens it. A file that cannot
    // be opened gets that command's error, and the files after it are still opened.
    void OpenFiles(const QStringList& Paths);

    QTableView* sgrdPaska() const { return m_grid; }
    QListView* lstIL() const { return m_list; }
    QPlainTextEdit* txtStatus() const { return m_status; }
    // "Výsledky skúšky", made when first needed.
    TfrmGradeResults* frmGradeResults();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    // The controls' event handlers, under the names the program has always given them;
    // each only forwards to the workbench's operation, which holds the behaviour, so that
    // it is tested without a window.
    void cmdILNewClick();
    void cmdILLoadClick();
    void cmdILSaveClick();
    void cmdExportClick();
    void cmdGoClick();
    void cmdDebugClick();
    void cmdTimeDebugClick();
    void cmdPauseClick(bool Down);
    void cmdResetClick();
    void cmdBandLoadClick();
    void cmdBandSaveClick();
    void actInstrAddExecute();
    void actInstrDelExecute();
    void menuEditClick();
    void lstILDblClick();
    void menuSetBreakpointClick();
    void menuMarkAsFirstClick();
    void menuMoveHeadClick();
    void menuIntToBandClick();
    void sgrdPaskaDblClick();
    void mnuTestSuiteClick();
    void actCheckProgramExecute();
    void mnuStepBackClick();
    void mnuRewindClick();
    void txtFirstChange(const QString& Text);
    void txtInftyChange(const QString& Text);
    void trkTimeIntervalChange(int Position);
    void sgrdPaskaSetEditText(int Col, int Row, const QString& Value);
    void SpeedButton1Click();
    void actUndoExecute();
    void actRedoExecute();
    // A double click on a checker's line of the memo selects the line it is about.
    void txtStatusDblClick(const QPoint& At);

    // Runs an edit of the program list or the typed tape (Parts: what it may change) and
    // puts it on the undo stack when it changed something.
    void UndoableEdit(const QString& Text, int Parts, const std::function<void()>& Fn,
                      bool ReloadTable = false, int MergeId = -1, qint64 MergeKey = 0);
    void ProgramChanged();

    // The kinds of file that OpenFiles opens, each with the command it stands for.
    struct FileOpener {
        const char* Suffix;
        void (TForm1::*Open)(const QString& Path);
    };
    static const std::vector<FileOpener>& FileOpeners();
    void OpenFile(const QString& Path);
    void OpenProgramFile(const QString& Path);
    void OpenTapeFile(const QString& Path);
    // Graded tests from outside run as "Otvoriť skúšku..." runs the file it is given.
    void OpenGradedTestsFile(const QString& Path);

    void BuildControls();
    void BuildGrid();
    QWidget* BuildLeftPanel();
    QWidget* BuildRightPanel();
    void BuildMenus();
    void BuildZoomKeys();
    // Shows the content at the zoom's factor; Before is the factor it was shown at.
    void ShowZoomed(double Before);
    // The sizes at 100 %: the ones last set, or what the person made of them since.
    void TakeZoomBase(double Before);
    void ResizeZoomed();
    void WireModels();
    // A click or menu choice closes a cell editor left open, then runs the handler
    // through the window's error handling.
    void OnClick(QToolButton* Button, void (TForm1::*Handler)());
    void OnItem(QAction* Item, void (TForm1::*Handler)());
    QWidget* HostWindow() override;
    void EditSelectedInstruction() override;
    void ReplaceProgram(const QByteArrayList& Lines) override;
    void MirrorControls();
    void MirrorCursor();
    void MirrorSelection();
    bool TextBoxHasFocus() const;
    void FinishCellEdit() override;

    std::unique_ptr<GuiPort> m_port;
    std::unique_ptr<Workbench> m_bench;
    TfrmAbout* m_about = nullptr;
    std::unique_ptr<SideWindows> m_sides;
    QUndoStack* m_undo = nullptr;
    std::unique_ptr<ProgramRecovery> m_recovery;
    int m_editDepth = 0;
    // Keystrokes into a cell run together into one undo step until the cursor moves.
    qint64 m_cellSession = 0;

    QSplitter* m_splTop = nullptr;
    QSplitter* m_splitter1 = nullptr;
    QTableView* m_grid = nullptr;
    QListView* m_list = nullptr;
    QPlainTextEdit* m_status = nullptr;
    QLabel* m_lblFirst = nullptr;
    QLineEdit* m_txtFirst = nullptr;
    QLineEdit* m_txtHeadPos = nullptr;
    UpDown* m_updnHeadPos = nullptr;
    QLineEdit* m_txtInfty = nullptr;
    UpDown* m_updnInfty = nullptr;
    QSlider* m_trk = nullptr;
    QLabel* m_imgBusy = nullptr;
    QLabel* m_imgActive = nullptr;
    QLabel* m_imgInActive = nullptr;
    QToolButton* m_cmdGo = nullptr;
    QToolButton* m_cmdPause = nullptr;
    QToolButton* m_cmdDebug = nullptr;
    QToolButton* m_cmdTimeDebug = nullptr;
    QToolButton* m_cmdReset = nullptr;
    QAction* m_actInstrAdd = nullptr;
    QAction* m_actInstrDel = nullptr;
    QMenu* m_mlstIL = nullptr;
    QMenu* m_msgrdPaska = nullptr;
    bool m_mirroring = false;
    // How large the content is shown (Ctrl+plus, Ctrl+minus, Ctrl+0). Not kept between
    // starts: every start shows the classic window.
    WindowZoom m_zoom;
    // The window's size and the splitters' sizes at 100 %, and what a step last set them
    // to: a size the person changed since then counts from then on.
    struct ZoomedSizes {
        QSize Window;
        QList<int> Top, Bottom;
    };
    ZoomedSizes m_zoomBase, m_zoomSet;
    // The memo shows its newest line and keeps showing it.
    bool m_statusFollows = true;
    bool m_cursorPending = false;
    bool m_ctrlF2 = false;
    // The grid row the pop-up menu was opened on (-1: none), for "Vrátiť stroj na tento krok".
    int m_menuRow = -1;
    // The key release that a control of this window has already seen on its way up.
    const QEvent* m_keyUpSeenByChild = nullptr;
};
