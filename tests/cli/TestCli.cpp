// SPDX-License-Identifier: MIT
// The built vendax-cli, run as a teacher's script runs it, and compared with a workbench
// driven directly the way the window drives it.
#include "cli/CliProcess.h"

#include "StatusLines.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"
#include "workbench/Workbench.h"
#include "workbench/WorkbenchPort.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const QString Start = QStringLiteral(">Turingov stroj naštartoval (automatický mód).");
const QString NoHalt = QStringLiteral("Turingov stroj sa zrejme nezastaví...");
const QString Left = QStringLiteral("Turingov stroj vyliezol z pásky doľava.");
const QString Break = QStringLiteral("Pozastavené na bode zastavenia.");
const QString DumpHeading = QStringLiteral("Stav pásky po poslednom kroku:");
const QString Hyphens = QString(61, QLatin1Char('-'));

QString Halt(int Units, const QString& State, const QString& Symbol) {
    return QStringLiteral("Stroj sa zastavil. Počet jednotiek na páske: %1 (neexistuje "
                          "inštrukcia pre stav %2 a vstupný symbol %3)")
        .arg(Units)
        .arg(State, Symbol);
}

// A whole tape line: the given cells, then "0" up to cell 254.
QString Tape(const QString& Cells) {
    return Cells + QString(255 - Cells.size(), QLatin1Char('0'));
}

// The fixtures, in Windows-1250 with CR LF as the workbench writes them.
struct Fixture {
    const char* Name;
    QByteArray Bytes;
};
const Fixture Fixtures[] = {
    // Adds two groups of units: fills the gap, then takes one unit off the end.
    {"add.tur", "0 1 1 0 R\r\n0 0 1 1 R\r\n1 1 1 1 R\r\n1 0 0 2 L\r\n2 1 0 3 N\r\n"},
    // The same with a breakpoint where the end of the second group is found.
    {"addbreak.tur", "0 1 1 0 R\r\n0 0 1 1 R\r\n1 1 1 1 R\r\n*1 0 0 2 L\r\n2 1 0 3 N\r\n"},
    // The list a new window holds: never halts, never moves.
    {"loop.tur", "0 0 0 0 N\r\n"},
    // Walks right until the instruction would run on the last cell.
    {"right.tur", "0 0 0 0 R\r\n"},
    // Walks left off the tape.
    {"left.tur", "0 0 0 0 L\r\n"},
    // State ids outside ASCII: "č" goes to "ô", which has no instruction.
    {"states.tur", "\xe8 0 1 \xf4 R\r\n"},
    // Three units and two units from cell 1.
    {"tape.bnd", "0111011"},
    // A suite with a bad group, an empty line and a last line without a line end.
    {"mixed.tst", "3 5\r\n2 x\r\n\r\n1 1"},
    // A tape with a second line, which the tape cannot hold.
    {"twolines.bnd", "0111\r\n11"},
    // More lines than the machine holds, and more bytes than a program may have.
    {"many.tur", QByteArray("0 0 0 0 N\r\n").repeated(300)},
    {"huge.tur", "0 0 0 0 N" + QByteArray(300 * 1024, ' ')},
    // A good input, then a line longer than a suite line may be.
    {"longline.tst", "1 1\r\n" + QByteArray("1 ").repeated(40000) + "1\r\n2 2\r\n"},
    // A thousand inputs: a suite whose output is longer than 64 KiB.
    {"thousand.tst", QByteArray("3 5\r\n").repeated(1000)},
};

// "súčet" in Windows-1250 bytes, as an old archive unpacks it: not UTF-8.
const QByteArray Cp1250Name("s\xfa\xe8"
                            "et");

// What the child does before it runs vendax-cli: limits, closed streams.
using ChildSetup = std::function<void()>;

using Result = CliResult;

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void usageError_data();
    void usageError();
    void helpAndVersion_data();
    void helpAndVersion();

    void outcome_data();
    void outcome();
    void badCountGroup_data();
    void badCountGroup();
    void missingStartStateRunsNothing_data();
    void missingStartStateRunsNothing();
    void unreadableFile_data();
    void unreadableFile();

    void jsonFields_data();
    void jsonFields();
    void dumpMatchesTheSuitesDump();
    void traceShowsEveryPair();
    void traceAboveTheWindowsLimitIsKept();
    void tenMillionStepsWithoutTrace();

    void suiteLines_data();
    void suiteLines();
    void suiteJsonLines();
    void suiteLinesEqualTheWindows();

    void exportWritesThePage_data();
    void exportWritesThePage();
    void exportTraceAboveTheWindowsLimit_data();
    void exportTraceAboveTheWindowsLimit();
    void exportToAnUnwritablePath_data();
    void exportToAnUnwritablePath();

    void linesEqualTheWindows_data();
    void linesEqualTheWindows();

    void hostileInput_data();
    void hostileInput();
    void hostileExportTarget_data();
    void hostileExportTarget();
    void lostOutput_data();
    void lostOutput();
    void fileSizeLimitFailsTheExport();
    void tapeCutShortIsSaid();
    void pageToStandardOutput();
    void namesThatAreNotUtf8();
    void outOfMemory();

private:
    Result Cli(const QStringList& Args, const ChildSetup& Setup = {},
               const QString& OutFile = QString());
    QString Path(const QString& Name) const { return m_dir.filePath(Name); }

    QTemporaryDir m_dir;
};

void TestCli::initTestCase() {
    QVERIFY(m_dir.isValid());
    for (const Fixture& F : Fixtures) {
        QFile File(Path(QString::fromLatin1(F.Name)));
        QVERIFY(File.open(QIODevice::WriteOnly));
        QCOMPARE(File.write(F.Bytes), F.Bytes.size());
    }
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));

    const QByteArray Base = QFile::encodeName(m_dir.path()) + '/';
    QCOMPARE(::mkfifo(Base + "fifo", 0600), 0);
    QCOMPARE(::symlink("loop2", Base + "loop"), 0);
    QCOMPARE(::symlink("loop", Base + "loop2"), 0);
    // Only root may make a device node; a link to /dev/null stands in otherwise.
    if (::mknod(Base + "null", S_IFCHR | 0666, makedev(1, 3)) != 0)
        QCOMPARE(::symlink("/dev/null", Base + "null"), 0);
    QVERIFY(QFile::copy(Path("add.tur"), QFile::decodeName(Base + "plain.tur")));
    QCOMPARE(::rename(Base + "plain.tur", Base + Cp1250Name + ".tur"), 0);
}

void TestCli::cleanupTestCase() {
    // QTemporaryDir cannot name this one to remove it.
    ::unlink(QFile::encodeName(m_dir.path()) + '/' + Cp1250Name + ".tur");
}

Result TestCli::Cli(const QStringList& Args, const ChildSetup& Setup, const QString& OutFile) {
    return RunCli(m_dir.path(), Args, Setup, OutFile);
}

// ---------------------------------------------------------------- usage

void TestCli::usageError_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no arguments") << QStringList() << "chýba príkaz";
    QTest::newRow("unknown command") << QStringList{"walk", "add.tur"} << "neznámy príkaz „walk“";
    QTest::newRow("unknown option")
        << QStringList{"run", "add.tur", "--fast"} << "príkaz run nepozná voľbu --fast";
    QTest::newRow("single-dash option")
        << QStringList{"run", "add.tur", "-v"} << "príkaz run nepozná voľbu -v";
    QTest::newRow("suite's option given to run")
        << QStringList{"run", "add.tur", "--no-dump"} << "príkaz run nepozná voľbu --no-dump";
    QTest::newRow("run's option given to suite")
        << QStringList{"suite", "add.tur", "mixed.tst", "--trace"}
        << "príkaz suite nepozná voľbu --trace";
    QTest::newRow("export's option given to run")
        << QStringList{"run", "add.tur", "--output", "x.html"}
        << "príkaz run nepozná voľbu --output";
    QTest::newRow("value missing at the end")
        << QStringList{"run", "add.tur", "--limit"} << "voľba --limit potrebuje hodnotu";
    QTest::newRow("flag given a value")
        << QStringList{"run", "add.tur", "--json=yes"} << "voľba --json nemá hodnotu";
    QTest::newRow("no program") << QStringList{"run", "--json"} << "chýba súbor inštrukcií";
    QTest::newRow("suite without its file")
        << QStringList{"suite", "add.tur"} << "chýba súbor testovacej sady";
    QTest::newRow("extra argument")
        << QStringList{"run", "add.tur", "more.tur"} << "nadbytočný argument „more.tur“";
    QTest::newRow("limit not a number")
        << QStringList{"run", "add.tur", "--limit", "many"} << "--limit potrebuje celé číslo";
    QTest::newRow("negative limit")
        << QStringList{"run", "add.tur", "--limit=-1"} << "--limit potrebuje celé číslo";
    QTest::newRow("head past the last cell") << QStringList{"run", "add.tur", "--head", "255"}
                                             << "--head potrebuje číslo políčka 0 až 254";
    QTest::newRow("head left of the tape") << QStringList{"run", "add.tur", "--head", "-1"}
                                           << "--head potrebuje číslo políčka 0 až 254";
    QTest::newRow("export without a page")
        << QStringList{"export", "add.tur"} << "export potrebuje --output";
    QTest::newRow("export to an empty name") << QStringList{"export", "add.tur", "--output", ""}
                                             << "voľba --output potrebuje názov súboru alebo -";
    QTest::newRow("export to an empty name after =")
        << QStringList{"export", "add.tur", "--output="}
        << "voľba --output potrebuje názov súboru alebo -";
}

void TestCli::usageError() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Result R = Cli(args);
    QCOMPARE(R.Code, 64);
    QCOMPARE(R.Out, QByteArray());
    const QString Err = QString::fromUtf8(R.Err);
    QVERIFY2(Err.startsWith(QStringLiteral("vendax-cli: ") + message), qPrintable(Err));
    QVERIFY(Err.contains(QStringLiteral("\nPoužitie:\n  vendax-cli run STROJ.tur")));
}

void TestCli::helpAndVersion_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("startOfOutput");
    QTest::newRow("help alone") << QStringList{"--help"} << "Použitie:\n";
    QTest::newRow("help after a command") << QStringList{"suite", "--help"} << "Použitie:\n";
    QTest::newRow("short help") << QStringList{"run", "-h"} << "Použitie:\n";
    QTest::newRow("help wins over a bad option")
        << QStringList{"run", "--fast", "--help"} << "Použitie:\n";
    QTest::newRow("version") << QStringList{"--version"}
                             << QStringLiteral("vendax-cli " VENDAX_VERSION "\n");
}

void TestCli::helpAndVersion() {
    QFETCH(QStringList, args);
    QFETCH(QString, startOfOutput);
    const Result R = Cli(args);
    QCOMPARE(R.Code, 0);
    QCOMPARE(R.Err, QByteArray());
    QVERIFY(QString::fromUtf8(R.Out).startsWith(startOfOutput));
}

// ---------------------------------------------------------------- run

void TestCli::outcome_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("halt") << QStringList{"run", "add.tur", "--input", "3 5"} << 0
                          << QStringList{Start, Halt(8, "3", "0")};
    QTest::newRow("halt in the first step names the start state")
        << QStringList{"run", "add.tur", "--start", "2"} << 0
        << QStringList{Start, Halt(0, "2", "0")};
    QTest::newRow("tape file") << QStringList{"run", "add.tur", "--tape", "tape.bnd"} << 0
                               << QStringList{Start, Halt(5, "3", "0")};
    QTest::newRow("state ids outside ASCII") << QStringList{"run", "states.tur", "--start", "č"}
                                             << 0 << QStringList{Start, Halt(1, "ô", "0")};
    QTest::newRow("head moved into the gap")
        << QStringList{"run", "states.tur", "--start", "č", "--input", "1", "--head", "2"} << 0
        << QStringList{Start, Halt(2, "ô", "0")};
    QTest::newRow("step limit") << QStringList{"run", "loop.tur"} << 1
                                << QStringList{Start, NoHalt, StatusLines::ProofStandsStill};
    QTest::newRow("limit of zero")
        << QStringList{"run", "add.tur", "--limit", "0"} << 1 << QStringList{Start, NoHalt};
    QTest::newRow("right end of the tape")
        << QStringList{"run", "right.tur", "--limit", "1000"} << 1 << QStringList{Start, NoHalt};
    QTest::newRow("breakpoint") << QStringList{"run", "addbreak.tur", "--input", "3 5"} << 2
                                << QStringList{Start, Break};
    QTest::newRow("left of the tape")
        << QStringList{"run", "left.tur"} << 3 << QStringList{Start, Left};
    QTest::newRow("count groups that begin with a dash")
        << QStringList{"run", "add.tur", "--input", "-2 3", "--head", "2"} << 0
        << QStringList{Start, Halt(3, "3", "0")};
}

void TestCli::outcome() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QStringList, lines);
    const Result R = Cli(args);
    QCOMPARE(R.Lines(), lines);
    QCOMPARE(R.Err, QByteArray());
    QCOMPARE(R.Code, code);
}

void TestCli::badCountGroup_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("error");
    QTest::newRow("letters") << "3 x"
                             << "Chyba: Nemožno previesť x na číslo.";
    QTest::newRow("two blanks") << "3  5"
                                << "Chyba: Nemožno previesť  na číslo.";
    QTest::newRow("trailing blank") << "3 "
                                    << "Chyba: Nemožno previesť  na číslo.";
    QTest::newRow("empty text") << ""
                                << "Chyba: Nemožno previesť  na číslo.";
}

void TestCli::badCountGroup() {
    QFETCH(QString, input);
    QFETCH(QString, error);
    const Result R = Cli({"run", "add.tur", "--input", input});
    QCOMPARE(R.Code, 65);
    QCOMPARE(R.Out, QByteArray());
    QCOMPARE(QString::fromUtf8(R.Err), error + QLatin1Char('\n'));
}

void TestCli::missingStartStateRunsNothing_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("run") << QStringList{"run", "add.tur", "--start", "7"};
    QTest::newRow("start state differs only in case")
        << QStringList{"run", "states.tur", "--start", "Č"};
    QTest::newRow("default start state 0") << QStringList{"run", "states.tur"};
    QTest::newRow("export writes no page")
        << QStringList{"export", "add.tur", "--start", "7", "--output", "none.html"};
    QTest::newRow("suite") << QStringList{"suite", "add.tur", "mixed.tst", "--start", "7"};
}

void TestCli::missingStartStateRunsNothing() {
    QFETCH(QStringList, args);
    const Result R = Cli(args);
    QCOMPARE(R.Code, 65);
    QCOMPARE(R.Out, QByteArray());
    QCOMPARE(QString::fromUtf8(R.Err),
             QStringLiteral("Prvá inštrukcia s požadovaným indexom nie je definovaná.\n"));
    QVERIFY(!QFile::exists(Path("none.html")));
}

void TestCli::unreadableFile_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");
    QTest::newRow("missing program") << QStringList{"run", "nothere.tur"} << "nothere.tur";
    QTest::newRow("program is a folder") << QStringList{"run", "folder"} << "folder";
    QTest::newRow("missing tape") << QStringList{"run", "add.tur", "--tape", "nothere.bnd"}
                                  << "nothere.bnd";
    QTest::newRow("tape is a folder")
        << QStringList{"run", "add.tur", "--tape", "folder"} << "folder";
    QTest::newRow("missing suite")
        << QStringList{"suite", "add.tur", "nothere.tst"} << "nothere.tst";
    QTest::newRow("missing program for export")
        << QStringList{"export", "nothere.tur", "--output", "x.html"} << "nothere.tur";
}

void TestCli::unreadableFile() {
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    const Result R = Cli(args);
    QCOMPARE(R.Code, 66);
    QCOMPARE(R.Out, QByteArray());
    const QString Err = QString::fromUtf8(R.Err);
    // The name, and a reason after it.
    QVERIFY2(Err.startsWith(QStringLiteral("Súbor ") + named + QStringLiteral(" nemožno ")),
             qPrintable(Err));
    QVERIFY2(Err.indexOf(QLatin1Char(':')) > Err.indexOf(named), qPrintable(Err));
}

// ---------------------------------------------------------------- outputs

void TestCli::jsonFields_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QJsonObject>("expected");
    QTest::newRow("halt") << QStringList{"run", "add.tur", "--input", "3 5"} << 0
                          << QJsonObject{{"outcome", "halt"},
                                         {"steps", 11},
                                         {"units", 8},
                                         {"state", "3"},
                                         {"symbol", "0"},
                                         {"head", 9},
                                         {"tape", Tape("011111111")},
                                         {"lines", QJsonArray{Start, Halt(8, "3", "0")}}};
    QTest::newRow("breakpoint") << QStringList{"run", "addbreak.tur", "--input", "1 1"} << 2
                                << QJsonObject{{"outcome", "breakpoint"},
                                               {"steps", 3},
                                               {"units", 3},
                                               {"state", "1"},
                                               {"symbol", "0"},
                                               {"head", 4},
                                               {"tape", Tape("0111")},
                                               {"lines", QJsonArray{Start, Break}}};
    QTest::newRow("step limit")
        << QStringList{"run", "loop.tur", "--limit", "20"} << 1
        << QJsonObject{{"outcome", "nohalt"},
                       {"steps", 20},
                       {"units", 0},
                       {"state", "0"},
                       {"symbol", "0"},
                       {"head", 1},
                       {"tape", Tape("")},
                       {"cycle", QJsonObject{{"at", 1}, {"period", 1}}},
                       {"lines", QJsonArray{Start, NoHalt, StatusLines::ProofStandsStill}}};
    // The head has left: there is no symbol under it.
    QTest::newRow("left") << QStringList{"run", "left.tur"} << 3
                          << QJsonObject{{"outcome", "left"}, {"steps", 2},
                                         {"units", 0},        {"state", "0"},
                                         {"symbol", ""},      {"head", -1},
                                         {"tape", Tape("")},  {"lines", QJsonArray{Start, Left}}};
    QTest::newRow("left from a moved head")
        << QStringList{"run", "left.tur", "--head", "5"} << 3
        << QJsonObject{{"outcome", "left"}, {"steps", 6},
                       {"units", 0},        {"state", "0"},
                       {"symbol", ""},      {"head", -1},
                       {"tape", Tape("")},  {"lines", QJsonArray{Start, Left}}};
    QTest::newRow("dump adds nothing to JSON")
        << QStringList{"run", "loop.tur", "--limit", "0", "--dump"} << 1
        << QJsonObject{{"outcome", "nohalt"}, {"steps", 0},
                       {"units", 0},          {"state", "0"},
                       {"symbol", "0"},       {"head", 1},
                       {"tape", Tape("")},    {"lines", QJsonArray{Start, NoHalt}}};
}

void TestCli::jsonFields() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QJsonObject, expected);
    const Result R = Cli(args << QStringLiteral("--json"));
    QCOMPARE(R.Code, code);
    QCOMPARE(R.Out.count('\n'), 1);
    QCOMPARE(R.Json(), expected);
}

void TestCli::dumpMatchesTheSuitesDump() {
    const Result Run = Cli({"run", "add.tur", "--input", "3 5", "--dump"});
    QCOMPARE(Run.Lines(), QStringList({Start, Halt(8, "3", "0"), DumpHeading, Tape("011111111")}));
    // The suite dumps the same input the same way.
    const QStringList Suite = Cli({"suite", "add.tur", "mixed.tst"}).Lines();
    QCOMPARE(Suite.mid(5, 4), Run.Lines());
}

void TestCli::traceShowsEveryPair() {
    // The first pair is the input with the fresh machine's marker, then one pair per step
    // shown, and the halt's own pair with "nil".
    const QStringList Expected{Start,
                               Halt(2, "3", "0"),
                               "0: " + Tape("0101"),
                               "0^ 1 0",
                               "1: " + Tape("0101"),
                               "1^ 2 0",
                               "2: " + Tape("0111"),
                               "2^ 3 1",
                               "3: " + Tape("0111"),
                               "3^ 4 1",
                               "4: " + Tape("0111"),
                               "4^ 3 2",
                               "5: " + Tape("011"),
                               "5^ 3 nil"};
    const Result R = Cli({"run", "add.tur", "--input", "1 1", "--trace"});
    QCOMPARE(R.Code, 0);
    QCOMPARE(R.Lines(), Expected);

    const Result J = Cli({"run", "add.tur", "--input", "1 1", "--trace", "--json"});
    const QJsonArray Pairs = J.Json().value("trace").toArray();
    QCOMPARE(Pairs.size(), 6);
    QCOMPARE(Pairs.last().toObject(),
             QJsonObject({{"tape", Tape("011")}, {"head", 3}, {"state", "nil"}}));
}

void TestCli::traceAboveTheWindowsLimitIsKept() {
    const Result R = Cli({"run", "loop.tur", "--limit", "1000", "--trace"});
    QCOMPARE(R.Code, 1);
    const QStringList Lines = R.Lines();
    // The start, the non-halting line and its proof, then the pairs.
    QCOMPARE(Lines.size(), 3 + 2 * 1001);
    QCOMPARE(Lines.last(), QStringLiteral("1000^ 1 0"));
}

void TestCli::tenMillionStepsWithoutTrace() {
    const Result R = Cli({"run", "loop.tur", "--limit", "10000000", "--json"});
    QCOMPARE(R.Code, 1);
    QCOMPARE(R.Json().value("steps").toInteger(), 10000000);
    QCOMPARE(R.Json().value("outcome").toString(), QStringLiteral("nohalt"));
}

// ---------------------------------------------------------------- suite

void TestCli::suiteLines_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("lines");
    const QStringList Opening{Hyphens, "Spúštam testovaciu sadu. Get psyched...", Hyphens};
    const QStringList First{"----- Spúšťam testovaciu sadu: vstup č. 1", "Vstup: 3 5", Start,
                            Halt(8, "3", "0")};
    const QStringList Rejected{"Chyba: Nemožno previesť x na číslo.",
                               "Chyba: Nesprávny formát vstupu. Pokračuje sa ďalším vstupom.",
                               "Chyba: Nemožno previesť  na číslo.",
                               "Chyba: Nesprávny formát vstupu. Pokračuje sa ďalším vstupom."};
    // The rejected lines still count: the last input is number 4.
    const QStringList Last{"----- Spúšťam testovaciu sadu: vstup č. 4", "Vstup: 1 1", Start,
                           Halt(2, "3", "0")};
    QTest::newRow("with dumps") << QStringList()
                                << Opening + First + QStringList{DumpHeading, Tape("011111111")} +
                                       Rejected + Last + QStringList{DumpHeading, Tape("011")};
    QTest::newRow("no dumps") << QStringList{"--no-dump"} << Opening + First + Rejected + Last;
    QTest::newRow("step limit per input")
        << QStringList{"--no-dump", "--limit", "5"}
        << Opening + First.mid(0, 3) + QStringList{NoHalt} + Rejected + Last;
}

void TestCli::suiteLines() {
    QFETCH(QStringList, options);
    QFETCH(QStringList, lines);
    const Result R = Cli(QStringList{"suite", "add.tur", "mixed.tst"} + options);
    QCOMPARE(R.Code, 0);
    QCOMPARE(R.Err, QByteArray());
    QCOMPARE(R.Lines(), lines);
}

void TestCli::suiteJsonLines() {
    const Result R = Cli({"suite", "add.tur", "mixed.tst", "--json", "--no-dump"});
    QCOMPARE(R.Code, 0);
    const QList<QByteArray> Rows = R.Out.trimmed().split('\n');
    QCOMPARE(Rows.size(), 4);
    QJsonObject First = QJsonDocument::fromJson(Rows[0]).object();
    QCOMPARE(First.value("number").toInt(), 1);
    QCOMPARE(First.value("input").toString(), QStringLiteral("3 5"));
    QCOMPARE(First.value("ran").toBool(), true);
    QCOMPARE(First.value("outcome").toString(), QStringLiteral("halt"));
    QCOMPARE(First.value("units").toInt(), 8);
    QCOMPARE(First.value("steps").toInt(), 11);
    QCOMPARE(First.value("lines").toArray(),
             QJsonArray({"----- Spúšťam testovaciu sadu: vstup č. 1", "Vstup: 3 5", Start,
                         Halt(8, "3", "0")}));
    const QJsonObject Empty = QJsonDocument::fromJson(Rows[2]).object();
    QCOMPARE(Empty,
             QJsonObject({{"number", 3},
                          {"input", ""},
                          {"ran", false},
                          {"lines", QJsonArray{"Chyba: Nemožno previesť  na číslo.",
                                               "Chyba: Nesprávny formát vstupu. Pokračuje sa "
                                               "ďalším vstupom."}}}));
    const QJsonObject Last = QJsonDocument::fromJson(Rows[3]).object();
    QCOMPARE(Last.value("number").toInt(), 4);
    QCOMPARE(Last.value("tape").toString(), Tape("011"));
}

void TestCli::suiteLinesEqualTheWindows() {
    QuietPort Port;
    Workbench W(Port);
    W.Start();
    W.OpenInstructionFile(Path("add.tur"));
    W.Reset();
    const qsizetype Before = W.Log().Lines().size();
    W.RunTestSuite(TestSuiteOptions{Path("mixed.tst"), false, true});
    const QStringList Window = W.Log().Lines().mid(Before);

    QCOMPARE(Cli({"suite", "add.tur", "mixed.tst"}).Lines(), Window);
}

// ---------------------------------------------------------------- export

void TestCli::exportWritesThePage_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("instructions");
    QTest::addColumn<bool>("trace");
    QTest::addColumn<bool>("picture");
    QTest::newRow("everything") << QStringList() << true << true << true;
    QTest::newRow("no instructions") << QStringList{"--no-instructions"} << false << true << true;
    QTest::newRow("no trace") << QStringList{"--no-trace"} << true << false << true;
    QTest::newRow("no picture") << QStringList{"--no-picture"} << true << true << false;
}

void TestCli::exportWritesThePage() {
    QFETCH(QStringList, options);
    QFETCH(bool, instructions);
    QFETCH(bool, trace);
    QFETCH(bool, picture);
    const QString Page = Path(QStringLiteral("page.html"));
    QFile::remove(Page);
    const Result R = Cli(
        QStringList{"export", "add.tur", "--input", "1 1", "--output", Page, "--caption", "súčet"} +
        options);
    QCOMPARE(R.Code, 0);
    QCOMPARE(
        R.Lines(),
        QStringList({Start, Halt(2, "3", "0"),
                     QStringLiteral("Export do %1 bol úspešný. May 2 ptz B w/ye...").arg(Page)}));

    // The window's page for the same run, apart from the footer's date and time.
    QuietPort Port;
    Workbench W(Port);
    W.Start();
    W.OpenInstructionFile(Path("add.tur"));
    W.Reset();
    W.Reset();
    W.InsertUnits(QStringLiteral("1 1"));
    W.Go();
    const QString Expected = Path(QStringLiteral("expected.html"));
    ExportOptions Options{QStringLiteral("súčet"), instructions, trace, false};
    Options.ExportPicture = picture;
    W.ExportHtml(Expected, Options);

    QList<QByteArray> Written = ReadFileBytes(Page).split('\n');
    QList<QByteArray> Wanted = ReadFileBytes(Expected).split('\n');
    QCOMPARE(Written.size(), Wanted.size());
    const qsizetype Footer = Written.size() - 3;
    QVERIFY(Written[Footer].startsWith("<hr>Vygenerovan"));
    Written.removeAt(Footer);
    Wanted.removeAt(Footer);
    QCOMPARE(Written, Wanted);
    QVERIFY(Written[1].contains(Cp1250::FromUnicode(QStringLiteral("súčet"))));
    QCOMPARE(Written.join('\n').contains("<table border=0"), instructions);
    QCOMPARE(Written.join('\n').contains("<table border=1"), trace);
    QCOMPARE(Written.join('\n').contains(Cp1250::FromUnicode(QStringLiteral("<title>Obraz behu"))),
             picture);
}

void TestCli::exportTraceAboveTheWindowsLimit_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("pairs");
    QTest::newRow("the window's largest limit keeps the trace")
        << QStringList{"--limit", "999"} << 1 + 999;
    QTest::newRow("beyond it no trace is kept") << QStringList{"--limit", "1000"} << 1;
    QTest::newRow("unless asked for") << QStringList{"--limit", "1000", "--trace"} << 1 + 1000;
}

void TestCli::exportTraceAboveTheWindowsLimit() {
    QFETCH(QStringList, options);
    QFETCH(int, pairs);
    // A unit in cell 1 makes the page show the head's column 2.
    const QString Page = Path(QStringLiteral("long.html"));
    const Result R =
        Cli(QStringList{"export", "loop.tur", "--input", "1", "--head", "2", "--output", Page} +
            options);
    QCOMPARE(R.Code, 0);
    QCOMPARE(ReadFileBytes(Page).count("<td bgcolor=yellow>"), pairs);
}

void TestCli::exportToAnUnwritablePath_data() {
    QTest::addColumn<QString>("output");
    QTest::newRow("missing folder") << "nowhere/page.html";
    QTest::newRow("a folder in the way") << "folder";
}

void TestCli::exportToAnUnwritablePath() {
    QFETCH(QString, output);
    const Result R = Cli({"export", "add.tur", "--output", output});
    QCOMPARE(R.Code, 73);
    const QString Err = QString::fromUtf8(R.Err);
    QVERIFY2(Err.startsWith(QStringLiteral("Súbor ") + output), qPrintable(Err));
    QVERIFY(QFileInfo(Path("folder")).isDir());
}

// ---------------------------------------------------------------- same layer

void TestCli::linesEqualTheWindows_data() {
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("limit");
    // clang-format off
    QTest::newRow("halt")                   << "add.tur"      << "4 2"     << "0" << -1  << 500;
    QTest::newRow("halt in the first step") << "add.tur"      << QString() << "1" << -1  << 500;
    QTest::newRow("halt on the unit under the head")
                                            << "states.tur"   << "1"       << "č" << -1  << 500;
    QTest::newRow("head moved past the unit")
                                            << "states.tur"   << "1"       << "č" << 2   << 500;
    QTest::newRow("breakpoint")             << "addbreak.tur" << "2 7"     << "0" << -1  << 500;
    QTest::newRow("step limit")             << "loop.tur"     << "3"       << "0" << -1  << 20;
    QTest::newRow("right end")              << "right.tur"    << QString() << "0" << 200 << 999;
    QTest::newRow("left")                   << "left.tur"     << QString() << "0" << 3   << 500;
    // clang-format on
}

void TestCli::linesEqualTheWindows() {
    QFETCH(QString, machine);
    QFETCH(QString, input);
    QFETCH(QString, start);
    QFETCH(int, head);
    QFETCH(int, limit);

    // A freshly started window: open the program, type the start state and the step
    // limit, Reset, put the units on, set the head spinner, press Go.
    QuietPort Port;
    Workbench W(Port);
    W.Start();
    W.OpenInstructionFile(Path(machine));
    W.Reset();
    W.SetStartState(start);
    W.StepLimitTyped(QString::number(limit));
    W.Reset();
    if (!input.isNull())
        W.InsertUnits(input);
    if (head >= 0)
        W.SetHeadPos(head);
    const qsizetype Before = W.Log().Lines().size();
    W.Go();
    const QStringList Window = W.Log().Lines().mid(Before);

    QStringList Args{"run", machine, "--start", start, "--limit", QString::number(limit)};
    if (!input.isNull())
        Args << "--input" << input;
    if (head >= 0)
        Args << "--head" << QString::number(head);
    const Result R = Cli(Args);
    QCOMPARE(R.Lines(), Window);

    // The trace, printed as the run makes it, is the window's grid pair by pair.
    QStringList Pairs;
    QJsonArray JsonPairs;
    const TapeGridModel& G = W.Grid();
    for (int Row = 0, K = 0; Row + 1 < W.TraceRow(); Row += 2, ++K) {
        std::string Tape;
        int Col = -1;
        std::string Mark;
        for (int C = 0; C < TapeGridModel::MaxColumns; ++C) {
            Tape += G.Cell(C, Row);
            if (Col < 0 && !G.Cell(C, Row + 1).empty()) {
                Col = C;
                Mark = G.Cell(C, Row + 1);
            }
        }
        const QString State = Cp1250::ToUnicode(Mark.substr(0, Mark.size() - 1));
        Pairs << QString::number(K) + ": " + Cp1250::ToUnicode(Tape)
              << QString::number(K) + "^ " + QString::number(Col) + " " + State;
        JsonPairs.append(
            QJsonObject{{"tape", Cp1250::ToUnicode(Tape)}, {"head", Col}, {"state", State}});
    }
    const Result Traced = Cli(Args + QStringList{"--trace"});
    QCOMPARE(Traced.Code, R.Code);
    QCOMPARE(Traced.Lines(), Window + Pairs);
    const Result Json = Cli(Args + QStringList{"--trace", "--json"});
    QCOMPARE(Json.Json().value("trace").toArray(), JsonPairs);
    QCOMPARE(Json.Json().value("lines").toArray(), QJsonArray::fromStringList(Window));
}

// ---------------------------------------------------------------- hostile files

// Anything but a regular file is refused at once (a FIFO never blocks the open), and a
// file too big for what it holds is refused before it is kept; no case may hang.
void TestCli::hostileInput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("outLines");

    const QString Fifo = "Súbor fifo nemožno otvoriť: je to rúra (FIFO), nie obyčajný súbor.";
    const QString Zero = "Súbor /dev/zero nemožno otvoriť: je to zariadenie, nie obyčajný súbor.";
    QTest::newRow("FIFO as program") << QStringList{"run", "fifo"} << 66 << Fifo << 0;
    QTest::newRow("FIFO as tape") << QStringList{"run", "add.tur", "--tape", "fifo"} << 66 << Fifo
                                  << 0;
    QTest::newRow("FIFO as suite") << QStringList{"suite", "add.tur", "fifo"} << 66 << Fifo << 0;
    QTest::newRow("endless device as program")
        << QStringList{"run", "/dev/zero"} << 66 << Zero << 0;
    QTest::newRow("endless device as tape")
        << QStringList{"run", "add.tur", "--tape", "/dev/zero"} << 66 << Zero << 0;
    QTest::newRow("endless device as suite")
        << QStringList{"suite", "add.tur", "/dev/zero"} << 66 << Zero << 0;
    QTest::newRow("endless device as page source")
        << QStringList{"export", "/dev/zero", "--output", "-"} << 66 << Zero << 0;
    QTest::newRow("empty program name")
        << QStringList{"run", ""} << 66 << "Súbor nemožno otvoriť: chýba názov súboru." << 0;
    QTest::newRow("empty tape name") << QStringList{"run", "add.tur", "--tape="} << 66
                                     << "Súbor nemožno otvoriť: chýba názov súboru." << 0;
    QTest::newRow("symbolic link loop")
        << QStringList{"run", "loop"} << 66
        << "Súbor loop nemožno otvoriť: symbolické odkazy tvoria slučku." << 0;
    QTest::newRow("program of 300 lines")
        << QStringList{"run", "many.tur"} << 65
        << "Súbor many.tur nemožno otvoriť: má viac ako 255 riadkov a Turingov stroj pojme "
           "najviac 255 inštrukcií."
        << 0;
    QTest::newRow("program of more than 256 KiB")
        << QStringList{"run", "huge.tur"} << 65
        << "Súbor huge.tur nemožno otvoriť: je väčší ako 256 KiB, čo je najviac pre súbor "
           "inštrukcií."
        << 0;
    // The first input has run and been printed when the long line comes.
    QTest::newRow("suite line of more than 64 KiB")
        << QStringList{"suite", "add.tur", "longline.tst", "--no-dump"} << 65
        << "Súbor longline.tst nemožno prečítať: riadok č. 2 je dlhší ako 64 KiB." << 3 + 4;
}

void TestCli::hostileInput() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, error);
    QFETCH(int, outLines);
    const Result R = Cli(args);
    QCOMPARE(QString::fromUtf8(R.Err), error + QLatin1Char('\n'));
    QCOMPARE(R.Code, code);
    QCOMPARE(R.Lines().size(), outLines);
}

// Saving never replaces a device node or a FIFO by a plain file.
void TestCli::hostileExportTarget_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("reason");
    QTest::newRow("device node") << "null"
                                 << "je to zariadenie, nie obyčajný súbor";
    QTest::newRow("FIFO") << "fifo"
                          << "je to rúra (FIFO), nie obyčajný súbor";
    QTest::newRow("folder") << "folder"
                            << "je to priečinok";
    QTest::newRow("symbolic link loop") << "loop"
                                        << "symbolické odkazy tvoria slučku";
}

void TestCli::hostileExportTarget() {
    QFETCH(QString, output);
    QFETCH(QString, reason);
    const Result R = Cli({"export", "add.tur", "--output", output});
    QCOMPARE(R.Code, 73);
    QCOMPARE(QString::fromUtf8(R.Err),
             QStringLiteral("Súbor %1 nemožno vytvoriť: %2.\n").arg(output, reason));
    struct stat St {};
    QCOMPARE(::stat(QFile::encodeName(Path("null")), &St), 0);
    QVERIFY(S_ISCHR(St.st_mode));
    QCOMPARE(::lstat(QFile::encodeName(Path("fifo")), &St), 0);
    QVERIFY(S_ISFIFO(St.st_mode));
}

// Output that does not arrive is a failure: status 74 and a line on stderr, whatever the
// machine did. A suite stops soon after its output is gone.
void TestCli::lostOutput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("outFile");
    QTest::addColumn<int>("sizeLimit"); // bytes the child may write to a file; 0: none
    QTest::addColumn<bool>("closeOutput");
    QTest::addColumn<QString>("reason");

    const QString Full = QStringLiteral("na disku nie je voľné miesto");
    const QStringList Run{"run", "add.tur", "--input", "3 5"};
    QTest::newRow("run --json to /dev/full")
        << (Run + QStringList{"--json"}) << "/dev/full" << 0 << false << Full;
    QTest::newRow("run --dump to /dev/full")
        << (Run + QStringList{"--dump"}) << "/dev/full" << 0 << false << Full;
    QTest::newRow("suite to /dev/full")
        << QStringList{"suite", "add.tur", "thousand.tst"} << "/dev/full" << 0 << false << Full;
    QTest::newRow("suite --json to /dev/full")
        << QStringList{"suite", "add.tur", "thousand.tst", "--json"} << "/dev/full" << 0 << false
        << Full;
    QTest::newRow("page to /dev/full")
        << QStringList{"export", "add.tur", "--output", "-"} << "/dev/full" << 0 << false << Full;
    QTest::newRow("help to /dev/full")
        << QStringList{"--help"} << "/dev/full" << 0 << false << Full;
    QTest::newRow("suite into a file past its size limit")
        << QStringList{"suite", "add.tur", "thousand.tst"} << "out.txt" << 64 * 1024 << false
        << "súbor by prekročil povolenú veľkosť (ulimit -f)";
    QTest::newRow("closed standard output")
        << Run << QString() << 0 << true << "nie je otvorený na zápis";
    QTest::newRow("suite to a closed standard output")
        << QStringList{"suite", "add.tur", "mixed.tst"} << QString() << 0 << true
        << "nie je otvorený na zápis";
}

void TestCli::lostOutput() {
    QFETCH(QStringList, args);
    QFETCH(QString, outFile);
    QFETCH(int, sizeLimit);
    QFETCH(bool, closeOutput);
    QFETCH(QString, reason);

    const QString File =
        outFile.startsWith(QLatin1Char('/')) || outFile.isEmpty() ? outFile : Path(outFile);
    const Result R = Cli(
        args,
        [=] {
            if (sizeLimit > 0) {
                const rlimit Limit{rlim_t(sizeLimit), rlim_t(sizeLimit)};
                ::setrlimit(RLIMIT_FSIZE, &Limit);
            }
            if (closeOutput)
                ::close(STDOUT_FILENO);
        },
        File);
    QCOMPARE(QString::fromUtf8(R.Err),
             QStringLiteral("Štandardný výstup nemožno zapísať: %1.\n").arg(reason));
    QCOMPARE(R.Code, 74);
    if (sizeLimit > 0)
        QCOMPARE(QFileInfo(File).size(), qint64(sizeLimit));
}

// A file size limit (ulimit -f) fails the save like a full disk; the old page stays.
void TestCli::fileSizeLimitFailsTheExport() {
    const QString Page = Path(QStringLiteral("limited.html"));
    QFile Old(Page);
    QVERIFY(Old.open(QIODevice::WriteOnly));
    Old.write("old page");
    Old.close();
    const Result R = Cli({"export", "add.tur", "--input", "3 5", "--output", "limited.html"}, [] {
        const rlimit Limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &Limit);
    });
    QCOMPARE(R.Code, 73);
    QCOMPARE(QString::fromUtf8(R.Err),
             QStringLiteral("Súbor limited.html nemožno zapísať: súbor by prekročil povolenú "
                            "veľkosť (ulimit -f).\n"));
    QCOMPARE(ReadFileBytes(Page), QByteArray("old page"));
    QCOMPARE(QDir(m_dir.path()).entryList({"*limited*"}, QDir::Files | QDir::Hidden),
             QStringList{"limited.html"});
}

// The window's status memo says when a tape file held more than the tape; so does stderr.
void TestCli::tapeCutShortIsSaid() {
    const Result R = Cli({"run", "add.tur", "--tape", "twolines.bnd", "--dump"});
    QCOMPARE(R.Code, 0);
    QCOMPARE(QString::fromUtf8(R.Err), TapeFile::RestIgnoredText() + QLatin1Char('\n'));
    QCOMPARE(R.Lines().last(), Tape("0111"));
}

// "--output -" writes the page, and only the page, to the standard output.
void TestCli::pageToStandardOutput() {
    const Result R =
        Cli({"export", "add.tur", "--input", "1 1", "--caption", "súčet", "--output", "-"});
    QCOMPARE(R.Code, 0);
    QCOMPARE(R.Err, QByteArray());
    const Result File = Cli(
        {"export", "add.tur", "--input", "1 1", "--caption", "súčet", "--output", "stdout.html"});
    QCOMPARE(File.Code, 0);
    // Apart from the footer's date and time.
    QList<QByteArray> Written = R.Out.split('\n');
    QList<QByteArray> Wanted = ReadFileBytes(Path("stdout.html")).split('\n');
    QCOMPARE(Written.size(), Wanted.size());
    Written.removeAt(Written.size() - 3);
    Wanted.removeAt(Wanted.size() - 3);
    QCOMPARE(Written, Wanted);
}

// File names are taken as the bytes the system passes: a Windows-1250 name is read and a
// page is written under exactly the name given.
void TestCli::namesThatAreNotUtf8() {
    // QProcess would pass the names as UTF-8; the shell passes the bytes themselves.
    const auto Shell = [this](const QByteArray& Script) {
        QProcess P;
        P.setWorkingDirectory(m_dir.path());
        P.start(QStringLiteral("/bin/sh"),
                {"-c", QString::fromLatin1(Script), QStringLiteral(VENDAX_CLI)});
        Result R;
        if (P.waitForFinished(30000) && P.exitStatus() == QProcess::NormalExit)
            R.Code = P.exitCode();
        R.Out = P.readAllStandardOutput();
        R.Err = P.readAllStandardError();
        return R;
    };
    // \372\350 are "úč" in Windows-1250.
    const Result Run = Shell(R"sh(exec "$0" run "$(printf 's\372\350et.tur')" --input "1 1")sh");
    QCOMPARE(Run.Err, QByteArray());
    QCOMPARE(Run.Code, 0);
    QCOMPARE(Run.Lines(), QStringList({Start, Halt(2, "3", "0")}));

    const Result Export =
        Shell(R"sh(exec "$0" export add.tur --output "$(printf 's\372\350et.html')")sh");
    QCOMPARE(Export.Code, 0);
    struct stat St {};
    const QByteArray Page = QFile::encodeName(m_dir.path()) + '/' + Cp1250Name + ".html";
    QCOMPARE(::stat(Page.constData(), &St), 0);
    QVERIFY(S_ISREG(St.st_mode) && St.st_size > 0);
    ::unlink(Page.constData());
}

// Out of memory gives a Slovak sentence and a status of its own, not the library's
// "std::bad_alloc".
void TestCli::outOfMemory() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer needs more address space than the limit leaves");
#else
    // The page needs the whole trace: a hundred million steps cannot fit in 512 MiB of
    // address space.
    const Result R = Cli({"export", "loop.tur", "--limit", "100000000", "--trace", "--output",
                          m_dir.filePath("oom.html")},
                         [] {
                             const rlimit Limit{512u << 20, 512u << 20};
                             ::setrlimit(RLIMIT_AS, &Limit);
                         });
    QCOMPARE(QString::fromUtf8(R.Err), OutOfMemoryText() + QLatin1Char('\n'));
    QCOMPARE(R.Code, 71);
#endif
}

QTEST_GUILESS_MAIN(TestCli)
#include "TestCli.moc"
