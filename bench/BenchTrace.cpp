// The trace of an automatic run: time, memory per shown step and change notifications.
#include "Workbench.h"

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

// Memory of the grid per shown step and the number of model notifications per row.
void BM_TraceFootprint(benchmark::State& State) {
    const int Steps = static_cast<int>(State.range(0));
    double BytesPerStep = 0, SignalsPerRow = 0;
    for (auto _ : State) {
        QuietPort Port;
        Workbench W(Port);
        W.AllowAnyStepLimit();
        Prepare(W, Steps);
        const std::size_t Before = W.Grid().MemoryUse();
        long Signals = 0;
        QObject::connect(&W.Grid(), &QAbstractItemModel::dataChanged, [&] { ++Signals; });
        W.Go();
        BytesPerStep = double(W.Grid().MemoryUse() - Before) / Steps;
        SignalsPerRow = double(Signals) / (2.0 * Steps);
    }
    State.counters["bytes_per_step"] = BytesPerStep;
    State.counters["changes_per_row"] = SignalsPerRow;
}

} // namespace

BENCHMARK(BM_AutomaticRun999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceFootprint)->Arg(999)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
