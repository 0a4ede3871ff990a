// SPDX-License-Identifier: MIT
#pragma once

#include "kernel/TuringMachine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the machine was after each shown step, one entry per pair of trace rows, so that
// the machine can be put back at any pair. The grid's rows only show the tape: a person
// may type over them, and they hold neither the instructions nor the counters. An entry
// keeps what changed since the pair before in a few dozen bytes: the head, the one cell a
// step writes, the two instruction records as slots of the table they were copied from,
// and the counters. Whatever does not fit that (the start, a halt, a reloaded tape) is
// kept whole beside the entry.
class TraceHistory {
public:
    // How the run command that printed a pair ended there.
    using Outcome = TRunOutcome;

    struct Config {
        int32_t Head = 0;
        std::string State;
        TInstruction CurrentInstr, LastInstr;
        TBand Band;
        int64_t ExecutedCount = 0;
        int32_t RunCount = 0;
        Outcome How = TRunOutcome::None;
    };

    int Count() const { return static_cast<int>(m_pairs.size()); }
    bool Empty() const { return m_pairs.empty(); }

    // The machine's configuration as pair Index; the pairs from Index on are replaced.
    // RunCount: steps the current automatic run has made up to this pair; How: the outcome
    // the workbench would report at this pair. WrittenAt: the only cell that can differ
    // from the pair before, when the caller knows it (one step from where that pair left
    // the head); -1 compares the whole tape.
    void Record(int Index, const TTuringMachine& M, int32_t RunCount, Outcome How,
                int WrittenAt = -1);
    // The table was loaded again: later pairs refer to a new copy of it.
    void TableChanged() { m_tableChanged = true; }
    // Forgets every pair from Count on.
    void Truncate(int Count);
    void Clear();

    int64_t ExecutedAt(int Index) const {
        return m_pairs[static_cast<std::size_t>(Index)].Executed;
    }
    int32_t HeadAt(int Index) const { return m_pairs[static_cast<std::size_t>(Index)].Head; }
    // Pairs From to To were made with the table the machine has now.
    bool SameTable(int From, int To) const;
    void SetRunCount(int Index, int32_t RunCount);
    void SetOutcome(int Index, Outcome How);
    // Everything that pair Index says, the tape rebuilt from the last whole copy before it.
    Config At(int Index) const;

    // Memory held, for the benchmark: entries, whole copies and tables.
    std::size_t MemoryUse() const;

private:
    // The whole of whatever an entry cannot say in its compact fields.
    struct Odd {
        std::unique_ptr<TBand> Band;
        std::optional<std::string> State;
        std::optional<TInstruction> CurrentInstr, LastInstr;
    };
    static constexpr int16_t NoSlot = -1;
    static constexpr uint8_t NoCell = 255;
    static constexpr std::size_t ShortText = 6;
    struct Pair {
        int64_t Executed = 0;
        int32_t RunCount = 0;
        int16_t Head = 0;
        int16_t Current = NoSlot; // slot of CurrentInstr in table Table, or Odd
        int16_t Last = NoSlot;
        uint16_t Table = 0;
        Outcome How = TRunOutcome::None;
        uint8_t Cell = NoCell; // the one cell changed since the pair before
        uint8_t TextLength = 0;
        std::array<char, ShortText> Text{}; // its new text
        std::unique_ptr<Odd> Whole;
    };
    using Slots = std::array<TInstruction, InstrCount>;

    int16_t SlotOf(const TTuringMachine& M, const TInstruction& Instr) const;
    Odd& WholeOf(Pair& P);

    std::vector<Pair> m_pairs;
    std::vector<std::shared_ptr<const Slots>> m_tables;
    // The last table copied, kept across Clear: a Reset and the run after it load the same
    // list again, and comparing is cheaper than copying 255 instructions.
    std::shared_ptr<const Slots> m_lastTable;
    bool m_tableChanged = true;
    // The tape as the last entry has it, to find what the next step changed.
    TBand m_shadow;
};
