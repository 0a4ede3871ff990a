// SPDX-License-Identifier: MIT
#include "kernel/TuringMachine.h"

#include "kernel/CycleWatch.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

const char* const MsgOutOfBand = "TM getz outta band";
const char* const MsgFreezed = "TM freezed";

namespace {

bool IsTrimmed(char C) {
    return static_cast<unsigned char>(C) <= 32;
}

// The place of a string of at most one character in the tables of short strings: its
// length times 256 plus its byte (the terminating zero of the empty string); -1 for a
// longer string.
inline int32_t ShortKey(const std::string& S) {
    const std::size_t N = S.size();
    return N <= 1 ? static_cast<int32_t>(N << 8 | static_cast<unsigned char>(S.data()[0])) : -1;
}

// "R" and "L" are the only moves; compared without building a C string.
bool IsMove(const std::string& Direction, char Which) {
    return Direction.size() == 1 && Direction[0] == Which;
}

// Equality and assignment for the short strings that states and symbols nearly always are:
// one character is compared or copied without a call into the library, and a string of
// the same length is overwritten in place.
inline bool Same(const std::string& A, const std::string& B) {
    const std::size_t N = A.size();
    if (N != B.size())
        return false;
    if (N == 0)
        return true;
    const char* P = A.data();
    const char* Q = B.data();
    return P[0] == Q[0] && (N == 1 || std::memcmp(P + 1, Q + 1, N - 1) == 0);
}

[[gnu::noinline]] void Assign(std::string& To, const std::string& From) {
    To = From;
}

inline void Put(std::string& To, const std::string& From) {
    const std::size_t N = From.size();
    if (N != To.size()) {
        Assign(To, From);
        return;
    }
    char* P = To.data();
    const char* Q = From.data();
    if (N == 1)
        P[0] = Q[0];
    else if (N > 1 && P != Q)
        std::memcpy(P, Q, N);
}

// Out of line: it is the rare way, and kept inline it would crowd the step's registers.
[[gnu::noinline]] void CopyRecord(TInstruction& To, const TInstruction& From) {
    const std::size_t N0 = From.StateId.size(), N1 = From.ReadSymbol.size(),
                      N2 = From.WriteSymbol.size(), N3 = From.NextStateId.size(),
                      N4 = From.Direction.size(), N5 = From.Comment.size();
    const std::size_t Odd = (N0 ^ To.StateId.size()) | (N1 ^ To.ReadSymbol.size()) |
                            (N2 ^ To.WriteSymbol.size()) | (N3 ^ To.NextStateId.size()) |
                            (N4 ^ To.Direction.size()) | (N5 ^ To.Comment.size()) |
                            ((N0 | N1 | N2 | N3 | N4 | N5) >> 1);
    if (Odd == 0) {
        // Every field has at most one character and keeps its length. An empty field's
        // first character is its terminating zero, and writing a zero over a zero is
        // allowed, so each field is one byte read and one byte written.
        To.StateId.data()[0] = From.StateId.data()[0];
        To.ReadSymbol.data()[0] = From.ReadSymbol.data()[0];
        To.WriteSymbol.data()[0] = From.WriteSymbol.data()[0];
        To.NextStateId.data()[0] = From.NextStateId.data()[0];
        To.Direction.data()[0] = From.Direction.data()[0];
        To.Comment.data()[0] = From.Comment.data()[0];
    } else {
        Put(To.StateId, From.StateId);
        Put(To.ReadSymbol, From.ReadSymbol);
        Put(To.WriteSymbol, From.WriteSymbol);
        Put(To.NextStateId, From.NextStateId);
        Put(To.Direction, From.Direction);
        Put(To.Comment, From.Comment);
    }
    To.IsBreakPoint = From.IsBreakPoint;
}

constexpr uint8_t ImageLengths = 0x3F;
constexpr uint8_t ImageBreakPoint = 0x40;
constexpr uint8_t ImageShort = 0x80;

// CopyRecord for a slot with an image: when the image holds the record and the target's
// fields have the same lengths, one byte a field is written and nothing is read from the
// slot's strings.
inline void CopySlot(TInstruction& To, const TInstruction& From, uint64_t Image) {
    const auto Meta = static_cast<uint8_t>(Image >> 48);
    if (Meta & ImageShort) {
        const std::size_t L0 = To.StateId.size(), L1 = To.ReadSymbol.size(),
                          L2 = To.WriteSymbol.size(), L3 = To.NextStateId.size(),
                          L4 = To.Direction.size(), L5 = To.Comment.size();
        const std::size_t Lengths = L0 | L1 << 1 | L2 << 2 | L3 << 3 | L4 << 4 | L5 << 5;
        if (Lengths == (Meta & ImageLengths) && ((L0 | L1 | L2 | L3 | L4 | L5) >> 1) == 0) {
            To.StateId.data()[0] = static_cast<char>(Image);
            To.ReadSymbol.data()[0] = static_cast<char>(Image >> 8);
            To.WriteSymbol.data()[0] = static_cast<char>(Image >> 16);
            To.NextStateId.data()[0] = static_cast<char>(Image >> 24);
            To.Direction.data()[0] = static_cast<char>(Image >> 32);
            // Comments are mostly empty, and an empty one needs no write.
            if (Meta & (1u << 5))
                To.Comment.data()[0] = static_cast<char>(Image >> 40);
            To.IsBreakPoint = (Meta & ImageBreakPoint) != 0;
            return;
        }
    }
    CopyRecord(To, From);
}

// Put for one field of a slot with an image.
inline void PutField(std::string& To, const std::string& From, uint64_t Image, std::size_t Field) {
    const auto Meta = static_cast<uint8_t>(Image >> 48);
    if ((Meta & ImageShort) && To.size() == ((Meta >> Field) & 1u))
        To.data()[0] = static_cast<char>(Image >> (8 * Field));
    else
        Put(To, From);
}

inline void ClearRecord(TInstruction& To) {
    To.StateId.clear();
    To.ReadSymbol.clear();
    To.WriteSymbol.clear();
    To.NextStateId.clear();
    To.Direction.clear();
    To.Comment.clear();
    To.IsBreakPoint = false;
}

} // namespace

void ExtractComment(std::string& Text, char Separator, std::string& Comment) {
    const std::size_t At = Text.find(Separator);
    if (At == std::string::npos) {
        Comment.clear();
        return;
    }
    std::size_t First = At + 1;
    std::size_t Last = Text.size();
    while (First < Last && IsTrimmed(Text[First]))
        ++First;
    while (Last > First && IsTrimmed(Text[Last - 1]))
        --Last;
    Comment = Text.substr(First, Last - First);
    Text.erase(At);
}

TStringArray SplitText(const std::string& Text, char Separator) {
    TStringArray Pieces;
    std::size_t Start = 0;
    for (;;) {
        const std::size_t At = Text.find(Separator, Start);
        if (At == std::string::npos) {
            Pieces.push_back(Text.substr(Start));
            return Pieces;
        }
        Pieces.push_back(Text.substr(Start, At - Start));
        Start = At + 1;
    }
}

int32_t TInstrList::Compiled::Row(const std::string& State) const {
    if (State.size() <= 1)
        return ShortRows[static_cast<std::size_t>(ShortKey(State))];
    const auto It = LongRows.find(State);
    return It == LongRows.end() ? DeadRow : It->second;
}

int32_t TInstrList::Compiled::Column(const std::string& Symbol) const {
    if (Symbol.size() <= 1)
        return ShortColumns[static_cast<std::size_t>(ShortKey(Symbol))];
    const auto It = LongColumns.find(Symbol);
    return It == LongColumns.end() ? OtherColumn : It->second;
}

void TInstrList::Rebuild() const {
    ++m_compilations;
    Compiled& C = m_compiled;
    C.RowNames.clear();
    C.ColumnNames.clear();
    C.LongRows.clear();
    C.LongColumns.clear();
    C.ShortRows.fill(-1);
    C.ShortColumns.fill(-1);
    auto Intern = [](std::vector<std::string>& Names, std::array<int32_t, 512>& Short,
                     std::unordered_map<std::string, int32_t>& Long, const std::string& S) {
        int32_t& Id = S.size() <= 1 ? Short[static_cast<std::size_t>(ShortKey(S))]
                                    : Long.try_emplace(S, -1).first->second;
        if (Id < 0) {
            Id = static_cast<int32_t>(Names.size());
            Names.push_back(S);
        }
    };
    // The empty symbol always has a column: the empty instruction writes it.
    Intern(C.ColumnNames, C.ShortColumns, C.LongColumns, std::string());
    for (const TInstruction& In : m_slots) {
        Intern(C.RowNames, C.ShortRows, C.LongRows, In.StateId);
        Intern(C.ColumnNames, C.ShortColumns, C.LongColumns, In.ReadSymbol);
        Intern(C.ColumnNames, C.ShortColumns, C.LongColumns, In.WriteSymbol);
    }
    C.DeadRow = static_cast<int32_t>(C.RowNames.size());
    C.OtherColumn = static_cast<int32_t>(C.ColumnNames.size());
    C.Width = C.OtherColumn + 1;
    for (int32_t& Id : C.ShortRows)
        if (Id < 0)
            Id = C.DeadRow;
    for (int32_t& Id : C.ShortColumns)
        if (Id < 0)
            Id = C.OtherColumn;

    const std::size_t Size =
        static_cast<std::size_t>(C.DeadRow + 1) * static_cast<std::size_t>(C.Width);
    C.Table.assign(Size, Transition{0, 0, 0, Halts});
    C.Sources.assign(Size, Source{-1, 0, 0, 0});
    // From the last slot to the first, so that the lowest slot for a pair stays.
    for (std::size_t I = m_slots.size(); I-- > 0;) {
        const TInstruction& In = m_slots[I];
        const int32_t NextRow = C.Row(In.NextStateId);
        const std::size_t Index =
            static_cast<std::size_t>(C.Row(In.StateId) * C.Width + C.Column(In.ReadSymbol));
        Transition& T = C.Table[Index];
        T.Next = NextRow * C.Width;
        T.Write = static_cast<uint16_t>(C.Column(In.WriteSymbol));
        T.Move = static_cast<int8_t>(IsMove(In.Direction, 'R')   ? 1
                                     : IsMove(In.Direction, 'L') ? -1
                                                                 : 0);
        T.Flags = static_cast<uint8_t>((In.StateId.empty() ? Halts : 0) |
                                       (In.IsBreakPoint ? BreakPoint : 0));
        C.Sources[Index] = {static_cast<int16_t>(I), static_cast<uint16_t>(NextRow),
                            static_cast<uint16_t>(In.WriteSymbol.size() > 1 ? 1 : 0), 0};

        const std::string* const Fields[] = {&In.StateId,     &In.ReadSymbol, &In.WriteSymbol,
                                             &In.NextStateId, &In.Direction,  &In.Comment};
        bool Short = true;
        uint64_t Image = 0;
        for (std::size_t K = 0; K < 6; ++K) {
            const std::string& F = *Fields[K];
            Short = Short && F.size() <= 1;
            Image |= uint64_t{F.empty() ? 0u : static_cast<unsigned char>(F[0])} << (8 * K);
            Image |= uint64_t{F.size() == 1 ? 1u : 0u} << (48 + K);
        }
        Image |= uint64_t{In.IsBreakPoint ? ImageBreakPoint : 0u} << 48;
        Image |= uint64_t{Short ? ImageShort : 0u} << 48;
        C.Images[I] = Image;
    }
    m_stale = false;
}

int TInstrList::Find(const std::string& StateId, const std::string& Symbol) const {
    const Compiled& C = Table();
    return C.Sources[static_cast<std::size_t>(C.Row(StateId) * C.Width + C.Column(Symbol))].Slot;
}

TTuringMachine::TTuringMachine() {
    CurrentInstr.StateId = "0";
    LastInstr.StateId = "0";
    m_cellColumns.fill(-1);
}

TInstruction TTuringMachine::FindInstruction(const std::string& StateId) const {
    // A head off the tape reads no cell: nothing can apply there. Step never gets
    // this far with such a head, but a host may call this directly.
    if (Head < 0 || Head >= static_cast<int32_t>(BandLength))
        return TInstruction();
    const int Slot = Instructions.Find(StateId, Band[static_cast<std::size_t>(Head)]);
    return Slot < 0 ? TInstruction() : Instructions[static_cast<std::size_t>(Slot)];
}

inline int32_t TTuringMachine::StateRow(const TInstrList::Compiled& Table) {
    const int32_t Key = ShortKey(State);
    if (Key >= 0)
        return Table.ShortRows[static_cast<std::size_t>(Key)];
    // What is remembered may come from an earlier compilation of the table: the name decides.
    if (m_stateRow >= 0 && static_cast<std::size_t>(m_stateRow) < Table.RowNames.size() &&
        Same(State, Table.RowNames[static_cast<std::size_t>(m_stateRow)]))
        return m_stateRow;
    const int32_t Row = Table.Row(State);
    m_stateRow = Row == Table.DeadRow ? -1 : Row;
    return Row;
}

inline int32_t TTuringMachine::CellColumn(const TInstrList::Compiled& Table, std::size_t Cell) {
    const int32_t Key = ShortKey(Band[Cell]);
    if (Key >= 0)
        return Table.ShortColumns[static_cast<std::size_t>(Key)];
    int32_t& Seen = m_cellColumns[Cell];
    if (Seen >= 0 && static_cast<std::size_t>(Seen) < Table.ColumnNames.size() &&
        Same(Band[Cell], Table.ColumnNames[static_cast<std::size_t>(Seen)]))
        return Seen;
    const int32_t Column = Table.Column(Band[Cell]);
    Seen = Column == Table.OtherColumn ? -1 : Column;
    return Column;
}

// One step as the algorithm reads: the instruction copied out before anything runs. Used
// where the compiled table cannot say what happens: when OnExecute is wired (its handler
// may change the table, the tape or the head between the lookup and the write), and when
// nothing applies to the step, which then always ends in a halt.
[[gnu::noinline]] TRunOutcome TTuringMachine::StepByCopies() {
    const TInstruction I = FindInstruction(State);
    if (I.StateId == State && I.ReadSymbol == Band[static_cast<std::size_t>(Head)]) {
        DoExecute();
        // The host may have moved the head in OnExecute; re-check both ends.
        if (Head >= static_cast<int32_t>(BandLength) - 1)
            return TRunOutcome::NoHalt;
        if (Head < 0)
            return TRunOutcome::Left;
        Band[static_cast<std::size_t>(Head)] = I.WriteSymbol;
        LastInstr = I;
        ++ExecutedCount;
    }

    if (IsMove(I.Direction, 'R'))
        ++Head;
    else if (IsMove(I.Direction, 'L'))
        --Head;

    if (Head < 0)
        return TRunOutcome::Left;

    State = I.NextStateId;
    CurrentInstr = FindInstruction(State);

    if (CurrentInstr.StateId.empty()) {
        LastInstr.StateId = "nil";
        CurrentInstr.StateId = "nil";
        return TRunOutcome::Halt;
    }

    DoOutput();

    return CurrentInstr.IsBreakPoint ? TRunOutcome::BreakPoint : TRunOutcome::None;
}

// The step a run with OnOutput wired makes a million times: the instruction is found in
// the compiled table and each record is copied once, field by field in place. Inlined
// into Run's loop, it saves the call and the registers' saving and restoring every step.
[[gnu::always_inline]] inline TRunOutcome TTuringMachine::StepOnce() {
    if (Head < 0)
        return TRunOutcome::Left;
    // Beyond the last cell there is nothing to read; treat it like the right end.
    if (Head >= static_cast<int32_t>(BandLength))
        return TRunOutcome::NoHalt;
    if (OnExecute)
        return StepByCopies();

    const TInstrList::Compiled& Table = Instructions.Table();
    const std::size_t H = static_cast<std::size_t>(Head);
    const int32_t Index = StateRow(Table) * Table.Width + CellColumn(Table, H);
    const TInstrList::Transition& Now = Table.Table[static_cast<std::size_t>(Index)];
    const TInstrList::Source NowFrom = Table.Sources[static_cast<std::size_t>(Index)];
    if (NowFrom.Slot < 0)
        return StepByCopies();
    if (H >= BandLength - 1)
        return TRunOutcome::NoHalt;

    // Everything is looked up before anything is written: a store of a character may
    // alias any other memory, so loads placed after one would have to be made again.
    const TInstrList& Slots = Instructions;
    const TInstruction& I = Slots[static_cast<std::size_t>(NowFrom.Slot)];
    const uint64_t IImage = Table.Images[static_cast<std::size_t>(NowFrom.Slot)];
    const int32_t NewHead = Head + Now.Move;
    if (NewHead < 0) {
        Put(Band[H], I.WriteSymbol);
        if (NowFrom.WriteLong)
            m_cellColumns[H] = Now.Write;
        CopyRecord(LastInstr, I);
        ++ExecutedCount;
        Head = NewHead;
        return TRunOutcome::Left;
    }
    const int32_t Column =
        Now.Move == 0 ? Now.Write : CellColumn(Table, static_cast<std::size_t>(NewHead));
    const std::size_t ThenIndex = static_cast<std::size_t>(Now.Next + Column);
    const TInstrList::Transition& Then = Table.Table[ThenIndex];
    const int16_t ThenSlot = Table.Sources[ThenIndex].Slot;

    PutField(Band[H], I.WriteSymbol, IImage, 2);
    if (NowFrom.WriteLong)
        m_cellColumns[H] = Now.Write;
    CopySlot(LastInstr, I, IImage);
    ++ExecutedCount;
    Head = NewHead;
    PutField(State, I.NextStateId, IImage, 3);
    if (ThenSlot >= 0)
        CopySlot(CurrentInstr, Slots[static_cast<std::size_t>(ThenSlot)],
                 Table.Images[static_cast<std::size_t>(ThenSlot)]);
    else
        ClearRecord(CurrentInstr);

    if (Then.Flags & TInstrList::Halts) {
        LastInstr.StateId = "nil";
        CurrentInstr.StateId = "nil";
        return TRunOutcome::Halt;
    }

    DoOutput();

    // The handler may have changed the mark; the field decides, as it does for a host.
    return CurrentInstr.IsBreakPoint ? TRunOutcome::BreakPoint : TRunOutcome::None;
}

void TTuringMachine::Step() {
    Cycle = TCycle();
    LastOutcome = StepOnce();
    switch (LastOutcome) {
    case TRunOutcome::None:
        return;
    case TRunOutcome::Halt:
        throw ETuringStop();
    case TRunOutcome::NoHalt:
        throw ETuringNoStop(MsgOutOfBand);
    case TRunOutcome::BreakPoint:
        throw ETuringBreakPoint();
    case TRunOutcome::Left:
        throw ETuringLeftOutOfBand();
    }
}

const char* RunOutcomeName(TRunOutcome Outcome) {
    switch (Outcome) {
    case TRunOutcome::Halt:
        return "halt";
    case TRunOutcome::NoHalt:
        return "nohalt";
    case TRunOutcome::BreakPoint:
        return "breakpoint";
    case TRunOutcome::Left:
        return "left";
    case TRunOutcome::None:
        break;
    }
    return "none";
}

void TTuringMachine::Dispatch(TRunOutcome What) {
    LastOutcome = What;
    switch (What) {
    case TRunOutcome::None:
        break;
    case TRunOutcome::Halt:
        DoStop();
        break;
    case TRunOutcome::NoHalt:
        DoNoStop();
        break;
    case TRunOutcome::BreakPoint:
        DoBreakPoint();
        break;
    case TRunOutcome::Left:
        throw ETuringLeftOutOfBand();
    }
}

// The steps report their outcome as a value; the catch clauses take the outcomes that an
// event handler raises itself, for instance by calling Step, exactly as if a step had.
void TTuringMachine::SingleStep() {
    Cycle = TCycle();
    TRunOutcome What;
    try {
        What = StepOnce();
    } catch (const ETuringStop&) {
        What = TRunOutcome::Halt;
    } catch (const ETuringNoStop&) {
        What = TRunOutcome::NoHalt;
    } catch (const ETuringBreakPoint&) {
        What = TRunOutcome::BreakPoint;
    }
    // The event runs after the step has been left, so its handler may use the machine freely.
    Dispatch(What);
}

void TTuringMachine::Run() {
    Cycle = TCycle();
    TRunOutcome What = TRunOutcome::NoHalt;
    try {
        if (!OnExecute && !OnOutput) {
            What = RunFast();
        } else {
            // A table edited by a handler is compiled again before the next lookup.
            auto TableVersion = [this] {
                Instructions.Table();
                return Instructions.Compilations();
            };
            CycleWatch::StepWatch Watch;
            bool Watching = WatchCycles;
            if (Watching)
                Watch.Start(Band, State, Head, TableVersion(), 0);
            // MaxSteps is read anew before every step: a handler may change it.
            for (int32_t Counter = 0; Counter < MaxSteps; ++Counter) {
                const int32_t Written = Head;
                const uint64_t OldValue = Watching ? CycleWatch::StepWatch::Before(Band, Head) : 0;
                const TRunOutcome Now = StepOnce();
                if (Now != TRunOutcome::None) {
                    What = Now;
                    break;
                }
                if (Watching && Watch.After(Band, State, Head, TableVersion(), Counter + 1, Written,
                                            OldValue)) {
                    Watching = false;
                    Cycle = {Counter + 1, Watch.Period()};
                    if (StopOnCycle)
                        break; // non-halting, as at the limit
                }
            }
        }
    } catch (const ETuringStop&) {
        What = TRunOutcome::Halt;
    } catch (const ETuringNoStop&) {
        What = TRunOutcome::NoHalt;
    } catch (const ETuringBreakPoint&) {
        What = TRunOutcome::BreakPoint;
    }
    Dispatch(What);
}

// With no event to call between steps, nobody can look at the machine mid-run, so the
// run steps on column numbers in a copy of the tape and brings the public fields up to
// date once it ends. It must give exactly what StepOnce would have given, step by step.
TRunOutcome TTuringMachine::RunFast() {
    int64_t ReportAt = INT64_MAX; // the observer's next report
    if (Observer) {
        const int64_t First = Observer->Started();
        ReportAt = First > 0 ? First : INT64_MAX;
    }
    const int32_t Limit = MaxSteps;
    if (Limit <= 0)
        return TRunOutcome::NoHalt;
    if (Head < 0)
        return TRunOutcome::Left;
    if (Head >= static_cast<int32_t>(BandLength))
        return TRunOutcome::NoHalt;

    const TInstrList::Compiled& Compiled = Instructions.Table();
    const TInstrList::Transition* const Table = Compiled.Table.data();
    std::array<uint16_t, BandLength> Tape;
    for (std::size_t C = 0; C < BandLength; ++C)
        Tape[C] = static_cast<uint16_t>(CellColumn(Compiled, C));

    // The head as wide as a pointer: a 32-bit head is sign-extended before every access
    // to the tape, and GCC puts that extension on the chain of loads each step waits for
    // (the cell, its transition, the move), which made its step an eighth longer than
    // Clang's.
    std::ptrdiff_t H = Head;
    const TInstrList::Transition* Now =
        Table + StateRow(Compiled) * Compiled.Width + Tape[static_cast<std::size_t>(H)];
    // Nothing found for the first step (at most the empty instruction applies): the machine
    // halts after it, whatever it finds then.
    if (Compiled.Sources[static_cast<std::size_t>(Now - Table)].Slot < 0)
        return StepByCopies();

    // Every step here has an instruction: the first one was just found, and each later one
    // is the next instruction of a step that neither halted nor paused.
    constexpr int32_t LastCell = static_cast<int32_t>(BandLength) - 1;
    const TInstrList::Transition* Last = nullptr;
    int32_t Counter = 0;

    // The cycle watch (see CycleWatch.h) on column numbers: in one run a cell's column
    // names its text, since a run writes only symbols that have a column of their own.
    // The configuration kept is the transition about to run (state and the symbol under
    // the head), the head and the tape.
    static constexpr std::array<uint64_t, BandLength> Weights =
        CycleWatch::MakeWeights<BandLength>();
    uint64_t Hash = 0;
    uint64_t SavedHash = 0;
    const TInstrList::Transition* SavedNow = nullptr;
    std::ptrdiff_t SavedH = 0;
    int64_t SavedAt = 0;
    int64_t Power = 1;
    std::array<uint16_t, BandLength> SavedTape;
    // The cells the head stood on after the steps since the observer's last report.
    int32_t Lo = INT32_MAX, Hi = INT32_MIN;
    auto Report = [&](int32_t StateRow) {
        TRunObserver::Stretch S;
        S.Steps = Counter;
        S.Tape = Tape.data();
        S.Head = static_cast<int32_t>(H);
        S.HeadMin = Lo;
        S.HeadMax = Hi;
        S.StateRow = StateRow;
        Lo = INT32_MAX;
        Hi = INT32_MIN;
        const int64_t Next = Observer->Reached(S);
        ReportAt = Next > Counter ? Next : INT64_MAX;
    };
    // The step at which the kept configuration is replaced, or the observer's report is
    // due, or the limit if that is sooner.
    auto NextBound = [&] {
        const int64_t Bound = std::min<int64_t>(SavedAt + Power, ReportAt);
        return static_cast<int32_t>(Bound < Limit ? Bound : Limit);
    };

    // Runs until an outcome; a watched loop also returns Continue when it has seen a cycle
    // and is to go on unwatched. Each loop asks for the limit before it makes a step, so
    // no way into or out of a loop can add one: a repetition seen on the last step the
    // limit allows ends the run there, as the step at a time does. Between watched steps
    // the only extra work is one product added to the hash and one comparison; keeping a
    // configuration and the observer's report wait for the same test as the limit.
    auto Loop = [&](auto Watch, auto Observe) -> TRunOutcome {
        constexpr bool Watched = decltype(Watch)::value;
        constexpr bool Observed = decltype(Observe)::value;
        auto UnwatchedBound = [&] {
            return static_cast<int32_t>(ReportAt < Limit ? ReportAt : Limit);
        };
        int32_t Bound = UnwatchedBound();
        if constexpr (Watched)
            Bound = NextBound();
        for (;;) {
            if (Counter >= Bound) {
                if (Counter >= Limit)
                    return TRunOutcome::NoHalt;
                if constexpr (Observed) {
                    if (Counter >= ReportAt)
                        Report(static_cast<int32_t>((Now - Table) / Compiled.Width));
                }
                if constexpr (Watched) {
                    if (Counter >= SavedAt + Power) {
                        Power *= 2;
                        SavedAt = Counter;
                        SavedHash = Hash;
                        SavedNow = Now;
                        SavedH = H;
                        SavedTape = Tape;
                    }
                    Bound = NextBound();
                } else {
                    Bound = UnwatchedBound();
                }
            }
            if (H >= LastCell)
                return TRunOutcome::NoHalt;
            Last = Now;
            const TInstrList::Transition T = *Last;
            if constexpr (Watched)
                Hash += Weights[static_cast<std::size_t>(H)] *
                        (uint64_t{T.Write} - Tape[static_cast<std::size_t>(H)]);
            Tape[static_cast<std::size_t>(H)] = T.Write;
            H += T.Move;
            ++Counter;
            if constexpr (Observed) {
                Lo = std::min(Lo, static_cast<int32_t>(H));
                Hi = std::max(Hi, static_cast<int32_t>(H));
            }
            if (H < 0)
                return TRunOutcome::Left;
            Now = Table + T.Next + Tape[static_cast<std::size_t>(H)];
            if (Now->Flags)
                return Now->Flags & TInstrList::Halts ? TRunOutcome::Halt : TRunOutcome::BreakPoint;
            if constexpr (Watched) {
                if (Hash == SavedHash && Now == SavedNow && H == SavedH && Tape == SavedTape) {
                    Cycle = {Counter, Counter - SavedAt};
                    return StopOnCycle ? TRunOutcome::NoHalt : TRunOutcome::None;
                }
            }
        }
    };

    auto Steps = [&](auto Observe) {
        if (WatchCycles) {
            for (std::size_t C = 0; C < BandLength; ++C)
                Hash += Weights[C] * Tape[C];
            SavedHash = Hash;
            SavedNow = Now;
            SavedH = H;
            SavedTape = Tape;
            const TRunOutcome Watched = Loop(std::true_type(), Observe);
            if (Watched != TRunOutcome::None)
                return Watched;
        }
        return Loop(std::false_type(), Observe);
    };
    TRunOutcome What;
    if (Observer) {
        What = Steps(std::true_type());
        Report(-1);
    } else {
        What = Steps(std::false_type());
    }

    // Bring the public fields up to date, as the string-based step would have left them.
    for (std::size_t C = 0; C < BandLength; ++C) {
        if (Tape[C] != Compiled.OtherColumn) {
            Put(Band[C], Compiled.ColumnNames[Tape[C]]);
            m_cellColumns[C] = Tape[C];
        }
    }
    Head = static_cast<int32_t>(H);
    ExecutedCount += Counter;
    if (Last == nullptr)
        return What;
    const TInstrList& Slots = Instructions;
    const TInstrList::Source LastFrom = Compiled.Sources[static_cast<std::size_t>(Last - Table)];
    const int16_t NowSlot = Compiled.Sources[static_cast<std::size_t>(Now - Table)].Slot;
    const TInstruction& Ran = Slots[static_cast<std::size_t>(LastFrom.Slot)];
    CopyRecord(LastInstr, Ran);
    if (What == TRunOutcome::Left) {
        // A left exit leaves State and CurrentInstr from before its own step: the state the
        // instruction ran in, and the instruction itself as the one that was to run next.
        if (Counter > 1) {
            Put(State, Ran.StateId);
            CopyRecord(CurrentInstr, Ran);
        }
        return What;
    }
    Put(State, Ran.NextStateId);
    if (NowSlot >= 0)
        CopyRecord(CurrentInstr, Slots[static_cast<std::size_t>(NowSlot)]);
    else
        ClearRecord(CurrentInstr);
    if (What == TRunOutcome::Halt) {
        LastInstr.StateId = "nil";
        CurrentInstr.StateId = "nil";
    }
    return What;
}

void TTuringMachine::DoExecute() {
    if (OnExecute)
        OnExecute(this);
}
void TTuringMachine::DoOutput() {
    if (OnOutput)
        OnOutput(this);
}
void TTuringMachine::DoStop() {
    if (OnStop)
        OnStop(this);
}
void TTuringMachine::DoNoStop() {
    if (OnNoStop)
        OnNoStop(this);
}
void TTuringMachine::DoBreakPoint() {
    if (OnBreakPoint)
        OnBreakPoint(this);
}

TInstruction TTuringMachine::ParseInstruction(const std::string& Line) {
    TInstruction Result;
    std::string Text = Line;
    if (!Text.empty() && Text[0] == '*') {
        Result.IsBreakPoint = true;
        Text.erase(0, 1);
    }
    ExtractComment(Text, CommentSeparator, Result.Comment);
    const TStringArray Pieces = SplitText(Text, FieldSeparator);
    // A line with fewer than five fields leaves the missing ones empty.
    std::string* Fields[] = {&Result.StateId, &Result.ReadSymbol, &Result.WriteSymbol,
                             &Result.NextStateId, &Result.Direction};
    for (std::size_t I = 0; I < 5 && I < Pieces.size(); ++I)
        *Fields[I] = Pieces[I];
    return Result;
}

std::string TTuringMachine::InstructionToText(const TInstruction& Instr) {
    std::string Text;
    Text.reserve(Instr.StateId.size() + Instr.ReadSymbol.size() + Instr.WriteSymbol.size() +
                 Instr.NextStateId.size() + Instr.Direction.size() + Instr.Comment.size() + 6);
    Text += Instr.StateId;
    Text += FieldSeparator;
    Text += Instr.ReadSymbol;
    Text += FieldSeparator;
    Text += Instr.WriteSymbol;
    Text += FieldSeparator;
    Text += Instr.NextStateId;
    Text += FieldSeparator;
    Text += Instr.Direction;
    Text += FieldSeparator;
    Text += CommentSeparator;
    Text += Instr.Comment;
    return Text;
}
