// SPDX-License-Identifier: MIT
// The state diagram: how long Graphviz takes to lay out a program, from the five lines of
// the example up to the 255 lines the machine holds, on the shapes that once took dot
// seconds to minutes, and what writing the SVG adds. Each layout's time is also given as
// a ratio to the five-line program's, timed in the same run. The PNG of the most tangled
// programs the limits allow is timed against their SVG.
//
//   bench_diagram --programs=FOLDER
//
// writes those programs as tangled-*.tur into FOLDER instead, for bench/cli/diagram.sh.
#include "analysis/StateDiagram.h"
#include "diagram/DiagramImage.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstring>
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
        Lines.push_back(
            Line(S, std::to_string(Sym), std::to_string(Next() % 2), To, Next() % 2 ? "R" : "L"));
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

// The letter and the number, then wide letters up to Length characters (past
// DiagramStyle::LongestText the picture shortens it).
std::string LongName(const char* Letter, int Number, int Length) {
    std::string Name = Letter + std::to_string(Number);
    if (static_cast<int>(Name.size()) < Length)
        Name.append(static_cast<std::size_t>(Length) - Name.size(), 'W');
    return Name;
}

// The most tangled picture 255 lines can make: every line its own arrow from one of States
// states to a random one, so that the arrows cross all over, with state names and symbols
// of Length wide letters, so that every label is wide. With 255 states each has one line
// and the picture the most circles; with fewer the arrows bunch and the labels stack. The
// longer the names, the larger the picture, until it is too large to draw (refused); the
// largest that is still drawn is the slowest.
std::vector<TInstruction> Tangled(int States, int Length, uint32_t Seed) {
    std::vector<TInstruction> Lines;
    Random Next{Seed};
    for (int I = 0; I < 255; ++I) {
        TInstruction L;
        L.StateId = LongName("Q", I % States, Length);
        L.ReadSymbol = LongName("R", I / States, Length);
        L.WriteSymbol = LongName("P", static_cast<int>(Next() % 100), Length);
        L.NextStateId =
            LongName("Q", static_cast<int>(Next() % static_cast<uint32_t>(States)), Length);
        L.Direction = Next() % 2 ? "R" : "L";
        Lines.push_back(L);
    }
    return Lines;
}

// Programs by kind: 0 mixed (lines, states, seed), 1 random next states (seed), 2 chain
// with arrows back (seed), 3 chain back to the first, 4 tangled (name length, states, seed).
std::vector<TInstruction> Program(const benchmark::State& State) {
    const auto Seed = static_cast<uint32_t>(State.range(3));
    switch (State.range(0)) {
    case 4:
        return Tangled(static_cast<int>(State.range(2)), static_cast<int>(State.range(1)), Seed);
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

// The process's CPU time, not the thread's: the picture is drawn on a thread of Qt's pool.
double CpuSeconds() {
    timespec T{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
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
// process's CPU time; per_five is the program's time over the example's.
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

// The PNG of a laid-out program against its SVG, each timed by the process's CPU time in
// every iteration; per_svg is the PNG's time over the SVG's, render_ms the part that draws
// the picture (the rest encodes it).
void BM_Png(benchmark::State& State) {
    const auto Lines = Program(State);
    StateDiagram D = StateDiagram::FromInstructions(Lines, Lines.front().StateId);
    D.Layout();
    double Svg = 0, Png = 0, Render = 0;
    for (auto _ : State) {
        double Start = CpuSeconds();
        benchmark::DoNotOptimize(D.Svg());
        Svg += CpuSeconds() - Start;
        Start = CpuSeconds();
        benchmark::DoNotOptimize(DiagramImage::Render(D));
        Render += CpuSeconds() - Start;
        Start = CpuSeconds();
        const QByteArray Bytes = DiagramImage::Png(D);
        const double T = CpuSeconds() - Start;
        Png += T;
        State.SetIterationTime(T);
        if (Bytes.isEmpty())
            State.SkipWithError("no PNG");
    }
    const auto N = static_cast<double>(State.iterations());
    State.counters["per_svg"] = Png / Svg;
    State.counters["svg_ms"] = 1000 * Svg / N;
    State.counters["render_ms"] = 1000 * Render / N;
    const QSize Size = DiagramImage::PictureSize(D);
    State.counters["megapixels"] = Size.width() * static_cast<double>(Size.height()) / 1e6;
}

// The tangled programs as files tangled-STATES-LENGTH.tur, in the list's own form (CR LF
// after every line).
int WritePrograms(const QString& Folder) {
    QDir().mkpath(Folder);
    for (const int States : {255, 128, 64, 32, 16}) {
        for (const int Length : {4, 8, 12, 20}) {
            const QString Path =
                QDir(Folder).filePath(QStringLiteral("tangled-%1-%2.tur").arg(States).arg(Length));
            FILE* Out = std::fopen(QFile::encodeName(Path).constData(), "wb");
            if (!Out)
                return 1;
            for (const TInstruction& L : Tangled(States, Length, 1))
                std::fprintf(Out, "%s %s %s %s %s\r\n", L.StateId.c_str(), L.ReadSymbol.c_str(),
                             L.WriteSymbol.c_str(), L.NextStateId.c_str(), L.Direction.c_str());
            if (std::fclose(Out) != 0)
                return 1;
        }
    }
    return 0;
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
// The five lines, then the largest pictures: the random shape and the tangled programs.
BENCHMARK(BM_Png)
    ->Args({0, 5, 3, 1})
    ->Args({1, 0, 0, 1})
    ->Args({4, 4, 255, 1})
    ->Args({4, 8, 128, 1})
    ->Args({4, 8, 64, 1})
    ->Args({4, 12, 32, 1})
    ->Args({4, 4, 16, 1})
    ->Args({4, 8, 16, 1})
    ->Args({4, 20, 16, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    for (int I = 1; I < argc; ++I)
        if (std::strncmp(argv[I], "--programs=", 11) == 0)
            return WritePrograms(QFile::decodeName(argv[I] + 11));
    DiagramLibrary::Use(DiagramImage::Drawing());
    // The PNG is drawn with Qt Gui's fonts, as vendax-cli draws it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
