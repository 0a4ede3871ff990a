// SPDX-License-Identifier: MIT
// The space-time picture of a ten-million-step run, against the same run without it:
// vendax-cli run in-process, both runs in every iteration one after the other, so that a
// busy neighbour slows both alike. The ratio (with ÷ without) is the figure that counts.
#include "cli/CliRunner.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

QString Fixture(const char* Name) {
    return QStringLiteral(CLI_FIXTURES "/") + QLatin1String(Name);
}

double CpuSeconds() {
    timespec T;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The machines: one that shuttles between two cells (the narrowest picture), and one that
// sweeps the whole tape to and fro, cycling each cell through three symbols (the widest
// picture, every row different).
QStringList Machine(int Which) {
    if (Which == 0)
        return {QStringLiteral("run"), Fixture("shuttle.tur"), QStringLiteral("--limit"),
                QStringLiteral("10000000")};
    return {QStringLiteral("run"),     Fixture("sweep.tur"),      QStringLiteral("--tape"),
            Fixture("sweep.bnd"),      QStringLiteral("--head"),  QStringLiteral("2"),
            QStringLiteral("--limit"), QStringLiteral("10000000")};
}

bool RunOnce(const QStringList& Args) {
    QBuffer Out, Err;
    Out.open(QIODevice::WriteOnly);
    Err.open(QIODevice::WriteOnly);
    return Cli::Main(Args, Out, Err) == Cli::ExitNoHalt;
}

void BM_PicturePaired(benchmark::State& State) {
    QTemporaryDir Dir;
    const QStringList Plain = Machine(static_cast<int>(State.range(0)));
    const QString Suffix = State.range(1) ? QStringLiteral("svg") : QStringLiteral("png");
    const QStringList WithPicture =
        Plain +
        QStringList{QStringLiteral("--picture"), Dir.filePath(QStringLiteral("run.") + Suffix)};
    double CpuPlain = 0, CpuPicture = 0, WallPlain = 0, WallPicture = 0;
    for (auto _ : State) {
        double C = CpuSeconds(), W = WallSeconds();
        if (!RunOnce(Plain)) {
            State.SkipWithError("unexpected exit status");
            break;
        }
        CpuPlain += CpuSeconds() - C;
        WallPlain += WallSeconds() - W;
        C = CpuSeconds();
        W = WallSeconds();
        if (!RunOnce(WithPicture)) {
            State.SkipWithError("unexpected exit status");
            break;
        }
        CpuPicture += CpuSeconds() - C;
        WallPicture += WallSeconds() - W;
    }
    const double N = static_cast<double>(State.iterations());
    State.counters["plain_ms"] = CpuPlain / N * 1e3;
    State.counters["picture_ms"] = CpuPicture / N * 1e3;
    State.counters["cpu_ratio"] = CpuPicture / CpuPlain;
    State.counters["wall_ratio"] = WallPicture / WallPlain;
}

} // namespace

// Arguments: the machine (0 shuttle, 1 sweep), the file (0 PNG, 1 SVG).
BENCHMARK(BM_PicturePaired)
    ->ArgNames({"sweep", "svg"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
