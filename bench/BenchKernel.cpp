// Steps per second of a machine that never halts, with a small and a full table.
#include "TuringMachine.h"

#include <benchmark/benchmark.h>

namespace {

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

void Run(benchmark::State& State, bool Traced) {
    const int Steps = 1000000;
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

void BM_RunNoEvents(benchmark::State& State) { Run(State, false); }
void BM_RunWithOutputEvent(benchmark::State& State) { Run(State, true); }

} // namespace

BENCHMARK(BM_RunNoEvents)->Arg(5)->Arg(250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunWithOutputEvent)->Arg(5)->Arg(250)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
