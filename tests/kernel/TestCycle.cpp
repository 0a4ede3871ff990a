// SPDX-License-Identifier: MIT
// A run that comes back to a configuration it has been in proves that the machine never
// halts. Each case runs on both ways a run steps: the compiled loop (nothing wired) and
// the step at a time (OnOutput wired), which must see the same cycle at the same step.
#include "kernel/TuringMachine.h"

#include <QtTest>

#include <QSet>
#include <QVector>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <utility>

namespace {

struct Setup {
    Setup() = default;
    Setup(QStringList L, QString S = QStringLiteral("0"), int H = 10, QStringList C = {})
        : Lines(std::move(L)), State(std::move(S)), Head(H), Cells(std::move(C)) {}

    QStringList Lines;
    QString State = QStringLiteral("0");
    int Head = 10;
    // Cells given as "index:symbol"; every other cell holds "0".
    QStringList Cells;
};

void Load(TTuringMachine& M, const Setup& S) {
    for (int I = 0; I < S.Lines.size(); ++I)
        M.Instructions[static_cast<std::size_t>(I)] =
            TTuringMachine::ParseInstruction(S.Lines[I].toStdString());
    for (auto& Cell : M.Band)
        Cell = "0";
    for (const QString& Cell : S.Cells) {
        const QStringList Parts = Cell.split(QLatin1Char(':'));
        M.Band[Parts[0].toUInt()] = Parts[1].toStdString();
    }
    M.State = S.State.toStdString();
    M.Head = S.Head;
}

std::string Configuration(const TTuringMachine& M) {
    std::string Key = M.State + '\n' + std::to_string(M.Head) + '\n';
    for (const std::string& Cell : M.Band)
        Key += Cell + '\n';
    return Key;
}

// The configurations after steps 0, 1, 2, ... of a run, taken one step at a time.
std::vector<std::string> Trajectory(const Setup& S, int Steps) {
    TTuringMachine M;
    Load(M, S);
    std::vector<std::string> Seen{Configuration(M)};
    bool Ended = false;
    M.OnStop = M.OnNoStop = M.OnBreakPoint = [&](TTuringMachine*) { Ended = true; };
    for (int I = 0; I < Steps && !Ended; ++I) {
        try {
            M.SingleStep();
        } catch (const ETuringLeftOutOfBand&) {
            Ended = true;
        }
        if (!Ended)
            Seen.push_back(Configuration(M));
    }
    return Seen;
}

struct Outcome {
    TTuringMachine::TCycle Cycle;
    int64_t Steps = 0;
    int NoStops = 0, Stops = 0;
};

Outcome RunOnce(const Setup& S, int Limit, bool Traced, bool StopOnCycle = false) {
    TTuringMachine M;
    Load(M, S);
    M.MaxSteps = Limit;
    M.StopOnCycle = StopOnCycle;
    Outcome Out;
    if (Traced)
        M.OnOutput = [](TTuringMachine*) {};
    M.OnNoStop = [&](TTuringMachine*) { ++Out.NoStops; };
    M.OnStop = [&](TTuringMachine*) { ++Out.Stops; };
    try {
        M.Run();
    } catch (const ETuringLeftOutOfBand&) {
    }
    Out.Cycle = M.Cycle;
    Out.Steps = M.ExecutedCount;
    return Out;
}

} // namespace

Q_DECLARE_METATYPE(Setup)

class TestCycle : public QObject {
    Q_OBJECT
private slots:
    void proofOnBothWays_data();
    void proofOnBothWays();
    void stopOnCycleEndsTheRunThere();
    void randomMachinesAgreeWithAReplay();
    void limitsOnEveryEventAgreeOnBothWays();
    void limitAtTheProofEndsTheRunThere_data();
    void limitAtTheProofEndsTheRunThere();
};

void TestCycle::proofOnBothWays_data() {
    QTest::addColumn<Setup>("Machine");
    QTest::addColumn<int>("Limit");
    QTest::addColumn<int>("Period"); // 0: no proof

    const QStringList Shuttle{"0 0 1 1 R", "0 1 0 1 R", "1 0 1 0 L", "1 1 0 0 L"};
    QTest::newRow("two cells flipped back and forth repeat every four steps")
        << Setup{Shuttle} << 500 << 4;
    QTest::newRow("a limit before the loop closes proves nothing") << Setup{Shuttle} << 3 << 0;
    QTest::newRow("a machine that stands still repeats every step")
        << Setup{{"0 0 0 0 N"}} << 500 << 1;
    QTest::newRow("a cell flipped in place repeats every two steps")
        << Setup{{"0 0 1 0 N", "0 1 0 0 N"}} << 500 << 2;
    QTest::newRow("a sweep between two marks ten cells apart repeats every twenty steps")
        << Setup{{"r 0 0 r R", "r # # l L", "l 0 0 l L", "l # # r R"}, "r", 10, {"5:#", "15:#"}}
        << 500 << 20;
    QTest::newRow("a walk of sixty cells before a loop of three states")
        << Setup{{"a 0 0 a R", "a # # b N", "b # # c N", "c # # d N", "d # # b N"},
                 "a",
                 1,
                 {"61:#"}}
        << 999 << 3;
    QTest::newRow("a state of several characters and a symbol outside the table")
        << Setup{{"go 0 x back R", "back x x go L", "go x 0 go N"}, "go", 10, {"11:x", "30:far"}}
        << 500 << 3;
    // A binary counter, lowest digit next to the mark: its tape never comes back.
    QTest::newRow("a counter never repeats")
        << Setup{{"a 1 0 a R", "a 0 1 b L", "b 0 0 b L", "b 1 1 b L", "b # # a R"}, "a", 1, {"0:#"}}
        << 100000 << 0;
    QTest::newRow("a halting machine proves nothing")
        << Setup{{"0 0 1 1 R", "1 0 1 0 L", "0 1 1 1 L", "1 1 1 h R"}} << 500 << 0;
    QTest::newRow("a walk off the right end proves nothing") << Setup{{"0 0 0 0 R"}} << 999 << 0;
}

void TestCycle::proofOnBothWays() {
    QFETCH(Setup, Machine);
    QFETCH(int, Limit);
    QFETCH(int, Period);

    const Outcome Fast = RunOnce(Machine, Limit, false);
    const Outcome Traced = RunOnce(Machine, Limit, true);
    QCOMPARE(Fast.Cycle.Period, int64_t{Period});
    QCOMPARE(Traced.Cycle.Period, int64_t{Period});
    QCOMPARE(Traced.Cycle.At, Fast.Cycle.At);
    // Seeing the cycle does not end the run: it still goes to its limit.
    QCOMPARE(Traced.Steps, Fast.Steps);
    if (Period == 0) {
        QCOMPARE(Fast.Cycle.At, int64_t{0});
        return;
    }
    QCOMPARE(Fast.Steps, int64_t{Limit});
    QCOMPARE(Fast.NoStops, 1);

    // The proof itself: the configuration after step At is the one after At - Period, and
    // no shorter distance brings it back.
    const std::vector<std::string> Seen = Trajectory(Machine, static_cast<int>(Fast.Cycle.At));
    const auto At = static_cast<std::size_t>(Fast.Cycle.At);
    QCOMPARE(Seen.size(), At + 1);
    QVERIFY(Seen[At] == Seen[At - static_cast<std::size_t>(Period)]);
    for (int D = 1; D < Period; ++D)
        QVERIFY(Seen[At] != Seen[At - static_cast<std::size_t>(D)]);
}

void TestCycle::stopOnCycleEndsTheRunThere() {
    const Setup Shuttle{{"0 0 1 1 R", "0 1 0 1 R", "1 0 1 0 L", "1 1 0 0 L"}};
    for (const bool Traced : {false, true}) {
        const Outcome Out = RunOnce(Shuttle, 500, Traced, true);
        QCOMPARE(Out.Cycle.Period, int64_t{4});
        QCOMPARE(Out.Steps, Out.Cycle.At);
        QCOMPARE(Out.NoStops, 1);
    }

    // A step of its own forgets what the last run saw.
    TTuringMachine M;
    Load(M, Shuttle);
    M.MaxSteps = 100;
    M.Run();
    QCOMPARE(M.Cycle.Period, int64_t{4});
    M.SingleStep();
    QCOMPARE(M.Cycle.Period, int64_t{0});
    QCOMPARE(M.Cycle.At, int64_t{0});
}

// Random tables over three states and two symbols (never halting, often leaving the
// tape), checked against a replay that remembers every configuration: the first repeated
// one gives the lead-in and the smallest period, and from them the step at which keeping
// one configuration at steps 0, 1, 3, 7, ... for 1, 2, 4, 8, ... steps must see it.
void TestCycle::randomMachinesAgreeWithAReplay() {
    std::mt19937 Rng(20261215);
    const char* const States[] = {"0", "1", "2"};
    const char* const Moves[] = {"L", "R", "N", "R", "L"};
    const int Limit = 3000;
    int Proved = 0;
    for (int Round = 0; Round < 300; ++Round) {
        Setup S;
        for (const char* State : States)
            for (const char* Symbol : {"0", "1"})
                S.Lines << QStringLiteral("%1 %2 %3 %4 %5")
                               .arg(QLatin1String(State), QLatin1String(Symbol))
                               .arg(Rng() % 2)
                               .arg(QLatin1String(States[Rng() % 3]),
                                    QLatin1String(Moves[Rng() % 5]));
        S.Head = 120;
        for (int C = 115; C < 125; ++C)
            if (Rng() % 2)
                S.Cells << QStringLiteral("%1:1").arg(C);

        const std::vector<std::string> Seen = Trajectory(S, Limit);
        std::unordered_map<std::string, int64_t> First;
        int64_t Lead = -1, Loop = 0;
        for (std::size_t I = 0; I < Seen.size(); ++I) {
            const auto It = First.emplace(Seen[I], static_cast<int64_t>(I));
            if (!It.second) {
                Lead = It.first->second;
                Loop = static_cast<int64_t>(I) - Lead;
                break;
            }
        }
        int64_t ExpectedAt = 0;
        if (Lead >= 0) {
            int64_t Kept = 0, Power = 1;
            while (Kept < Lead || Power < Loop) {
                Kept += Power;
                Power *= 2;
            }
            ExpectedAt = Kept + Loop;
        }
        const TTuringMachine::TCycle Expected = Lead >= 0 && ExpectedAt <= Limit
                                                    ? TTuringMachine::TCycle{ExpectedAt, Loop}
                                                    : TTuringMachine::TCycle{};
        const Outcome Fast = RunOnce(S, Limit, false);
        const Outcome Traced = RunOnce(S, Limit, true);
        const QByteArray Where = S.Lines.join(QStringLiteral(" | ")).toUtf8();
        QVERIFY2(Fast.Cycle.At == Expected.At && Fast.Cycle.Period == Expected.Period,
                 Where.constData());
        QVERIFY2(Traced.Cycle.At == Expected.At && Traced.Cycle.Period == Expected.Period,
                 Where.constData());
        QCOMPARE(Traced.Steps, Fast.Steps);
        Proved += Expected.Period > 0;
    }
    // The rounds must exercise the proof, not only its absence.
    QVERIFY(Proved > 30);
}

namespace {

// Everything a run leaves behind that a host reads.
struct Finish {
    QString How; // "halt", "nohalt", "breakpoint", "left"
    int64_t Steps = 0;
    std::string State;
    int32_t Head = 0;
    TBand Band;
    TInstruction Last, Current;
    TTuringMachine::TCycle Cycle;

    bool operator==(const Finish& O) const {
        return How == O.How && Steps == O.Steps && State == O.State && Head == O.Head &&
               Band == O.Band && Last == O.Last && Current == O.Current &&
               Cycle.At == O.Cycle.At && Cycle.Period == O.Cycle.Period;
    }
    QByteArray Text() const {
        return QStringLiteral("%1 steps=%2 state=%3 head=%4 cycle=%5/%6")
            .arg(How)
            .arg(Steps)
            .arg(QString::fromStdString(State))
            .arg(Head)
            .arg(Cycle.At)
            .arg(Cycle.Period)
            .toUtf8();
    }
};

Finish Capture(TTuringMachine& M, const QString& How) {
    return Finish{How, M.ExecutedCount, M.State, M.Head, M.Band, M.LastInstr, M.CurrentInstr,
                  M.Cycle};
}

void Wire(TTuringMachine& M, QString& How) {
    M.OnStop = [&How](TTuringMachine*) { How = QStringLiteral("halt"); };
    M.OnNoStop = [&How](TTuringMachine*) { How = QStringLiteral("nohalt"); };
    M.OnBreakPoint = [&How](TTuringMachine*) { How = QStringLiteral("breakpoint"); };
}

Finish RunTo(const Setup& S, int Limit, bool Traced, bool StopOnCycle) {
    TTuringMachine M;
    Load(M, S);
    M.MaxSteps = Limit;
    M.StopOnCycle = StopOnCycle;
    QString How;
    Wire(M, How);
    if (Traced)
        M.OnOutput = [](TTuringMachine*) {};
    try {
        M.Run();
    } catch (const ETuringLeftOutOfBand&) {
        How = QStringLiteral("left");
    }
    return Capture(M, How);
}

// The machine after Steps single steps, or, with ToTheEnd, after the step that ended it
// (a halt on a pair with no instruction executes nothing).
Finish SingleStepsTo(const Setup& S, int64_t Steps, bool ToTheEnd) {
    TTuringMachine M;
    Load(M, S);
    QString How;
    Wire(M, How);
    while (How.isEmpty() && (M.ExecutedCount < Steps || ToTheEnd)) {
        try {
            M.SingleStep();
        } catch (const ETuringLeftOutOfBand&) {
            How = QStringLiteral("left");
        }
    }
    return Capture(M, How);
}

// A random table over three states and two symbols: now and then a pair with no
// instruction (a halt), a breakpoint mark, or an instruction that goes to state "h",
// where nothing applies. The head starts anywhere, so some runs leave the tape at either
// end.
Setup RandomMachine(std::mt19937& Rng) {
    const char* const States[] = {"0", "1", "2", "0", "1", "2", "h"};
    const char* const Moves[] = {"L", "R", "N", "R", "L"};
    Setup S;
    for (const char* State : {"0", "1", "2"})
        for (const char* Symbol : {"0", "1"}) {
            if (Rng() % 12 == 0)
                continue;
            S.Lines << QStringLiteral("%1%2 %3 %4 %5 %6")
                           .arg(Rng() % 15 == 0 ? QStringLiteral("*") : QString(),
                                QLatin1String(State), QLatin1String(Symbol))
                           .arg(Rng() % 2)
                           .arg(QLatin1String(States[Rng() % 7]), QLatin1String(Moves[Rng() % 5]));
        }
    const int Where = static_cast<int>(Rng() % 3);
    S.Head = Where == 0 ? static_cast<int>(Rng() % 6)
             : Where == 1 ? 248 + static_cast<int>(Rng() % 7)
                          : static_cast<int>(Rng() % 255);
    for (int C = std::max(0, S.Head - 6); C < std::min(255, S.Head + 6); ++C)
        if (Rng() % 2)
            S.Cells << QStringLiteral("%1:1").arg(C);
    return S;
}

} // namespace

// No run makes a step past its limit, whichever way it steps, and the limit may fall on
// any step: the one where a repetition is seen, a halt, a breakpoint, the last step before
// the right end or a left exit. For every such limit (and the steps around it) the
// compiled loop, the step at a time and single steps leave exactly the same machine.
void TestCycle::limitsOnEveryEventAgreeOnBothWays() {
    std::mt19937 Rng(2712);
    const int Far = 2000;
    QSet<QString> Seen;
    for (int Round = 0; Round < 600; ++Round) {
        const Setup S = RandomMachine(Rng);
        const QByteArray Where = S.Lines.join(QStringLiteral(" | ")).toUtf8() + " head " +
                                 QByteArray::number(S.Head);
        // Unlimited in effect: where the run ends by itself, and where it proves it never will.
        const Finish Whole = RunTo(S, Far, true, false);
        QVector<int64_t> Limits{0, 1, Whole.Steps, Whole.Steps + 1, Whole.Steps - 1};
        if (Whole.Cycle.Period > 0)
            Limits << Whole.Cycle.At - 1 << Whole.Cycle.At << Whole.Cycle.At + 1;
        Seen << Whole.How + (Whole.Cycle.Period > 0 ? QStringLiteral("+proof") : QString());
        for (const int64_t L : Limits) {
            if (L < 0)
                continue;
            const int Limit = static_cast<int>(L);
            for (const bool StopOnCycle : {false, true}) {
                const Finish Fast = RunTo(S, Limit, false, StopOnCycle);
                const Finish Traced = RunTo(S, Limit, true, StopOnCycle);
                const QByteArray Say = Where + " limit " + QByteArray::number(Limit) +
                                       (StopOnCycle ? " stop-on-cycle" : "") + "\n  fast:   " +
                                       Fast.Text() + "\n  traced: " + Traced.Text();
                QVERIFY2(Fast == Traced, Say.constData());
                QVERIFY2(Fast.Steps <= Limit, Say.constData());
                // The step where the repetition is seen ends a run that stops on it.
                const bool Proved = Fast.Cycle.Period > 0;
                QVERIFY2(!(StopOnCycle && Proved) || Fast.Steps == Fast.Cycle.At,
                         Say.constData());
                // Single steps to the same step leave the same state, head and tape.
                const bool Ended = Fast.How != QLatin1String("nohalt");
                Finish Single = SingleStepsTo(S, Fast.Steps, Ended);
                if (!Ended && Single.How.isEmpty())
                    Single.How = Fast.How;
                Single.Cycle = Fast.Cycle;
                const QByteArray SaySingle = Say + "\n  single: " + Single.Text();
                QVERIFY2(Single.How == Fast.How && Single.Steps == Fast.Steps &&
                             Single.State == Fast.State &&
                             Single.Head == Fast.Head && Single.Band == Fast.Band,
                         SaySingle.constData());
            }
        }
    }
    // Every ending must have come up, a proof among them.
    for (const char* Kind : {"halt", "breakpoint", "left", "nohalt", "nohalt+proof"})
        QVERIFY2(Seen.contains(QLatin1String(Kind)), Kind);
}

void TestCycle::limitAtTheProofEndsTheRunThere_data() {
    QTest::addColumn<Setup>("Machine");
    QTest::addColumn<int>("Limit");
    QTest::addColumn<int>("Steps");
    QTest::addColumn<QString>("State");
    QTest::addColumn<int>("Head");

    // Counts in binary from cell 8 leftwards until the tape comes back at step 2045.
    QTest::newRow("an 8-bit counter limited to the step of its proof")
        << Setup{{"0 1 0 0 R", "0 0 1 1 L", "0 x x 1 L", "1 0 0 1 L", "1 1 1 1 L", "1 x x 0 R"},
                 "0",
                 1,
                 {"0:x", "9:x"}}
        << 2045 << 2045 << "1" << 0;
    QTest::newRow("six lines on an empty tape limited to five steps")
        << Setup{{"1 1 x 0 N", "0 x 1 1 N", "0 1 0 1 N", "1 x x 1 N", "1 0 x 1 R",
                  "0 0 1 1 L"},
                 "0",
                 1}
        << 5 << 5 << "0" << 1;
}

void TestCycle::limitAtTheProofEndsTheRunThere() {
    QFETCH(Setup, Machine);
    QFETCH(int, Limit);
    QFETCH(int, Steps);
    QFETCH(QString, State);
    QFETCH(int, Head);
    for (const bool Traced : {false, true}) {
        const Finish F = RunTo(Machine, Limit, Traced, false);
        QCOMPARE(F.How, QStringLiteral("nohalt"));
        QCOMPARE(F.Steps, int64_t{Steps});
        QCOMPARE(QString::fromStdString(F.State), State);
        QCOMPARE(F.Head, Head);
        QCOMPARE(F.Cycle.At, int64_t{Steps});
    }
}

QTEST_GUILESS_MAIN(TestCycle)
#include "TestCycle.moc"
