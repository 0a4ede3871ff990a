// SPDX-License-Identifier: MIT
#pragma once

#include "kernel/TuringMachine.h"
#include "workbench/InstructionListModel.h"
#include "workbench/StatusLog.h"
#include "workbench/TapeGridModel.h"
#include "workbench/TraceHistory.h"
#include "workbench/WorkbenchPort.h"

#include <QObject>
#include <QTimer>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

// An error that ends a command and reaches the application's error box.
class WorkbenchError : public std::runtime_error {
public:
    explicit WorkbenchError(const QString& Text) : std::runtime_error(Text.toStdString()) {}
    QString Text() const { return QString::fromStdString(what()); }
};

// A count group that is not a whole number. Besides the error's own text it carries the
// status line the workbench logged for it, for callers that report it elsewhere.
class EConvertError : public WorkbenchError {
public:
    EConvertError(const QString& Text, const QString& StatusLine)
        : WorkbenchError(Text), m_statusLine(StatusLine) {}
    QString StatusLine() const { return m_statusLine; }

private:
    QString m_statusLine;
};

// Everything behind the main window that does not need a widget: the machine, the
// program list, the tape grid, the status log, the state of the run controls, and the
// commands. The window mirrors this state and forwards its events here; the command
// line drives the same object, so both give the same answers.
class Workbench : public QObject {
    Q_OBJECT
public:
    static constexpr int HeadMin = 0;
    static constexpr int HeadMax = 254;
    static constexpr int InftyMin = 1;
    static constexpr int InftyMax = 999;
    static constexpr int TrackMin = 1;
    static constexpr int TrackMax = 10;

    explicit Workbench(WorkbenchPort& Port, QObject* Parent = nullptr);
    ~Workbench() override;

    WorkbenchPort& Port() { return m_port; }
    StatusLog& Log() { return m_log; }
    InstructionListModel& List() { return m_list; }
    TapeGridModel& Grid() { return m_grid; }
    const TapeGridModel& Grid() const { return m_grid; }
    TTuringMachine* Machine() { return m_machine.get(); }

    // The next run command first initialises the machine from the window.
    bool NeedsInit() const { return m_needInit; }
    void SetNeedInit(bool On) { m_needInit = On; }
    // The tape as typed or loaded, restored at every Reset.
    const TBand& SavedBand() const { return m_savedBand; }
    // The grid row where the next tape snapshot goes.
    int TraceRow() const { return m_traceRow; }
    // The busy diode's blink phase during timed stepping.
    bool LedOn() const { return m_ledOn; }

    // When off, steps are not printed into the grid (a long run from the command line).
    bool TraceEnabled() const { return m_traceEnabled; }
    void SetTraceEnabled(bool On) { m_traceEnabled = On; }

    // Takes each pair of a run instead of the grid, with the machine as the pair shows it
    // (the tape, the head, the state of CurrentInstr): a caller that prints the trace as
    // the run makes it formats the pair from there. The grid keeps the run's first pair
    // only, and the time line nothing, so that memory stays flat.
    using PairSink = std::function<void(const TTuringMachine& Machine)>;
    void SetPairSink(PairSink Sink) { m_pairSink = std::move(Sink); }

    // How the last run command or tick ended, for callers that report it.
    using RunOutcome = TRunOutcome;
    RunOutcome LastOutcome() const { return m_lastOutcome; }

    // The window runs each timer tick through the same error handling as its commands.
    using Guard = std::function<void(const std::function<void()>&)>;
    void SetCommandGuard(Guard G) { m_commandGuard = std::move(G); }

    // The command line takes any step limit from 0 up; the window keeps 1..999.
    void AllowAnyStepLimit() {
        m_inftyMin = 0;
        m_inftyMax = INT32_MAX;
    }

    // Mirrors of the controls whose state the commands depend on.
    QString FirstState() const { return m_first; }
    bool FirstWarning() const { return m_firstWarning; }
    int HeadPos() const { return m_headPos; }
    int Infty() const { return m_infty; }
    int TrackPos() const { return m_track; }
    bool PauseDown() const { return m_pauseDown; }
    bool PauseEnabled() const { return m_pauseEnabled; }
    bool BusyLedRed() const { return m_busyRed; }
    QTimer& Timer() { return m_timer; }

    // Start-up.
    void Start();

    // Instruction list.
    void ReloadIL();
    void IndicateInstr();
    void SetStartState(const QString& Text);
    void EditInstruction();
    void ToggleBreakpoint();
    void MarkAsStart();
    void AddInstruction();
    void DeleteInstruction();
    // The whole list at once (the program typed as text): the selected line stays where it
    // was, as far as the new list reaches.
    void ReplaceProgram(const QByteArrayList& Lines);

    // Tape grid and trace.
    void IDEInit();
    void RestoreBand();
    void ReloadBand();
    void PrintBand(int Row);
    void PrintHead(int Row);
    void OutputBand();
    void InsertUnits(const QString& Text);
    void SetCellText(int Col, int Row, const QString& Value);
    void PromptUnits();
    void MoveHeadToCursor();
    // The head spinner asked for a new value (its arrows, keys, or a command).
    void SetHeadPos(int Value);
    // A number typed into the head box: taken at the next initialisation, nothing runs.
    void HeadPosTyped(const QString& Text);
    static int ParseCount(const QString& Group, bool* Ok);

    // Run control.
    void TMInit();
    void Go();
    void StepOnce();
    void StartTimedStepping();
    // The click has toggled the button; Down is its new state.
    void TogglePause(bool Down);
    void Reset();
    void TimerTick();
    void TMStop();
    void TMNoStop();
    void TMBreakPoint();
    void SetTrackPos(int Position);
    void SetStepLimit(int Value);
    void StepLimitTyped(const QString& Text);

    // The trace as a time line. StepBack returns the machine to the pair before its last
    // step (to the last pair when a step left the tape without printing one); RewindTo
    // returns it to the pair that grid row Row belongs to. The later pairs disappear, and
    // the run commands go on as if their steps had never been made. Without a pair to go
    // back to, nothing happens.
    void StepBack();
    void RewindTo(int Row);
    // The pair the machine stands at, and what is kept of the pairs beside the grid.
    int PairCount() const { return m_history.Count(); }
    const TraceHistory& History() const { return m_history; }

    // Files, export and test suite.
    void NewProgram();
    void OpenProgram();
    void SaveProgram();
    void OpenTape();
    void SaveTape();
    void Export();
    void OpenTestSuite();
    // True when the file began with a byte-order mark, which was dropped.
    bool OpenInstructionFile(const QString& Path);
    void SaveInstructionFile(const QString& Path);
    bool LoadTapeFile(const QString& Path);
    // The tape file's bytes into row 0 and the saved tape, with the status lines (Path
    // names the file in them).
    void ApplyTapeFile(const QByteArray& Bytes, const QString& Path = QString());
    bool SaveTapeFile(const QString& Path);
    void RunTestSuite(const TestSuiteOptions& Options);
    // Set by a front end whose output is gone: the suite stops before its next input.
    bool StopSuite = false;
    void ExportHtml(const QString& Path, const ExportOptions& Options);
    // The page that ExportHtml writes.
    QByteArray HtmlPage(const ExportOptions& Options) const;

    // The tape as one line, cell texts back to back (the test suite's dump).
    QString BandText() const;
    int CountUnits() const;

    // A run that sees its configuration come back ends there as non-halting instead of
    // going on to the step limit (the command line's --stop-on-cycle); taken at the next
    // initialisation.
    void SetStopOnCycle(bool On) { m_stopOnCycle = On; }

    // The program checker's findings for the list as it stands and the start state in its
    // box, into the memo, and onto the lines they are about until the list changes. Runs
    // nothing and changes nothing else.
    void CheckProgram();
    // The list line (from 0) that a memo line of the checker is about, or -1.
    static int FindingLine(const QString& MemoLine);

    // What an edit can change, as undo takes it back: the program's lines with the
    // selected one, the start state (marking a line as the start sets it) and the typed
    // tape (row 0 and the tape Reset brings back). Runs, steps and Reset are not edits.
    struct EditState {
        QByteArrayList Lines;
        int Selected = -1;
        QString First;
        TBand Tape;
        TBand SavedTape;
        // The file the program belongs to, and what it holds (open and New change it).
        QString ProgramPath;
        QByteArrayList CleanLines;
        bool KeptCopy = false;
    };
    enum EditPart { ListPart = 1, FirstPart = 2, TapePart = 4, FilePart = 8 };
    EditState CaptureEdit() const;
    // The parts of A and B that differ.
    static int EditDifference(const EditState& A, const EditState& B);
    // Puts back the given parts of S. The machine's table is not touched: it takes the
    // list at the next load, as after any other edit.
    void RestoreEdit(const EditState& S, int Parts);

    // The program file the list was last opened from or saved to (empty: none since New or
    // start; reports name the graded program by it), and whether the list differs from what that
    // file holds (or, without a file, from the list that New or start gave).
    QString ProgramPath() const { return m_programPath; }
    bool ProgramModified() const { return m_keptCopy || m_list.Lines() != m_cleanLines; }
    // A program brought back from somewhere else than its file (a kept unsaved copy): it
    // counts as changed until it is saved, and belongs to FilePath (empty: to no file yet).
    void TakeUnsavedProgram(const QByteArrayList& Lines, const QString& FilePath = QString());

signals:
    // A mirrored control state changed (warning, spinners, pause, diode, start state).
    void ControlsChanged();
    // The program's lines changed, or the file they belong to (open, save, New).
    void ProgramChanged();
    // The test suite finished one input: Ran false when it was rejected or skipped.
    void SuiteInputDone(int Number, const QString& Input, bool Ran);
    // The test suite takes up its next input; what it logs from here on belongs to it.
    void SuiteInputStarted(int Number, const QString& Input);

private:
    // Whether some line has the start state: the warning follows every change of the list
    // as well as of the box.
    void CheckFirst();
    void ListChanged();
    void SetProgramFile(const QString& Path, const QByteArrayList& Clean);

    // The rule the status log draws at start-up and around a test suite.
    static QString Hyphens61() { return QString(61, QLatin1Char('-')); }
    void WireMachine();
    void SetTimer(bool On);
    // Notes the machine as the pair Pair of the trace (pair 0: its start); RunSteps: the
    // steps of the automatic run under way that led there.
    // WrittenAt: the one cell the step can have written, -1 when not known.
    void RecordPair(int Pair, int32_t RunSteps = 0, int WrittenAt = -1);
    // The outcome just reported belongs to the last pair, if that pair is where it left
    // the machine.
    void NoteOutcome();
    bool MachineAtPair(int Pair) const;
    void RewindToPair(int Pair);
    void RestoreMachine(TraceHistory::Config C);
    // A head moved by hand during a run belongs to the pair it was moved at: going back to
    // that pair or before undoes it, spinner and row 1's mark included.
    void NoteHandMove();

    bool m_needInit = true;
    TBand m_savedBand;
    int m_traceRow = 0;
    bool m_ledOn = false;
    bool m_traceEnabled = true;
    bool m_stopOnCycle = false;
    // Steps of the run before the machine's Run began: more than 0 in a run rewound into.
    int64_t m_runStartStep = 0;
    RunOutcome m_lastOutcome = RunOutcome::None;
    Guard m_commandGuard;
    TraceHistory m_history;
    // Rows of the grid when the trace began: a shorter trace never has fewer.
    int m_baseRows = 0;
    // Steps made by the automatic run under way (-1: none), and the steps a run rewound
    // into had made, taken up by the next Go.
    int32_t m_runSteps = -1;
    int32_t m_resumeSteps = 0;
    PairSink m_pairSink;
    struct HandMove {
        int Pair;
        int HeadPos;
        TapeGridModel::HeadMarker Mark;
    };
    std::vector<HandMove> m_handMoves;
    // The head was moved by hand since the last pair was noted: the next step wrote where
    // the head then stood, not where the pair left it.
    bool m_headMovedByHand = false;

    WorkbenchPort& m_port;
    StatusLog m_log;
    InstructionListModel m_list;
    TapeGridModel m_grid;
    std::unique_ptr<TTuringMachine> m_machine;
    QTimer m_timer;

    QString m_programPath;
    QByteArrayList m_cleanLines;
    bool m_keptCopy = false;
    bool m_holdFirstCheck = false;
    QString m_first = QStringLiteral("0");
    bool m_firstWarning = false;
    // The warning as the start state box last found it, when the check ran only at a change
    // of the box: what the Reset that New presses warns about. The list the warning follows
    // otherwise is empty there and about to get its first line, and the one before it is
    // gone.
    bool m_boxWarning = false;
    int m_headPos = 0;
    int m_infty = 500;
    int m_inftyMin = InftyMin;
    int m_inftyMax = InftyMax;
    int m_track = 5;
    bool m_pauseDown = false;
    bool m_pauseEnabled = true;
    bool m_busyRed = false;
    TInstruction m_editorInstr;
    QString m_promptText;
    ExportOptions m_exportOptions;
    TestSuiteOptions m_suiteOptions;
};
