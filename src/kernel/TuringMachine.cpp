#include "TuringMachine.h"

#include <utility>

const char* const MsgOutOfBand = "TM getz outta band";
const char* const MsgFreezed = "TM freezed";

namespace {

bool IsTrimmed(char C) { return static_cast<unsigned char>(C) <= 32; }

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

void TInstrList::RebuildIndex() const {
    m_index.clear();
    for (std::size_t I = 0; I < m_slots.size(); ++I) {
        // emplace keeps the first slot: later duplicates are never used.
        m_index[m_slots[I].StateId].emplace(m_slots[I].ReadSymbol, static_cast<int>(I));
    }
    m_stale = false;
}

int TInstrList::Find(const std::string& StateId, const std::string& Symbol) const {
    if (m_stale)
        RebuildIndex();
    const auto States = m_index.find(StateId);
    if (States == m_index.end())
        return -1;
    const auto Slot = States->second.find(Symbol);
    return Slot == States->second.end() ? -1 : Slot->second;
}

TTuringMachine::TTuringMachine() {
    CurrentInstr.StateId = "0";
    LastInstr.StateId = "0";
}

TInstruction TTuringMachine::FindInstruction(const std::string& StateId) const {
    // A head off the tape reads no cell: nothing can apply there. Step never gets
    // this far with such a head, but a host may call this directly.
    if (Head < 0 || Head >= static_cast<int32_t>(BandLength))
        return TInstruction();
    const int Slot = Instructions.Find(StateId, Band[static_cast<std::size_t>(Head)]);
    return Slot < 0 ? TInstruction() : Instructions[static_cast<std::size_t>(Slot)];
}

void TTuringMachine::Step() {
    if (Head < 0)
        throw ETuringLeftOutOfBand();
    // Beyond the last cell there is nothing to read; treat it like the right end.
    if (Head >= static_cast<int32_t>(BandLength))
        throw ETuringNoStop(MsgOutOfBand);

    const TInstruction I = FindInstruction(State);
    if (I.StateId == State && I.ReadSymbol == Band[static_cast<std::size_t>(Head)]) {
        DoExecute();
        // The host may have moved the head in OnExecute; re-check both ends.
        if (Head >= static_cast<int32_t>(BandLength) - 1)
            throw ETuringNoStop(MsgOutOfBand);
        if (Head < 0)
            throw ETuringLeftOutOfBand();
        Band[static_cast<std::size_t>(Head)] = I.WriteSymbol;
        LastInstr = I;
        ++ExecutedCount;
    }

    if (I.Direction == "R")
        ++Head;
    else if (I.Direction == "L")
        --Head;

    if (Head < 0)
        throw ETuringLeftOutOfBand();

    State = I.NextStateId;
    CurrentInstr = FindInstruction(State);

    if (CurrentInstr.StateId.empty()) {
        LastInstr.StateId = "nil";
        CurrentInstr.StateId = "nil";
        throw ETuringStop();
    }

    DoOutput();

    if (CurrentInstr.IsBreakPoint)
        throw ETuringBreakPoint();
}

void TTuringMachine::Dispatch(Outcome What) {
    switch (What) {
    case Outcome::Stop:
        DoStop();
        break;
    case Outcome::NoStop:
        DoNoStop();
        break;
    case Outcome::BreakPoint:
        DoBreakPoint();
        break;
    case Outcome::LeftOutOfBand:
        throw ETuringLeftOutOfBand();
    }
}

void TTuringMachine::SingleStep() {
    Outcome What;
    try {
        Step();
        return;
    } catch (const ETuringStop&) {
        What = Outcome::Stop;
    } catch (const ETuringNoStop&) {
        What = Outcome::NoStop;
    } catch (const ETuringBreakPoint&) {
        What = Outcome::BreakPoint;
    }
    // The event runs after Step has been left, so its handler may use the machine freely.
    Dispatch(What);
}

void TTuringMachine::Run() {
    Outcome What = Outcome::NoStop;
    if (!OnExecute && !OnOutput) {
        RunFast(What);
        Dispatch(What);
        return;
    }
    try {
        for (int32_t Counter = 0; Counter < MaxSteps; ++Counter)
            Step();
        throw ETuringNoStop(MsgFreezed);
    } catch (const ETuringStop&) {
        What = Outcome::Stop;
    } catch (const ETuringNoStop&) {
        What = Outcome::NoStop;
    } catch (const ETuringBreakPoint&) {
        What = Outcome::BreakPoint;
    }
    Dispatch(What);
}

// With no event to call between steps, nobody can look at the machine mid-run, so the
// run may work on small integers instead of strings and bring the public fields up to
// date once it ends. It must give exactly what Step would have given, step by step.
void TTuringMachine::RunFast(Outcome& What) {
    What = Outcome::NoStop;
    if (MaxSteps <= 0)
        return;

    std::unordered_map<std::string, int32_t> SymbolIds, StateIds;
    std::vector<const std::string*> Symbols;
    auto SymbolId = [&](const std::string& S) {
        auto [It, Added] = SymbolIds.emplace(S, static_cast<int32_t>(Symbols.size()));
        if (Added)
            Symbols.push_back(&It->first);
        return It->second;
    };
    auto StateId = [&](const std::string& S) {
        return StateIds.emplace(S, static_cast<int32_t>(StateIds.size())).first->second;
    };

    const TInstrList& Table = Instructions;
    const int32_t EmptySymbol = SymbolId(std::string());
    const int32_t EmptyState = StateId(std::string());

    struct Compiled {
        int32_t State, Read, Write, Next, Move;
        bool HaltsHere; // its StateId is empty: reaching it as next instruction halts
        bool Break;
    };
    std::vector<Compiled> Slots(Table.size());
    for (std::size_t I = 0; I < Table.size(); ++I) {
        const TInstruction& In = Table[I];
        Slots[I] = {StateId(In.StateId),
                    SymbolId(In.ReadSymbol),
                    SymbolId(In.WriteSymbol),
                    StateId(In.NextStateId),
                    In.Direction == "R" ? 1 : (In.Direction == "L" ? -1 : 0),
                    In.StateId.empty(),
                    In.IsBreakPoint};
    }
    std::array<int32_t, BandLength> Tape;
    for (std::size_t C = 0; C < BandLength; ++C)
        Tape[C] = SymbolId(Band[C]);
    int32_t CurrentState = StateId(State);

    const std::size_t NStates = StateIds.size();
    const std::size_t NSymbols = Symbols.size();
    // First slot for every (state, symbol) pair; -1 where none applies.
    std::vector<int16_t> Next(NStates * NSymbols, -1);
    for (std::size_t I = Slots.size(); I-- > 0;)
        Next[static_cast<std::size_t>(Slots[I].State) * NSymbols +
             static_cast<std::size_t>(Slots[I].Read)] = static_cast<int16_t>(I);

    int32_t H = Head;
    int LastSlot = -2; // -2: no instruction ran in this call; -1: the empty instruction
    int CurrentSlot = -2;
    int64_t Executed = 0;
    bool Halted = false;
    const int32_t Limit = MaxSteps;
    int32_t Counter = 0;
    What = Outcome::NoStop;
    constexpr int32_t LastCell = static_cast<int32_t>(BandLength) - 1;

    for (; Counter < Limit; ++Counter) {
        if (H < 0) {
            What = Outcome::LeftOutOfBand;
            break;
        }
        if (H > LastCell) {
            What = Outcome::NoStop;
            break;
        }
        const int Slot = Next[static_cast<std::size_t>(CurrentState) * NSymbols +
                              static_cast<std::size_t>(Tape[static_cast<std::size_t>(H)])];
        int32_t Move = 0;
        int32_t NewState = EmptyState;
        const bool Applies =
            Slot >= 0 || (CurrentState == EmptyState && Tape[static_cast<std::size_t>(H)] == EmptySymbol);
        if (Applies) {
            if (H >= LastCell) {
                What = Outcome::NoStop;
                break;
            }
            if (Slot >= 0) {
                const Compiled& In = Slots[static_cast<std::size_t>(Slot)];
                Tape[static_cast<std::size_t>(H)] = In.Write;
                Move = In.Move;
                NewState = In.Next;
            } else {
                Tape[static_cast<std::size_t>(H)] = EmptySymbol;
            }
            LastSlot = Slot;
            ++Executed;
        }
        H += Move;
        if (H < 0) {
            What = Outcome::LeftOutOfBand;
            break;
        }
        CurrentState = NewState;
        CurrentSlot = Next[static_cast<std::size_t>(CurrentState) * NSymbols +
                           static_cast<std::size_t>(Tape[static_cast<std::size_t>(H)])];
        if (CurrentSlot < 0 || Slots[static_cast<std::size_t>(CurrentSlot)].HaltsHere) {
            What = Outcome::Stop;
            Halted = true;
            break;
        }
        if (Slots[static_cast<std::size_t>(CurrentSlot)].Break) {
            What = Outcome::BreakPoint;
            break;
        }
    }

    // Bring the public fields up to date, as the string-based step would have left them.
    std::vector<std::string> StateNames(NStates);
    for (const auto& [Name, Id] : StateIds)
        StateNames[static_cast<std::size_t>(Id)] = Name;
    for (std::size_t C = 0; C < BandLength; ++C)
        Band[C] = *Symbols[static_cast<std::size_t>(Tape[C])];
    Head = H;
    ExecutedCount += Executed;
    if (LastSlot >= 0)
        LastInstr = Table[static_cast<std::size_t>(LastSlot)];
    else if (LastSlot == -1)
        LastInstr = TInstruction();
    // A left exit leaves State and CurrentInstr from before its own step, which are
    // those of the last completed step, or untouched when no step completed.
    if (CurrentSlot != -2) {
        State = StateNames[static_cast<std::size_t>(CurrentState)];
        CurrentInstr =
            CurrentSlot >= 0 ? Table[static_cast<std::size_t>(CurrentSlot)] : TInstruction();
    }
    if (Halted) {
        LastInstr.StateId = "nil";
        CurrentInstr.StateId = "nil";
    }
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
