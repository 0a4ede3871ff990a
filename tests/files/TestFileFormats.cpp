// SPDX-License-Identifier: MIT
#include "files/FileFormats.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <functional>

#include <csignal>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString Fixture(const char* Name) {
    return QStringLiteral(FIXTURES "/") + QLatin1String(Name);
}

QByteArray Cells(const TBand& Band, int Count) {
    QByteArrayList Out;
    for (int I = 0; I < Count; ++I)
        Out << QByteArray::fromStdString(Band[static_cast<std::size_t>(I)]);
    return Out.join('|');
}

TBand ZeroTape() {
    TBand Band;
    Band.fill("0");
    return Band;
}

// The lines that the program fixtures hold, whatever their line ends.
const QByteArrayList ProgramLines{"*0 1 1 0 R ;presko\xe8 jednotky", "0 0 1 q N ;nap\xed\x9a", "",
                                  "q 1 1 q L"};

// "súčet" in Windows-1250, as an old archive unpacks it: not UTF-8.
const QByteArray Cp1250Name("s\xfa\xe8"
                            "et");

// The tests run as root, who may read and write anything. Where a test needs an ordinary
// user's limits it acts as "nobody" for a while.
class AsNobody {
public:
    AsNobody() {
        if (::geteuid() == 0)
            m_was = ::seteuid(65534) == 0;
    }
    ~AsNobody() {
        if (m_was)
            (void)::seteuid(0);
    }

private:
    bool m_was = false;
};

// Runs Read on another thread with a bound, so that a reader that waits on a FIFO fails
// the test instead of hanging it: on time-out the FIFO gets a writer, which ends the wait.
QString ErrorWithin(const std::function<void()>& Read, const QByteArray& Fifo) {
    std::packaged_task<QString()> Task([Read] {
        try {
            Read();
        } catch (const FileError& E) {
            return E.Text();
        }
        return QString();
    });
    auto Result = Task.get_future();
    std::thread Worker(std::move(Task));
    if (Result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        const int Fd = ::open(Fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (Fd >= 0)
            ::close(Fd);
        Worker.join();
        return QStringLiteral("(waited on the FIFO)");
    }
    Worker.join();
    return Result.get();
}

} // namespace

class TestFileFormats : public QObject {
    Q_OBJECT
private slots:
    void instructionParse_data();
    void instructionParse();
    void instructionSerialize_data();
    void instructionSerialize();
    void instructionFileRoundTrip_data();
    void instructionFileRoundTrip();

    void tapeParse_data();
    void tapeParse();
    void tapeSerialize_data();
    void tapeSerialize();
    void tapeFile_data();
    void tapeFile();
    void wideCellsComeBackShifted();

    void suiteParse_data();
    void byteOrderMarkIsDropped_data();
    void byteOrderMarkIsDropped();
    void suiteParse();

    void readFailureNamesTheFile_data();
    void readFailureNamesTheFile();
    void writeReplacesExistingFile();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void writeCutShortKeepsOldFile_data();
    void writeCutShortKeepsOldFile();

    void hostileSource_data();
    void hostileSource();
    void readersStopAtTheirLimits_data();
    void readersStopAtTheirLimits();
    void lineCounterAgreesWithParse_data();
    void lineCounterAgreesWithParse();
    void hostileTarget_data();
    void hostileTarget();
    void nameThatIsNotUtf8();
    void shownNames_data();
    void shownNames();
    void saveKeepsPermissionsAndOwner();
    void saveWithoutRights_data();
    void saveWithoutRights();
    void saveReplacesOnlyThisHardLink();
    void saveUnderTheLongestName();
};

void TestFileFormats::instructionParse_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArrayList>("lines");

    QTest::newRow("empty file") << QByteArray() << QByteArrayList{};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArrayList{"a", "b"};
    QTest::newRow("lone LF") << QByteArray("a\nb\n") << QByteArrayList{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QByteArrayList{"a", "b"};
    QTest::newRow("mixed line ends")
        << QByteArray("a\nb\rc\r\nd") << QByteArrayList{"a", "b", "c", "d"};
    QTest::newRow("last line without line end") << QByteArray("a\r\nb") << QByteArrayList{"a", "b"};
    QTest::newRow("empty lines stay") << QByteArray("\r\na\r\n\r\n") << QByteArrayList{"", "a", ""};
    QTest::newRow("a line end alone is one empty line") << QByteArray("\r\n") << QByteArrayList{""};
    QTest::newRow("CR CR LF is two line ends")
        << QByteArray("a\r\r\nb") << QByteArrayList{"a", "", "b"};
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QByteArrayList{"a", "", "b"};
    QTest::newRow("byte 0 ends the text")
        << QByteArray("a\r\nb\0c\r\nd\r\n", 11) << QByteArrayList{"a", "b"};
    QTest::newRow("byte 0 first gives nothing") << QByteArray("\0a\r\n", 4) << QByteArrayList{};
    QTest::newRow("byte 0 between CR and LF") << QByteArray("a\r\0\nb", 5) << QByteArrayList{"a"};
    QTest::newRow("Ctrl-Z is an ordinary byte") << QByteArray("a\x1a"
                                                              "b\r\n")
                                                << QByteArrayList{"a\x1a"
                                                                  "b"};
    QTest::newRow("blanks and tabs kept") << QByteArray(" a\t \r\n") << QByteArrayList{" a\t "};
}

void TestFileFormats::instructionParse() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, lines);
    QCOMPARE(InstructionFile::Parse(bytes), lines);
}

void TestFileFormats::instructionSerialize_data() {
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty list") << QByteArrayList{} << QByteArray();
    QTest::newRow("the initial line is 11 bytes")
        << QByteArrayList{"0 0 0 0 N"} << QByteArray("0 0 0 0 N\r\n");
    QTest::newRow("one empty line") << QByteArrayList{""} << QByteArray("\r\n");
    QTest::newRow("breakpoint and comment kept") << QByteArrayList{"*0 1 1 0 R ;x", "1 0 0 1 L"}
                                                 << QByteArray("*0 1 1 0 R ;x\r\n1 0 0 1 L\r\n");
}

void TestFileFormats::instructionSerialize() {
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArray, bytes);
    QCOMPARE(InstructionFile::Serialize(lines), bytes);
    QCOMPARE(InstructionFile::Parse(bytes), lines);
}

void TestFileFormats::instructionFileRoundTrip_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArray>("saved");

    const QString Crlf = Fixture("program_crlf.tur");
    const QByteArray CrlfBytes = ReadFileBytes(Crlf);
    QTest::newRow("CR LF file saves as it was") << Crlf << ProgramLines << CrlfBytes;
    QTest::newRow("LF file reads as the CR LF one")
        << Fixture("program_lf.tur") << ProgramLines << CrlfBytes;
    QTest::newRow("CR file reads as the CR LF one")
        << Fixture("program_cr.tur") << ProgramLines << CrlfBytes;
    QTest::newRow("byte 0 drops the rest of the file")
        << Fixture("program_nul.tur") << QByteArrayList{"0 0 0 0 N", "1 1 1 1 R"}
        << QByteArray("0 0 0 0 N\r\n1 1 1 1 R\r\n");
    QTest::newRow("empty file") << Fixture("empty.tur") << QByteArrayList{} << QByteArray();
}

// Open, save, open again: the saved file is the CR LF form, byte for byte.
void TestFileFormats::instructionFileRoundTrip() {
    QFETCH(QString, fixture);
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArray, saved);

    const QByteArrayList Read = InstructionFile::Parse(ReadFileBytes(fixture));
    QCOMPARE(Read, lines);

    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString Saved = Dir.filePath(QStringLiteral("saved.tur"));
    WriteFileAtomically(Saved, InstructionFile::Serialize(Read));
    QCOMPARE(ReadFileBytes(Saved), saved);
    QCOMPARE(InstructionFile::Parse(ReadFileBytes(Saved)), lines);
}

void TestFileFormats::tapeParse_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("leading"); // the first cells, joined by "|"; the rest must be "0"
    QTest::addColumn<bool>("restIgnored");

    const QByteArray Full(255, '1');
    const QByteArray FullCells = QByteArrayList(255, "1").join('|');

    QTest::newRow("three units") << QByteArray("111") << QByteArray("1|1|1") << false;
    QTest::newRow("empty file") << QByteArray() << QByteArray() << false;
    QTest::newRow("any byte is a symbol")
        << QByteArray("a 1\xe8") << QByteArray("a| |1|\xe8") << false;
    QTest::newRow("byte 0 is a symbol too") << QByteArray("1\0"
                                                          "1",
                                                          3)
                                            << QByteArray("1|\0|1", 5) << false;
    QTest::newRow("Ctrl-Z ends the tape") << QByteArray("11\x1a"
                                                        "11")
                                          << QByteArray("1|1") << false;
    QTest::newRow("Ctrl-Z first") << QByteArray("\x1a"
                                                "111")
                                  << QByteArray() << false;
    QTest::newRow("trailing CR LF loses nothing")
        << QByteArray("101\r\n") << QByteArray("1|0|1") << false;
    QTest::newRow("trailing LF loses nothing")
        << QByteArray("101\n") << QByteArray("1|0|1") << false;
    QTest::newRow("trailing CR loses nothing")
        << QByteArray("101\r") << QByteArray("1|0|1") << false;
    QTest::newRow("line end then Ctrl-Z")
        << QByteArray("101\r\n\x1a") << QByteArray("1|0|1") << false;
    QTest::newRow("a second line is ignored")
        << QByteArray("101\r\n111") << QByteArray("1|0|1") << true;
    QTest::newRow("a blank line after the tape is ignored")
        << QByteArray("1\n\n") << QByteArray("1") << true;
    QTest::newRow("LF in the middle") << QByteArray("1\n1") << QByteArray("1") << true;
    QTest::newRow("255 bytes fill the tape") << Full << FullCells << false;
    QTest::newRow("255 bytes and a line end") << Full + "\r\n" << FullCells << false;
    QTest::newRow("255 bytes and Ctrl-Z") << Full + "\x1a" << FullCells << false;
    QTest::newRow("a 256th byte is ignored") << Full + "0" << FullCells << true;
}

void TestFileFormats::tapeParse() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, leading);
    QFETCH(bool, restIgnored);

    const TapeFile::Tape Tape = TapeFile::Parse(bytes);
    const int Count = leading.isEmpty() ? 0 : static_cast<int>(leading.split('|').size());
    QCOMPARE(Cells(Tape.Cells, Count), leading);
    for (std::size_t I = static_cast<std::size_t>(Count); I < BandLength; ++I)
        QCOMPARE(Tape.Cells[I], std::string("0"));
    QCOMPARE(Tape.RestIgnored, restIgnored);
}

void TestFileFormats::tapeSerialize_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("one character per cell") << 1 << QByteArray("1") << "01" + QByteArray(253, '0');
    QTest::newRow("a wide cell gives all its characters")
        << 1 << QByteArray("11") << "011" + QByteArray(253, '0');
    QTest::newRow("an empty cell gives nothing") << 1 << QByteArray() << "0" + QByteArray(253, '0');
    QTest::newRow("the last cell is written")
        << 254 << QByteArray("1") << QByteArray(254, '0') + "1";
}

void TestFileFormats::tapeSerialize() {
    QFETCH(int, cell);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, bytes);

    TBand Band = ZeroTape();
    Band[static_cast<std::size_t>(cell)] = text.toStdString();
    QCOMPARE(TapeFile::Serialize(Band), bytes);
}

void TestFileFormats::tapeFile_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("leading");
    QTest::addColumn<bool>("restIgnored");

    QTest::newRow("'111'") << Fixture("tape_111.bnd") << QByteArray("111") << false;
    QTest::newRow("empty file") << Fixture("empty.bnd") << QByteArray() << false;
    QTest::newRow("Ctrl-Z in the middle")
        << Fixture("tape_ctrlz.bnd") << QByteArray("1101") << false;
    QTest::newRow("two lines from an editor")
        << Fixture("tape_two_lines.bnd") << QByteArray("0111") << true;
    QTest::newRow("longer than the tape")
        << Fixture("tape_long.bnd") << QByteArray("0110").repeated(64).left(255) << true;
}

// Open a tape file, save the tape, and the saved file holds the 255 cells and
// nothing that was dropped.
void TestFileFormats::tapeFile() {
    QFETCH(QString, fixture);
    QFETCH(QByteArray, leading);
    QFETCH(bool, restIgnored);

    const TapeFile::Tape Tape = TapeFile::Parse(ReadFileBytes(fixture));
    QCOMPARE(Tape.RestIgnored, restIgnored);

    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString Saved = Dir.filePath(QStringLiteral("saved.bnd"));
    WriteFileAtomically(Saved, TapeFile::Serialize(Tape.Cells));
    const QByteArray Bytes = ReadFileBytes(Saved);
    QCOMPARE(Bytes, leading + QByteArray(255 - leading.size(), '0'));

    const TapeFile::Tape Again = TapeFile::Parse(Bytes);
    QVERIFY(Again.Cells == Tape.Cells);
    QVERIFY(!Again.RestIgnored);
}

// A cell edited to hold two characters is saved as both; read back, they take two cells
// and push the cells behind them one to the right, and the last cell falls off.
void TestFileFormats::wideCellsComeBackShifted() {
    TBand Band = ZeroTape();
    Band[1] = "11";
    Band[2] = "a";
    Band[254] = "z";

    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString Path = Dir.filePath(QStringLiteral("wide.bnd"));
    WriteFileAtomically(Path, TapeFile::Serialize(Band));
    QCOMPARE(QFileInfo(Path).size(), qint64(256));

    const TapeFile::Tape Tape = TapeFile::Parse(ReadFileBytes(Path));
    QCOMPARE(Cells(Tape.Cells, 5), QByteArray("0|1|1|a|0"));
    QCOMPARE(Tape.Cells[254], std::string("0"));
    QVERIFY(Tape.RestIgnored);
}

void TestFileFormats::suiteParse_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArrayList>("inputs");

    QTest::newRow("empty file gives one empty input") << QByteArray() << QByteArrayList{""};
    QTest::newRow("one line without line end") << QByteArray("3 5") << QByteArrayList{"3 5"};
    QTest::newRow("last line with CR LF gives no extra input")
        << QByteArray("3 5\r\n2\r\n") << QByteArrayList{"3 5", "2"};
    QTest::newRow("an empty line after it does")
        << QByteArray("3 5\r\n2\r\n\r\n") << QByteArrayList{"3 5", "2", ""};
    QTest::newRow("empty line in the middle")
        << QByteArray("1\r\n\r\n2") << QByteArrayList{"1", "", "2"};
    QTest::newRow("LF-only file") << QByteArray("3 5\n2\n") << QByteArrayList{"3 5", "2"};
    QTest::newRow("CR-only file") << QByteArray("3 5\r2\r") << QByteArrayList{"3 5", "2"};
    QTest::newRow("a lone line end is one empty input") << QByteArray("\r\n") << QByteArrayList{""};
    QTest::newRow("Ctrl-Z ends the file") << QByteArray("1\r\n2\x1a"
                                                        "3\r\n4")
                                          << QByteArrayList{"1", "2"};
    QTest::newRow("Ctrl-Z at the start of a line ends the file") << QByteArray("1\r\n\x1a"
                                                                               "2")
                                                                 << QByteArrayList{"1"};
    QTest::newRow("Ctrl-Z alone gives one empty input") << QByteArray("\x1a") << QByteArrayList{""};
    QTest::newRow("blanks are kept for the count check")
        << QByteArray(" 3  5 \r\n") << QByteArrayList{" 3  5 "};
    QTest::newRow("long lines are whole") << QByteArray("1 ").repeated(2000) + "\r\n"
                                          << QByteArrayList{QByteArray("1 ").repeated(2000)};
}

void TestFileFormats::suiteParse() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, inputs);
    QCOMPARE(SuiteFile::Parse(bytes), inputs);
    // A file is read in pieces: a CR LF or a line may be split between two of them.
    for (const qsizetype Chunk : {1, 2, 3}) {
        SuiteFile::Reader In(bytes, Chunk);
        QByteArrayList Read;
        QByteArray Line;
        while (In.Next(Line))
            Read << Line;
        QCOMPARE(Read, inputs);
    }
}

void TestFileFormats::byteOrderMarkIsDropped_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QByteArrayList>("lines");
    const QByteArray Bom("\xEF\xBB\xBF");
    QTest::newRow("at the start") << Bom + "0 1 1 0 R\r\n1" << true
                                  << QByteArrayList{"0 1 1 0 R", "1"};
    QTest::newRow("alone") << Bom << true << QByteArrayList{};
    QTest::newRow("only at the start")
        << "0\r\n" + Bom + "1" << false << QByteArrayList{"0", Bom + "1"};
    QTest::newRow("a part of one is text") << QByteArray("\xEF\xBB"
                                                         "0")
                                           << false
                                           << QByteArrayList{"\xEF\xBB"
                                                             "0"};
}

// The same bytes as a program, a tape and a suite, read from a file.
void TestFileFormats::byteOrderMarkIsDropped() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, mark);
    QFETCH(QByteArrayList, lines);
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("f"));
    QFile F(Path);
    QVERIFY(F.open(QIODevice::WriteOnly));
    F.write(bytes);
    F.close();

    bool Had = !mark;
    QCOMPARE(InstructionFile::Read(Path, &Had), lines);
    QCOMPARE(Had, mark);

    const TapeFile::Tape Tape = TapeFile::Parse(TapeFile::ReadHead(Path));
    QCOMPARE(Tape.ByteOrderMark, mark);
    const QByteArray FirstLine = lines.value(0);
    for (qsizetype C = 0; C < FirstLine.size(); ++C)
        QCOMPARE(QByteArray::fromStdString(Tape.Cells[static_cast<std::size_t>(C)]),
                 FirstLine.mid(C, 1));
    QCOMPARE(QByteArray::fromStdString(Tape.Cells[static_cast<std::size_t>(FirstLine.size())]),
             QByteArray("0"));

    const QByteArrayList Inputs = lines.isEmpty() ? QByteArrayList{""} : lines;
    SuiteFile::Reader In(Path);
    QByteArrayList Read;
    QByteArray Line;
    while (In.Next(Line))
        Read << Line;
    QCOMPARE(Read, Inputs);
    QCOMPARE(In.ByteOrderMark(), mark);
    for (const qsizetype Chunk : {1, 2, 3, 4}) {
        SuiteFile::Reader Piece(bytes, Chunk);
        Read.clear();
        while (Piece.Next(Line))
            Read << Line;
        QCOMPARE(Read, Inputs);
        QCOMPARE(Piece.ByteOrderMark(), mark);
    }
}

void TestFileFormats::readFailureNamesTheFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << QStringLiteral("missing.tur")
                                  << QStringLiteral("súbor neexistuje");
    QTest::newRow("a folder") << QStringLiteral("folder.tur") << QStringLiteral("je to priečinok");
    QTest::newRow("missing folder")
        << QStringLiteral("nowhere/x.tur") << QStringLiteral("neexistuje");
}

void TestFileFormats::readFailureNamesTheFile() {
    QFETCH(QString, name);
    QFETCH(QString, reason);

    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    QVERIFY(QDir(Dir.path()).mkdir(QStringLiteral("folder.tur")));
    const QString Path = Dir.filePath(name);
    try {
        ReadFileBytes(Path);
        QFAIL("no error");
    } catch (const FileError& E) {
        QVERIFY2(E.Text().startsWith(QStringLiteral("Súbor ") + Path +
                                     QStringLiteral(" nemožno otvoriť: ")),
                 qPrintable(E.Text()));
        QVERIFY2(E.Text().contains(reason), qPrintable(E.Text()));
        QVERIFY(E.Text().endsWith(QLatin1Char('.')) && !E.Text().endsWith(QStringLiteral("..")));
        QCOMPARE(QString::fromUtf8(E.what()), E.Text());
    }
}

void TestFileFormats::writeReplacesExistingFile() {
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString Path = Dir.filePath(QStringLiteral("p.tur"));
    WriteFileAtomically(Path, QByteArray("a much longer old content\r\n"));
    WriteFileAtomically(Path, QByteArray("new\r\n"));
    QCOMPARE(ReadFileBytes(Path), QByteArray("new\r\n"));
    WriteFileAtomically(Path, QByteArray());
    QCOMPARE(ReadFileBytes(Path), QByteArray());
    QCOMPARE(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.tur"});
}

// The tests run as root, who may write into any folder; these targets fail for anyone.
void TestFileFormats::failedWriteKeepsOldFile_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");

    QTest::newRow("parent is a regular file")
        << QStringLiteral("old.tur/new.tur") << QStringLiteral("old.tur nie je priečinok.");
    QTest::newRow("target is a folder")
        << QStringLiteral("folder.tur") << QStringLiteral(": je to priečinok.");
    QTest::newRow("parent folder missing")
        << QStringLiteral("nowhere/new.tur") << QStringLiteral("nowhere neexistuje.");
}

void TestFileFormats::failedWriteKeepsOldFile() {
    QFETCH(QString, target);
    QFETCH(QString, reason);

    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString Old = Dir.filePath(QStringLiteral("old.tur"));
    WriteFileAtomically(Old, QByteArray("0 0 0 0 N\r\n"));
    QVERIFY(QDir(Dir.path()).mkdir(QStringLiteral("folder.tur")));
    WriteFileAtomically(Dir.filePath(QStringLiteral("folder.tur/inside.tur")), QByteArray("x"));

    const QString Path = Dir.filePath(target);
    bool Threw = false;
    try {
        WriteFileAtomically(Path, QByteArray("1 1 1 1 R\r\n"));
    } catch (const FileError& E) {
        Threw = true;
        QVERIFY2(E.Text().startsWith(QStringLiteral("Súbor ") + Path +
                                     QStringLiteral(" nemožno vytvoriť: ")),
                 qPrintable(E.Text()));
        QVERIFY2(E.Text().endsWith(reason), qPrintable(E.Text()));
    }
    QVERIFY(Threw);

    QCOMPARE(ReadFileBytes(Old), QByteArray("0 0 0 0 N\r\n"));
    QVERIFY(QFileInfo(Dir.filePath(QStringLiteral("folder.tur"))).isDir());
    QCOMPARE(ReadFileBytes(Dir.filePath(QStringLiteral("folder.tur/inside.tur"))), QByteArray("x"));
    QCOMPARE(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"folder.tur", "old.tur"}));
}

// A write that the system cuts short (a full disk, a quota) must not touch the file it
// was meant to replace. A file size limit cuts writes short even for root.
void TestFileFormats::writeCutShortKeepsOldFile_data() {
    QTest::addColumn<int>("size");

    // Qt keeps small writes in its buffer until the file is committed.
    QTest::newRow("cut short while the buffer is flushed") << 2000;
    QTest::newRow("cut short while writing") << (1 << 20);
}

void TestFileFormats::writeCutShortKeepsOldFile() {
    QFETCH(int, size);
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString Path = Dir.filePath(QStringLiteral("tape.bnd"));
    const QByteArray Old = TapeFile::Serialize(ZeroTape());
    WriteFileAtomically(Path, Old);

    rlimit Saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &Saved), 0);
    rlimit Small = Saved;
    Small.rlim_cur = 1024;
    const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &Small), 0);
    bool Threw = false;
    QString Text;
    try {
        WriteFileAtomically(Path, QByteArray(size, '1'));
    } catch (const FileError& E) {
        Threw = true;
        Text = E.Text();
    }
    setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, OldHandler);

    QVERIFY(Threw);
    QVERIFY2(
        Text.startsWith(QStringLiteral("Súbor ") + Path + QStringLiteral(" nemožno zapísať: ")),
        qPrintable(Text));
    QCOMPARE(ReadFileBytes(Path), Old);
    QCOMPARE(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"tape.bnd"});
}

// Every reader refuses what is not a regular file at once, with the reason, and never
// waits on a FIFO or reads a device without end.
void TestFileFormats::hostileSource_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("FIFO") << "fifo"
                          << "je to rúra (FIFO), nie obyčajný súbor";
    QTest::newRow("endless device") << "/dev/zero"
                                    << "je to zariadenie, nie obyčajný súbor";
    QTest::newRow("folder") << "folder"
                            << "je to priečinok";
    QTest::newRow("socket") << "socket"
                            << "je to soket, nie obyčajný súbor";
    QTest::newRow("symbolic link loop") << "loop"
                                        << "symbolické odkazy tvoria slučku";
    QTest::newRow("missing file") << "missing"
                                  << "súbor neexistuje";
    QTest::newRow("link to a missing file") << "dangling"
                                            << "súbor neexistuje";
    QTest::newRow("file where a folder should be") << "plain/x"
                                                   << "DIR/plain nie je priečinok";
}

void TestFileFormats::hostileSource() {
    QFETCH(QString, name);
    QFETCH(QString, reason);

    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QByteArray Base = QFile::encodeName(Dir.path()) + '/';
    QCOMPARE(::mkfifo(Base + "fifo", 0600), 0);
    QVERIFY(QDir(Dir.path()).mkdir(QStringLiteral("folder")));
    QCOMPARE(::symlink("loop2", Base + "loop"), 0);
    QCOMPARE(::symlink("loop", Base + "loop2"), 0);
    QCOMPARE(::symlink("nothing", Base + "dangling"), 0);
    WriteFileAtomically(Dir.filePath(QStringLiteral("plain")), "0 0 0 0 N\r\n");
    const int Socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    const QByteArray SocketName = Base + "socket";
    QVERIFY(SocketName.size() < static_cast<qsizetype>(sizeof Address.sun_path));
    std::memcpy(Address.sun_path, SocketName.constData(), static_cast<size_t>(SocketName.size()));
    QCOMPARE(::bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address), 0);

    const QString Path = name.startsWith(QLatin1Char('/')) ? name : Dir.filePath(name);
    reason.replace(QStringLiteral("DIR"), Dir.path());
    const QByteArray Fifo = Base + "fifo";
    const QList<std::pair<const char*, std::function<void()>>> Readers{
        {"program", [&] { InstructionFile::Read(Path); }},
        {"tape", [&] { TapeFile::ReadHead(Path); }},
        {"suite", [&] { SuiteFile::Reader In(Path); }},
        {"whole file", [&] { ReadFileBytes(Path); }},
    };
    for (const auto& [What, Read] : Readers) {
        const QString Text = ErrorWithin(Read, Fifo);
        QVERIFY2(Text == QStringLiteral("Súbor %1 nemožno otvoriť: %2.").arg(Path, reason),
                 qPrintable(QLatin1String(What) + QLatin1String(": ") + Text));
    }
    ::close(Socket);

    // No name at all: the reason without an empty name in front of it.
    try {
        InstructionFile::Read(QString());
        QFAIL("an empty name was read");
    } catch (const FileError& E) {
        QCOMPARE(E.Text(), QStringLiteral("Súbor nemožno otvoriť: chýba názov súboru."));
    }
}

void TestFileFormats::readersStopAtTheirLimits_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("error"); // empty: read
    QTest::addColumn<int>("lines");

    const QByteArray Line("0 0 0 0 N\r\n");
    const QString TooMany =
        QStringLiteral("má viac ako 255 riadkov a Turingov stroj pojme najviac 255 inštrukcií");
    const QString TooBig =
        QStringLiteral("je väčší ako 256 KiB, čo je najviac pre súbor inštrukcií");
    QTest::newRow("255 lines") << Line.repeated(255) << QString() << 255;
    QTest::newRow("256 lines") << Line.repeated(256) << TooMany << 0;
    QTest::newRow("255 lines and an empty one") << Line.repeated(255) + "\r\n" << TooMany << 0;
    QTest::newRow("255 lines and a last one without line end")
        << Line.repeated(255) + "x" << TooMany << 0;
    QTest::newRow("millions of lines") << QByteArray(8 << 20, '\n') << TooMany << 0;
    QTest::newRow("a byte 0 ends what is counted")
        << Line.repeated(255) + '\0' + Line.repeated(10000) << QString() << 255;
    QTest::newRow("one line of 256 KiB") << QByteArray(256 * 1024, ' ') << QString() << 1;
    QTest::newRow("one line past 256 KiB") << QByteArray(256 * 1024 + 1, ' ') << TooBig << 0;
    QTest::newRow("50 MB of blanks after a line")
        << Line + QByteArray(50 << 20, ' ') << TooBig << 0;
    QTest::newRow("a byte 0 ends what is measured")
        << QByteArray(1000, ' ') + '\0' + QByteArray(1 << 20, ' ') << QString() << 1;
}

// The program is refused by its size or its line count before its lines are kept; the
// tape reads its first bytes only; the suite refuses an over-long line when it comes to it.
void TestFileFormats::readersStopAtTheirLimits() {
    QFETCH(QByteArray, program);
    QFETCH(QString, error);
    QFETCH(int, lines);

    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString Path = Dir.filePath(QStringLiteral("big"));
    WriteFileAtomically(Path, program);

    try {
        QCOMPARE(InstructionFile::Read(Path).size(), lines);
        QVERIFY2(error.isEmpty(), "read");
    } catch (const FileError& E) {
        QCOMPARE(E.Text(), QStringLiteral("Súbor %1 nemožno otvoriť: %2.").arg(Path, error));
        QCOMPARE(E.Reason(), FileError::TooLarge);
    }

    // The same bytes as a tape: the first cells, and the rest said to be ignored.
    const QByteArray Head = TapeFile::ReadHead(Path);
    QCOMPARE(Head, program.left(TapeFile::BytesNeeded));
    QCOMPARE(TapeFile::Parse(Head).Cells, TapeFile::Parse(program).Cells);
    QCOMPARE(TapeFile::Parse(Head).RestIgnored, TapeFile::Parse(program).RestIgnored);

    // As a suite: the inputs up to a line of more than 64 KiB, then the error.
    const QByteArrayList All = SuiteFile::Parse(program);
    const auto Long = std::find_if(All.begin(), All.end(), [](const QByteArray& L) {
        return L.size() > SuiteFile::MaxLineBytes;
    });
    SuiteFile::Reader Suite(Path);
    QByteArray Line;
    qint64 N = 0;
    try {
        while (Suite.Next(Line))
            QCOMPARE(Line, All[N++]);
        QCOMPARE(N, All.size());
    } catch (const FileError& E) {
        QCOMPARE(N, Long - All.begin());
        QCOMPARE(E.Reason(), FileError::TooLarge);
        QCOMPARE(E.Text(), QStringLiteral("Súbor %1 nemožno prečítať: riadok č. %2 je dlhší ako "
                                          "64 KiB.")
                               .arg(Path)
                               .arg(N + 1));
    }
}

void TestFileFormats::lineCounterAgreesWithParse_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR LF split between pieces") << QByteArray("\r\n\r\n\r\n");
    QTest::newRow("lone CRs and LFs") << QByteArray("\r\r\n\n\ra\n\rb");
    QTest::newRow("last line without end") << QByteArray("a\r\nbc");
    QTest::newRow("byte 0 ends the text") << QByteArray("a\r\n\0b\r\nc\n", 9);
    QTest::newRow("byte 0 after CR") << QByteArray("a\r\0\n", 4);
}

void TestFileFormats::lineCounterAgreesWithParse() {
    QFETCH(QByteArray, bytes);
    for (const qsizetype Piece : {1, 2, 3, 100}) {
        InstructionFile::LineCounter Counter;
        for (qsizetype At = 0; At < bytes.size(); At += Piece)
            if (!Counter.Feed(bytes.constData() + At, std::min(Piece, bytes.size() - At)))
                break;
        QCOMPARE(Counter.Lines(), InstructionFile::Parse(bytes).size());
    }
}

// Nothing but a regular file is ever replaced: a device node or a FIFO in the way stays
// what it is, and the save says why it failed.
void TestFileFormats::hostileTarget_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("device node") << "null"
                                 << "je to zariadenie, nie obyčajný súbor";
    QTest::newRow("link to a device") << "devnull"
                                      << "je to zariadenie, nie obyčajný súbor";
    QTest::newRow("FIFO") << "fifo"
                          << "je to rúra (FIFO), nie obyčajný súbor";
    QTest::newRow("symbolic link loop") << "loop"
                                        << "symbolické odkazy tvoria slučku";
    QTest::newRow("empty name") << ""
                                << "chýba názov súboru";
}

void TestFileFormats::hostileTarget() {
    QFETCH(QString, name);
    QFETCH(QString, reason);

    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QByteArray Base = QFile::encodeName(Dir.path()) + '/';
    // Only root may make a device node; a link to /dev/null stands in otherwise.
    if (::mknod(Base + "null", S_IFCHR | 0666, makedev(1, 3)) != 0)
        QCOMPARE(::symlink("/dev/null", Base + "null"), 0);
    QCOMPARE(::symlink("/dev/null", Base + "devnull"), 0);
    QCOMPARE(::mkfifo(Base + "fifo", 0600), 0);
    QCOMPARE(::symlink("loop2", Base + "loop"), 0);
    QCOMPARE(::symlink("loop", Base + "loop2"), 0);

    const QString Path = name.isEmpty() ? QString() : Dir.filePath(name);
    QString Text;
    try {
        WriteFileAtomically(Path, QByteArray(1512, 'x'));
    } catch (const FileError& E) {
        Text = E.Text();
    }
    if (name.isEmpty())
        QCOMPARE(Text, QStringLiteral("Súbor nemožno vytvoriť: %1.").arg(reason));
    else
        QCOMPARE(Text, QStringLiteral("Súbor %1 nemožno vytvoriť: %2.").arg(Path, reason));

    struct stat St {};
    QCOMPARE(::stat(Base + "null", &St), 0);
    QVERIFY(S_ISCHR(St.st_mode));
    QCOMPARE(::stat(Base + "fifo", &St), 0);
    QVERIFY(S_ISFIFO(St.st_mode));
    QCOMPARE(::stat("/dev/null", &St), 0);
    QVERIFY(S_ISCHR(St.st_mode));
    QCOMPARE(QDir(Dir.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System)
                 .size(),
             5);
}

// A name in Windows-1250 bytes is read and written under exactly those bytes.
void TestFileFormats::nameThatIsNotUtf8() {
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QByteArray Raw = QFile::encodeName(Dir.path()) + '/' + Cp1250Name + ".tur";
    const QString Name = FileNameFromBytes(Raw);
    QCOMPARE(FileNameToBytes(Name), Raw);
    QCOMPARE(ShownFileName(Name),
             QDir::toNativeSeparators(Dir.path()) + QStringLiteral("/súčet.tur"));

    WriteFileAtomically(Name, "0 0 0 0 N\r\n");
    struct stat St {};
    QCOMPARE(::stat(Raw.constData(), &St), 0);
    QCOMPARE(InstructionFile::Read(Name), QByteArrayList{"0 0 0 0 N"});
    // QTemporaryDir cannot name it to remove it.
    QCOMPARE(::unlink(Raw.constData()), 0);

    // Well-formed UTF-8 stays as it is, a character beyond the basic plane too.
    const QByteArray Utf8 = QStringLiteral("súčet \U0001F600").toUtf8();
    QCOMPARE(FileNameFromBytes(Utf8), QStringLiteral("súčet \U0001F600"));
    QCOMPARE(FileNameToBytes(FileNameFromBytes(Utf8)), Utf8);
    // Overlong forms, encoded surrogates and cut-off sequences are stray bytes.
    for (const QByteArray& Odd : {QByteArray("\xc0\xaf"), QByteArray("\xed\xa0\x80"),
                                  QByteArray("a\xe2\x82"), QByteArray("\xf5\x80\x80\x80")})
        QCOMPARE(FileNameToBytes(FileNameFromBytes(Odd)), Odd);
}

void TestFileFormats::shownNames_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readable");
    QTest::addColumn<QString>("shown");
    QTest::newRow("UTF-8 stays") << QStringLiteral("skupinaA/Šťastný.tur").toUtf8()
                                 << QStringLiteral("skupinaA/Šťastný.tur")
                                 << QStringLiteral("skupinaA/Šťastný.tur");
    QTest::newRow("Windows-1250 is read as such, two names stay two")
        << QByteArray("\x8a\x9d"
                      "astn\xfd.tur")
        << QStringLiteral("Šťastný.tur") << QStringLiteral("Šťastný.tur");
    QTest::newRow("the other one")
        << QByteArray("\x8a\x9d"
                      "astn\xe1.tur")
        << QStringLiteral("Šťastná.tur") << QStringLiteral("Šťastná.tur");
    QTest::newRow("decided part by part of the path")
        << QByteArray("sk\xc3\xbapina/\x8a\x9d"
                      "astn\xfd.tur")
        << QStringLiteral("skúpina/Šťastný.tur") << QStringLiteral("skúpina/Šťastný.tur");
    QTest::newRow("a line break and an escape are escaped")
        << QByteArray("a\nb\x1b[2Jc\td\re\x7f.tur") << QStringLiteral("a\nb\x1b[2Jc\td\re\x7f.tur")
        << QStringLiteral("a\\nb\\033[2Jc\\td\\re\\177.tur");
    QTest::newRow("a control character in Windows-1250 too")
        << QByteArray("\x9a\x01.tur") << QStringLiteral("š\x01.tur")
        << QStringLiteral("š\\001.tur");
    QTest::newRow("a C1 control in UTF-8")
        << QByteArray("a\xc2\x9b"
                      "b")
        << QStringLiteral("a\u009bb") << QStringLiteral("a\\u009bb");
}

void TestFileFormats::shownNames() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readable);
    QFETCH(QString, shown);
    const QString Name = FileNameFromBytes(bytes);
    QCOMPARE(ReadableFileName(Name), readable);
    QCOMPARE(ShownFileName(Name), shown);
    // The name still reaches the system as it came.
    QCOMPARE(FileNameToBytes(Name), bytes);
}

void TestFileFormats::saveKeepsPermissionsAndOwner() {
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString Path = Dir.filePath(QStringLiteral("shared.tur"));
    const QByteArray Name = QFile::encodeName(Path);
    WriteFileAtomically(Path, "old\r\n");
    QCOMPARE(::chmod(Name.constData(), 0640), 0);
    // Only root may give a file away; a file of ours keeps its owner anyway.
    const bool Root = ::geteuid() == 0;
    if (Root)
        QCOMPARE(::chown(Name.constData(), 65534, 65534), 0);

    WriteFileAtomically(Path, "new\r\n");
    QCOMPARE(ReadFileBytes(Path), QByteArray("new\r\n"));
    struct stat St {};
    QCOMPARE(::stat(Name.constData(), &St), 0);
    QCOMPARE(St.st_mode & 07777, mode_t(0640));
    if (Root) {
        QCOMPARE(St.st_uid, uid_t(65534));
        QCOMPARE(St.st_gid, gid_t(65534));
    }

    // A new file gets the usual mode for new files.
    const mode_t Mask = ::umask(022);
    WriteFileAtomically(Dir.filePath(QStringLiteral("fresh.tur")), "x");
    ::umask(Mask);
    QCOMPARE(::stat(QFile::encodeName(Dir.filePath(QStringLiteral("fresh.tur"))), &St), 0);
    QCOMPARE(St.st_mode & 07777, mode_t(0644));
}

// What an ordinary user meets: a folder without write permission, a read-only file, a
// file that may not be read.
void TestFileFormats::saveWithoutRights_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error"); // empty: saved
    QTest::addColumn<bool>("inPlace");

    QTest::newRow("writable file in a read-only folder") << "ro/writable.tur" << QString() << true;
    QTest::newRow("new file in a read-only folder")
        << "ro/new.tur"
        << "Súbor %1 nemožno vytvoriť: do priečinka %2/ro nemožno zapisovať." << false;
    QTest::newRow("read-only file in a read-only folder")
        << "ro/readonly.tur"
        << "Súbor %1 nemožno vytvoriť: súbor je len na čítanie." << false;
    QTest::newRow("read-only file")
        << "readonly.tur"
        << "Súbor %1 nemožno vytvoriť: súbor je len na čítanie." << false;
    QTest::newRow("writable file in a writable folder") << "writable.tur" << QString() << false;
    QTest::newRow("folder that may not be entered")
        << "closed/x.tur"
        << "Súbor %1 nemožno vytvoriť: nemáte prístup do priečinka %2/closed." << false;
}

void TestFileFormats::saveWithoutRights() {
    QFETCH(QString, name);
    QFETCH(QString, error);
    QFETCH(bool, inPlace);

    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QDir D(Dir.path());
    QVERIFY(D.mkdir(QStringLiteral("ro")) && D.mkdir(QStringLiteral("closed")));
    for (const char* File : {"ro/writable.tur", "ro/readonly.tur", "readonly.tur", "writable.tur"})
        WriteFileAtomically(D.filePath(QLatin1String(File)), "old\r\n");
    const auto Mode = [&](const char* File, mode_t M) {
        return ::chmod(QFile::encodeName(D.filePath(QLatin1String(File))), M) == 0;
    };
    QVERIFY(Mode(".", 0777) && Mode("ro/writable.tur", 0666) && Mode("ro/readonly.tur", 0444) &&
            Mode("readonly.tur", 0444) && Mode("writable.tur", 0666) && Mode("ro", 0555) &&
            Mode("closed", 0));

    const QString Path = D.filePath(name);
    struct stat Before {};
    ::stat(QFile::encodeName(Path), &Before);
    QString Text;
    {
        AsNobody Nobody;
        try {
            WriteFileAtomically(Path, "new\r\n");
        } catch (const FileError& E) {
            Text = E.Text();
        }
    }
    Mode("ro", 0755);
    if (error.isEmpty()) {
        QCOMPARE(Text, QString());
        QCOMPARE(ReadFileBytes(Path), QByteArray("new\r\n"));
        struct stat After {};
        QCOMPARE(::stat(QFile::encodeName(Path), &After), 0);
        // In place the file keeps its inode; otherwise a new file took the name.
        QCOMPARE(After.st_ino == Before.st_ino, inPlace);
    } else {
        QCOMPARE(Text, error.replace(QStringLiteral("%2"), Dir.path()).arg(Path));
        if (QFile::exists(Path))
            QCOMPARE(ReadFileBytes(Path), QByteArray("old\r\n"));
    }
    QCOMPARE(QDir(D.filePath(QStringLiteral("ro")))
                 .entryList(QDir::Files | QDir::Hidden)
                 .filter(QStringLiteral(".tmp")),
             QStringList());

    // A file that may not be read says so.
    {
        AsNobody Nobody;
        try {
            ReadFileBytes(D.filePath(QStringLiteral("closed/x.tur")));
        } catch (const FileError& E) {
            Text = E.Text();
        }
    }
    if (::geteuid() == 0)
        QCOMPARE(Text, QStringLiteral("Súbor %1 nemožno otvoriť: nemáte prístup do priečinka %2.")
                           .arg(D.filePath(QStringLiteral("closed/x.tur")),
                                D.filePath(QStringLiteral("closed"))));
}

// The new file takes this name; another hard link keeps the old content.
void TestFileFormats::saveReplacesOnlyThisHardLink() {
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString A = Dir.filePath(QStringLiteral("a.tur"));
    const QString B = Dir.filePath(QStringLiteral("b.tur"));
    WriteFileAtomically(A, "old\r\n");
    QCOMPARE(::link(QFile::encodeName(A), QFile::encodeName(B)), 0);
    WriteFileAtomically(A, "new\r\n");
    QCOMPARE(ReadFileBytes(A), QByteArray("new\r\n"));
    QCOMPARE(ReadFileBytes(B), QByteArray("old\r\n"));
}

// The temporary file's name must fit beside a name as long as the system allows.
void TestFileFormats::saveUnderTheLongestName() {
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString Path = Dir.filePath(QString(251, QLatin1Char('x')) + QStringLiteral(".tur"));
    WriteFileAtomically(Path, "old\r\n");
    WriteFileAtomically(Path, "new\r\n");
    QCOMPARE(ReadFileBytes(Path), QByteArray("new\r\n"));
    QCOMPARE(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

QTEST_GUILESS_MAIN(TestFileFormats)
#include "TestFileFormats.moc"
