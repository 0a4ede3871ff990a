// SPDX-License-Identifier: MIT
#include "workbench/TraceHistory.h"

#include <algorithm>

namespace {

std::size_t StringMemory(const std::string& S) {
    return S.capacity() > 15 ? S.capacity() + 1 : 0;
}

std::size_t InstructionMemory(const TInstruction& I) {
    return StringMemory(I.StateId) + StringMemory(I.ReadSymbol) + StringMemory(I.WriteSymbol) +
           StringMemory(I.NextStateId) + StringMemory(I.Direction) + StringMemory(I.Comment);
}

} // namespace

int16_t TraceHistory::SlotOf(const TTuringMachine& M, const TInstruction& Instr) const {
    // A record is a slot's copy when the first slot for its state and symbol is the same in
    // every field; a halt's "nil" and the fresh machine's records are not.
    const int Slot = M.Instructions.Find(Instr.StateId, Instr.ReadSymbol);
    if (Slot < 0 || M.Instructions[static_cast<std::size_t>(Slot)] != Instr)
        return NoSlot;
    return static_cast<int16_t>(Slot);
}

TraceHistory::Odd& TraceHistory::WholeOf(Pair& P) {
    if (!P.Whole)
        P.Whole = std::make_unique<Odd>();
    return *P.Whole;
}

void TraceHistory::Record(int Index, const TTuringMachine& M, int32_t RunCount, Outcome How,
                          int WrittenAt) {
    Index = std::max(Index, 0);
    if (Index < Count())
        Truncate(Index);
    // Pairs that were never recorded (none are expected) say the tape did not change.
    if (Index > Count())
        m_pairs.resize(static_cast<std::size_t>(Index));
    if (m_tableChanged || m_tables.empty()) {
        if (!m_lastTable ||
            !std::equal(M.Instructions.begin(), M.Instructions.end(), m_lastTable->begin())) {
            auto Copy = std::make_shared<Slots>();
            std::copy(M.Instructions.begin(), M.Instructions.end(), Copy->begin());
            m_lastTable = std::move(Copy);
        }
        if (m_tables.empty() || m_tables.back() != m_lastTable)
            m_tables.push_back(m_lastTable);
        m_tableChanged = false;
    }

    Pair P;
    P.Executed = M.ExecutedCount;
    P.RunCount = RunCount;
    P.How = How;
    P.Head = static_cast<int16_t>(std::clamp<int32_t>(M.Head, INT16_MIN, INT16_MAX));
    P.Table = static_cast<uint16_t>(m_tables.size() - 1);
    P.Current = SlotOf(M, M.CurrentInstr);
    if (P.Current == NoSlot)
        WholeOf(P).CurrentInstr = M.CurrentInstr;
    P.Last = SlotOf(M, M.LastInstr);
    if (P.Last == NoSlot)
        WholeOf(P).LastInstr = M.LastInstr;
    if (M.State != M.CurrentInstr.StateId)
        WholeOf(P).State = M.State;

    // A step writes one cell; anything else (the start, a tape loaded again) is kept whole.
    int Changed = 0, At = -1;
    if (m_pairs.empty()) {
        Changed = 2;
    } else if (WrittenAt >= 0 && WrittenAt < static_cast<int>(BandLength)) {
        const std::size_t C = static_cast<std::size_t>(WrittenAt);
        if (M.Band[C] != m_shadow[C]) {
            Changed = 1;
            At = WrittenAt;
        }
    } else {
        for (std::size_t C = 0; C < BandLength && Changed < 2; ++C)
            if (M.Band[C] != m_shadow[C]) {
                ++Changed;
                At = static_cast<int>(C);
            }
    }
    if (Changed == 1 && M.Band[static_cast<std::size_t>(At)].size() <= ShortText) {
        const std::string& Text = M.Band[static_cast<std::size_t>(At)];
        P.Cell = static_cast<uint8_t>(At);
        P.TextLength = static_cast<uint8_t>(Text.size());
        std::copy(Text.begin(), Text.end(), P.Text.begin());
        m_shadow[static_cast<std::size_t>(At)] = Text;
    } else if (Changed > 0) {
        WholeOf(P).Band = std::make_unique<TBand>(M.Band);
        m_shadow = M.Band;
    }
    m_pairs.push_back(std::move(P));
}

void TraceHistory::Truncate(int Keep) {
    Keep = std::clamp(Keep, 0, Count());
    if (Keep == Count())
        return;
    m_pairs.erase(m_pairs.begin() + Keep, m_pairs.end());
    if (Keep > 0)
        m_shadow = At(Keep - 1).Band;
}

void TraceHistory::Clear() {
    m_pairs.clear();
    m_tables.clear();
    m_tableChanged = true;
}

bool TraceHistory::SameTable(int From, int To) const {
    // Versions only grow along the pairs: equal at both ends means equal between.
    return !m_tableChanged && From >= 0 && To < Count() &&
           m_pairs[static_cast<std::size_t>(From)].Table ==
               m_pairs[static_cast<std::size_t>(To)].Table &&
           m_pairs[static_cast<std::size_t>(To)].Table + 1u == m_tables.size();
}

void TraceHistory::SetRunCount(int Index, int32_t RunCount) {
    if (Index >= 0 && Index < Count())
        m_pairs[static_cast<std::size_t>(Index)].RunCount = RunCount;
}

void TraceHistory::SetOutcome(int Index, Outcome How) {
    if (Index >= 0 && Index < Count())
        m_pairs[static_cast<std::size_t>(Index)].How = How;
}

TraceHistory::Config TraceHistory::At(int Index) const {
    Config Out;
    const std::size_t I = static_cast<std::size_t>(Index);
    std::size_t From = I;
    while (From > 0 && !(m_pairs[From].Whole && m_pairs[From].Whole->Band))
        --From;
    if (m_pairs[From].Whole && m_pairs[From].Whole->Band)
        Out.Band = *m_pairs[From].Whole->Band;
    for (std::size_t K = From + 1; K <= I; ++K) {
        const Pair& P = m_pairs[K];
        if (P.Cell != NoCell)
            Out.Band[P.Cell].assign(P.Text.data(), P.TextLength);
    }

    const Pair& P = m_pairs[I];
    const Slots& Table = *m_tables[P.Table];
    const Odd* W = P.Whole.get();
    Out.CurrentInstr =
        W && W->CurrentInstr ? *W->CurrentInstr : Table[static_cast<std::size_t>(P.Current)];
    Out.LastInstr = W && W->LastInstr ? *W->LastInstr : Table[static_cast<std::size_t>(P.Last)];
    Out.State = W && W->State ? *W->State : Out.CurrentInstr.StateId;
    Out.Head = P.Head;
    Out.ExecutedCount = P.Executed;
    Out.RunCount = P.RunCount;
    Out.How = P.How;
    return Out;
}

std::size_t TraceHistory::MemoryUse() const {
    std::size_t Bytes = m_pairs.capacity() * sizeof(Pair) + sizeof(m_shadow);
    for (const Pair& P : m_pairs) {
        if (!P.Whole)
            continue;
        const Odd& W = *P.Whole;
        Bytes += sizeof(Odd);
        if (W.Band)
            Bytes += sizeof(TBand);
        if (W.State)
            Bytes += StringMemory(*W.State);
        if (W.CurrentInstr)
            Bytes += InstructionMemory(*W.CurrentInstr);
        if (W.LastInstr)
            Bytes += InstructionMemory(*W.LastInstr);
    }
    Bytes += m_tables.size() * sizeof(Slots);
    return Bytes;
}
