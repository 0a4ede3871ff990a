// SPDX-License-Identifier: MIT
// run --trace prints its pairs as the run makes them, straight from the machine. What it
// prints must be, byte for byte, what the window's grid holds after the same run: the
// grid's trace is read here as the command line once printed it, and compared with the
// streamed text and JSON over random machines, tapes, heads, start states and limits.
#include "cli/MainCall.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"
#include "workbench/Workbench.h"
#include "workbench/WorkbenchPort.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

namespace {

void Write(const QString& Path, const QByteArray& Bytes) {
    QFile F(Path);
    QVERIFY2(F.open(QIODevice::WriteOnly), qPrintable(Path));
    F.write(Bytes);
}

// One call of run, everything it was given.
struct Case {
    QString Program;
    QString Tape;  // a tape file, or none
    QString Input; // units, or none
    QString Start;
    int Head = -1; // -1: where Reset leaves it
    int Limit = 0;
    bool StopOnCycle = false;

    QStringList Args() const {
        QStringList A{"run", Program, "--start", Start, "--limit", QString::number(Limit)};
        if (!Tape.isEmpty())
            A << "--tape" << Tape;
        if (!Input.isEmpty())
            A << "--input" << Input;
        if (Head >= 0)
            A << "--head" << QString::number(Head);
        if (StopOnCycle)
            A << "--stop-on-cycle";
        return A;
    }
};

// The window driven as the command line drives it, with the whole trace kept in its grid.
struct Window {
    QuietPort Port;
    Workbench W{Port};
    QStringList Lines; // what the run added to the memo

    // False when the window would warn that the start state has no instruction.
    bool Run(const Case& C) {
        W.Start();
        W.OpenInstructionFile(C.Program);
        W.Reset();
        if (!C.Tape.isEmpty()) {
            W.ApplyTapeFile(TapeFile::ReadHead(C.Tape), C.Tape);
            W.Reset();
        }
        W.SetStartState(C.Start);
        if (W.FirstWarning())
            return false;
        W.AllowAnyStepLimit();
        W.StepLimitTyped(QString::number(C.Limit));
        W.Reset();
        if (!C.Input.isEmpty())
            W.InsertUnits(C.Input);
        if (C.Head >= 0)
            W.SetHeadPos(C.Head);
        W.SetStopOnCycle(C.StopOnCycle);
        const qsizetype Before = W.Log().Lines().size();
        W.Go();
        Lines = W.Log().Lines().mid(Before);
        return true;
    }

    // The grid's pairs as the command line printed them from the grid: "K: tape" and
    // "K^ column state", and the same as JSON objects.
    QByteArray PairsText() const {
        QByteArray Text;
        const TapeGridModel& G = W.Grid();
        for (int Row = 0, K = 0; Row + 1 < W.TraceRow() && Row + 1 < G.RowCount(); Row += 2, ++K) {
            const TapeGridModel::HeadMarker Mark = G.FindHeadMarker(Row + 1);
            const QString N = QString::number(K);
            Text += (N + ": " + Cp1250::ToUnicode(G.RowText(Row)) + '\n').toUtf8();
            Text +=
                (N + "^ " + QString::number(Mark.Col) + ' ' + Cp1250::ToUnicode(Mark.State) + '\n')
                    .toUtf8();
        }
        return Text;
    }
    QJsonArray PairsJson() const {
        QJsonArray Pairs;
        const TapeGridModel& G = W.Grid();
        for (int Row = 0; Row + 1 < W.TraceRow() && Row + 1 < G.RowCount(); Row += 2) {
            const TapeGridModel::HeadMarker Mark = G.FindHeadMarker(Row + 1);
            Pairs.append(QJsonObject{{"tape", Cp1250::ToUnicode(G.RowText(Row))},
                                     {"head", Mark.Col},
                                     {"state", Cp1250::ToUnicode(Mark.State)}});
        }
        return Pairs;
    }
};

// Symbols that take every way of writing a cell: one byte, two bytes, a letter of the code
// page above ASCII, and the characters JSON escapes.
const char* const Symbols[] = {"0", "1", "x", "ab", "\xE8", "\"", "\\"};
const char* const States[] = {"0",
                              "1",
                              "2",
                              "\x9A"
                              "t",
                              "0",
                              "1",
                              "h"};

// A random table: some pairs have no instruction (a halt), some carry a breakpoint or go to
// "h", where nothing applies.
QByteArray RandomProgram(std::mt19937& Rng) {
    const char* const Moves[] = {"L", "R", "N", "R", "L", "R"};
    QByteArray Text;
    for (int S = 0; S < 4; ++S)
        for (int Y = 0; Y < 4; ++Y) {
            if (Rng() % 10 == 0)
                continue;
            const char* Read = Y < 2 ? Symbols[Y] : Symbols[2 + Rng() % 5];
            const char* Written = Symbols[Rng() % 7 < 4 ? Rng() % 2 : Rng() % 7];
            Text += QByteArray(Rng() % 20 == 0 ? "*" : "") + States[S] + ' ' + Read + ' ' +
                    Written + ' ' + States[Rng() % std::size(States)] + ' ' + Moves[Rng() % 6] +
                    " ;\r\n";
        }
    return Text;
}

// A tape of single bytes, among them a tab and a control byte that JSON writes as escapes.
QByteArray RandomTape(std::mt19937& Rng) {
    const char Bytes[] = {'0', '0', '0', '1', '1', 'x', '\xE8', '"', '\\', '\t', '\x01', ' '};
    QByteArray Tape;
    const int Length = static_cast<int>(Rng() % 40);
    for (int I = 0; I < Length; ++I)
        Tape += Bytes[Rng() % sizeof Bytes];
    return Tape;
}

// A device that counts the writes it is given.
class CountingDevice : public QIODevice {
public:
    CountingDevice() { open(QIODevice::WriteOnly); }
    QList<qint64> Writes;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 Size) override {
        Writes << Size;
        return Size;
    }
};

} // namespace

class TestTracedRun : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void streamedTraceIsTheGrids();
    void traceGoesOutInLargePieces();

private:
    QTemporaryDir m_dir;
};

void TestTracedRun::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestTracedRun::streamedTraceIsTheGrids() {
    std::mt19937 Rng(35);
    QSet<QString> Seen;
    int Compared = 0;
    for (int Round = 0; Round < 250; ++Round) {
        Case C;
        C.Program = QStringLiteral("m%1.tur").arg(Round);
        const QByteArray Program = RandomProgram(Rng);
        Write(C.Program, Program);
        if (Rng() % 2) {
            C.Tape = QStringLiteral("t%1.bnd").arg(Round);
            Write(C.Tape, RandomTape(Rng));
        }
        if (Rng() % 3 == 0)
            C.Input = QStringLiteral("%1 %2").arg(Rng() % 4).arg(Rng() % 4);
        C.Start = Cp1250::ToUnicode(std::string(States[Rng() % 4]));
        const unsigned Where = Rng() % 6;
        C.Head = Where == 0   ? -1
                 : Where == 1 ? static_cast<int>(Rng() % 4)
                 : Where == 2 ? 250 + static_cast<int>(Rng() % 5)
                              : static_cast<int>(Rng() % 255);
        C.Limit = Rng() % 8 == 0 ? static_cast<int>(Rng() % 3) : static_cast<int>(Rng() % 1500);
        C.StopOnCycle = Rng() % 4 == 0;
        const QByteArray Say = C.Args().join(' ').toUtf8() + "\n" + Program;

        Window Grid;
        if (!Grid.Run(C))
            continue;
        const Call Plain = Vendax(C.Args() + QStringList{"--json"});
        QVERIFY2(Plain.Code >= 0 && Plain.Code <= 3, Say.constData());

        // Text: the memo's lines, then the pairs.
        const Call Text = Vendax(C.Args() + QStringList{"--trace"});
        QVERIFY2(Text.Code == Plain.Code, Say.constData());
        QByteArray Lines;
        for (const QString& L : Grid.Lines)
            Lines += L.toUtf8() + '\n';
        const QByteArray WantText = Lines + Grid.PairsText();
        QVERIFY2(Text.OutBytes == WantText, (Say + "\n--- streamed:\n" + Text.OutBytes.left(2000) +
                                             "\n--- grid:\n" + WantText.left(2000))
                                                .constData());

        // JSON: the object of the untraced run, with the grid's pairs as its "trace".
        QJsonObject Object = QJsonDocument::fromJson(Plain.OutBytes).object();
        QVERIFY2(Object.value("lines").toArray() == QJsonArray::fromStringList(Grid.Lines),
                 Say.constData());
        Object.insert("trace", Grid.PairsJson());
        const Call Json = Vendax(C.Args() + QStringList{"--trace", "--json"});
        QVERIFY2(Json.Code == Plain.Code, Say.constData());
        QVERIFY2(Json.OutBytes == QJsonDocument(Object).toJson(QJsonDocument::Compact) + '\n',
                 (Say + "\n--- streamed:\n" + Json.OutBytes.left(2000)).constData());

        // With the tape dumped after the pairs.
        const Call Dumped = Vendax(C.Args() + QStringList{"--trace", "--dump"});
        QVERIFY2(Dumped.OutBytes == WantText + "Stav pásky po poslednom kroku:\n" +
                                        Grid.W.BandText().toUtf8() + '\n',
                 Say.constData());

        ++Compared;
        const QString Outcome = Object.value("outcome").toString();
        Seen << Outcome;
        if (Object.contains("cycle"))
            Seen << QStringLiteral("proof");
        if (Outcome == QLatin1String("nohalt") && Object.value("head").toInt() == 254)
            Seen << QStringLiteral("right end");
        if (Json.OutBytes.contains("\\u0001") && Json.OutBytes.contains("\\\""))
            Seen << QStringLiteral("escapes");
        if (Json.OutBytes.contains("ab") && Json.OutBytes.contains("\xC4\x8D"))
            Seen << QStringLiteral("long and accented cells");
        if (Grid.W.TraceRow() == 2)
            Seen << QStringLiteral("the first pair only");
    }
    QVERIFY2(Compared >= 150, qPrintable(QString::number(Compared)));
    for (const char* Kind : {"halt", "breakpoint", "left", "nohalt", "proof", "right end",
                             "escapes", "long and accented cells", "the first pair only"})
        QVERIFY2(Seen.contains(QLatin1String(Kind)), Kind);
}

void TestTracedRun::traceGoesOutInLargePieces() {
    Write(QStringLiteral("shuttle.tur"), "0 0 0 1 R ;\r\n1 0 0 0 L ;\r\n");
    for (const QString& Form : {QStringLiteral("--trace"), QStringLiteral("--json")}) {
        CountingDevice Out;
        QBuffer Err;
        Err.open(QIODevice::WriteOnly);
        QStringList Args{"run", "shuttle.tur", "--limit", "20000", "--trace"};
        if (Form == QLatin1String("--json"))
            Args << Form;
        QCOMPARE(Cli::Main(Args, Out, Err), 1);
        // 20,001 pairs of about 270 bytes: some 5 MB, in pieces of 64 KiB and a few lines
        // before and after.
        qint64 Total = 0;
        for (const qint64 Size : Out.Writes)
            Total += Size;
        QVERIFY(Total > 5000000);
        QVERIFY2(Out.Writes.size() < Total / 65536 + 10,
                 qPrintable(QString::number(Out.Writes.size())));
    }
}

QTEST_GUILESS_MAIN(TestTracedRun)
#include "TestTracedRun.moc"
