// SPDX-License-Identifier: MIT
// The state diagram: how long Graphviz takes to lay out a program, from the five lines
// of the example up to the 255 lines the machine holds, and what writing the SVG adds.
#include "workbench/StateDiagram.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A program of Count lines over States states and symbols 0..3: every state reads each
// symbol, and a pseudo-random choice fixed by Seed sends it forward, back or to itself, as
// the larger students' machines do. The same lines every run.
std::vector<TInstruction> Program(int Count, int States, uint32_t Seed) {
    std::vector<TInstruction> Lines;
    const auto Next = [&] {
        Seed = Seed * 1103515245u + 12345u;
        return (Seed >> 16) & 0x7fff;
    };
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
        TInstruction L;
        L.StateId = "q" + std::to_string(S);
        L.ReadSymbol = std::to_string(Sym);
        L.WriteSymbol = std::to_string(Next() % 2);
        L.NextStateId = "q" + std::to_string(To);
        L.Direction = Next() % 2 ? "R" : "L";
        Lines.push_back(L);
    }
    return Lines;
}

std::vector<TInstruction> Program(const benchmark::State& State) {
    return Program(static_cast<int>(State.range(0)), static_cast<int>(State.range(1)),
                   static_cast<uint32_t>(State.range(2)));
}

// Args: lines, states, seed.
void BM_Layout(benchmark::State& State) {
    const auto Lines = Program(State);
    for (auto _ : State) {
        StateDiagram D = StateDiagram::FromInstructions(Lines, "q0");
        D.Layout();
        benchmark::DoNotOptimize(D.Bounds);
    }
}

void BM_Svg(benchmark::State& State) {
    const auto Lines = Program(State);
    StateDiagram D = StateDiagram::FromInstructions(Lines, "q0");
    D.Layout();
    for (auto _ : State)
        benchmark::DoNotOptimize(D.Svg());
}

} // namespace

// 5 lines: the size of the example program, the baseline for the rest. How long dot
// takes depends on the shape more than on the size: long edges back across many states
// make its placement phase slow, and the seed 12345 with 64 states is the slowest shape
// we found.
BENCHMARK(BM_Layout)
    ->Args({5, 3, 1})
    ->Args({100, 25, 1})
    ->Args({255, 16, 1})
    ->Args({255, 64, 1})
    ->Args({255, 64, 2})
    ->Args({255, 64, 12345})
    ->Args({255, 128, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Svg)->Args({255, 64, 1})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
