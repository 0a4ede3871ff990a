// SPDX-License-Identifier: MIT
#include "workbench/Workbench.h"
#include "files/CountText.h"

#include "analysis/ProgramChecker.h"
#include "files/AppInfo.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"

#include <QMap>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

QString UnitsPrompt() {
    return Workbench::tr("Zadajte počet jednotiek, ktorý chcete vložiť.\n"
                         "Ak chcete vložiť skupiny jednotiek, oddeľte ich medzerou.\n"
                         "\n"
                         "Napr:\n"
                         "Vstup 3 5 vloží 3 jednotky, medzeru (nulu) a 5 jednotiek.");
}

// Toggling a breakpoint or marking a first instruction needs a selected line.
void RequireSelection(int Selected) {
    if (Selected < 0)
        throw WorkbenchError(Workbench::tr("Index riadku mimo rozsahu (%1): nie je vybraná "
                                           "žiadna inštrukcia.")
                                 .arg(Selected));
}

} // namespace

Workbench::Workbench(WorkbenchPort& Port, QObject* Parent) : QObject(Parent), m_port(Port) {
    m_list.Append(QByteArrayLiteral("0 0 0 0 N"));
    m_cleanLines = m_list.Lines();
    // Every way the lines change: a line added, replaced or removed, the list replaced.
    connect(&m_list, &QAbstractItemModel::rowsInserted, this, &Workbench::ListChanged);
    connect(&m_list, &QAbstractItemModel::rowsRemoved, this, &Workbench::ListChanged);
    connect(&m_list, &QAbstractItemModel::modelReset, this, &Workbench::ListChanged);
    connect(&m_list, &InstructionListModel::LinesChanged, this, &Workbench::ListChanged);
    m_timer.setInterval(750);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_commandGuard)
            m_commandGuard([this] { TimerTick(); });
        else
            TimerTick();
    });
    // Row 0 as typed is what Reset brings back, whichever way the edit came in.
    connect(&m_grid, &TapeGridModel::CellEdited, this, [this](int Col, int) {
        if (Col >= 0 && Col < static_cast<int>(BandLength))
            m_savedBand[static_cast<std::size_t>(Col)] = m_grid.Cell(Col, 0);
    });
}

Workbench::~Workbench() = default;

void Workbench::Start() {
    m_needInit = true;
    m_machine = std::make_unique<TTuringMachine>();
    m_savedBand.fill(std::string());
    IDEInit();
    m_log.LogStatus(tr("%1 Daemon spustený.").arg(AppInfo::ShownTitle()));
    m_log.LogStatus(Hyphens61());
}

// ---------------------------------------------------------------- instruction list

void Workbench::ReloadIL() {
    const auto& Parsed = m_list.Parsed();
    if (Parsed.size() > InstrCount)
        throw WorkbenchError(tr("Zoznam obsahuje %1 inštrukcií, Turingov stroj ich "
                                "však pojme najviac %2. Odstráňte nadbytočné "
                                "riadky.")
                                 .arg(Parsed.size())
                                 .arg(InstrCount));
    for (std::size_t I = 0; I < InstrCount; ++I)
        m_machine->Instructions[I] = I < Parsed.size() ? Parsed[I] : TInstruction();
    m_history.TableChanged();
}

void Workbench::IndicateInstr() {
    TInstruction Wanted = m_machine->CurrentInstr;
    Wanted.IsBreakPoint = false;
    const auto& Parsed = m_list.Parsed();
    for (std::size_t I = 0; I < Parsed.size(); ++I) {
        const TInstruction& L = Parsed[I];
        if (L.StateId == Wanted.StateId && L.ReadSymbol == Wanted.ReadSymbol &&
            L.WriteSymbol == Wanted.WriteSymbol && L.NextStateId == Wanted.NextStateId &&
            L.Direction == Wanted.Direction && L.Comment == Wanted.Comment) {
            m_list.Select(static_cast<int>(I));
            return;
        }
    }
}

void Workbench::SetStartState(const QString& Text) {
    // The box shows the state the machine will get, so a letter outside the code page
    // shows as the "?" it becomes.
    m_first = Cp1250::ToUnicode(Cp1250::ToStd(Text));
    CheckFirst();
    m_boxWarning = m_firstWarning;
    emit ControlsChanged();
}

void Workbench::CheckFirst() {
    const std::string Wanted = Cp1250::ToStd(m_first);
    const auto& Parsed = m_list.Parsed();
    m_firstWarning = std::none_of(Parsed.begin(), Parsed.end(),
                                  [&](const TInstruction& I) { return I.StateId == Wanted; });
}

void Workbench::ListChanged() {
    const bool Was = m_firstWarning;
    if (!m_holdFirstCheck)
        CheckFirst();
    if (Was != m_firstWarning)
        emit ControlsChanged();
    emit ProgramChanged();
}

void Workbench::SetProgramFile(const QString& Path, const QByteArrayList& Clean) {
    m_programPath = Path;
    m_cleanLines = Clean;
    m_keptCopy = false;
    emit ProgramChanged();
}

void Workbench::TakeUnsavedProgram(const QByteArrayList& Lines, const QString& FilePath) {
    m_list.SetLines(Lines);
    // What the file holds is not known here (it may have changed since); the kept copy
    // alone marks the list as changed.
    SetProgramFile(FilePath, {});
    m_keptCopy = true;
    emit ProgramChanged();
    m_log.LogStatus(
        FilePath.isEmpty()
            ? tr("Neuložený program obnovený.")
            : tr("Neuložený program zo súboru %1 obnovený.").arg(ShownFileName(FilePath)));
}

Workbench::EditState Workbench::CaptureEdit() const {
    EditState S;
    S.Lines = m_list.Lines();
    S.Selected = m_list.Selected();
    S.First = m_first;
    for (int C = 0; C < static_cast<int>(BandLength); ++C)
        S.Tape[static_cast<std::size_t>(C)] = m_grid.Cell(C, 0);
    S.SavedTape = m_savedBand;
    S.ProgramPath = m_programPath;
    S.CleanLines = m_cleanLines;
    S.KeptCopy = m_keptCopy;
    return S;
}

int Workbench::EditDifference(const EditState& A, const EditState& B) {
    int Parts = 0;
    if (A.Lines != B.Lines)
        Parts |= ListPart;
    if (A.First != B.First)
        Parts |= FirstPart;
    if (A.Tape != B.Tape || A.SavedTape != B.SavedTape)
        Parts |= TapePart;
    if (A.ProgramPath != B.ProgramPath || A.CleanLines != B.CleanLines || A.KeptCopy != B.KeptCopy)
        Parts |= FilePart;
    return Parts;
}

void Workbench::RestoreEdit(const EditState& S, int Parts) {
    if (Parts & ListPart) {
        m_list.SetLines(S.Lines);
        m_list.Select(S.Selected);
    }
    if (Parts & TapePart) {
        for (int C = 0; C < static_cast<int>(BandLength); ++C)
            m_grid.SetCell(C, 0, S.Tape[static_cast<std::size_t>(C)]);
        m_savedBand = S.SavedTape;
    }
    if (Parts & FirstPart)
        SetStartState(S.First);
    if (Parts & FilePart) {
        SetProgramFile(S.ProgramPath, S.CleanLines);
        m_keptCopy = S.KeptCopy;
        emit ProgramChanged();
    }
}

void Workbench::EditInstruction() {
    if (m_list.Count() == 0)
        return;
    // Timed stepping may move the selection while the editor is open: note the line now.
    const int P = m_list.Selected();
    if (P < 0)
        return;
    const QByteArray Original = m_list.Line(P);
    m_editorInstr = TTuringMachine::ParseInstruction(Original.toStdString());
    if (m_port.ShowInstrEditor(false, m_editorInstr) != EditorResult::Ok || P >= m_list.Count())
        return;
    QByteArray Line = QByteArray::fromStdString(TTuringMachine::InstructionToText(m_editorInstr));
    if (Original.startsWith('*'))
        Line.prepend('*');
    m_list.Replace(P, Line);
}

void Workbench::AddInstruction() {
    EditorResult Result = m_port.ShowInstrEditor(true, m_editorInstr);
    while (Result == EditorResult::Ok || Result == EditorResult::AddNext) {
        m_list.Append(QByteArray::fromStdString(TTuringMachine::InstructionToText(m_editorInstr)));
        if (Result == EditorResult::Ok)
            break;
        m_list.Select(m_list.Count() - 1);
        Result = m_port.ShowInstrEditor(true, m_editorInstr);
    }
    m_list.Select(m_list.Count() - 1);
}

void Workbench::DeleteInstruction() {
    if (m_list.Count() == 0)
        return;
    const int P = m_list.Selected();
    if (P < 0)
        return;
    m_list.Remove(P);
    m_list.Select(P > 0 ? P - 1 : 0);
}

void Workbench::ReplaceProgram(const QByteArrayList& Lines) {
    const int Selected = m_list.Selected();
    m_list.SetLines(Lines);
    m_list.Select(qMin(Selected, m_list.Count() - 1));
}

void Workbench::ToggleBreakpoint() {
    const int P = m_list.Selected();
    RequireSelection(P);
    QByteArray Line = m_list.Line(P);
    if (Line.startsWith('*'))
        Line.remove(0, 1);
    else
        Line.prepend('*');
    m_list.Replace(P, Line);
    // The wait for the next timed step starts anew after the reload.
    const bool Ticking = m_timer.isActive();
    if (Ticking)
        m_timer.stop();
    ReloadIL();
    if (Ticking)
        m_timer.start();
}

void Workbench::MarkAsStart() {
    const int P = m_list.Selected();
    RequireSelection(P);
    const QString State = Cp1250::ToUnicode(m_list.Parsed()[static_cast<std::size_t>(P)].StateId);
    if (State != m_first)
        SetStartState(State);
}

// ---------------------------------------------------------------- tape grid

void Workbench::IDEInit() {
    m_pauseDown = false;
    m_pauseEnabled = true;
    SetTimer(false);
    m_list.Select(0);
    SetHeadPos(1);
    m_traceRow = 0;
    RestoreBand();
    ReloadBand();
    PrintBand(0);
    PrintHead(0);
    m_traceRow += 2;
    m_grid.SetCurrent(1, 0);
    m_baseRows = m_grid.RowCount();
    m_resumeSteps = 0;
    m_history.Clear();
    m_handMoves.clear();
    RecordPair(0);
    emit ControlsChanged();
}

void Workbench::RestoreBand() {
    for (int C = 0; C < TapeGridModel::MaxColumns; ++C)
        m_grid.SetCell(C, 0, m_savedBand[static_cast<std::size_t>(C)]);
}

void Workbench::ReloadBand() {
    static const std::string Zero("0");
    for (int C = 0; C < m_grid.ColumnCount(); ++C) {
        if (m_grid.Cell(C, 0).empty())
            m_grid.SetCell(C, 0, Zero);
        m_machine->Band[static_cast<std::size_t>(C)] = m_grid.Cell(C, 0);
    }
}

void Workbench::PrintBand(int Row) {
    m_grid.AddTwoRowsIfBelow(Row + 2);
    m_grid.SetColumnCount(static_cast<int>(m_machine->Band.size()));
    m_grid.SetRowFromBand(Row, m_machine->Band);
    // The head row comes into view first, then the tape row at the head's column.
    m_grid.SetCurrent(m_machine->Head, Row, Row + 1);
}

void Workbench::PrintHead(int Row) {
    m_grid.AddTwoRowsIfBelow(Row + 2);
    m_grid.SetSingleCell(Row + 1, m_machine->Head,
                         TapeGridModel::HeadMark(m_machine->CurrentInstr.StateId));
    m_grid.SetCurrent(m_machine->Head, m_grid.CurrentRow(), m_grid.FollowRow());
}

void Workbench::OutputBand() {
    if (!m_traceEnabled)
        return;
    if (m_pairSink) {
        m_pairSink(*m_machine);
        return;
    }
    PrintBand(m_traceRow);
    PrintHead(m_traceRow);
    IndicateInstr();
    // One step since the last pair, from the head that pair shows: only the cell under that
    // head can have been written, and the time line need not compare the whole tape.
    const int Last = m_history.Count() - 1;
    int WrittenAt = -1;
    if (!m_headMovedByHand && Last == m_traceRow / 2 - 1 &&
        m_machine->ExecutedCount - m_history.ExecutedAt(Last) <= 1)
        WrittenAt = m_history.HeadAt(Last);
    RecordPair(m_traceRow / 2, m_runSteps >= 0 ? ++m_runSteps : 0, WrittenAt);
    m_traceRow += 2;
}

int Workbench::ParseCount(const QString& Group, bool* Ok) {
    return CountText::ParseCount(Group, Ok);
}

void Workbench::InsertUnits(const QString& Text) {
    static const std::string One("1");
    const TStringArray Groups = SplitText(Cp1250::ToStd(Text), ' ');
    const int64_t Start = m_grid.CurrentCol();
    int64_t P = 0;
    for (const std::string& G : Groups) {
        const QString Group = Cp1250::ToUnicode(G);
        bool Ok = false;
        const int N = ParseCount(Group, &Ok);
        if (!Ok) {
            const QString Line = tr("Chyba: Nemožno previesť %1 na číslo.").arg(Group);
            m_log.LogStatus(Line);
            throw EConvertError(tr("'%1' nie je platné celé číslo.").arg(Group), Line);
        }
        if (N > 0) {
            // Units past the last cell are not part of the tape: they are dropped.
            const int64_t Last =
                std::min<int64_t>(Start + P + N - 1, TapeGridModel::MaxColumns - 1);
            for (int64_t C = Start + P; C <= Last; ++C)
                m_grid.SetCell(static_cast<int>(C), 0, One);
            P += static_cast<int64_t>(N) + 1;
        } else {
            P += 1;
        }
    }
}

void Workbench::SetCellText(int Col, int Row, const QString& Value) {
    m_grid.EditCell(Col, Row, Cp1250::ToStd(Value));
}

void Workbench::PromptUnits() {
    if (m_port.ShowPrompt(tr("Gimme da numero"), UnitsPrompt(), m_promptText))
        InsertUnits(m_promptText);
}

void Workbench::MoveHeadToCursor() {
    if (!m_machine)
        return;
    const int C = std::clamp(m_grid.CurrentCol(), HeadMin, HeadMax);
    NoteHandMove();
    SetHeadPos(C);
    m_machine->Head = C;
    PrintHead(0);
}

void Workbench::SetHeadPos(int Value) {
    // The spinner stays at its ends: it offers no cell left of 0 or right of 254.
    if (Value < HeadMin || Value > HeadMax || Value == m_headPos)
        return;
    NoteHandMove();
    if (m_machine) {
        m_machine->Head = Value;
        PrintHead(0);
    }
    m_headPos = Value;
    emit ControlsChanged();
}

void Workbench::HeadPosTyped(const QString& Text) {
    bool Ok = false;
    const int Value = Text.trimmed().toInt(&Ok);
    if (!Ok)
        return;
    m_headPos = std::clamp(Value, HeadMin, HeadMax);
}

// ---------------------------------------------------------------- run control

void Workbench::SetTimer(bool On) {
    if (On == m_timer.isActive())
        return;
    if (On)
        m_timer.start();
    else
        m_timer.stop();
}

void Workbench::WireMachine() {
    TTuringMachine& M = *m_machine;
    if (m_traceEnabled)
        M.OnOutput = [this](TTuringMachine*) { OutputBand(); };
    else
        M.OnOutput = nullptr; // lets the machine run without stopping between steps
    M.OnStop = [this](TTuringMachine*) { TMStop(); };
    M.OnNoStop = [this](TTuringMachine*) { TMNoStop(); };
    M.OnBreakPoint = [this](TTuringMachine*) { TMBreakPoint(); };
    M.StopOnCycle = m_stopOnCycle;
}

void Workbench::TMInit() {
    try {
        ReloadIL();
    } catch (...) {
        // Nothing was loaded: the next run command must try again.
        m_needInit = true;
        throw;
    }
    m_machine->MaxSteps = m_infty;
    m_machine->Head = m_headPos;
    if (m_firstWarning) {
        m_port.WarningBox(tr("Warning"), tr("Prvá inštrukcia s požadovaným indexom nie je "
                                            "definovaná.\nNemá význam spúšťať Turingov stroj."));
        m_needInit = true;
        return;
    }
    m_machine->State = Cp1250::ToStd(m_first);
    ReloadBand();
    WireMachine();
    // The machine starts from here: what the last pair shows is no longer its state.
    RecordPair(m_traceRow / 2 - 1);
}

void Workbench::Go() {
    m_lastOutcome = RunOutcome::None;
    // A run rewound into goes on toward its own limit: its earlier steps still count.
    int32_t Done = std::exchange(m_resumeSteps, 0);
    const int Last = m_history.Count() - 1;
    if (Done > 0 && !m_needInit && Done < m_machine->MaxSteps && !m_headMovedByHand &&
        Last >= Done && MachineAtPair(Last) && m_history.SameTable(Last - Done, Last)) {
        // Nothing changed since: the run is made again from the pair it began at. It prints
        // the same pairs over again, and its watch for a returning configuration sees the
        // same steps, so that it proves what the run that never went back proved.
        const int Start = Last - Done;
        RestoreMachine(m_history.At(Start));
        m_history.Truncate(Start + 1);
        m_traceRow = 2 * Start + 2;
        Done = 0;
    }
    TTuringMachine* Shortened = nullptr;
    struct EndOfRun {
        Workbench& W;
        TTuringMachine*& Shortened;
        int32_t Done;
        ~EndOfRun() {
            if (Shortened)
                Shortened->MaxSteps += Done;
            W.m_runSteps = -1;
            // The run ended at its last pair: a run rewound to there starts afresh.
            W.m_history.SetRunCount(W.m_history.Count() - 1, 0);
        }
    } End{*this, Shortened, Done};
    m_runSteps = Done;
    try {
        if (m_needInit) {
            m_needInit = false;
            TMInit();
            m_log.ShowStatus(0);
            m_port.PlaySound(QStringLiteral("start"));
        }
        Shortened = m_machine.get();
        Shortened->MaxSteps -= Done;
        m_runStartStep = Done;
        m_machine->Run();
    } catch (const ETuringLeftOutOfBand&) {
        m_lastOutcome = RunOutcome::Left;
        m_log.ShowStatus(4);
    }
}

void Workbench::StepOnce() {
    m_lastOutcome = RunOutcome::None;
    m_resumeSteps = 0;
    try {
        if (m_needInit) {
            m_needInit = false;
            TMInit();
            m_log.ShowStatus(2);
        }
        m_machine->SingleStep();
    } catch (const ETuringLeftOutOfBand&) {
        m_lastOutcome = RunOutcome::Left;
        m_log.ShowStatus(4);
    }
}

void Workbench::StartTimedStepping() {
    m_resumeSteps = 0;
    if (m_needInit) {
        m_needInit = false;
        TMInit();
        SetTrackPos(m_track);
        SetTimer(true);
        m_log.ShowStatus(3);
    }
    SetTimer(true);
}

void Workbench::TogglePause(bool Down) {
    m_pauseDown = Down;
    SetTimer(!Down);
    emit ControlsChanged();
}

void Workbench::Reset() {
    m_port.SetBusyCursor(true);
    struct RestoreCursor {
        WorkbenchPort& Port;
        ~RestoreCursor() { Port.SetBusyCursor(false); }
    } Restore{m_port};
    m_grid.ClearAll();
    if (m_machine) {
        m_machine = std::make_unique<TTuringMachine>();
        m_needInit = true;
    }
    try {
        TMInit();
    } catch (const WorkbenchError&) {
        // A list the machine cannot hold must not leave the timer ticking over a blank
        // grid: the workbench still starts over, and the error still reaches the user.
        m_machine->Head = m_headPos;
        IDEInit();
        throw;
    }
    IDEInit();
}

void Workbench::TimerTick() {
    m_ledOn = !m_ledOn;
    m_busyRed = m_ledOn;
    m_resumeSteps = 0;
    emit ControlsChanged();
    try {
        m_machine->SingleStep();
        m_port.ProcessEvents();
    } catch (const ETuringLeftOutOfBand&) {
        m_lastOutcome = RunOutcome::Left;
        m_log.ShowStatus(4);
        SetTimer(false);
    }
}

int Workbench::CountUnits() const {
    return static_cast<int>(
        std::count(m_machine->Band.begin(), m_machine->Band.end(), std::string("1")));
}

QString Workbench::BandText() const {
    std::string Line;
    for (const std::string& Cell : m_machine->Band)
        Line += Cell;
    return Cp1250::ToUnicode(Line);
}

void Workbench::TMStop() {
    TTuringMachine& M = *m_machine;
    m_lastOutcome = RunOutcome::Halt;
    const int Units = CountUnits();
    if (M.LastInstr.NextStateId.empty())
        M.LastInstr.NextStateId = Cp1250::ToStd(m_first);
    m_port.PlaySound(QStringLiteral("tutut"));
    const std::string Symbol = M.Head >= 0 && M.Head < static_cast<int32_t>(BandLength)
                                   ? M.Band[static_cast<std::size_t>(M.Head)]
                                   : std::string();
    m_log.LogStatus(tr("Stroj sa zastavil. Počet jednotiek na páske: %1 (neexistuje "
                       "inštrukcia pre stav %2 a vstupný symbol %3)")
                        .arg(QString::number(Units), Cp1250::ToUnicode(M.LastInstr.NextStateId),
                             Cp1250::ToUnicode(Symbol)));
    OutputBand();
    NoteOutcome();
    SetTimer(false);
}

void Workbench::TMNoStop() {
    m_lastOutcome = RunOutcome::NoHalt;
    NoteOutcome();
    m_log.ShowStatus(-1);
    // A run that came back to a configuration proves what the line above only guesses.
    // The machine counts from where this Run began; a run rewound into began earlier.
    const TTuringMachine::TCycle& Cycle = m_machine->Cycle;
    if (Cycle.Period > 0)
        m_log.LogStatus(tr("Dôkaz: konfigurácia po kroku %1 sa zhoduje s "
                           "konfiguráciou po kroku %2; stroj sa nikdy nezastaví.")
                            .arg(m_runStartStep + Cycle.At)
                            .arg(m_runStartStep + Cycle.At - Cycle.Period));
    m_port.PlaySound(QStringLiteral("zdoc"));
    SetTimer(false);
    m_pauseDown = false;
    emit ControlsChanged();
}

void Workbench::TMBreakPoint() {
    m_lastOutcome = RunOutcome::BreakPoint;
    NoteOutcome();
    m_log.ShowStatus(99);
    SetTimer(false);
    m_pauseDown = false;
    emit ControlsChanged();
}

void Workbench::SetTrackPos(int Position) {
    m_track = std::clamp(Position, TrackMin, TrackMax);
    m_timer.setInterval((TrackMax - m_track + 1) * 200);
    emit ControlsChanged();
}

void Workbench::SetStepLimit(int Value) {
    // A limit outside the spinner's range is clamped, so one automatic run can never
    // grow the trace without bound.
    Value = std::clamp(Value, m_inftyMin, m_inftyMax);
    if (Value == m_infty)
        return;
    if (m_machine)
        m_machine->MaxSteps = Value;
    m_infty = Value;
    emit ControlsChanged();
}

void Workbench::StepLimitTyped(const QString& Text) {
    bool Ok = false;
    const int Value = ParseCount(Text, &Ok);
    if (Ok)
        SetStepLimit(Value);
}

void Workbench::CheckProgram() {
    const QVector<CheckFinding> Findings = ::CheckProgram(m_list.Lines(), Cp1250::ToStd(m_first));
    for (const QString& Line : CheckMemoLines(Findings))
        m_log.LogStatus(Line);
    QMap<int, QString> OnLines;
    for (const CheckFinding& F : Findings) {
        if (F.Line < 1)
            continue;
        QString& Text = OnLines[F.Line - 1];
        Text += (Text.isEmpty() ? QString() : QStringLiteral("\n")) + F.Text;
    }
    m_list.SetFindings(OnLines);
}

int Workbench::FindingLine(const QString& MemoLine) {
    const int N = CheckMemoLineNumber(MemoLine);
    return N >= 1 ? N - 1 : -1;
}

// ---------------------------------------------------------------- time line

void Workbench::RecordPair(int Pair, int32_t RunSteps, int WrittenAt) {
    // A trace printed and forgotten as it grows keeps no time line either: nothing can
    // go back into rows that are gone, and its memory must stay flat.
    if (m_pairSink || !m_machine)
        return;
    m_history.Record(Pair, *m_machine, RunSteps, m_lastOutcome, WrittenAt);
    m_headMovedByHand = false;
}

void Workbench::NoteOutcome() {
    // Only a pair that shows the machine as the outcome left it carries the outcome.
    const int Last = m_history.Count() - 1;
    if (m_traceEnabled && Last >= 0 && MachineAtPair(Last))
        m_history.SetOutcome(Last, m_lastOutcome);
}

bool Workbench::MachineAtPair(int Pair) const {
    return m_machine && m_machine->Head >= 0 && m_machine->Head == m_history.HeadAt(Pair) &&
           m_machine->ExecutedCount == m_history.ExecutedAt(Pair);
}

void Workbench::NoteHandMove() {
    m_headMovedByHand = true;
    if (!m_needInit && !m_history.Empty())
        m_handMoves.push_back({m_history.Count() - 1, m_headPos, m_grid.FindHeadMarker(1)});
}

void Workbench::StepBack() {
    if (!m_machine || m_history.Empty())
        return;
    const int Last = m_history.Count() - 1;
    // A step that left the tape, or a run without the trace, printed no pair: the last
    // pair shown is then the configuration before it.
    const bool Ahead =
        m_machine->Head < 0 || m_machine->ExecutedCount != m_history.ExecutedAt(Last);
    const int Target = Ahead ? Last : Last - 1;
    if (Target >= 0)
        RewindToPair(Target);
}

void Workbench::RewindTo(int Row) {
    if (!m_machine || Row < 0)
        return;
    const int Pair = Row / 2;
    if (Pair >= m_history.Count() || (Pair == m_history.Count() - 1 && MachineAtPair(Pair)))
        return;
    RewindToPair(Pair);
}

void Workbench::RestoreMachine(TraceHistory::Config C) {
    TTuringMachine& M = *m_machine;
    M.Head = C.Head;
    M.State = std::move(C.State);
    M.CurrentInstr = std::move(C.CurrentInstr);
    M.LastInstr = std::move(C.LastInstr);
    M.Band = std::move(C.Band);
    M.ExecutedCount = C.ExecutedCount;
}

void Workbench::RewindToPair(int Pair) {
    const TraceHistory::Config C = m_history.At(Pair);
    RestoreMachine(C);
    m_history.Truncate(Pair + 1);
    // Undone from the latest, so that the spinner and row 1 end as before the first.
    while (!m_handMoves.empty() && m_handMoves.back().Pair >= Pair) {
        const HandMove& Undone = m_handMoves.back();
        m_headPos = Undone.HeadPos;
        m_grid.SetSingleCell(1, Undone.Mark.Col, TapeGridModel::HeadMark(Undone.Mark.State));
        m_handMoves.pop_back();
    }
    m_resumeSteps = C.RunCount;
    m_lastOutcome = C.How;
    // Stepping on by itself would undo the rewind at the next tick.
    SetTimer(false);

    const int Row = 2 * Pair;
    m_traceRow = Row + 2;
    m_grid.CutRows(m_traceRow, std::max(m_baseRows, m_traceRow + 1));
    if (Pair == 0)
        m_list.Select(0);
    else
        IndicateInstr();
    m_grid.SetCurrent(m_machine->Head, Row, Row + 1);
    m_log.LogStatus(tr("Stroj vrátený na krok %1.").arg(Pair));
    emit ControlsChanged();
}
