#include "FileFormats.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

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
    void suiteParse();

    void readFailureNamesTheFile_data();
    void readFailureNamesTheFile();
    void writeReplacesExistingFile();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void writeCutShortKeepsOldFile_data();
    void writeCutShortKeepsOldFile();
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
#ifdef Q_OS_UNIX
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
#else
    QSKIP("needs a file size limit");
#endif
}

QTEST_GUILESS_MAIN(TestFileFormats)
#include "TestFileFormats.moc"
