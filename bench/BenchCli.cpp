// SPDX-License-Identifier: MIT
// vendax-cli on the runs a teacher scripts most: one long run without a trace, and a
// suite of a thousand inputs. Measured twice: in-process (the runner alone) and as a
// separate process (start-up, reading the files and writing the output included).
#include "cli/CliRunner.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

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

} // namespace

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
