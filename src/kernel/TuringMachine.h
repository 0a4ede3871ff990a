// SPDX-License-Identifier: MIT
// The one-tape Turing machine: the instruction record, its one-line text form,
// and the machine that steps over a tape of 255 cells. Standard C++ only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

struct TInstruction {
    std::string StateId, ReadSymbol, WriteSymbol, NextStateId, Direction, Comment;
    bool IsBreakPoint = false;

    bool operator==(const TInstruction& Other) const {
        return StateId == Other.StateId && ReadSymbol == Other.ReadSymbol &&
               WriteSymbol == Other.WriteSymbol && NextStateId == Other.NextStateId &&
               Direction == Other.Direction && Comment == Other.Comment &&
               IsBreakPoint == Other.IsBreakPoint;
    }
    bool operator!=(const TInstruction& Other) const { return !(*this == Other); }
};

using TStringArray = std::vector<std::string>;

constexpr std::size_t BandLength = 255;
constexpr std::size_t InstrCount = 255;
constexpr char CommentSeparator = ';';
constexpr char FieldSeparator = ' ';

using TBand = std::array<std::string, BandLength>; // tape cells 0..254

// The instruction table. It behaves like std::array<TInstruction, 255>, but keeps the
// table compiled into a flat array indexed by (state, symbol), so that a step finds its
// instruction with one load instead of comparing strings. Any non-const access marks the
// compiled form stale; it is rebuilt on the next lookup. A reference kept from an earlier
// non-const access and written through after a step is therefore not seen: write slots
// through operator[] or begin() again.
class TInstrList {
public:
    using value_type = TInstruction;
    using Slots = std::array<TInstruction, InstrCount>;

    static constexpr std::size_t size() { return InstrCount; }
    TInstruction& operator[](std::size_t I) {
        m_stale = true;
        return m_slots[I];
    }
    const TInstruction& operator[](std::size_t I) const { return m_slots[I]; }
    Slots::iterator begin() {
        m_stale = true;
        return m_slots.begin();
    }
    Slots::iterator end() { return m_slots.end(); }
    Slots::const_iterator begin() const { return m_slots.begin(); }
    Slots::const_iterator end() const { return m_slots.end(); }

    // Index of the first slot whose state and read symbol are exactly these, or -1.
    int Find(const std::string& StateId, const std::string& Symbol) const;

    // What one (state, symbol) pair leads to. States that some slot starts from get a row
    // of the flat table each; every other state shares one dead row where nothing
    // applies. Symbols that a slot reads or writes, and the empty one, get a column each;
    // any other string on the tape falls into the last column, where nothing applies.
    // The stepping loop reads only this, eight bytes a step.
    struct Transition {
        int32_t Next;   // offset of the next state's row: its row number times the width
        uint16_t Write; // column of the symbol written
        int8_t Move;    // -1, 0 or +1
        uint8_t Flags;  // Halts, BreakPoint: what reaching this pair as the next step means
    };
    // Beside each transition: where it comes from, for bringing the public fields up to date.
    struct Source {
        int16_t Slot; // first slot that applies, -1 for none
        uint16_t NextRow;
        uint16_t WriteLong; // 1 when the symbol written is longer than one character
        uint16_t Unused;
    };
    static constexpr uint8_t Halts = 1;      // nothing applies, or the slot's state is empty
    static constexpr uint8_t BreakPoint = 2; // the slot carries the breakpoint mark

    struct Compiled {
        int32_t Width = 0; // columns per row
        int32_t DeadRow = 0;
        int32_t OtherColumn = 0;
        std::vector<Transition> Table; // row * Width + column
        std::vector<Source> Sources;   // the same index
        // Each slot as one number, whole when none of its six fields is longer than one
        // character: the characters in bits 0 to 47, eight bits a field (zero for an empty
        // field), then which fields have one (bits 48 to 53), the breakpoint mark (bit 54)
        // and whether the image is whole (bit 55).
        std::array<uint64_t, InstrCount> Images{};
        std::vector<std::string> RowNames, ColumnNames;
        // Strings of up to one character are found by their length and byte (the empty
        // string at 0, one character at 256 plus its byte), longer ones by hashing.
        std::array<int32_t, 512> ShortRows{}, ShortColumns{};
        std::unordered_map<std::string, int32_t> LongRows, LongColumns;

        int32_t Row(const std::string& State) const;
        int32_t Column(const std::string& Symbol) const;
    };
    const Compiled& Table() const {
        if (m_stale)
            Rebuild();
        return m_compiled;
    }
    // How often the table has been compiled: a run that watches for a repeated
    // configuration starts over when the table changed under it.
    uint64_t Compilations() const { return m_compilations; }

private:
    void Rebuild() const;

    Slots m_slots;
    mutable bool m_stale = true;
    mutable uint64_t m_compilations = 0;
    mutable Compiled m_compiled;
};

// Watches a run on the fast path a stretch of steps at a time: an event after every step
// would take that path away, and a picture of a long run needs only a sample of its rows.
// The observer only looks; it never changes the machine.
class TRunObserver {
public:
    struct Stretch {
        int64_t Steps = 0; // steps this run has made
        // Each cell's column in the compiled table (Instructions.Table()); a cell at the
        // table's OtherColumn still holds the text it had when the run began.
        const uint16_t* Tape = nullptr;
        int32_t Head = 0;
        // The cells the head stood on after each step since the last report (HeadMin above
        // HeadMax when there was none).
        int32_t HeadMin = 0, HeadMax = 0;
        // The state's row in the compiled table. -1 at the run's end, where the state may
        // have no row: it is in State once Run has returned.
        int32_t StateRow = 0;
    };
    virtual ~TRunObserver() = default;
    // Called as the run begins, when the public fields still show its start. Returns the
    // step of the first report; 0 asks for none.
    virtual int64_t Started() = 0;
    // Called once the run has made the steps the last call asked for, and once more when
    // it ends, whether or not that was due (not when it ended before its loop: see the
    // public fields then). Returns the step of the next report; one not above Steps asks
    // for none.
    virtual int64_t Reached(const Stretch& Now) = 0;
};

class TTuringMachine;
using TNotifyEvent = std::function<void(TTuringMachine* Sender)>;

// How a step or a run ended: None when the machine may go on (a single step that ran);
// Halt when no instruction applies; NoHalt at the step limit, at the tape's right end, or
// when a run proved it never halts; BreakPoint before a marked instruction; Left when the
// head went past cell 0. Hosts keep, compare and count this value, and give it words only
// where they print it.
enum class TRunOutcome : uint8_t { None, Halt, NoHalt, BreakPoint, Left };
// The outcome's name in case files and in the command line's reports: "none", "halt",
// "nohalt", "breakpoint", "left".
const char* RunOutcomeName(TRunOutcome Outcome);

// Outcomes of a step. The host never shows these texts; it turns each outcome into
// a status line of its own.
class ETuringStop : public std::runtime_error {
public:
    ETuringStop() : std::runtime_error("TM stopped") {}
};
class ETuringNoStop : public std::runtime_error {
public:
    explicit ETuringNoStop(const char* Message) : std::runtime_error(Message) {}
};
class ETuringBreakPoint : public std::runtime_error {
public:
    ETuringBreakPoint() : std::runtime_error("TM breakz on pt") {}
};
class ETuringLeftOutOfBand : public std::runtime_error {
public:
    ETuringLeftOutOfBand() : std::runtime_error("Left outta band") {}
};

extern const char* const MsgOutOfBand; // "TM getz outta band"
extern const char* const MsgFreezed;   // "TM freezed"

void ExtractComment(std::string& Text, char Separator, std::string& Comment);
TStringArray SplitText(const std::string& Text, char Separator);

class TTuringMachine {
public:
    TNotifyEvent OnExecute, OnOutput, OnStop, OnNoStop, OnBreakPoint;
    int32_t Head = 0;
    std::string State;
    TInstruction CurrentInstr;
    TBand Band;
    TInstruction LastInstr;
    TInstrList Instructions;
    int32_t MaxSteps = 0;

    // Instructions executed (cells written) since the machine was created. Not read by
    // the machine itself; hosts use it to report how long a run took.
    int64_t ExecutedCount = 0;

    // Run watches for a configuration (state, head and all 255 cells) that comes back:
    // from then on the machine repeats itself and never halts. When it sees one, Cycle
    // holds the step of this run after which it was seen (At) and the smallest period
    // (Period): the configuration after step At is the one after step At - Period. Both
    // are 0 when nothing was seen; every Run, Step and SingleStep starts them at 0. The
    // run still goes on to its limit, unless StopOnCycle ends it there as non-halting.
    // The proof holds as long as no event handler changes the machine during the run.
    struct TCycle {
        int64_t At = 0;
        int64_t Period = 0;
    };
    TCycle Cycle;
    bool StopOnCycle = false;
    // Off only to measure what watching costs.
    bool WatchCycles = true;
    // Told about Run's progress when it runs with no event wired (see TRunObserver).
    TRunObserver* Observer = nullptr;
    // How the last Step, SingleStep or Run ended; set before its event or exception.
    TRunOutcome LastOutcome = TRunOutcome::None;

    TTuringMachine();

    TInstruction FindInstruction(const std::string& StateId) const;
    void Step();
    void SingleStep();
    void Run();
    void DoExecute();
    void DoOutput();
    void DoStop();
    void DoNoStop();
    void DoBreakPoint();

    static TInstruction ParseInstruction(const std::string& Line);
    static std::string InstructionToText(const TInstruction& Instr);

private:
    TRunOutcome StepOnce();
    TRunOutcome StepByCopies();
    TRunOutcome RunFast();
    void Dispatch(TRunOutcome What);
    int32_t StateRow(const TInstrList::Compiled& Table);
    int32_t CellColumn(const TInstrList::Compiled& Table, std::size_t Cell);

    // States and cell symbols longer than one character are found by hashing; these keep
    // what was found last, checked against the string before use, since the host may
    // change State and Band between steps. -1: not known. Shorter strings need no memory.
    int32_t m_stateRow = -1;
    std::array<int32_t, BandLength> m_cellColumns;
};
