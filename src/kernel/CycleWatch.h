// SPDX-License-Identifier: MIT
// Watching a run for a configuration that comes back. A machine is deterministic, so once
// its state, head and whole tape repeat, it goes round the same loop for ever: a proof
// that it never halts. On 255 cells a machine that does not halt either leaves the tape
// or does exactly this, sooner or later.
//
// Brent's method keeps one configuration, the one after step SavedAt, and compares every
// later one with it until Power steps have gone by; then the current one is kept instead
// and Power doubles. Memory stays the same however long the run; the first match is found
// after at most about three times the steps the loop takes to close, and the distance to
// the kept configuration is the loop's smallest period (any repetition's distance is a
// multiple of it, and every distance up to Power is tried once the kept one lies on the
// loop). A hash of the tape, kept up to date with each written cell, makes the comparison
// one number most of the time; only a matching hash is checked cell by cell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace CycleWatch {

// One odd multiplier per cell: the tape's hash is the sum of each cell's value times its
// cell's multiplier, so a write changes it by one product.
constexpr uint64_t Mix(uint64_t X) {
    X += 0x9E3779B97F4A7C15ull;
    X = (X ^ (X >> 30)) * 0xBF58476D1CE4E5B9ull;
    X = (X ^ (X >> 27)) * 0x94D049BB133111EBull;
    return X ^ (X >> 31);
}

template <std::size_t N> constexpr std::array<uint64_t, N> MakeWeights() {
    std::array<uint64_t, N> W{};
    for (std::size_t I = 0; I < N; ++I)
        W[I] = Mix(I + 1) | 1u;
    return W;
}

// A cell's text as a number for the hash: equal texts give equal numbers.
inline uint64_t TextValue(const std::string& Text) {
    uint64_t H = 0xCBF29CE484222325ull; // FNV-1a
    for (const char C : Text) {
        H ^= static_cast<unsigned char>(C);
        H *= 0x100000001B3ull;
    }
    return H;
}

// The watch for the step-at-a-time run, over the public fields. It assumes that between
// two steps only the cell under the head before the step changed, as a step does; a
// handler that changes the machine itself can make it miss a repetition, never invent
// one, since every match is checked in full. A rebuilt table starts the watch over.
class StepWatch {
public:
    static constexpr std::size_t Cells = 255;
    using Tape = std::array<std::string, Cells>;

    void Start(const Tape& Band, const std::string& State, int32_t Head, uint64_t Generation,
               int64_t Step) {
        m_hash = 0;
        for (std::size_t C = 0; C < Cells; ++C)
            m_hash += Weights[C] * TextValue(Band[C]);
        m_generation = Generation;
        m_power = 1;
        Keep(Band, State, Head, Step);
    }

    // The value of the cell that the coming step may write, taken before it.
    static uint64_t Before(const Tape& Band, int32_t Head) {
        return Head >= 0 && static_cast<std::size_t>(Head) < Cells
                   ? TextValue(Band[static_cast<std::size_t>(Head)])
                   : 0;
    }

    // After a completed step: true when the configuration is one seen before. Written is
    // where the head stood before the step, OldValue what Before gave for it then.
    bool After(const Tape& Band, const std::string& State, int32_t Head, uint64_t Generation,
               int64_t Step, int32_t Written, uint64_t OldValue) {
        if (Generation != m_generation) {
            Start(Band, State, Head, Generation, Step);
            return false;
        }
        if (Written >= 0 && static_cast<std::size_t>(Written) < Cells)
            m_hash += Weights[static_cast<std::size_t>(Written)] *
                      (TextValue(Band[static_cast<std::size_t>(Written)]) - OldValue);
        if (m_hash == m_savedHash && Head == m_savedHead && State == m_savedState &&
            Band == m_savedBand) {
            m_period = Step - m_savedAt;
            return true;
        }
        if (Step - m_savedAt == m_power) {
            m_power *= 2;
            Keep(Band, State, Head, Step);
        }
        return false;
    }

    int64_t Period() const { return m_period; }

private:
    static constexpr std::array<uint64_t, Cells> Weights = MakeWeights<Cells>();

    void Keep(const Tape& Band, const std::string& State, int32_t Head, int64_t Step) {
        m_savedBand = Band;
        m_savedState = State;
        m_savedHead = Head;
        m_savedHash = m_hash;
        m_savedAt = Step;
    }

    uint64_t m_hash = 0, m_savedHash = 0, m_generation = 0;
    int64_t m_power = 1, m_savedAt = 0, m_period = 0;
    int32_t m_savedHead = 0;
    std::string m_savedState;
    Tape m_savedBand;
};

} // namespace CycleWatch
