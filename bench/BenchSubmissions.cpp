// SPDX-License-Identifier: MIT
// grade --dir over a class of 300 students as Moodle's "Download all submissions" gives
// them: the downloaded zip, read in place, against the same submissions unpacked into a
// folder, in one run. A third of the programs add right, a third halt one unit too many
// and a third never halt, so grading costs what it costs a real class.
#include "ZipFixture.h"
#include "cli/CliRunner.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QByteArray Sum =
    "0 1 1 0 R ;\r\n0 0 1 1 R ;\r\n1 1 1 1 R ;\r\n1 0 0 2 L ;\r\n2 1 0 3 N ;\r\n";
const QByteArray WrongSum = "0 1 1 0 R ;\r\n0 0 1 1 R ;\r\n1 1 1 1 R ;\r\n1 0 0 2 L ;\r\n";
// Runs to the right for ever, a new cell each step.
const QByteArray Runaway = "0 1 1 0 R ;\r\n0 0 0 0 R ;\r\n";

struct Class {
    QTemporaryDir Dir;
    QString Folder;
    QString Zip;
    QString Cases;

    Class() {
        const QString Root = Dir.path();
        Folder = Root + QStringLiteral("/odovzdania");
        Zip = Root + QStringLiteral("/odovzdania.zip");
        Cases = Root + QStringLiteral("/sucet.tsk");
        QFile C(Cases);
        C.open(QIODevice::WriteOnly);
        C.write("3 5 => halt units=8\r\n1 1 => halt units=2\r\n0 4 => halt units=4\r\n"
                "2 0 => halt units=2\r\n10 20 => halt units=30\r\n");
        QList<ZipEntry> Entries;
        for (int I = 0; I < 300; ++I) {
            const QString Prefix =
                QStringLiteral("Študent Č. %1_%2_assignsubmission_file_").arg(I).arg(1000 + I);
            const QByteArray Program = I % 3 == 0 ? Sum : I % 3 == 1 ? WrongSum : Runaway;
            QDir().mkpath(Folder + QLatin1Char('/') + Prefix);
            QFile F(Folder + QLatin1Char('/') + Prefix + QStringLiteral("/stroj.tur"));
            F.open(QIODevice::WriteOnly);
            F.write(Program);
            Entries.append({(Prefix + QStringLiteral("/stroj.tur")).toUtf8(), Program});
        }
        QString Why;
        if (!MakeZip(Zip, Entries, &Why))
            qFatal("%s", qPrintable(Why));
    }
};

const Class& TheClass() {
    static const Class C;
    return C;
}

void Grade(benchmark::State& State, const QString& Submissions) {
    const QStringList Args{QStringLiteral("grade"), QStringLiteral("--dir"),  Submissions,
                           TheClass().Cases,        QStringLiteral("--jobs"), QStringLiteral("1")};
    for (auto _ : State) {
        QBuffer Out;
        QBuffer Err;
        Out.open(QIODevice::WriteOnly);
        Err.open(QIODevice::WriteOnly);
        if (Cli::Main(Args, Out, Err) != Cli::ExitNoHalt) {
            State.SkipWithError("unexpected exit status");
            break;
        }
        benchmark::DoNotOptimize(Out.data().size());
    }
}

void FromFolder(benchmark::State& S) {
    Grade(S, TheClass().Folder);
}
void FromZip(benchmark::State& S) {
    Grade(S, TheClass().Zip);
}

} // namespace

// The grading runs on a worker thread: the process's CPU time counts it.
BENCHMARK(FromFolder)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(FromZip)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    TheClass();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
