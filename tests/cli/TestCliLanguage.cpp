// SPDX-License-Identifier: MIT
// vendax-cli in English beside Slovak: VENDAX_LANG=en turns every human sentence English,
// nothing else turns it, and what scripts and other programs read (statuses, JSON keys and
// values, trace lines, the reports it writes) is the same in both languages.
#include "SlovakLetters.h"
#include "cli/CliProcess.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Given to Run as Env, a list of NAME=value entries, to ask for English. Runs without it show the
// default language.
const QStringList English{QStringLiteral("VENDAX_LANG=en")};

// Every letter of Slovak that English does not have.

struct Fixture {
    // Path below the test folder. It may contain folders, which initTestCase makes.
    const char* Name;
    // Written to the file as it stands, \r\n included.
    QByteArray Bytes;
};

// Names and contents in ASCII, so that nothing echoed from them can look Slovak.
const Fixture Fixtures[] = {
    // Adds two groups of units.
    {"add.tur", "0 1 1 0 R\r\n0 0 1 1 R\r\n1 1 1 1 R\r\n1 0 0 2 L\r\n2 1 0 3 N\r\n"},
    // Never halts, never moves, whatever it reads.
    {"loop.tur", "0 0 0 0 N\r\n0 1 1 0 N\r\n"},
    // Walks left off the tape.
    {"left.tur", "0 0 0 0 L\r\n"},
    // Halts at once: fails every sum but the empty one, and leaves the check something to
    // say (a breakpoint, a state nothing reaches).
    {"wrong.tur", "*0 1 1 0 R\r\n5 1 1 5 R\r\n"},
    // A direction that is none, and an instruction the one before it hides.
    {"faulty.tur", "0 1 1 0 X\r\n0 0 1 1 R\r\n0 0 1 2 R\r\n"},
    {"tape.bnd", "0111011"},
    {"sums.tst", "3 5\r\n2 x\r\n1 1"},
    {"add.tsk", "3 5 => halt units=8\r\n1 1 => halt units=2 tape=011\r\n=> halt units=0\r\n"},
    {"dir/add.tur", "0 1 1 0 R\r\n0 0 1 1 R\r\n1 1 1 1 R\r\n1 0 0 2 L\r\n2 1 0 3 N\r\n"},
    {"dir/.hidden.tur", "0 0 0 0 N\r\n"},
    {"sub/Jan Novak_101_assignsubmission_file_/add.tur",
     "0 1 1 0 R\r\n0 0 1 1 R\r\n1 1 1 1 R\r\n1 0 0 2 L\r\n2 1 0 3 N\r\n"},
    {"sub/Eva Mala_102_assignsubmission_file_/notes.txt", "no program here\r\n"},
    {"ws.csv", "Identifier,\"Full name\",Status,Grade,\"Maximum grade\",\"Feedback comments\"\r\n"
               "\"Participant 101\",\"Jan Novak\",Submitted,,10.00,\r\n"
               "\"Participant 102\",\"Eva Mala\",Submitted,,10.00,\r\n"},
};

// Returns the whole first line with a Slovak letter, so that a failed check can show the sentence
// left untranslated. An empty result means there is none, since a line with such a letter cannot
// be empty.
QString FirstSlovak(const QString& Text) {
    for (const QString& Line : Text.split(QLatin1Char('\n')))
        if (FirstSlovakLetter(Line) >= 0)
            return Line;
    return QString();
}

// A JSON line without the values a person reads, which follow the language.
QJsonObject WithoutSentences(QJsonObject O) {
    // Only these keys are dropped. A difference between the languages under any other key makes
    // the comparison fail, so a new key that holds a sentence has to be added here.
    for (const char* Key : {"lines", "message", "text", "hints", "note"})
        O.remove(QLatin1String(Key));
    // Replacing a value through the iterator leaves the keys as they are, so the loop can go on.
    // The keys to drop are removed before it starts.
    for (auto It = O.begin(); It != O.end(); ++It) {
        // Objects inside arrays are stripped by the same rule, and other elements are kept as they
        // are. An object that is a value by itself is not entered, so all of its keys are
        // compared.
        if (It->isArray()) {
            QJsonArray A;
            for (const QJsonValue& V : It->toArray())
                A.append(V.isObject() ? QJsonValue(WithoutSentences(V.toObject())) : V);
            *It = A;
        }
    }
    return O;
}

// Reads one object from each line, in order, with its sentences removed. The last line break
// leaves an empty piece after the split, which is skipped.
QList<QJsonObject> JsonLines(const QByteArray& Out) {
    QList<QJsonObject> Objects;
    for (const QByteArray& Line : Out.split('\n'))
        if (!Line.isEmpty())
            Objects << WithoutSentences(QJsonDocument::fromJson(Line).object());
    return Objects;
}

// A report's bytes without the times its runs took, which no two runs share.
QByteArray WithoutTimes(QByteArray Bytes) {
    // Takes out the whole attribute with the blank before it, so name="a" time="0.012" becomes
    // name="a". The expression is static and is built once for all calls.
    static const QRegularExpression Time(QStringLiteral(" time=\"[0-9.]*\""));
    return QString::fromUtf8(Bytes).remove(Time).toUtf8();
}

} // namespace

// Runs the built program on the files of Fixtures, mostly twice, and compares what it says in two
// languages or under two environments. The slots share one folder and their rows write into it, so
// a row must not overwrite a fixture that later rows read. The rows about a page or report over an
// input depend on the program refusing to write.
class TestCliLanguage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void noSlovakLeftInEnglish_data();
    void noSlovakLeftInEnglish();
    void englishLines_data();
    void englishLines();
    void slovakUnlessAskedFor_data();
    void slovakUnlessAskedFor();
    void unknownLanguageStaysSlovak_data();
    void unknownLanguageStaysSlovak();
    void machineReadableAlike_data();
    void machineReadableAlike();

private:
    // Runs the program on the folder of the fixtures. Args name files relative to that folder.
    // Without Env nothing is asked about the language, and that run is the Slovak pattern the
    // tests compare with.
    CliResult Run(const QStringList& Args, const QStringList& Env = {},
                  const QString& OutFile = {}) const {
        return RunCli(m_dir.path(), Args, {}, OutFile, Env);
    }
    // Reads a file that the last run wrote. Another run with the same arguments writes to the same
    // name, so the bytes have to be fetched before it.
    QByteArray Written(const QString& Name) const { return ReadFile(m_dir.filePath(Name)); }

    QTemporaryDir m_dir;
};

// Writes every fixture to disk before the first test. If a check fails here, QtTest skips all the
// tests.
void TestCliLanguage::initTestCase() {
    QVERIFY(m_dir.isValid());
    for (const Fixture& F : Fixtures) {
        const QString Path = m_dir.filePath(QString::fromUtf8(F.Name));
        // Makes the folders in a name such as dir/add.tur. mkpath also succeeds when the folder is
        // already there, as for the second file in dir.
        QVERIFY(QDir().mkpath(QFileInfo(Path).path()));
        QFile File(Path);
        // Opened without the Text flag, so the line ends reach the disk exactly as given.
        QVERIFY(File.open(QIODevice::WriteOnly));
        QCOMPARE(File.write(F.Bytes), F.Bytes.size());
    }
    // A fixture always makes a file, so the folder without programs that some rows ask for is made
    // here.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("empty")));
}

// Every command, its errors included, in English: no Slovak letter is left in what it
// says, and it ends with the status it ends with in Slovak. The names of the files, the
// programs and the tapes are ASCII, so no Slovak letter can come from them.
void TestCliLanguage::noSlovakLeftInEnglish_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("outFile");

    // Spares the rows their usual empty third column. OutFile stays empty except in the last row,
    // which sends standard output to a device.
    const auto Row = [](const char* Name, const QStringList& Args, const QString& OutFile = {}) {
        QTest::newRow(Name) << Args << OutFile;
    };
    Row("help", {"--help"});
    Row("no command", {});
    Row("an unknown command", {"walk"});
    Row("an unknown option", {"run", "add.tur", "--frob"});
    Row("an option without its value", {"run", "add.tur", "--limit"});
    Row("a value for an option that takes none", {"run", "add.tur", "--dump=1"});
    Row("one name too many", {"check", "add.tur", "loop.tur"});
    Row("a limit that is no number", {"run", "add.tur", "--limit", "x"});
    Row("a head off the tape", {"run", "add.tur", "--head", "999"});
    Row("a picture of no known kind", {"run", "add.tur", "--picture", "p.gif"});
    Row("export without a page", {"export", "add.tur"});
    Row("export with an empty page name", {"export", "add.tur", "--output="});
    // The program must refuse this: add.tur is read by most of the rows that follow, and a page
    // written over it would break them.
    Row("a page over its program", {"export", "add.tur", "--output", "add.tur"});
    Row("a page named as a program", {"export", "add.tur", "--output", "page.tur"});
    Row("a program that is not there", {"run", "none.tur"});
    Row("a start state without instructions", {"run", "add.tur", "--start", "9"});
    Row("input groups that are no numbers", {"run", "add.tur", "--input", "2 x"});
    Row("run halts, with the tape", {"run", "add.tur", "--input", "3 5", "--dump"});
    Row("run with its trace", {"run", "add.tur", "--input", "1 1", "--trace"});
    Row("run that does not halt", {"run", "loop.tur", "--limit", "10"});
    Row("run that proves it does not halt", {"run", "loop.tur", "--stop-on-cycle"});
    // The tape is blank without an input, so the one instruction keeps moving left until the head
    // leaves the tape.
    Row("run off the tape", {"run", "left.tur"});
    // The breakpoint stands on the instruction for state 0 reading a unit. The input 1 puts a unit
    // under the head at the start, so the run meets it at once.
    Row("run at a breakpoint", {"run", "wrong.tur", "--input", "1"});
    Row("run from a tape file", {"run", "add.tur", "--tape", "tape.bnd"});
    Row("run as JSON", {"run", "add.tur", "--input", "3 5", "--json"});
    Row("suite", {"suite", "add.tur", "sums.tst"});
    Row("suite as JSON", {"suite", "add.tur", "sums.tst", "--json"});
    Row("suite without its file", {"suite", "add.tur"});
    // Both languages write to the same page, so the second run finds page.html already there and
    // must still end with the same status.
    Row("export", {"export", "add.tur", "--output", "page.html"});
    Row("diagram without its file", {"diagram", "add.tur"});
    Row("diagram of no known kind", {"diagram", "add.tur", "--output", "d.gif"});
    Row("check", {"check", "faulty.tur"});
    Row("check as JSON", {"check", "faulty.tur", "--json"});
    Row("grade", {"grade", "add.tur", "wrong.tur", "add.tsk"});
    Row("grade as JSON", {"grade", "add.tur", "wrong.tur", "add.tsk", "--json"});
    Row("grade with points", {"grade", "add.tur", "wrong.tur", "add.tsk", "--max-grade", "10"});
    // The two ranges give 3 * 3 = 9 inputs, from 0 0 to 2 2.
    Row("grade against a model",
        {"grade", "wrong.tur", "--reference", "add.tur", "--inputs", "0..2 0..2"});
    // The model loops on the only input, 1, so there is no result to compare the program with.
    Row("grade against a model that never halts",
        {"grade", "add.tur", "--reference", "loop.tur", "--inputs", "1..1"});
    Row("grade without a program", {"grade"});
    Row("grade without its cases", {"grade", "add.tur"});
    Row("grade with jobs that are no number", {"grade", "add.tur", "add.tsk", "--jobs", "0"});
    Row("grade scaled to nothing", {"grade", "add.tur", "add.tsk", "--max-grade", "0"});
    Row("grade with breakpoints of no kind", {"grade", "add.tur", "add.tsk", "--breakpoints", "x"});
    // The list of things to compare is one blank, which names nothing.
    Row("grade comparing nothing",
        {"grade", "add.tur", "--reference", "add.tur", "--inputs", "1", "--compare", " "});
    Row("a worksheet without its copy", {"grade", "add.tur", "add.tsk", "--worksheet", "ws.csv"});
    Row("columns without a worksheet", {"grade", "add.tur", "add.tsk", "--grade-column", "Mark"});
    Row("points per input without a model",
        {"grade", "add.tur", "add.tsk", "--points-per-input", "2"});
    Row("inputs without a model", {"grade", "add.tur", "--inputs", "1"});
    Row("a model without inputs", {"grade", "add.tur", "--reference", "loop.tur"});
    Row("a folder and programs", {"grade", "--dir", "dir", "add.tur", "add.tsk"});
    Row("a folder twice", {"grade", "--dir", "dir", "--dir", "dir", "add.tsk"});
    // The folder holds add.tur and .hidden.tur. The hidden one is left out with a note, and that
    // note must be English too.
    Row("a folder with a hidden program", {"grade", "--dir", "dir", "add.tsk"});
    Row("a folder that is not there", {"grade", "--dir", "nowhere", "add.tsk"});
    Row("a folder without programs", {"grade", "--dir", "empty", "add.tsk"});
    Row("a folder that is a file", {"grade", "--dir", "add.tsk", "add.tsk"});
    // The folders in sub are named as Moodle names submissions, and their numbers 101 and 102 are
    // those of the participants in ws.csv. Eva Mala's folder holds no program, so this row also
    // brings up what is said about a submission without one.
    Row("submissions and their worksheet",
        {"grade", "--dir", "sub", "add.tsk", "--worksheet", "ws.csv", "--worksheet-out",
         "ws-out.csv", "--feedback", "fb.zip"});
    Row("feedback for programs from outside",
        {"grade", "add.tur", "add.tsk", "--feedback", "f.zip"});
    Row("a report over an input", {"grade", "add.tur", "add.tsk", "--csv", "add.tsk"});
    // On Linux every write to /dev/full fails for lack of space. The help text is lost, and the
    // error stream has to say so.
    Row("standard output lost", {"--help"}, QStringLiteral("/dev/full"));
}

// Runs each call in both languages. The Slovak run serves only for its status, which the English
// one must share.
void TestCliLanguage::noSlovakLeftInEnglish() {
    QFETCH(QStringList, args);
    QFETCH(QString, outFile);
    const CliResult Slovak = Run(args, {}, outFile);
    const CliResult R = Run(args, English, outFile);
    // A status the program itself returns is never negative, so a run that brought none fails here
    // and not in a later comparison.
    QVERIFY(R.Code >= 0);
    QCOMPARE(R.Code, Slovak.Code);
    const QString Said = QString::fromUtf8(R.Out) + QString::fromUtf8(R.Err);
    // Silence would pass the search for Slovak letters without proving anything, so each call has
    // to say something.
    QVERIFY2(!Said.isEmpty(), "the command said nothing");
    const QString Left = FirstSlovak(Said);
    QVERIFY2(Left.isEmpty(), qPrintable(QStringLiteral("still Slovak: ") + Left));
}

// One line of each kind, as an English reader finds it.
void TestCliLanguage::englishLines_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("onStdErr");
    QTest::addColumn<QString>("text");

    QTest::newRow("help begins with its usage")
        << QStringList{"--help"} << false << QStringLiteral("Usage:\n  vendax-cli run ");
    QTest::newRow("help tells how to choose the language")
        << QStringList{"--help"} << false
        << QStringLiteral("VENDAX_LANG=en prints the texts in English; without it (or with "
                          "sk) in Slovak,\n");
    QTest::newRow("help of grade")
        << QStringList{"--help"} << false
        << QStringLiteral("  vendax-cli grade --dir FOLDER TEST.tsk [options as above]\n");
    QTest::newRow("a wrong call, then its usage")
        << QStringList{"walk"} << true
        << QStringLiteral("vendax-cli: unknown command “walk”\n\nUsage:\n");
    QTest::newRow("an unknown option") << QStringList{"check", "add.tur", "--frob"} << true
                                       << QStringLiteral("the command check has no option --frob");
    QTest::newRow("a missing name") << QStringList{"suite", "add.tur"} << true
                                    << QStringLiteral("vendax-cli: missing the test suite file\n");
    // After grade the usage starts with the grade line, whereas a wrong command gets the general
    // usage, which the help row shows starting with run.
    QTest::newRow("grade's own usage")
        << QStringList{"grade", "add.tur"} << true
        << QStringLiteral("vendax-cli: missing the test file\n\nUsage:\n  vendax-cli grade ");
    QTest::newRow("a number out of range")
        << QStringList{"grade", "add.tur", "add.tsk", "--max-grade", "0"} << true
        << QStringLiteral("--max-grade needs a number of points greater than 0 (at most two "
                          "decimal places, e.g. 2 or 0.5), not “0”\n");
    // The output is written ./add.tur and the input add.tur. The refusal shows that the two
    // spellings are recognised as one file, and the message repeats each as it was typed.
    QTest::newRow("a page over its program")
        << QStringList{"export", "add.tur", "--output", "./add.tur"} << true
        << QStringLiteral(
               "vendax-cli: the page --output ./add.tur would overwrite the input file add.tur\n");
    // Here both names belong to outputs: two reports sent to one file would leave only one of
    // them.
    QTest::newRow("a report over another")
        << QStringList{"grade", "add.tur", "add.tsk", "--junit", "r.xml", "--csv", "r.xml"} << true
        << QStringLiteral("the report --csv r.xml would overwrite the report --junit\n");
    QTest::newRow("a name that would hide a program")
        << QStringList{"diagram", "add.tur", "--output", "d.tur"} << true
        << QStringLiteral("vendax-cli: diagram writes .svg, .png or .dot files, not “d.tur”\n");
    QTest::newRow("an extension kept for inputs")
        << QStringList{"export", "add.tur", "--output", "page.tur"} << true
        << QStringLiteral("the page --output page.tur cannot have the extension .tur; choose "
                          "another name\n");
    // The input 1 1 adds up to 2 units, so the tape shows the blank cell 0 and two units, 011.
    QTest::newRow("the tape after the run")
        << QStringList{"run", "add.tur", "--input", "1 1", "--dump"} << false
        << QStringLiteral("The tape after the last step:\n011");
    QTest::newRow("a start state without instructions")
        << QStringList{"run", "add.tur", "--start", "9"} << true
        << QStringLiteral("No instruction is defined for the first state asked for.\n");
    QTest::newRow("a finding of the check")
        << QStringList{"check", "faulty.tur"} << false << QStringLiteral("line 1: direction: ");
    QTest::newRow("a hint of the check in grade")
        << QStringList{"grade", "wrong.tur", "add.tsk"} << false << QStringLiteral("\nCheck: ");
    QTest::newRow("a file grade leaves out")
        << QStringList{"grade", "--dir", "dir", "add.tsk"} << true
        << QStringLiteral("The file dir/.hidden.tur is not graded: the name begins with a dot "
                          "(a hidden file).\n");
    QTest::newRow("a folder without programs")
        << QStringList{"grade", "--dir", "empty", "add.tsk"} << true
        << QStringLiteral("The folder empty holds no program *.tur.\n");
    // The number in brackets counts the programs, here add.tur alone. The folder mimo-moodle/
    // keeps its name in English because it is a path inside the zip and not part of a sentence.
    QTest::newRow("feedback for programs from outside")
        << QStringList{"grade", "add.tur", "add.tsk", "--feedback", "f.zip"} << true
        << QStringLiteral("Feedback: the programs from outside Moodle (1) have their pages in "
                          "the folder mimo-moodle/ of the zip f.zip; Moodle skips them on "
                          "upload.\n");
    QTest::newRow("a model that gives no result")
        << QStringList{"grade", "add.tur", "--reference", "loop.tur", "--inputs", "1..1"} << true
        << QStringLiteral("loop.tur: the model gave a result on no input\n");
}

void TestCliLanguage::englishLines() {
    QFETCH(QStringList, args);
    QFETCH(bool, onStdErr);
    QFETCH(QString, text);
    const CliResult R = Run(args, English);
    QVERIFY(R.Code >= 0);
    // Only the stream named in the row is searched, so the right sentence on the wrong stream
    // fails.
    const QString Said = QString::fromUtf8(onStdErr ? R.Err : R.Out);
    QVERIFY2(Said.contains(text), qPrintable(Said));
}

// The language follows VENDAX_LANG alone: the system's locale changes nothing, and "sk" in
// any case, or an empty value, is the Slovak the program speaks without it.
void TestCliLanguage::slovakUnlessAskedFor_data() {
    QTest::addColumn<QStringList>("env");
    // These are the variables from which programs usually take their language. VENDAX_LANG is not
    // among them, so the output must stay Slovak.
    QTest::newRow("English locale")
        << QStringList{"LC_ALL=en_US.UTF-8", "LANG=en_US.UTF-8", "LANGUAGE=en_US:en"};
    QTest::newRow("Slovak locale") << QStringList{"LC_ALL=sk_SK.UTF-8", "LANG=sk_SK.UTF-8"};
    QTest::newRow("sk") << QStringList{"VENDAX_LANG=sk"};
    // Blanks around the value and the case of its letters do not count.
    QTest::newRow("SK with blanks") << QStringList{"VENDAX_LANG= SK "};
    QTest::newRow("sk in an English locale")
        << QStringList{"VENDAX_LANG=sk", "LC_ALL=en_US.UTF-8", "LANG=en_US.UTF-8"};
    QTest::newRow("empty") << QStringList{"VENDAX_LANG="};
}

void TestCliLanguage::slovakUnlessAskedFor() {
    QFETCH(QStringList, env);
    // The calls cover the help, a finished run with its tape, a wrong value, cases that fail and a
    // folder with a note about a hidden file, so that text on both streams is compared.
    const QList<QStringList> Calls{
        {"--help"},
        {"run", "add.tur", "--input", "3 5", "--dump"},
        {"run", "add.tur", "--limit", "x"},
        {"grade", "add.tur", "wrong.tur", "add.tsk"},
        {"grade", "--dir", "dir", "add.tsk"},
    };
    for (const QStringList& Args : Calls) {
        const CliResult Default = Run(Args);
        const CliResult R = Run(Args, env);
        QVERIFY(R.Code >= 0);
        // The status and the bytes of both streams must equal those of a run with no language set.
        // An added warning would fail here too.
        QCOMPARE(R.Code, Default.Code);
        QCOMPARE(R.Out, Default.Out);
        QCOMPARE(R.Err, Default.Err);
    }
    // The default is Slovak, and only English changes it.
    QVERIFY(Run({"--help"}).Out.startsWith("Použitie:\n"));
    // The two English calls show that the variable reaches the program at all. Without them the
    // comparisons above would also hold if it were ignored.
    QVERIFY(Run({"--help"}, English).Out.startsWith("Usage:\n"));
    QVERIFY(Run({"--help"}, {"VENDAX_LANG=En"}).Out.startsWith("Usage:\n"));
}

// A value that names no language: Slovak as without it, and one line that says so first.
void TestCliLanguage::unknownLanguageStaysSlovak_data() {
    QTest::addColumn<QString>("value");
    // The value is taken as a whole: neither english nor en_US.UTF-8 counts as en, although both
    // begin with it.
    QTest::newRow("another language") << QStringLiteral("de");
    QTest::newRow("a language's name") << QStringLiteral("english");
    QTest::newRow("a locale") << QStringLiteral("en_US.UTF-8");
}

void TestCliLanguage::unknownLanguageStaysSlovak() {
    // The warning quotes the value as given and ends in a line break of its own, so it can be put
    // in front of the error text of the default run.
    QFETCH(QString, value);
    const QByteArray Warning = "vendax-cli: VENDAX_LANG=" + value.toUtf8() +
                               ": neznámy jazyk, ostáva slovenčina (sk alebo en)\n";
    // The last call lacks its case file and so has an error text of its own, which shows that the
    // warning comes before it.
    for (const QStringList& Args :
         {QStringList{"--help"}, QStringList{"run", "add.tur", "--input", "1 1", "--dump"},
          QStringList{"grade", "add.tur"}}) {
        const CliResult Default = Run(Args);
        const CliResult R = Run(Args, {QStringLiteral("VENDAX_LANG=") + value});
        QCOMPARE(R.Code, Default.Code);
        QCOMPARE(R.Out, Default.Out);
        // The whole error stream is compared, so the warning appears once and nothing else is
        // added.
        QCOMPARE(R.Err, Warning + Default.Err);
    }
}

// What scripts and other programs read is the same in both languages: the status, the JSON
// objects but for their sentences, the trace and tape lines, and the files written.
void TestCliLanguage::machineReadableAlike_data() {
    // json asks for the output to be compared as JSON objects, a non-empty sameLines for the plain
    // lines that match it, and files for the reports written. A row fills in only what its call
    // produces.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("sameLines"); // the lines of plain output that must be equal
    QTest::addColumn<QStringList>("files");

    const QString None;
    QTest::newRow("run as JSON") << QStringList{"run", "add.tur", "--input", "3 5", "--json"}
                                 << true << None << QStringList{};
    QTest::newRow("run's trace as JSON")
        << QStringList{"run", "add.tur", "--input", "1 1", "--json", "--trace"} << true << None
        << QStringList{};
    // Keeps lines that begin with a number and a colon or a number and a caret, and lines made
    // only of 0 and 1. The sentences between them follow the language and drop out.
    QTest::newRow("run's trace and tape")
        << QStringList{"run", "add.tur", "--input", "1 1", "--trace", "--dump"} << false
        << QStringLiteral("^(\\d+: |\\d+\\^ |[01]+$)") << QStringList{};
    QTest::newRow("suite as JSON")
        << QStringList{"suite", "add.tur", "sums.tst", "--json"} << true << None << QStringList{};
    QTest::newRow("check as JSON")
        << QStringList{"check", "faulty.tur", "--json"} << true << None << QStringList{};
    QTest::newRow("grade as JSON")
        << QStringList{"grade", "add.tur", "wrong.tur", "add.tsk", "--json", "--max-grade", "10"}
        << true << None << QStringList{};
    // The pattern ends right after the input, so lines with an explanation behind it are not kept.
    // The input stands in the quotes „ and “ in English as well: with other quotes the English
    // list would lack these lines and the comparison would fail.
    QTest::newRow("grade's case lines")
        << QStringList{"grade", "add.tur", "wrong.tur", "add.tsk"} << false
        << QStringLiteral("^(add|wrong)\\.tur: (ok|FAIL) \\d+: „[0-9 ]*“$") << QStringList{};
    // JUnit's failures carry the explanations and the check's hints (faulty.tur's direction
    // and hidden line, wrong.tur's breakpoint), and the CSV the submissions' notes.
    QTest::newRow("grade's reports")
        << QStringList{"grade",   "add.tur", "wrong.tur", "faulty.tur", "add.tsk",
                       "--junit", "r.xml",   "--csv",     "r.csv"}
        << false << None << QStringList{"r.xml", "r.csv"};
    QTest::newRow("the worksheet")
        << QStringList{"grade",  "--dir",           "sub",        "add.tsk", "--worksheet",
                       "ws.csv", "--worksheet-out", "ws-out.csv", "--csv",   "s.csv"}
        << false << None << QStringList{"ws-out.csv", "s.csv"};
    QTest::newRow("the diagram's source") << QStringList{"diagram", "add.tur", "--output", "d.dot"}
                                          << false << None << QStringList{"d.dot"};
}

void TestCliLanguage::machineReadableAlike() {
    QFETCH(QStringList, args);
    QFETCH(bool, json);
    QFETCH(QString, sameLines);
    QFETCH(QStringList, files);

    // Runs the row's call in one language and reads its files at once, because the run in the
    // other language writes to the same names. The names come from files, and the bytes go to the
    // list behind Files.
    const auto Both = [&](const QStringList& Env, QList<QByteArray>* Files) {
        const CliResult R = Run(args, Env);
        for (const QString& Name : files)
            *Files << WithoutTimes(Written(Name));
        return R;
    };
    QList<QByteArray> SlovakFiles, EnglishFiles;
    const CliResult Slovak = Both({}, &SlovakFiles);
    const CliResult R = Both(English, &EnglishFiles);
    QVERIFY(R.Code >= 0);
    QCOMPARE(R.Code, Slovak.Code);
    if (json) {
        // Two empty outputs would be equal, so the Slovak one must first be shown to hold
        // something. The kept lines and the files below are guarded in the same way.
        QVERIFY(!Slovak.Out.isEmpty());
        QCOMPARE(JsonLines(R.Out), JsonLines(Slovak.Out));
    }
    if (!sameLines.isEmpty()) {
        const QRegularExpression Kept(sameLines);
        // The filter keeps the order of the lines, so a line moved, missing or added in English
        // fails the comparison.
        const QStringList SlovakKept = Slovak.Lines().filter(Kept);
        QVERIFY(!SlovakKept.isEmpty());
        QCOMPARE(R.Lines().filter(Kept), SlovakKept);
    }
    for (qsizetype I = 0; I < files.size(); ++I) {
        QVERIFY2(!SlovakFiles[I].isEmpty(), qPrintable(files[I]));
        // The files are equal byte for byte once WithoutTimes has removed the time attributes.
        QCOMPARE(EnglishFiles[I], SlovakFiles[I]);
    }
}

// A QCoreApplication is enough here, since the tests only start another program and read what it
// writes.
QTEST_GUILESS_MAIN(TestCliLanguage)
#include "TestCliLanguage.moc"
