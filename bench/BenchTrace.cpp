// SPDX-License-Identifier: MIT
// The trace of an automatic run: time, memory per shown step and change notifications;
// going back along it: a rewind of the whole trace and a step back, against the run.
#include "workbench/Workbench.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void Prepare(Workbench& W, int Limit) {
    W.Start();
    W.SetStepLimit(Limit);
}

// F9 on the initial program: 999 steps, each printed as a pair of rows.
void BM_AutomaticRun999(benchmark::State& State) {
    for (auto _ : State) {
        State.PauseTiming();
        QuietPort Port;
        Workbench W(Port);
        Prepare(W, 999);
        State.ResumeTiming();
        W.Go();
        benchmark::DoNotOptimize(W.TraceRow());
    }
}

// Memory of the grid per shown step and the number of model notifications per row; beside
// it what the time line keeps per step, and the two together.
void BM_TraceFootprint(benchmark::State& State) {
    const int Steps = static_cast<int>(State.range(0));
    double BytesPerStep = 0, SignalsPerRow = 0, HistoryPerStep = 0;
    for (auto _ : State) {
        QuietPort Port;
        Workbench W(Port);
        W.AllowAnyStepLimit();
        Prepare(W, Steps);
        const std::size_t Before = W.Grid().MemoryUse();
        const std::size_t HistoryBefore = W.History().MemoryUse();
        long Signals = 0;
        QObject::connect(&W.Grid(), &QAbstractItemModel::dataChanged, [&] { ++Signals; });
        W.Go();
        BytesPerStep = double(W.Grid().MemoryUse() - Before) / Steps;
        SignalsPerRow = double(Signals) / (2.0 * Steps);
        HistoryPerStep = double(W.History().MemoryUse() - HistoryBefore) / Steps;
    }
    State.counters["bytes_per_step"] = BytesPerStep;
    State.counters["changes_per_row"] = SignalsPerRow;
    State.counters["history_bytes_per_step"] = HistoryPerStep;
    State.counters["total_bytes_per_step"] = BytesPerStep + HistoryPerStep;
}

// A machine that writes as it walks, so that every step changes a cell: "0 0 1 1 R" and
// back, over a tape of units and blanks.
void PrepareWriter(Workbench& W, int Limit) {
    W.List().SetLines({"0 0 1 1 R ;", "0 1 0 1 R ;", "1 0 0 0 L ;", "1 1 1 0 R ;"});
    W.List().Select(0);
    W.Start();
    W.SetStepLimit(Limit);
}

// F9 over 999 steps, then back to the start: the rewind alone is timed. Its baseline is
// BM_AutomaticRun999, the run it undoes.
void BM_RewindWhole999(benchmark::State& State) {
    for (auto _ : State) {
        State.PauseTiming();
        QuietPort Port;
        Workbench W(Port);
        PrepareWriter(W, 999);
        W.Go();
        State.ResumeTiming();
        W.RewindTo(0);
        benchmark::DoNotOptimize(W.TraceRow());
    }
}

// One F6 at the end of a 999-step trace.
void BM_StepBackAt999(benchmark::State& State) {
    for (auto _ : State) {
        State.PauseTiming();
        QuietPort Port;
        Workbench W(Port);
        PrepareWriter(W, 999);
        W.Go();
        State.ResumeTiming();
        W.StepBack();
        benchmark::DoNotOptimize(W.TraceRow());
    }
}

// Memory per step of the trace of the writing machine, grid and time line together.
void BM_WriterFootprint(benchmark::State& State) {
    const int Steps = static_cast<int>(State.range(0));
    double Grid = 0, History = 0;
    for (auto _ : State) {
        QuietPort Port;
        Workbench W(Port);
        W.AllowAnyStepLimit();
        PrepareWriter(W, Steps);
        const std::size_t GridBefore = W.Grid().MemoryUse();
        const std::size_t HistoryBefore = W.History().MemoryUse();
        W.Go();
        Grid = double(W.Grid().MemoryUse() - GridBefore) / Steps;
        History = double(W.History().MemoryUse() - HistoryBefore) / Steps;
    }
    State.counters["bytes_per_step"] = Grid;
    State.counters["history_bytes_per_step"] = History;
    State.counters["total_bytes_per_step"] = Grid + History;
}

} // namespace

BENCHMARK(BM_AutomaticRun999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceFootprint)->Arg(999)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RewindWhole999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepBackAt999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriterFootprint)->Arg(999)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
