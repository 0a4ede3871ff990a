// SPDX-License-Identifier: MIT
// vendax-cli on the runs a teacher scripts most: one long run without a trace, and a
// suite of a thousand inputs. Measured twice: in-process (the runner alone) and as a
// separate process (start-up, reading the files and writing the output included). A
// traced run is paired with the long untraced one as separate processes.
#include "cli/CliRunner.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

QString Fixture(const char* Name) {
    return QStringLiteral(CLI_FIXTURES "/") + QLatin1String(Name);
}

// A machine that shuttles between cells 1 and 2 until the limit.
QStringList TenMillionSteps() {
    return {QStringLiteral("run"), Fixture("shuttle.tur"), QStringLiteral("--limit"),
            QStringLiteral("10000000")};
}

// Adds the two groups of every line; each input runs a few dozen steps with its trace.
QStringList ThousandInputs() {
    return {QStringLiteral("suite"), Fixture("add.tur"), Fixture("suite1000.tst")};
}

void InProcess(benchmark::State& State, const QStringList& Args, int Expected) {
    for (auto _ : State) {
        QBuffer Out;
        QBuffer Err;
        Out.open(QIODevice::WriteOnly);
        Err.open(QIODevice::WriteOnly);
        if (Cli::Main(Args, Out, Err) != Expected) {
            State.SkipWithError("unexpected exit status");
            break;
        }
        benchmark::DoNotOptimize(Out.data().size());
    }
}

void AsProcess(benchmark::State& State, const QStringList& Args, int Expected) {
    for (auto _ : State) {
        QProcess P;
        P.start(QStringLiteral(VENDAX_CLI), Args);
        if (!P.waitForFinished(-1) || P.exitCode() != Expected) {
            State.SkipWithError("unexpected exit status");
            break;
        }
        benchmark::DoNotOptimize(P.readAllStandardOutput().size());
    }
}

void RunInProcess(benchmark::State& S) {
    InProcess(S, TenMillionSteps(), Cli::ExitNoHalt);
}
void RunAsProcess(benchmark::State& S) {
    AsProcess(S, TenMillionSteps(), Cli::ExitNoHalt);
}
void SuiteInProcess(benchmark::State& S) {
    InProcess(S, ThousandInputs(), 0);
}
void SuiteAsProcess(benchmark::State& S) {
    AsProcess(S, ThousandInputs(), 0);
}

// User and system time of the children this process has waited for.
double ChildCpuSeconds() {
    rusage U;
    getrusage(RUSAGE_CHILDREN, &U);
    const auto Seconds = [](const timeval& T) {
        return double(T.tv_sec) + double(T.tv_usec) * 1e-6;
    };
    return Seconds(U.ru_utime) + Seconds(U.ru_stime);
}

// The CPU time of one vendax-cli process that writes to /dev/null; -1 when it failed.
double ProcessCpu(const QStringList& Args, int Expected) {
    const double Before = ChildCpuSeconds();
    QProcess P;
    P.setStandardOutputFile(QProcess::nullDevice());
    P.start(QStringLiteral(VENDAX_CLI), Args);
    if (!P.waitForFinished(-1) || P.exitCode() != Expected)
        return -1;
    return ChildCpuSeconds() - Before;
}

// A million steps with their trace (range 0: text, 1: JSON) against the ten million steps
// without one, as separate processes in turn; traced_per_plain is the ratio of their CPU
// times (goal: at most 8).
//
//   bench_cli --benchmark_filter=TracedRunPaired --benchmark_repetitions=5
void TracedRunPaired(benchmark::State& State) {
    QStringList Traced{QStringLiteral("run"), Fixture("shuttle.tur"), QStringLiteral("--limit"),
                       QStringLiteral("1000000"), QStringLiteral("--trace")};
    if (State.range(0) == 1)
        Traced << QStringLiteral("--json");
    double TracedCpu = 0, PlainCpu = 0;
    bool TracedFirst = false;
    for (auto _ : State) {
        TracedFirst = !TracedFirst;
        const double First = ProcessCpu(TracedFirst ? Traced : TenMillionSteps(), Cli::ExitNoHalt);
        const double Second = ProcessCpu(TracedFirst ? TenMillionSteps() : Traced, Cli::ExitNoHalt);
        if (First < 0 || Second < 0) {
            State.SkipWithError("unexpected exit status");
            break;
        }
        TracedCpu += TracedFirst ? First : Second;
        PlainCpu += TracedFirst ? Second : First;
    }
    State.counters["traced_cpu_ms"] = 1e3 * TracedCpu / double(State.iterations());
    State.counters["plain_cpu_ms"] = 1e3 * PlainCpu / double(State.iterations());
    State.counters["traced_per_plain"] = TracedCpu / PlainCpu;
}

} // namespace

BENCHMARK(TracedRunPaired)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RunInProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(RunAsProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SuiteInProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(SuiteAsProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
