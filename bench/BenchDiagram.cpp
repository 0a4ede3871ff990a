// SPDX-License-Identifier: MIT
// The state diagram: how long Graphviz takes to lay out a program, from the five lines of
// the example up to the 255 lines the machine holds, on the shapes that once took dot
// seconds to minutes, and what writing the SVG adds. Each layout's time is also given as
// a ratio to the five-line program's, timed in the same run.
#include "diagram/DiagramImage.h"
#include "workbench/StateDiagram.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace {

TInstruction Line(int From, const std::string& Read, const std::string& Write, int To,
                  const std::string& Dir) {
    TInstruction L;
    L.StateId = "q" + std::to_string(From);
    L.ReadSymbol = Read;
    L.WriteSymbol = Write;
    L.NextStateId = "q" + std::to_string(To);
    L.Direction = Dir;
    return L;
}

struct Random {
    uint32_t Seed;
    uint32_t operator()() {
        Seed = Seed * 1103515245u + 12345u;
        return (Seed >> 16) & 0x7fff;
    }
};

// A program of Count lines over States states and symbols 0..3: every state reads each
// symbol, and a pseudo-random choice fixed by Seed sends it forward, back or to itself, as
// the larger students' machines do. The same lines every run.
std::vector<TInstruction> Mixed(int Count, int States, uint32_t Seed) {
    std::vector<TInstruction> Lines;
    Random Next{Seed};
    for (int I = 0; I < Count; ++I) {
        const int S = I % States, Sym = (I / States) % 4;
        int To = S;
        switch (Next() % 4) {
        case 0:
        case 1:
            To = S + 1; // onwards; the last state halts
            break;
        case 2:
            To = static_cast<int>(Next() % static_cast<uint32_t>(States));
            break;
        default:
            break;
        }
        Lines.push_back(Line(S, std::to_string(Sym), std::to_string(Next() % 2), To,
                             Next() % 2 ? "R" : "L"));
    }
    return Lines;
}

// 255 lines over 63 states, every next state picked at random.
std::vector<TInstruction> RandomNext(uint32_t Seed) {
    std::vector<TInstruction> Lines;
    Random Next{Seed};
    for (int I = 0; I < 255; ++I)
        Lines.push_back(Line(I % 63, std::to_string(I / 63), std::to_string(Next() % 2),
                             static_cast<int>(Next() % 63), Next() % 2 ? "R" : "L"));
    return Lines;
}

// A chain of 127 states, each also sent back to a random earlier state (or itself).
std::vector<TInstruction> ChainBack(uint32_t Seed) {
    std::vector<TInstruction> Lines;
    Random Next{Seed};
    for (int S = 0; S < 127; ++S) {
        Lines.push_back(Line(S, "0", "1", S + 1, "R"));
        Lines.push_back(Line(S, "1", "0", static_cast<int>(Next() % (S + 1)), "L"));
    }
    return Lines;
}

// A chain of 128 states where every state also returns to the first.
std::vector<TInstruction> ChainToFirst() {
    std::vector<TInstruction> Lines;
    for (int S = 0; S < 128 && Lines.size() < 255; ++S) {
        Lines.push_back(Line(S, "0", "1", S + 1, "R"));
        if (Lines.size() < 255)
            Lines.push_back(Line(S, "1", "0", 0, "R"));
    }
    return Lines;
}

// Programs by kind: 0 mixed (lines, states, seed), 1 random next states (seed), 2 chain
// with arrows back (seed), 3 chain back to the first.
std::vector<TInstruction> Program(const benchmark::State& State) {
    const auto Seed = static_cast<uint32_t>(State.range(3));
    switch (State.range(0)) {
    case 1:
        return RandomNext(Seed);
    case 2:
        return ChainBack(Seed);
    case 3:
        return ChainToFirst();
    default:
        return Mixed(static_cast<int>(State.range(1)), static_cast<int>(State.range(2)), Seed);
    }
}

double CpuSeconds() {
    timespec T{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

// CPU seconds of one layout.
double LayoutTime(const std::vector<TInstruction>& Lines, bool* Simplified = nullptr) {
    StateDiagram D = StateDiagram::FromInstructions(Lines, "q0");
    const double Start = CpuSeconds();
    D.Layout();
    const double Took = CpuSeconds() - Start;
    benchmark::DoNotOptimize(D.Bounds);
    if (Simplified)
        *Simplified = D.Simplified;
    return Took;
}

// Each iteration lays out the five-line example and then the program, each timed by the
// thread's CPU time; per_five is the program's time over the example's.
void BM_Layout(benchmark::State& State) {
    const auto Lines = Program(State);
    const auto Five = Mixed(5, 3, 1);
    double Total = 0, FiveTotal = 0;
    bool Simplified = false;
    for (auto _ : State) {
        FiveTotal += LayoutTime(Five);
        const double T = LayoutTime(Lines, &Simplified);
        Total += T;
        State.SetIterationTime(T);
    }
    State.counters["per_five"] = Total / FiveTotal;
    State.counters["five_ms"] = 1000 * FiveTotal / static_cast<double>(State.iterations());
    State.counters["simplified"] = Simplified ? 1 : 0;
}

void BM_Svg(benchmark::State& State) {
    const auto Lines = Program(State);
    StateDiagram D = StateDiagram::FromInstructions(Lines, "q0");
    D.Layout();
    for (auto _ : State)
        benchmark::DoNotOptimize(D.Svg());
}

} // namespace

// Args: kind, lines, states, seed. 5 lines: the size of the example program. The mixed
// programs are the shapes dot lays out in full; the others each took it seconds to
// minutes (21 s, 29.5 s, more than 8 minutes) before the layout was bounded.
BENCHMARK(BM_Layout)
    ->Args({0, 5, 3, 1})
    ->Args({0, 100, 25, 1})
    ->Args({0, 255, 16, 1})
    ->Args({0, 255, 64, 1})
    ->Args({0, 255, 64, 2})
    ->Args({0, 255, 64, 12345})
    ->Args({0, 255, 128, 1})
    ->Args({1, 0, 0, 1})
    ->Args({1, 0, 0, 2})
    ->Args({2, 0, 0, 1})
    ->Args({2, 0, 0, 2})
    ->Args({3, 0, 0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Svg)->Args({0, 255, 64, 1})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    DiagramLibrary::Use(DiagramImage::Drawing());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
