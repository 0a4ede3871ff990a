// SPDX-License-Identifier: MIT
#include "cli/CliRunner.h"

#include "cli/CliArgs.h"
#include "files/CountText.h"

#include "cli/CliCheck.h"
#include "cli/CliCommand.h"
#include "cli/CliDiagram.h"
#include "cli/CliGrade.h"
#include "cli/OutputPath.h"
#include "cli/TraceStream.h"

#include "analysis/RunPicture.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"
#include "files/Language.h"
#include "workbench/Workbench.h"
#include "workbench/WorkbenchPort.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

#ifndef VENDAX_VERSION
// A build may define its own value, but it has to be a string literal, since VersionText joins it
// to the literal before it.
#define VENDAX_VERSION "0.0.0"
#endif

namespace Cli {

QString VersionText() {
    return QStringLiteral("vendax-cli " VENDAX_VERSION);
}

// The text up to the grade lines is one source string and so one key for translate(). Changing a
// single character here leaves an existing translation without a match, and the Slovak text is
// then shown in the other language too.
QString UsageText() {
    return QCoreApplication::translate(
               "Cli",
               "Použitie:\n"
               "  vendax-cli run STROJ.tur [--tape PÁSKA.bnd] [--input SKUPINY] [--start STAV]\n"
               "                          [--head N] [--limit N] [--dump] [--json] [--trace]\n"
               "                          [--stop-on-cycle] [--picture OBRAZ.png|.svg]\n"
               "  vendax-cli suite STROJ.tur SADA.tst [--start STAV] [--limit N] [--no-dump] "
               "[--json]\n"
               "  vendax-cli export STROJ.tur --output STRÁNKA.html [voľby príkazu run]\n"
               "                          [--caption TEXT] [--no-instructions] [--no-trace]\n"
               "                          [--no-diagram] [--no-picture]\n"
               "  vendax-cli diagram STROJ.tur --output OBRÁZOK.svg|.png|.dot [--start STAV]\n"
               "  vendax-cli check STROJ.tur [--start STAV] [--json]\n"
               "  vendax-cli --help | --version\n"
               "\n"
               "Spustí Turingov stroj zo súboru inštrukcií tak ako okno Vendaxu (Reset, vstup,\n"
               "Spustiť) a vypíše riadky, ktoré pritom pribudnú v stavovom okne.\n"
               "\n"
               "  --tape SÚBOR        vstupná páska zo súboru pásky\n"
               "  --input SKUPINY     skupiny jednotiek od políčka 1, napr. \"3 5\"\n"
               "  --start STAV        počiatočný stav (0)\n"
               "  --head N            počiatočná poloha hlavy, 0 až 254 (1)\n"
               "  --limit N           po koľkých krokoch sa stroj zrejme nezastaví, N >= 0 (500);\n"
               "                      nad 999 bez --trace sa priebeh nezaznamenáva\n"
               "  --dump              po behu vypíše obsah pásky\n"
               "  --stop-on-cycle     skončí, keď sa konfigurácia stroja zopakuje (dôkaz, že sa\n"
               "                      nezastaví), namiesto behu do limitu\n"
               "  --picture SÚBOR     run: obraz behu (riadok na krok, stĺpec na políčko) ako\n"
               "                      PNG alebo SVG podľa prípony; dlhý beh má viac krokov\n"
               "                      na riadok\n"
               "  --trace             vypíše priebeh: na dvojicu \"k: páska\" a \"k^ stĺpec "
               "stav\"\n"
               "  --json              výsledok ako objekt JSON (suite: jeden riadok na vstup)\n"
               "  --no-dump           suite: bez obsahu pásky po každom vstupe\n"
               "  --output SÚBOR      export: stránka HTML, ktorá sa zapíše; - je štandardný "
               "výstup\n"
               "  --caption TEXT      export: popis stroja v nadpise\n"
               "  --no-instructions   export: bez tabuľky inštrukcií\n"
               "  --no-trace          export: bez tabuľky priebehu\n"
               "  --no-diagram        export: bez diagramu stavov\n"
               "  --no-picture        export: bez obrazu behu pod tabuľkou priebehu\n"
               "  --output OBRÁZOK    diagram: diagram stavov ako SVG, PNG alebo DOT podľa "
               "prípony\n"
               "\n"
               "Návratový kód: 0 stroj sa zastavil, 1 zrejme sa nezastaví, 2 bod zastavenia,\n"
               "3 vyliezol z pásky doľava, 64 chybné použitie, 65 chybné dáta,\n"
               "66 súbor nemožno prečítať, 70 vnútorná chyba, 71 nedostatok pamäte,\n"
               "73 stránku, diagram alebo obraz nemožno zapísať, 74 výstup nemožno zapísať.\n"
               "check vypíše, čo v programe našla kontrola (ako F4 v okne); návratový kód\n"
               "0 bez upozornení, 1 s upozorneniami.\n"
               "\n"
               "VENDAX_LANG=en vypisuje texty po anglicky; bez nej (alebo s sk) po slovensky,\n"
               "nech sú LANG a LC_ALL akékoľvek.\n") +
           QLatin1Char('\n') + GradeUsageText();
}

namespace {

// The three commands that drive a workbench, as a set of bits for the options they know.
enum RunnerCmd : unsigned { CmdRun = 1, CmdSuite = 2, CmdExport = 4 };
// The export command runs the machine just as run does before it writes the page, so the two share
// the options that shape a run.
constexpr unsigned RunLike = CmdRun | CmdExport;
constexpr unsigned AnyCmd = CmdRun | CmdSuite | CmdExport;

// Ties an option's spelling, and whether it takes a value, to the set of commands that accept it.
struct RunnerOption {
    OptionRule Rule;
    unsigned Commands;
};

// Parse keeps the rows whose bits include the command. The value of an option that a command does
// not know is absent later on, so shared code may ask for "--picture" without first checking for
// run.
const RunnerOption RunnerOptions[] = {
    {{"--tape", true}, RunLike},           {{"--input", true}, RunLike},
    {{"--start", true}, AnyCmd},           {{"--head", true}, RunLike},
    {{"--limit", true}, AnyCmd},           {{"--dump", false}, RunLike},
    {{"--json", false}, AnyCmd},           {{"--trace", false}, RunLike},
    {{"--no-dump", false}, CmdSuite},      {{"--output", true}, CmdExport},
    {{"--caption", true}, CmdExport},      {{"--no-instructions", false}, CmdExport},
    {{"--no-trace", false}, CmdExport},    {{"--no-diagram", false}, CmdExport},
    {{"--stop-on-cycle", false}, RunLike}, {{"--picture", true}, CmdRun},
    {{"--no-picture", false}, CmdExport},
};

struct Options : Arguments {
    Options(Arguments A, unsigned C) : Arguments(std::move(A)), Cmd(C) {}

    unsigned Cmd;             // one of RunnerCmd
    std::optional<int> Limit; // what the window's box holds unless given
    int Head = -1;            // -1: where Reset leaves it
};

// Does all checks that need no workbench and throws UsageError on the first that fails. RunBody
// calls it before it builds the Runner, so a wrong call neither loads a program nor writes a file.
Options Parse(unsigned Cmd, const QString& Name, const QStringList& Args) {
    QList<OptionRule> Known;
    // For suite (2), "--tape" has the bits 1 | 4 = 5, and 5 & 2 is 0, so it is left out. "--limit"
    // has 7, and 7 & 2 is 2, so it stays.
    for (const RunnerOption& Option : RunnerOptions)
        if (Option.Commands & Cmd)
            Known << Option.Rule;
    Options O{ReadArguments(Args, Name, Known), Cmd};

    // One message for each file the command takes, in the order of the files: Files[0] is the
    // program and, for suite, Files[1] the test suite. Runner indexes the list on the strength of
    // this check.
    QStringList Missing{QCoreApplication::translate("Cli", "chýba súbor inštrukcií")};
    if (O.Cmd == CmdSuite)
        Missing << QCoreApplication::translate("Cli", "chýba súbor testovacej sady");
    ExpectFiles(O.Files, Missing);
    // Has to come before the test for an empty name, which dereferences the value. PageToStdout
    // and Export rely on it as well.
    if (O.Cmd == CmdExport && !O.Value("--output"))
        throw UsageError{QCoreApplication::translate("Cli", "export potrebuje --output SÚBOR")};
    if (O.Cmd == CmdExport && O.Value("--output")->isEmpty())
        throw UsageError{
            QCoreApplication::translate("Cli", "voľba --output potrebuje názov súboru alebo -")};

    // WritePicture takes whatever does not end in .svg for a PNG, so other endings have to be
    // stopped here. Case does not matter: "RUN.SVG" passes.
    if (const auto P = O.Value("--picture");
        P && !P->endsWith(QLatin1String(".png"), Qt::CaseInsensitive) &&
        !P->endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        throw UsageError{
            QCoreApplication::translate(
                "Cli", "voľba --picture potrebuje súbor s príponou .png alebo .svg, nie „%1“")
                .arg(*P)};

    // Numbers are read as the spinners' boxes read them.
    bool Ok = false;
    // Zero is a valid limit. Without the option Limit stays empty, and TypeStartAndLimit then
    // leaves the workbench's own limit alone.
    if (const auto L = O.Value("--limit")) {
        O.Limit = CountText::ParseCount(*L, &Ok);
        if (!Ok || *O.Limit < 0)
            throw UsageError{QCoreApplication::translate(
                                 "Cli", "--limit potrebuje celé číslo 0 alebo väčšie, nie „%1“")
                                 .arg(*L)};
    }
    // A number outside the range is refused, so a typed position can never be mistaken for the -1
    // that means "not given".
    if (const auto H = O.Value("--head")) {
        O.Head = CountText::ParseCount(*H, &Ok);
        if (!Ok || O.Head < Workbench::HeadMin || O.Head > Workbench::HeadMax)
            throw UsageError{QCoreApplication::translate(
                                 "Cli", "--head potrebuje číslo políčka %1 až %2, nie „%3“")
                                 .arg(Workbench::HeadMin)
                                 .arg(Workbench::HeadMax)
                                 .arg(*H)};
    }

    // Collects each file the command will read, so that an output naming one of them is refused
    // before anything is opened for writing.
    QStringList Inputs{O.Files};
    if (const auto Tape = O.Value("--tape"))
        Inputs << *Tape;
    QList<Output> Outputs;
    // A lone "-" means the standard output and not a file, so there is no path to compare with the
    // inputs.
    if (const auto Page = O.Value("--output"); Page && *Page != QLatin1String("-"))
        Outputs.append({QStringLiteral("--output"), *Page, OutputKind::Page});
    if (const auto Picture = O.Value("--picture"))
        Outputs.append({QStringLiteral("--picture"), *Picture, OutputKind::Picture});
    RefuseOutputsOverInputs(Inputs, Outputs);
    return O;
}

// The window's dialogs, answered from the command line: the export options and file
// name come from the options, and the test-suite dialog is confirmed with them.
class CliPort : public QuietPort {
public:
    // Runner fills these in before it calls the workbench command that asks for them: Export and
    // ExportPath in Runner::Export, Suite in Runner::Suite. The overrides below only hand them
    // back.
    ExportOptions Export;
    QString ExportPath;
    TestSuiteOptions Suite;

    bool ShowExportOptions(ExportOptions& Options) override {
        Options = Export;
        return true;
    }
    QString ExportFileName() override { return ExportPath; }
    bool ShowTestSuite(TestSuiteOptions& Options) override {
        Options = Suite;
        return true;
    }
};

// There is no default label, so a compiler that checks switches over enums can point at an outcome
// added later. None, which means no result to report, ends as an internal error.
int OutcomeExit(TRunOutcome Outcome) {
    switch (Outcome) {
    case TRunOutcome::Halt:
        return ExitHalt;
    case TRunOutcome::NoHalt:
        return ExitNoHalt;
    case TRunOutcome::BreakPoint:
        return ExitBreakPoint;
    case TRunOutcome::Left:
        return ExitLeft;
    case TRunOutcome::None:
        break;
    }
    return ExitSoftware;
}

// One pair of trace rows: the tape, and where the head row carries its marker.
struct TracePair {
    QString Tape;
    // A grid column, as FindHeadMarker gives it; it is printed and put into JSON unchanged.
    int HeadCol = -1;
    QString State;
};

// Row is the tape row of a pair and Row + 1 its head row, so the caller has to make sure that both
// exist. The grid's text is in code page 1250 and is decoded here.
TracePair PairAt(const TapeGridModel& G, int Row) {
    TracePair P;
    const TapeGridModel::HeadMarker Marker = G.FindHeadMarker(Row + 1);
    P.HeadCol = Marker.Col;
    P.State = Cp1250::ToUnicode(Marker.State);
    P.Tape = Cp1250::ToUnicode(G.RowText(Row));
    return P;
}

// Reads the kept trace out of the grid two rows at a time. With TraceRow() at 5 the loop takes
// rows 0 and 2 and stops at 4, because 4 + 1 is not below 5: a tape row without its head row is
// left out. The second bound keeps the head row inside the grid.
QList<TracePair> Trace(Workbench& W) {
    const TapeGridModel& G = W.Grid();
    QList<TracePair> Pairs;
    for (int Row = 0; Row + 1 < W.TraceRow() && Row + 1 < G.RowCount(); Row += 2)
        Pairs << PairAt(G, Row);
    return Pairs;
}

// QJsonObject sorts its keys, so a pair comes out as head, state, tape, whatever the order here.
QJsonObject PairJson(const TracePair& P) {
    return {{QStringLiteral("tape"), P.Tape},
            {QStringLiteral("head"), P.HeadCol},
            {QStringLiteral("state"), P.State}};
}

// Carries out one command on one workbench. Status lines reach it through the log's signal and are
// either printed at once or gathered in m_lines until TakeLines. Run is meant to be called once
// for each object: a second call would connect the signal again and double every line.
class Runner {
public:
    // The workbench is given the port, so m_port has to stay declared before m_bench: it is then
    // built first and destroyed last.
    Runner(const Options& O, QIODevice& Out, QIODevice& Err)
        : m_opt(O), m_out(Out), m_err(Err), m_bench(m_port) {}

    int Run() {
        // Lines are printed and forgotten: a suite of any length needs the memory of
        // one input.
        m_bench.Log().SetKeepLines(false);
        QObject::connect(&m_bench.Log(), &StatusLog::LineAppended, &m_bench,
                         [this](const QString& Line) {
                             // Looked up for each line and not when connecting, so Suite can
                             // switch to direct printing after the set-up lines have been dropped.
                             if (m_echo)
                                 Print(Line);
                             else
                                 m_lines << Line;
                         });
        return m_opt.Cmd == CmdSuite ? Suite() : RunOrExport();
    }

private:
    // False once the standard output has refused a write.
    bool Write(const QByteArray& Bytes) {
        // A short write counts as a loss too. After the first loss nothing more is written and the
        // first error number is kept. Zero means "nothing lost", so LostErrno has to give another
        // number for the loss to be noticed.
        if (m_lostErrno == 0 && m_out.write(Bytes) != Bytes.size()) {
            m_lostErrno = LostErrno(m_out);
            // The suite runs on only as long as someone reads what it prints.
            m_bench.StopSuite = true;
        }
        return m_lostErrno == 0;
    }
    // Inside the workbench's signals nothing is thrown; the loss is reported once the
    // command has returned.
    void Print(const QString& Text) { Write(Text.toUtf8() + '\n'); }
    void ThrowIfLost() const {
        if (m_lostErrno)
            throw OutputLost{m_lostErrno};
    }
    void OutLine(const QString& Text) {
        Print(Text);
        ThrowIfLost();
    }
    // The result is not checked, unlike in Write: only the loss of the standard output ends a
    // command.
    void ErrLine(const QString& Text) { m_err.write(Text.toUtf8() + '\n'); }
    // Prints the object on one line, as JSON Lines needs, and only notes a loss without throwing.
    // It can therefore be called from a workbench signal; the caller checks with ThrowIfLost
    // afterwards.
    void PrintJson(const QJsonObject& Object) {
        Write(QJsonDocument(Object).toJson(QJsonDocument::Compact) + '\n');
    }
    // The swap leaves m_lines empty, so the next input or step starts with no lines of the one
    // before.
    QStringList TakeLines() {
        QStringList Lines;
        Lines.swap(m_lines);
        return Lines;
    }

    // A fresh window: open the program, type the start state and the step limit.
    void OpenWindow() {
        // A true result from OpenInstructionFile is reported as a byte order mark in the file. The
        // notice goes to the error stream, so the standard output keeps only results.
        m_bench.Start();
        if (m_bench.OpenInstructionFile(m_opt.Files[0]))
            ErrLine(ByteOrderMarkText(m_opt.Files[0]));
        m_bench.Reset();
    }

    // Needs the program opened by OpenWindow, because FirstState and the first-instruction check
    // depend on it.
    void TypeStartAndLimit() {
        // Typed even when unchanged, so that the first-instruction check runs.
        m_bench.SetStartState(m_opt.Value("--start").value_or(m_bench.FirstState()));
        // The window would show its warning box and run nothing useful: refuse instead.
        if (m_bench.FirstWarning())
            throw WorkbenchError(
                QCoreApplication::translate("Cli", "Prvá inštrukcia s požadovaným indexom "
                                                   "nie je definovaná."));
        // Has to precede the typing of the limit, which may lie beyond the spinner's range. With
        // --limit 5000, above the 999 the usage text names, the trace is switched off unless
        // --trace asks for it. The suite command does not know --trace, so there a high limit
        // always switches it off.
        m_bench.AllowAnyStepLimit();
        if (m_opt.Limit)
            m_bench.StepLimitTyped(QString::number(*m_opt.Limit));
        // Beyond what the window's spinner offers, a kept trace could take gigabytes; the
        // machine then also runs without stopping between steps.
        if (m_bench.Infty() > Workbench::InftyMax && !m_opt.Has("--trace"))
            m_bench.SetTraceEnabled(false);
    }

    // Reads the result from the machine as the last run left it, so it must be called before the
    // workbench is reset or runs again. The run and export commands use it once, the suite once
    // for each input that ran.
    QJsonObject RunFields() {
        TTuringMachine& M = *m_bench.Machine();
        const TRunOutcome Outcome = m_bench.LastOutcome();
        // Guards the index into M.Band below. When the head is off the band the symbol is reported
        // as an empty string, while "head" still gives the position as it is.
        const bool OnTape = M.Head >= 0 && M.Head < static_cast<int32_t>(BandLength);
        // After a halt the state is the one the halt line names.
        const std::string& State = Outcome == TRunOutcome::Halt ? M.LastInstr.NextStateId : M.State;
        QJsonObject O;
        O.insert(QStringLiteral("outcome"), QLatin1String(RunOutcomeName(Outcome)));
        O.insert(QStringLiteral("steps"), static_cast<qint64>(M.ExecutedCount));
        O.insert(QStringLiteral("units"), m_bench.CountUnits());
        O.insert(QStringLiteral("state"), Cp1250::ToUnicode(State));
        O.insert(QStringLiteral("symbol"),
                 OnTape ? Cp1250::ToUnicode(M.Band[static_cast<std::size_t>(M.Head)]) : QString());
        O.insert(QStringLiteral("head"), M.Head);
        O.insert(QStringLiteral("tape"), m_bench.BandText());
        // The run came back to a configuration: the proof line's step and period.
        if (M.Cycle.Period > 0)
            O.insert(QStringLiteral("cycle"),
                     QJsonObject{{QStringLiteral("at"), static_cast<qint64>(M.Cycle.At)},
                                 {QStringLiteral("period"), static_cast<qint64>(M.Cycle.Period)}});
        return O;
    }

    // Sets up the start, runs the machine, prints the result and then writes the picture or the
    // page. The run command returns a status that depends on the outcome, export returns 0 however
    // the run ended.
    int RunOrExport() {
        OpenWindow();
        if (const auto Tape = m_opt.Value("--tape")) {
            // Read here rather than through the window's command, which logs a failure
            // without its reason; a FileError names the file and says why.
            const QByteArray Head = TapeFile::ReadHead(*Tape);
            m_bench.ApplyTapeFile(Head, *Tape);
            m_bench.Reset();
            // The bytes already applied are parsed again only to learn what to tell the user: a
            // byte order mark, or a rest of the file that was ignored.
            const TapeFile::Tape Read = TapeFile::Parse(Head);
            if (Read.ByteOrderMark)
                ErrLine(ByteOrderMarkText(*Tape));
            if (Read.RestIgnored)
                ErrLine(TapeFile::RestIgnoredText());
        }
        TypeStartAndLimit();
        // Brings the typed start state into effect. It has to come before the input and the head
        // position, because Reset puts the head in its own place and would undo --head.
        m_bench.Reset();
        PutInputAndHead();
        m_bench.SetStopOnCycle(m_opt.Has("--stop-on-cycle"));

        const bool WantTrace = m_opt.Has("--trace");
        // A run's trace is printed after its status lines, which end with the outcome; so
        // the run goes twice: once for the outcome, on the fast path, then once more with
        // the trace printed pair by pair as it grows and forgotten. The machine is the same
        // both times, and so is every step. The page needs the whole trace in the grid.
        const bool StreamTrace = WantTrace && m_opt.Cmd == CmdRun;
        const std::optional<QString> PicturePath = m_opt.Value("--picture");
        // The picture watches the run on the fast path, which a trace kept in the grid
        // would take away; the run is the same either way.
        if (StreamTrace || PicturePath)
            m_bench.SetTraceEnabled(false);
        // Declared before the recorder, which refers to it, and so destroyed after it.
        RunPicture Picture;
        std::optional<RunPicture::Recorder> Recorder;
        if (PicturePath)
            Recorder.emplace(Picture, *m_bench.Machine());
        // Drops what opening and setting up have logged, so that the lines taken after Go belong
        // to the run alone.
        m_lines.clear();
        m_bench.Go();
        if (Recorder) {
            Recorder->Finish();
            // The recorder is attached to the machine, so it is removed before StreamPairs runs
            // that machine again; otherwise the second run would be watched as well.
            Recorder.reset();
        }
        // Lines and outcome are both taken now, because a streamed trace resets the workbench and
        // runs it once more.
        const QStringList Lines = TakeLines();
        const int Code = OutcomeExit(m_bench.LastOutcome());

        // Status lines, JSON and dump are all skipped here, as any of them would end up inside the
        // HTML.
        if (PageToStdout()) {
            // The page alone goes to the standard output.
        } else if (m_opt.Has("--json")) {
            QJsonObject O = RunFields();
            O.insert(QStringLiteral("lines"), QJsonArray::fromStringList(Lines));
            if (StreamTrace) {
                // The object's keys come out sorted, "trace" between "tape" and "units":
                // the pairs are written in that gap as the second run makes them.
                const QByteArray Whole = QJsonDocument(O).toJson(QJsonDocument::Compact);
                // With {"tape":"1 1","units":2} the gap is at the comma before "units", and the
                // output becomes {"tape":"1 1","trace":[...],"units":2}. A quote inside a string
                // value is escaped as \", so text from the tape or the status lines cannot match
                // the search.
                const qsizetype Gap = Whole.lastIndexOf(",\"units\":");
                Write(Whole.left(Gap) + ",\"trace\":[");
                StreamPairs(TraceStream::Form::Json);
                Write("]" + Whole.mid(Gap) + '\n');
            } else {
                // Only export gets here with a trace wanted. Its trace is still in the grid, so
                // the pairs can be added to the object before it is printed.
                if (WantTrace) {
                    QJsonArray Pairs;
                    for (const TracePair& P : Trace(m_bench))
                        Pairs.append(PairJson(P));
                    O.insert(QStringLiteral("trace"), Pairs);
                }
                PrintJson(O);
            }
            // Write and PrintJson only note a loss, so it is raised here, before the picture or
            // the page is written.
            ThrowIfLost();
        } else {
            for (const QString& L : Lines)
                OutLine(L);
            // Both rows of a pair carry the same number. Pair 0 with the head in column 1 and
            // state 0 gives "0: " with the tape and then "0^ 1 0".
            const auto PrintPair = [this](int K, const TracePair& P) {
                const QString N = QString::number(K);
                OutLine(N + QStringLiteral(": ") + P.Tape);
                OutLine(N + QStringLiteral("^ ") + QString::number(P.HeadCol) + QLatin1Char(' ') +
                        P.State);
            };
            if (StreamTrace) {
                StreamPairs(TraceStream::Form::Text);
            } else if (WantTrace) {
                const QList<TracePair> Pairs = Trace(m_bench);
                for (int K = 0; K < Pairs.size(); ++K)
                    PrintPair(K, Pairs[K]);
            }
            // A streamed trace has run the machine a second time by now. It took the same steps
            // from the same start, so the tape is the one the first run ended with.
            if (m_opt.Has("--dump")) {
                OutLine(QCoreApplication::translate("Cli", "Stav pásky po poslednom kroku:"));
                OutLine(m_bench.BandText());
            }
        }
        // Written once the run has been told, like the page.
        if (PicturePath)
            WritePicture(Picture, *PicturePath);
        if (m_opt.Cmd == CmdExport)
            return Export();
        return Code;
    }

    void WritePicture(const RunPicture& Picture, const QString& Path) {
        // The title is made from the bare file name, so the folders of the path do not show up in
        // the picture.
        const QString Title = Picture.Title(QFileInfo(m_opt.Files[0]).fileName());
        const bool Svg = Path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
        // The picture is drawn inside the callback too, so an exception from drawing passes
        // through Creating just like one from writing.
        Creating([&] { WriteFileAtomically(Path, Svg ? Picture.Svg(Title) : Picture.Png(Title)); });
    }

    // Used before both runs, so that they start alike, and each time after Reset. The head is set
    // last, so --head holds whatever inserting the units does to the position.
    void PutInputAndHead() {
        if (const auto Input = m_opt.Value("--input")) {
            try {
                m_bench.InsertUnits(*Input);
            } catch (const EConvertError& E) {
                // Said as the status line says it, which names the group.
                throw WorkbenchError(E.StatusLine());
            }
        }
        // Zero is a real position; only the -1 for "not given" is passed over.
        if (m_opt.Head >= 0)
            m_bench.SetHeadPos(m_opt.Head);
    }

    // Runs the machine again from the same start, printing each pair as the run makes it:
    // the first as the grid shows it before the first step, the others from the machine.
    void StreamPairs(TraceStream::Form Form) {
        TraceStream Stream(Form, [this](const QByteArray& Bytes) {
            Write(Bytes);
            // Throws out of Go through the pair sink, so a long second run ends at the first lost
            // write and does not go on unread. The catch below then removes the sink.
            ThrowIfLost();
        });
        m_bench.Reset();
        PutInputAndHead();
        // The first run had the trace switched off, so it has to be switched on again for this
        // one.
        m_bench.SetTraceEnabled(true);
        // Adds the starting pair once, told by Count(). The sink calls it before the first machine
        // pair, and it is called again after Go, so a run that made no pair still prints its
        // start.
        const auto FirstPair = [&] {
            if (Stream.Count() > 0)
                return;
            const TapeGridModel& G = m_bench.Grid();
            const TapeGridModel::HeadMarker Marker = G.FindHeadMarker(1);
            Stream.Add(G.RowText(0), Marker.Col, Marker.State);
        };
        // The sink refers to locals of this method, so it must be gone before the method ends.
        // That is why it is cleared both after Go and when Go throws.
        m_bench.SetPairSink([&](const TTuringMachine& M) {
            FirstPair();
            Stream.Add(M);
        });
        try {
            m_bench.Go();
        } catch (...) {
            m_bench.SetPairSink(nullptr);
            throw;
        }
        m_bench.SetPairSink(nullptr);
        FirstPair();
        // Hands over what the stream still holds before the caller writes the closing bracket or
        // the next line.
        Stream.Flush();
        // The second run logs the same status lines again; the first run's were already taken and
        // printed.
        m_lines.clear();
    }

    // The command is tested first, because only export is certain to have a value for "--output".
    bool PageToStdout() const {
        return m_opt.Cmd == CmdExport && *m_opt.Value("--output") == QLatin1String("-");
    }

    // Expects a finished run, whose result the page shows. Each page part is on unless its --no-
    // option was given.
    int Export() {
        m_port.ExportPath = *m_opt.Value("--output");
        m_port.Export.Caption = m_opt.Value("--caption").value_or(QString());
        m_port.Export.ExportIL = !m_opt.Has("--no-instructions");
        m_port.Export.ExportBand = !m_opt.Has("--no-trace");
        m_port.Export.ExportDiagram = !m_opt.Has("--no-diagram");
        m_port.Export.ExportPicture = !m_opt.Has("--no-picture");
        m_port.Export.ShowInBrowser = false;
        // Builds the page directly, without the port's dialogs or a file name.
        if (PageToStdout()) {
            Write(m_bench.HtmlPage(m_port.Export));
            ThrowIfLost();
            return ExitHalt;
        }
        m_lines.clear();
        // The workbench asks the port for the options and the path set above, and its log lines
        // gather in m_lines.
        Creating([this] { m_bench.Export(); });
        const QStringList Lines = TakeLines();
        // With --json the object has already been printed, and plain lines after it would spoil
        // the output for a parser.
        if (!m_opt.Has("--json"))
            for (const QString& L : Lines)
                OutLine(L);
        return ExitHalt;
    }

    // Runs every input through the workbench's own suite command and prints while it goes. The
    // status is 0 once the suite has run, whatever the outcomes of the inputs.
    int Suite() {
        OpenWindow();
        TypeStartAndLimit();
        // Opened before the opening lines, so that a missing file prints nothing else.
        if (SuiteFile::Reader Check(m_opt.Files[1]); Check.ByteOrderMark())
            ErrLine(ByteOrderMarkText(m_opt.Files[1]));
        m_port.Suite.FileName = m_opt.Files[1];
        m_port.Suite.ConfirmEachInput = false;
        m_port.Suite.DumpBand = !m_opt.Has("--no-dump");

        m_lines.clear();
        if (m_opt.Has("--json")) {
            // The suite's opening lines belong to no input.
            QObject::connect(&m_bench, &Workbench::SuiteInputStarted, &m_bench,
                             [this](int, const QString&) { m_lines.clear(); });
            QObject::connect(&m_bench, &Workbench::SuiteInputDone, &m_bench,
                             [&](int Number, const QString& Input, bool Ran) {
                                 // For an input that did not run, the machine holds nothing about
                                 // it, so the object has only number, input, ran and lines.
                                 QJsonObject O = Ran ? RunFields() : QJsonObject();
                                 O.insert(QStringLiteral("number"), Number);
                                 O.insert(QStringLiteral("input"), Input);
                                 O.insert(QStringLiteral("ran"), Ran);
                                 O.insert(QStringLiteral("lines"),
                                          QJsonArray::fromStringList(TakeLines()));
                                 PrintJson(O);
                             });
        } else {
            // Set after the set-up lines were cleared, so the text output starts with the suite's
            // own opening lines.
            m_echo = true;
        }
        // A lost output sets StopSuite in Write, so this call returns early, and the loss is
        // thrown on the next line, outside the signals.
        m_bench.OpenTestSuite();
        ThrowIfLost();
        return ExitHalt;
    }

    // Only a reference: the Options in RunBody outlive the Runner.
    const Options& m_opt;
    QIODevice& m_out;
    QIODevice& m_err;
    CliPort m_port;
    Workbench m_bench;
    // The status lines since the last were taken, unless they are printed at once.
    QStringList m_lines;
    // Stays off for run and export, whose lines are held back until it is known whether they go
    // out as text or JSON, or not at all.
    bool m_echo = false;
    // The error number of the first failed write, 0 while nothing has been lost.
    int m_lostErrno = 0;
};

// run, suite and export: one workbench driven as the window drives it.
int RunBody(unsigned Cmd, const char* Name, const QStringList& Args, QIODevice& Out,
            QIODevice& Err) {
    const Options O = Parse(Cmd, QLatin1String(Name), Args);
    Runner R(O, Out, Err);
    return R.Run();
}

int RunCommand(const QStringList& Args, QIODevice& Out, QIODevice& Err) {
    return RunBody(CmdRun, "run", Args, Out, Err);
}

int SuiteCommand(const QStringList& Args, QIODevice& Out, QIODevice& Err) {
    return RunBody(CmdSuite, "suite", Args, Out, Err);
}

int ExportCommand(const QStringList& Args, QIODevice& Out, QIODevice& Err) {
    return RunBody(CmdExport, "export", Args, Out, Err);
}

// Every command the program knows, found by the word after the program's name.
const SubCommand SubCommands[] = {
    {"run", RunCommand, UsageText},       {"suite", SuiteCommand, UsageText},
    {"export", ExportCommand, UsageText}, {"diagram", Diagram, UsageText},
    {"check", Check, UsageText},          {"grade", Grade, GradeUsage},
};

// The match is exact, case included. The pointer leads into the static table and stays valid; null
// means an unknown command.
const SubCommand* FindSubCommand(const QString& Name) {
    for (const SubCommand& C : SubCommands)
        if (Name == QLatin1String(C.Name))
            return &C;
    return nullptr;
}

} // namespace

int Main(const QStringList& Args, QIODevice& Out, QIODevice& Err) {
    // Looked up before Command is entered, so that a wrong call is answered with the usage text of
    // its own command.
    const SubCommand* Sub = Args.isEmpty() ? nullptr : FindSubCommand(Args.first());
    return Command(Err, Sub ? Sub->Usage : UsageText, [&] {
        // Only words before "--" count as options here: "run --help" shows the help, while "run --
        // --help" passes on a file named --help.
        const qsizetype End = Args.indexOf(QStringLiteral("--"));
        const QStringList Leading = End < 0 ? Args : Args.first(End);
        if (Leading.contains(QStringLiteral("--help")) || Leading.contains(QStringLiteral("-h"))) {
            Out.write(UsageText().toUtf8());
            return 0;
        }
        if (Leading.contains(QStringLiteral("--version"))) {
            Out.write((VersionText() + QLatin1Char('\n')).toUtf8());
            return 0;
        }
        // Has to come before the test of Sub, whose message reads Args.first() and needs at least
        // one argument.
        if (Args.isEmpty())
            throw UsageError{
                QCoreApplication::translate("Cli", "chýba príkaz (run, suite alebo export)")};
        if (!Sub)
            throw UsageError{QCoreApplication::translate("Cli", "neznámy príkaz „%1“")
                                 .arg(ShownFileName(Args.first()))};
        return Sub->Body(Args.mid(1), Out, Err);
    });
}

// QIODevice is told not to buffer, so m_buf is the only place where bytes can wait. The descriptor
// is borrowed: the destructor does not close it.
StreamDevice::StreamDevice(int Fd, bool Buffered) : m_fd(Fd), m_buffered(Buffered) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// The result is lost here, so a caller that must know whether everything was written calls Flush
// itself first.
StreamDevice::~StreamDevice() {
    Flush();
}

// Writes until the buffer is empty or an error occurs. If write() takes 4 of 10 bytes, the pointer
// moves by 4 and the remaining 6 are tried again; a call interrupted by a signal is simply
// repeated. An error stays in m_errno for good.
bool StreamDevice::Drain() {
    const char* Data = m_buf.constData();
    qint64 Left = m_buf.size();
    while (Left > 0 && m_errno == 0) {
        const ssize_t N = ::write(m_fd, Data, static_cast<size_t>(Left));
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0) {
            // A write of 0 bytes sets no errno, so ENOSPC is recorded instead. Without a non-zero
            // number the failure would look like success.
            m_errno = N < 0 ? errno : ENOSPC;
            break;
        }
        Data += N;
        Left -= N;
    }
    // Cleared after a failure too: the rest is given up, so the buffer cannot grow and a later
    // Flush does not send it.
    m_buf.clear();
    return m_errno == 0;
}

// When buffered, Size only means that the bytes were accepted; a failure shows at a later write or
// at Flush. The buffer is drained from 65,536 bytes on: 65,000 waiting bytes plus 1,000 new ones
// go out together. Unbuffered, each call drains at once.
qint64 StreamDevice::writeData(const char* Data, qint64 Size) {
    if (m_errno)
        return -1;
    m_buf.append(Data, static_cast<qsizetype>(Size));
    if ((!m_buffered || m_buf.size() >= 64 * 1024) && !Drain())
        return -1;
    return Size;
}

bool StreamDevice::Flush() {
    return Drain();
}

// Starts at 1 to pass over the program's name. With no arguments the list is empty, which Main
// reports as a missing command.
QStringList ArgumentsFromBytes(int Argc, char** Argv) {
    QStringList Args;
    for (int I = 1; I < Argc; ++I)
        Args << FileNameFromBytes(QByteArray(Argv[I]));
    return Args;
}

// If one of the descriptors 0 to 2 were closed, the next file opened would get its number, and
// text meant for the standard output would land in that file. So this has to run before anything
// else is opened. Going upwards makes each gap the lowest free number.
void ReserveStandardStreams() {
    for (int Fd = 0; Fd <= 2; ++Fd) {
        if (::fcntl(Fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // open() takes the lowest free number, which is this one.
        const int Got = ::open("/dev/null", O_RDONLY | O_NOCTTY);
        if (Got >= 0 && Got != Fd)
            ::close(Got);
    }
}

// The language is set before the notice is translated, so an unknown VENDAX_LANG is reported in
// the language that will be used. Call it before other texts are made.
void ChooseLanguage(QIODevice& Err) {
    QString Unknown;
    Language::Use(Language::FromEnvironment(&Unknown).value_or(Language::Lang::Slovak));
    if (!Unknown.isEmpty())
        SayLine(Err,
                QStringLiteral("vendax-cli: ") +
                    QCoreApplication::translate(
                        "Cli", "VENDAX_LANG=%1: neznámy jazyk, ostáva slovenčina (sk alebo en)")
                        .arg(Unknown));
}

QString OutputLostText(int Errno) {
    return QCoreApplication::translate("Cli", "Štandardný výstup nemožno zapísať: %1.")
        .arg(SystemErrorText(Errno));
}

} // namespace Cli
