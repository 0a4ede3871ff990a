// SPDX-License-Identifier: MIT
// Steps per second of a machine that never halts, with a small and a full table, and the
// same machine stepped by a loop written by hand for it, as the yardstick.
//
//   bench_kernel --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// BM_Paired runs the hand loop, Run with nothing wired and Run with a no-op OnOutput one
// after the other in every iteration and reports the ratios of their speeds, so that a
// busy neighbour on the machine slows all three alike.
#include "kernel/TuringMachine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr int32_t Steps = 1000000;

// A machine that shuttles between cells 10 and 11 forever, flipping what it reads; the
// rest of the table holds instructions for states that never occur, so a lookup that
// scanned the table would pay for every one of them.
void Load(TTuringMachine& M, int Lines) {
    const char* Core[] = {"0 0 1 1 R", "0 1 0 1 R", "1 0 1 0 L", "1 1 0 0 L"};
    int Slot = 0;
    // The busy states go last, behind the unused ones.
    for (; Slot < Lines - 4; ++Slot)
        M.Instructions[static_cast<std::size_t>(Slot)] =
            TTuringMachine::ParseInstruction("x" + std::to_string(Slot) + " 0 1 y R");
    for (const char* Line : Core)
        M.Instructions[static_cast<std::size_t>(Slot++)] = TTuringMachine::ParseInstruction(Line);
    for (auto& Cell : M.Band)
        Cell = "0";
    M.State = "0";
    M.Head = 10;
}

// The yardstick: what one would write for this one machine by hand. The tape is 255
// bytes, the table holds write, move, next state (already multiplied by the row width)
// and a halt mark per (state, symbol), and the loop makes the checks the machine makes:
// the step limit, a halt, leaving on the left, an instruction on the last cell.
struct HandEntry {
    uint32_t Next;
    uint8_t Write;
    int8_t Move;
    uint8_t Halts;
};

struct HandMachine {
    std::vector<HandEntry> Table;
    uint8_t Tape[255];
    int32_t Head = 0;
    uint32_t State = 0;
};

enum class HandOutcome { Limit, Halt, LeftEnd, LastCell };

HandMachine HandBuild(const TTuringMachine& M) {
    std::map<std::string, int> States, Symbols;
    const TInstrList& Table = M.Instructions;
    for (const TInstruction& I : Table) {
        States.emplace(I.StateId, static_cast<int>(States.size()));
        States.emplace(I.NextStateId, static_cast<int>(States.size()));
        Symbols.emplace(I.ReadSymbol, static_cast<int>(Symbols.size()));
        Symbols.emplace(I.WriteSymbol, static_cast<int>(Symbols.size()));
    }
    for (const std::string& Cell : M.Band)
        Symbols.emplace(Cell, static_cast<int>(Symbols.size()));
    const int Width = static_cast<int>(Symbols.size());
    HandMachine H;
    H.Table.assign(States.size() * static_cast<std::size_t>(Width), HandEntry{0, 0, 0, 1});
    for (std::size_t I = Table.size(); I-- > 0;) {
        const TInstruction& In = Table[I];
        if (In.StateId.empty())
            continue;
        H.Table[static_cast<std::size_t>(States[In.StateId] * Width + Symbols[In.ReadSymbol])] = {
            static_cast<uint32_t>(States[In.NextStateId] * Width),
            static_cast<uint8_t>(Symbols[In.WriteSymbol]),
            static_cast<int8_t>(In.Direction == "R"   ? 1
                                : In.Direction == "L" ? -1
                                                      : 0),
            0};
    }
    for (std::size_t C = 0; C < 255; ++C)
        H.Tape[C] = static_cast<uint8_t>(Symbols[M.Band[C]]);
    H.Head = M.Head;
    H.State = static_cast<uint32_t>(States[M.State] * Width);
    return H;
}

HandOutcome HandRun(HandMachine& M, int32_t Limit) {
    const HandEntry* const Table = M.Table.data();
    int32_t H = M.Head;
    uint32_t S = M.State;
    HandOutcome What = HandOutcome::Limit;
    for (int32_t Step = 0; Step < Limit; ++Step) {
        const HandEntry E = Table[S + M.Tape[H]];
        if (E.Halts) {
            What = HandOutcome::Halt;
            break;
        }
        if (H >= 254) {
            What = HandOutcome::LastCell;
            break;
        }
        M.Tape[H] = E.Write;
        H += E.Move;
        if (H < 0) {
            What = HandOutcome::LeftEnd;
            break;
        }
        S = E.Next;
    }
    M.Head = H;
    M.State = S;
    return What;
}

double CpuSeconds() {
    timespec T;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

void Run(benchmark::State& State, bool Traced) {
    for (auto _ : State) {
        State.PauseTiming();
        TTuringMachine M;
        Load(M, static_cast<int>(State.range(0)));
        M.MaxSteps = Steps;
        if (Traced)
            M.OnOutput = [](TTuringMachine*) {};
        State.ResumeTiming();
        M.Run();
        benchmark::DoNotOptimize(M.Head);
    }
    State.SetItemsProcessed(State.iterations() * Steps);
}

void BM_RunNoEvents(benchmark::State& State) {
    Run(State, false);
}
void BM_RunWithOutputEvent(benchmark::State& State) {
    Run(State, true);
}

void BM_HandLoop(benchmark::State& State) {
    for (auto _ : State) {
        State.PauseTiming();
        TTuringMachine M;
        Load(M, static_cast<int>(State.range(0)));
        HandMachine H = HandBuild(M);
        State.ResumeTiming();
        benchmark::DoNotOptimize(HandRun(H, Steps));
        benchmark::DoNotOptimize(H.Head);
    }
    State.SetItemsProcessed(State.iterations() * Steps);
}

// Thread CPU time of the three ways, each a million steps, measured one after the other.
void BM_Paired(benchmark::State& State) {
    double Hand = 0, Fast = 0, Event = 0;
    for (auto _ : State) {
        TTuringMachine F, E;
        Load(F, static_cast<int>(State.range(0)));
        Load(E, static_cast<int>(State.range(0)));
        F.MaxSteps = E.MaxSteps = Steps;
        E.OnOutput = [](TTuringMachine*) {};
        HandMachine H = HandBuild(F);

        double T0 = CpuSeconds();
        benchmark::DoNotOptimize(HandRun(H, Steps));
        benchmark::DoNotOptimize(H.Head);
        double T1 = CpuSeconds();
        F.Run();
        benchmark::DoNotOptimize(F.Head);
        double T2 = CpuSeconds();
        E.Run();
        benchmark::DoNotOptimize(E.Head);
        double T3 = CpuSeconds();
        Hand += T1 - T0;
        Fast += T2 - T1;
        Event += T3 - T2;
        if (F.Band != E.Band || F.Head != E.Head || H.Head != F.Head)
            State.SkipWithError("the three ways disagree");
    }
    const double N = static_cast<double>(State.iterations()) * Steps;
    State.counters["hand_Msteps"] = N / Hand / 1e6;
    State.counters["fast_Msteps"] = N / Fast / 1e6;
    State.counters["event_Msteps"] = N / Event / 1e6;
    State.counters["fast_per_hand"] = Hand / Fast;
    State.counters["event_per_fast"] = Fast / Event;
}

// A binary counter, lowest digit next to a mark in cell 0: its tape never repeats, so a
// run that watches for a repeated configuration keeps watching to the end. The same
// million steps with the watch off and on, in alternating order; watched_per_plain is the
// watched run's speed as a share of the plain one's.
void LoadCounter(TTuringMachine& M) {
    const char* Lines[] = {"a 1 0 a R", "a 0 1 b L", "b 0 0 b L", "b 1 1 b L", "b # # a R"};
    std::size_t Slot = 0;
    for (const char* Line : Lines)
        M.Instructions[Slot++] = TTuringMachine::ParseInstruction(Line);
    for (auto& Cell : M.Band)
        Cell = "0";
    M.Band[0] = "#";
    M.State = "a";
    M.Head = 1;
    M.MaxSteps = Steps;
}

void BM_CycleWatchPaired(benchmark::State& State) {
    double Plain = 0, Watched = 0;
    bool WatchedFirst = false;
    for (auto _ : State) {
        TTuringMachine P, W;
        LoadCounter(P);
        LoadCounter(W);
        P.WatchCycles = false;
        W.WatchCycles = true;
        TTuringMachine* Order[2] = {&P, &W};
        if (WatchedFirst)
            std::swap(Order[0], Order[1]);
        WatchedFirst = !WatchedFirst;
        double Took[2];
        for (int I = 0; I < 2; ++I) {
            const double T0 = CpuSeconds();
            Order[I]->Run();
            benchmark::DoNotOptimize(Order[I]->Head);
            Took[I] = CpuSeconds() - T0;
        }
        (Order[0] == &P ? Plain : Watched) += Took[0];
        (Order[1] == &P ? Plain : Watched) += Took[1];
        if (P.Band != W.Band || P.Head != W.Head || W.Cycle.Period != 0)
            State.SkipWithError("the watch changed the run");
    }
    const double N = static_cast<double>(State.iterations()) * Steps;
    State.counters["plain_Msteps"] = N / Plain / 1e6;
    State.counters["watched_Msteps"] = N / Watched / 1e6;
    State.counters["watched_per_plain"] = Plain / Watched;
}

// The 20-unit shuttle: a hundred million steps back and forth over twenty units between
// two blanks (cells 0 and 21), a machine that never halts and never leaves the tape.
constexpr int32_t ShuttleSteps = 100000000;

void LoadShuttle(TTuringMachine& M) {
    const char* Lines[] = {"0 1 1 0 R", "0 0 0 1 L", "1 1 1 1 L", "1 0 0 0 R"};
    std::size_t Slot = 0;
    for (const char* Line : Lines)
        M.Instructions[Slot++] = TTuringMachine::ParseInstruction(Line);
    for (auto& Cell : M.Band)
        Cell = "0";
    for (std::size_t C = 1; C <= 20; ++C)
        M.Band[C] = "1";
    M.State = "0";
    M.Head = 1;
    M.MaxSteps = ShuttleSteps;
}

// The floor: the chain of one step and nothing else (read the cell, look the entry up,
// write, move, go to the next row) on the kernel's own compiled table and a tape of its
// column numbers, the shape of Run's loop without a single check. No run of the machine
// can be faster.
struct Floor {
    const TInstrList::Transition* Table;
    std::array<uint16_t, BandLength> Tape;
    // As wide as a pointer, so that no compiler extends them on the step's chain of loads.
    std::ptrdiff_t Head;
    std::ptrdiff_t Row; // offset of the state's row
};

Floor FloorBuild(const TTuringMachine& M) {
    const TInstrList::Compiled& C = M.Instructions.Table();
    Floor F;
    F.Table = C.Table.data();
    for (std::size_t Cell = 0; Cell < BandLength; ++Cell)
        F.Tape[Cell] = static_cast<uint16_t>(C.Column(M.Band[Cell]));
    F.Head = M.Head;
    F.Row = C.Row(M.State) * C.Width;
    return F;
}

[[gnu::noinline]] void FloorRun(Floor& F, int32_t Steps) {
    const TInstrList::Transition* const Table = F.Table;
    uint16_t* const Tape = F.Tape.data();
    std::ptrdiff_t H = F.Head;
    std::ptrdiff_t Row = F.Row;
    for (int32_t Step = 0; Step < Steps; ++Step) {
        const TInstrList::Transition T = Table[Row + Tape[H]];
        Tape[H] = T.Write;
        H += T.Move;
        Row = T.Next;
    }
    F.Head = H;
    F.Row = Row;
}

// Run on the fast path against the floor, a hundred million steps each, in alternating
// order; kernel_per_floor is the kernel's CPU time over the floor's (goal: at most 1.1).
//
//   bench_kernel --benchmark_filter=ShuttleFloor --benchmark_repetitions=5
void BM_ShuttleFloorPaired(benchmark::State& State) {
    double KernelTime = 0, FloorTime = 0;
    bool KernelFirst = false;
    for (auto _ : State) {
        TTuringMachine M;
        LoadShuttle(M);
        Floor F = FloorBuild(M);
        KernelFirst = !KernelFirst;
        for (int Turn = 0; Turn < 2; ++Turn) {
            const double T0 = CpuSeconds();
            if ((Turn == 0) == KernelFirst) {
                M.Run();
                benchmark::DoNotOptimize(M.Head);
                KernelTime += CpuSeconds() - T0;
            } else {
                FloorRun(F, ShuttleSteps);
                benchmark::DoNotOptimize(F.Head);
                FloorTime += CpuSeconds() - T0;
            }
        }
        if (M.Head != F.Head || M.ExecutedCount != ShuttleSteps ||
            M.LastOutcome != TRunOutcome::NoHalt)
            State.SkipWithError("the kernel and the floor disagree");
    }
    const double N = static_cast<double>(State.iterations()) * ShuttleSteps;
    State.counters["kernel_Msteps"] = N / KernelTime / 1e6;
    State.counters["floor_Msteps"] = N / FloorTime / 1e6;
    State.counters["kernel_per_floor"] = KernelTime / FloorTime;
}

} // namespace

BENCHMARK(BM_ShuttleFloorPaired)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CycleWatchPaired)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunNoEvents)->Arg(5)->Arg(250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunWithOutputEvent)->Arg(5)->Arg(250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandLoop)->Arg(5)->Arg(250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paired)->Arg(5)->Arg(250)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
