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

// The instruction table. It behaves like std::array<TInstruction, 255>, but keeps a
// lookup index so that finding the next instruction does not compare strings in every
// slot. Any non-const access marks the index stale; it is rebuilt on the next lookup.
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

private:
    void RebuildIndex() const;

    Slots m_slots;
    mutable bool m_stale = true;
    mutable std::unordered_map<std::string, std::unordered_map<std::string, int>> m_index;
};

class TTuringMachine;
using TNotifyEvent = std::function<void(TTuringMachine* Sender)>;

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
    enum class Outcome { Stop, NoStop, BreakPoint, LeftOutOfBand };
    void Dispatch(Outcome What);
    void RunFast(Outcome& What);
};
