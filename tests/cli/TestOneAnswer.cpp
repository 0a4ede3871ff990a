// SPDX-License-Identifier: MIT
// One machine, one answer: for the same program, input, start and limit, every way of
// running it reports the same outcome, steps, state, head, tape, units and proof. The
// command line runs in-process: run (plain, traced, as JSON, stopping on a cycle),
// suite, export and grade; the window's workbench runs with F9 and steps with F7. The
// limits are chosen to land exactly on the step that decides: where the repetition is
// seen, a halt, a breakpoint, the last step before the right end, a left exit.
#include "cli/MainCall.h"
#include "workbench/Workbench.h"
#include "workbench/WorkbenchPort.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

namespace {

QJsonObject Json(const QByteArray& Line) {
    return QJsonDocument::fromJson(Line).object();
}

void Write(const QString& Path, const QByteArray& Bytes) {
    QFile F(Path);
    QVERIFY2(F.open(QIODevice::WriteOnly), qPrintable(Path));
    F.write(Bytes);
}

// The fields every way reports, named as `run --json` names them; the tape with its
// trailing "0" cells dropped, as grade gives it.
struct Answer {
    QString Outcome;
    qint64 Steps = -1;
    int Units = -1;
    QString State;
    int Head = -1;
    QString Tape;
    QString Cycle; // "at/period", empty without a proof

    bool operator==(const Answer& O) const {
        return Outcome == O.Outcome && Steps == O.Steps && Units == O.Units && State == O.State &&
               Head == O.Head && Tape == O.Tape && Cycle == O.Cycle;
    }
    QString Text() const {
        return QStringLiteral("%1 steps=%2 units=%3 state=%4 head=%5 tape=%6 proof=%7")
            .arg(Outcome)
            .arg(Steps)
            .arg(Units)
            .arg(State)
            .arg(Head)
            .arg(Tape, Cycle);
    }
};

QString Trimmed(QString Tape) {
    while (Tape.endsWith(QLatin1Char('0')))
        Tape.chop(1);
    return Tape;
}

Answer FromJson(const QJsonObject& O) {
    Answer A;
    A.Outcome = O.value("outcome").toString();
    A.Steps = O.value("steps").toInteger(-1);
    A.Units = O.value("units").toInt(-1);
    A.State = O.value("state").toString();
    A.Head = O.value("head").toInt(-1);
    A.Tape = Trimmed(O.value("tape").toString());
    const QJsonObject Cycle = O.value("cycle").toObject();
    if (!Cycle.isEmpty())
        A.Cycle = QStringLiteral("%1/%2")
                      .arg(Cycle.value("at").toInteger())
                      .arg(Cycle.value("period").toInteger());
    return A;
}

// The window: its workbench with the program opened, the start state and limit typed,
// the units inserted after Reset.
struct Window {
    QuietPort Port;
    Workbench W{Port};

    Window(const QString& Program, const QString& Input, int Limit) {
        W.Start();
        W.OpenInstructionFile(Program);
        W.Reset();
        W.SetStartState(QStringLiteral("0"));
        W.SetStepLimit(Limit);
        W.Reset();
        W.InsertUnits(Input);
    }
    Answer Now() {
        const TTuringMachine& M = *W.Machine();
        Answer A;
        A.Outcome = W.LastOutcome() == Workbench::RunOutcome::Halt         ? "halt"
                    : W.LastOutcome() == Workbench::RunOutcome::NoHalt     ? "nohalt"
                    : W.LastOutcome() == Workbench::RunOutcome::BreakPoint ? "breakpoint"
                    : W.LastOutcome() == Workbench::RunOutcome::Left       ? "left"
                                                                           : "none";
        A.Steps = M.ExecutedCount;
        A.Units = W.CountUnits();
        A.State = QString::fromStdString(
            W.LastOutcome() == Workbench::RunOutcome::Halt ? M.LastInstr.NextStateId : M.State);
        A.Head = M.Head;
        A.Tape = Trimmed(W.BandText());
        if (M.Cycle.Period > 0)
            A.Cycle = QStringLiteral("%1/%2").arg(M.Cycle.At).arg(M.Cycle.Period);
        return A;
    }
};

// A random table over three states and two symbols; some pairs have no instruction (a
// halt), some instructions carry a breakpoint or go to "h", where nothing applies.
QByteArray RandomProgram(std::mt19937& Rng) {
    const char* const States[] = {"0", "1", "2", "0", "1", "2", "h"};
    const char* const Moves[] = {"L", "R", "N", "R", "L", "R"};
    QByteArray Text;
    for (const char* State : {"0", "1", "2"})
        for (const char* Symbol : {"0", "1"}) {
            if (Rng() % 12 == 0)
                continue;
            Text += QByteArray(Rng() % 15 == 0 ? "*" : "") + State + ' ' + Symbol + ' ' +
                    QByteArray::number(Rng() % 2) + ' ' + States[Rng() % 7] + ' ' +
                    Moves[Rng() % 6] + " ;\r\n";
        }
    return Text;
}

} // namespace

class TestOneAnswer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyWayGivesTheSameAnswer();
    void examplesThatOnceWentAStepTooFar_data();
    void examplesThatOnceWentAStepTooFar();
    void theCounterStopsAtItsProof();

private:
    // Every way of running Program on Input with Limit, compared with `run --json`.
    void Compare(const QString& Program, const QString& Input, int Limit, const QByteArray& Say);
    QTemporaryDir m_dir;
};

void TestOneAnswer::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestOneAnswer::Compare(const QString& Program, const QString& Input, int Limit,
                            const QByteArray& Say) {
    const QString L = QString::number(Limit);
    const QStringList Run{"run", Program, "--input", Input, "--limit", L};
    const Call Base = Vendax(Run + QStringList{"--json"});
    QVERIFY2(Base.Code >= 0 && Base.Code <= 3, Say.constData());
    const QJsonObject BaseJson = Json(Base.OutBytes);
    const Answer Want = FromJson(BaseJson);
    const QByteArray Where =
        Say + " limit " + L.toUtf8() + "\n  run --json:  " + Want.Text().toUtf8() + "\n  ";
    // A run never goes past its limit.
    QVERIFY2(Want.Steps >= 0 && Want.Steps <= Limit, Where.constData());

    const auto Same = [&](const char* Way, const Answer& Got, int Code) {
        const QByteArray Text = Where + Way + ": " + Got.Text().toUtf8();
        QVERIFY2(Got == Want, Text.constData());
        if (Code >= 0)
            QVERIFY2(Code == Base.Code, Text.constData());
    };

    // Traced: the outcome from one run, the pairs from a second one.
    const Call Traced = Vendax(Run + QStringList{"--json", "--trace"});
    const QJsonObject TracedJson = Json(Traced.OutBytes);
    Same("run --json --trace", FromJson(TracedJson), Traced.Code);
    QCOMPARE(TracedJson.value("lines"), BaseJson.value("lines"));
    const QJsonArray Pairs = TracedJson.value("trace").toArray();
    QVERIFY2(!Pairs.isEmpty(), Where.constData());
    const QJsonObject LastPair = Pairs.last().toObject();
    if (Want.Outcome != QLatin1String("left")) {
        QVERIFY2(LastPair.value("head").toInt() == Want.Head, Where.constData());
        QVERIFY2(Trimmed(LastPair.value("tape").toString()) == Want.Tape, Where.constData());
    }

    // The text forms print the same status lines, and the traced one the same pairs.
    const QStringList Lines = [&] {
        QStringList S;
        for (const QJsonValue V : BaseJson.value("lines").toArray())
            S << V.toString();
        return S;
    }();
    const Call Plain = Vendax(Run + QStringList{"--dump"});
    QCOMPARE(Plain.Code, Base.Code);
    QCOMPARE(QString::fromUtf8(Plain.OutBytes),
             Lines.join('\n') + QStringLiteral("\nStav pásky po poslednom kroku:\n") +
                 BaseJson.value("tape").toString() + '\n');
    const Call TracedText = Vendax(Run + QStringList{"--trace"});
    QCOMPARE(TracedText.Code, Base.Code);
    const QStringList TextLines =
        QString::fromUtf8(TracedText.OutBytes).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(TextLines.mid(0, Lines.size()), Lines);
    QCOMPARE(TextLines.size(), Lines.size() + 2 * Pairs.size());
    QCOMPARE(TextLines.last(), QStringLiteral("%1^ %2 %3")
                                   .arg(Pairs.size() - 1)
                                   .arg(LastPair.value("head").toInt())
                                   .arg(LastPair.value("state").toString()));

    // Stopping on a cycle stops where the proof is found: with the limit there, nothing
    // changes; with a longer limit, the run ends at the same step.
    if (!Want.Cycle.isEmpty()) {
        const Call Stop = Vendax(Run + QStringList{"--json", "--stop-on-cycle"});
        Same("run --stop-on-cycle", FromJson(Json(Stop.OutBytes)), Stop.Code);
        const Call Longer =
            Vendax(QStringList{"run", Program, "--input", Input, "--limit",
                               QString::number(Limit + 100), "--json", "--stop-on-cycle"});
        Same("run --stop-on-cycle, a longer limit", FromJson(Json(Longer.OutBytes)), Longer.Code);
    }

    // A test suite of this one input.
    Write(QStringLiteral("one.tst"), Input.toUtf8() + "\r\n");
    const Call Suite = Vendax({"suite", Program, "one.tst", "--limit", L, "--json"});
    const QJsonObject SuiteJson = Json(Suite.OutBytes.split('\n').first());
    Same("suite --json", FromJson(SuiteJson), -1);

    // The page's export runs it again, with the trace kept in the grid.
    const Call Export = Vendax({"export", Program, "--input", Input, "--limit", L, "--json",
                                "--output", "page.html", "--no-diagram"});
    Same("export --json", FromJson(Json(Export.OutBytes)), -1);
    QCOMPARE(Json(Export.OutBytes).value("lines"), BaseJson.value("lines"));

    // grade: any expectation will do, the run's fields are what counts. It reports no proof,
    // and stops at breakpoints only when told to, as the other ways always do.
    Write(QStringLiteral("one.tsk"), Input.toUtf8() + " => halt\r\n");
    const Call Grade =
        Vendax({"grade", Program, "one.tsk", "--limit", L, "--json", "--breakpoints", "stop"});
    Answer Graded = FromJson(Json(Grade.OutBytes.split('\n').first()));
    Graded.Cycle = Want.Cycle;
    Same("grade --json", Graded, -1);

    // The window: F9 with the trace printed into the grid, as the window runs, and F7 to
    // the same step (the step that ends a run ends the stepping too). F7 proves nothing.
    if (Limit >= Workbench::InftyMin && Limit <= Workbench::InftyMax) {
        Window F9(Program, Input, Limit);
        F9.W.Go();
        Same("F9", F9.Now(), -1);

        // F8 steps on the timer's ticks, each one step as F7 makes it.
        for (const bool Timed : {false, true}) {
            Window Steps(Program, Input, Limit);
            const auto Step = [&] {
                if (Timed)
                    Steps.W.TimerTick();
                else
                    Steps.W.StepOnce();
            };
            if (Timed) {
                Steps.W.StartTimedStepping();
                Steps.W.Timer().stop();
            }
            for (int K = 0;
                 K <= Limit + 1 && Steps.W.LastOutcome() == Workbench::RunOutcome::None &&
                 Steps.W.Machine()->ExecutedCount < Want.Steps;
                 ++K)
                Step();
            // A halt on a pair with nothing to run executes no step: one more finds it.
            if (Want.Outcome != QLatin1String("nohalt") &&
                Steps.W.LastOutcome() == Workbench::RunOutcome::None)
                Step();
            Answer Stepped = Steps.Now();
            Stepped.Cycle = Want.Cycle;
            if (Want.Outcome == QLatin1String("nohalt") && Stepped.Outcome == QLatin1String("none"))
                Stepped.Outcome = Want.Outcome;
            Same(Timed ? "F8" : "F7", Stepped, -1);
        }
    }
}

void TestOneAnswer::everyWayGivesTheSameAnswer() {
    std::mt19937 Rng(27);
    QSet<QString> Seen;
    for (int Round = 0; Round < 100; ++Round) {
        const QByteArray Program = RandomProgram(Rng);
        const QString Name = QStringLiteral("m%1.tur").arg(Round);
        Write(Name, Program);
        const QString Input = QStringLiteral("%1 %2").arg(Rng() % 4).arg(Rng() % 4);
        QByteArray Say = Program;
        Say.replace("\r\n", " | ");
        Say += " input " + Input.toUtf8();

        // Where the run ends by itself, and where it proves it never will.
        const QJsonObject Whole =
            Json(Vendax({"run", Name, "--input", Input, "--limit", "3000", "--json"}).OutBytes);
        const Answer A = FromJson(Whole);
        QList<int> Limits;
        if (!A.Cycle.isEmpty())
            Limits << A.Cycle.section('/', 0, 0).toInt();
        if (A.Outcome != QLatin1String("nohalt") || A.Steps < 3000)
            Limits << static_cast<int>(A.Steps) << static_cast<int>(A.Steps) - 1;
        if (Limits.isEmpty())
            Limits << 1 + static_cast<int>(Rng() % 999);
        Seen << A.Outcome + (A.Cycle.isEmpty() ? QString() : QStringLiteral("+proof")) +
                    (A.Outcome == QLatin1String("nohalt") && A.Head == 254 ? "+right" : "");
        for (const int Limit : QSet<int>(Limits.begin(), Limits.end())) {
            if (Limit < 1)
                continue;
            Compare(Name, Input, Limit, Say);
            if (QTest::currentTestFailed())
                return;
        }
    }
    for (const char* Kind : {"halt", "breakpoint", "left", "nohalt+right", "nohalt+proof"})
        QVERIFY2(Seen.contains(QLatin1String(Kind)), Kind);
}

void TestOneAnswer::examplesThatOnceWentAStepTooFar_data() {
    QTest::addColumn<QByteArray>("Program");
    QTest::addColumn<QString>("Input");
    QTest::addColumn<int>("Limit");

    QTest::newRow("six lines on an empty tape, the proof on the fifth and last step")
        << QByteArray("1 1 x 0 N\r\n0 x 1 1 N\r\n0 1 0 1 N\r\n1 x x 1 N\r\n1 0 x 1 R\r\n"
                      "0 0 1 1 L\r\n")
        << QString("0") << 5;
    QTest::newRow("a shuttle between two cells, the proof on the seventh and last step")
        << QByteArray("0 0 1 1 R\r\n0 1 0 1 R\r\n1 0 1 0 L\r\n1 1 0 0 L\r\n") << QString("0") << 7;
}

void TestOneAnswer::examplesThatOnceWentAStepTooFar() {
    QFETCH(QByteArray, Program);
    QFETCH(QString, Input);
    QFETCH(int, Limit);
    Write(QStringLiteral("example.tur"), Program);
    Compare(QStringLiteral("example.tur"), Input, Limit, QTest::currentDataTag());
    const Answer A = FromJson(
        Json(Vendax({"run", "example.tur", "--limit", QString::number(Limit), "--json", "--trace"})
                 .OutBytes));
    QCOMPARE(A.Steps, qint64{Limit});
    QCOMPARE(A.Cycle.section('/', 0, 0).toInt(), Limit);
    // A case that holds the run to its limit passes.
    Write(QStringLiteral("example.tsk"), "0 => nohalt steps<=" + QByteArray::number(Limit) +
                                             " head=" + QByteArray::number(A.Head) +
                                             " state=" + A.State.toUtf8() + "\r\n");
    QCOMPARE(
        Vendax({"grade", "example.tur", "example.tsk", "--limit", QString::number(Limit)}).Code, 0);
}

void TestOneAnswer::theCounterStopsAtItsProof() {
    // Counts in binary between two marks until its tape comes back, at step 2045.
    Write(QStringLiteral("counter.tur"),
          "0 1 0 0 R\r\n0 0 1 1 L\r\n0 x x 1 L\r\n1 0 0 1 L\r\n1 1 1 1 L\r\n1 x x 0 R\r\n");
    Write(QStringLiteral("counter.bnd"), "x00000000x\r\n");
    for (const QStringList& Extra : {QStringList{}, QStringList{"--trace"}}) {
        const Answer A =
            FromJson(Json(Vendax(QStringList{"run", "counter.tur", "--tape", "counter.bnd",
                                             "--limit", "2045", "--json"} +
                                 Extra)
                              .OutBytes));
        QCOMPARE(A.Text(), QStringLiteral("nohalt steps=2045 units=1 state=1 head=0 "
                                          "tape=x10000000x proof=2045/1022"));
    }
}

QTEST_GUILESS_MAIN(TestOneAnswer)
#include "TestOneAnswer.moc"
