// SPDX-License-Identifier: MIT
#include "cli/CliGrade.h"

#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliRunner.h"
#include "cli/OutputPath.h"
#include "files/CountText.h"
#include "files/FileFormats.h"
#include "files/Language.h"
#include "grading/ClassReport.h"
#include "grading/FeedbackPages.h"
#include "grading/GradedTests.h"
#include "grading/Points.h"
#include "grading/ProgramCanonical.h"
#include "grading/ReferenceGrading.h"
#include "grading/StudentSummary.h"
#include "grading/SubmissionArchive.h"
#include "grading/SubmissionLayout.h"
#include "grading/Submissions.h"
#include "grading/Worksheet.h"
#include "workbench/Workbench.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QThread>
#include <QXmlStreamWriter>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>

namespace Cli {

QString GradeUsageText() {
    return QCoreApplication::translate(
        "Cli",
        "  vendax-cli grade STROJ.tur [STROJ.tur ...] SKÚŠKA.tsk [--start STAV] [--limit N]\n"
        "                          [--jobs N] [--json] [--junit SÚBOR] [--csv SÚBOR]\n"
        "                          [--html SÚBOR]\n"
        "  vendax-cli grade --dir PRIEČINOK SKÚŠKA.tsk [voľby ako vyššie]\n"
        "  vendax-cli grade STROJ.tur [STROJ.tur ...] --reference VZOR.tur --inputs VSTUPY\n"
        "                          [--compare tape|units|outcome|state[,...]] [voľby ako vyššie]\n"
        "  vendax-cli grade --dir PRIEČINOK --reference VZOR.tur --inputs VSTUPY [...]\n"
        "\n"
        "grade overí každý stroj na prípadoch súboru skúšky (riadky „VSTUP => OČAKÁVANIE“)\n"
        "a vypíše ok alebo FAIL pre každý prípad. So vzorovým riešením dostane každý vstup\n"
        "najprv vzor a stroj musí skončiť ako on; VSTUPY sú súbor skúšky alebo generátor:\n"
        "rozsahy počtov („0..6 0..6“, „1..20“) alebo slová („words:ab:0..8“, a = 1 jednotka,\n"
        "b = 2 jednotky...).\n"
        "\n"
        "  --dir PRIEČINOK     všetky súbory *.tur v priečinku, zoradené podľa názvu\n"
        "                      (bez podpriečinkov a odkazov von z priečinka)\n"
        "                      Priečinok odovzdaní z Moodle (Meno_číslo_assignsubmission_file_)\n"
        "                      alebo ich stiahnutý archív .zip: riadok pre každého študenta\n"
        "  --html SÚBOR        prehľad triedy: jedna stránka HTML so všetkými výsledkami\n"
        "  --feedback SÚBOR    zip so stránkou spätnej väzby pre každého študenta, na\n"
        "                      nahratie do Moodle (Upload multiple feedback files in a zip)\n"
        "  --jobs N            koľko strojov sa overuje naraz (počet jadier)\n"
        "  --json              jeden objekt JSON na riadok pre každý stroj a prípad\n"
        "  --junit SÚBOR       správa JUnit XML (testsuite pre stroj, testcase pre prípad)\n"
        "  --csv SÚBOR         tabuľka CSV: riadok pre stroj, stĺpec 1/0 pre prípad, spolu\n"
        "                      (správa sa nikdy nezapíše na vstupný súbor, na druhú správu\n"
        "                      ani na súbor .tur, .tsk, .bnd alebo .tst)\n"
        "  --breakpoints stop|ignore\n"
        "                      či sa beh zastaví na bode prerušenia; bez voľby len vtedy,\n"
        "                      keď ho niektorý prípad očakáva (výraz breakpoint)\n"
        "  --points-per-input N  koľko bodov má každý vstup pri porovnaní so vzorom (1)\n"
        "  --max-grade G       body prepočítané na najvyššie hodnotenie G, zaokrúhlené\n"
        "                      na dve desatinné miesta\n"
        "  --worksheet SÚBOR --worksheet-out SÚBOR\n"
        "                      hárok hodnotenia stiahnutý z Moodlu a jeho kópia, v ktorej\n"
        "                      má každý študent body a krátku spätnú väzbu\n"
        "  --grade-column NÁZOV, --feedback-column NÁZOV\n"
        "                      stĺpce hárku so známkou a spätnou väzbou, ak sa nevolajú\n"
        "                      po anglicky „Grade“ a „Feedback comments“\n"
        "\n"
        "Prípad môže mať vlastný limit krokov: výraz limit=N medzi očakávaniami.\n"
        "Prípad má 1 bod, ak nemá výraz points=N (napr. points=2 alebo points=0.5).\n"
        "\n"
        "Návratový kód grade: 0 všetky prípady prešli, 1 niektorý neprešiel, 64 chybné\n"
        "použitie, 65 chybný súbor skúšky alebo príliš veľký stroj, 66 súbor nemožno\n"
        "prečítať, 73 správu nemožno zapísať, 74 výstup nemožno zapísať. Hárok, ktorý\n"
        "nemožno vyplniť (neúplný, bez stĺpca, s účastníkom dvakrát), je 65.\n");
}

namespace {

using GradedTests::CaseResult;

// Where one row's program comes from: a file named by its path, the bytes of an archive's
// entry, or nothing at all for a student who handed in no program.
struct ProgramSource {
    QString Path;     // as given or found; an archive's entry as "ARCHIVE.zip/ENTRY"
    QString Name;     // the row as shown, when not the path's own
    Student Who;      // empty for a program that did not come from the learning system
    QString Note;     // which file of the submission was graded and why, or that none was
    QString FileNote; // the same for the files written: Slovak
    bool None = false;
    bool InArchive = false;
    QByteArray Bytes;  // an archive's program, as much as its reader looks at
    QString ReadError; // why an archive's entry could not be read
};

struct GradeOptions {
    QStringList Programs;
    QString Cases;
    GradedTests::Settings How;
    int Jobs = 1;
    bool Json = false;
    std::optional<QString> Junit;
    std::optional<QString> Csv;
    std::optional<QString> Dir;
    // Unset: stop only where a case expects a breakpoint.
    std::optional<bool> StopAtBreakpoints;
    std::optional<QString> Html;
    std::optional<QString> Feedback;
    std::optional<QString> Reference;
    std::optional<QString> Inputs;
    QString Compare;
    QStringList Args;             // for the report, as given
    QList<ProgramSource> Sources; // one per row, in the order printed
    // In hundredths of a point.
    std::optional<qint64> PointsPerInput;
    std::optional<qint64> MaxGrade;
    std::optional<QString> Worksheet;
    std::optional<QString> WorksheetOut;
    Worksheet::ColumnNames Columns;
};

GradeOptions ParseArgs(const QStringList& Args) {
    GradeOptions O;
    O.Jobs = std::max(1, QThread::idealThreadCount());
    const SplitArguments Split =
        SplitArgs(Args, QStringLiteral("grade"), [](const QString& Key) -> std::optional<bool> {
            if (Key == QLatin1String("--json"))
                return false;
            static const QStringList Valued{
                QStringLiteral("--start"),       QStringLiteral("--limit"),
                QStringLiteral("--jobs"),        QStringLiteral("--junit"),
                QStringLiteral("--csv"),         QStringLiteral("--html"),
                QStringLiteral("--reference"),   QStringLiteral("--inputs"),
                QStringLiteral("--compare"),     QStringLiteral("--dir"),
                QStringLiteral("--breakpoints"), QStringLiteral("--feedback")};
            // Points and the learning system's worksheet.
            static const QStringList ForPoints{
                QStringLiteral("--points-per-input"), QStringLiteral("--max-grade"),
                QStringLiteral("--worksheet"),        QStringLiteral("--worksheet-out"),
                QStringLiteral("--grade-column"),     QStringLiteral("--feedback-column")};
            if (ForPoints.contains(Key))
                return true;
            return Valued.contains(Key) ? std::optional<bool>(true) : std::nullopt;
        });
    QStringList Files = Split.Files;
    for (const auto& [Key, Given] : Split.Options) {
        if (!Given) {
            O.Json = true;
            continue;
        }
        const QString& Value = *Given;
        bool Ok = false;
        if (Key == QLatin1String("--start")) {
            O.How.Start = Value;
        } else if (Key == QLatin1String("--limit")) {
            // Read as the window's boxes read numbers, and as `run` takes its limit.
            O.How.Limit = CountText::ParseCount(Value, &Ok);
            if (!Ok || O.How.Limit < 0)
                throw UsageError{QCoreApplication::translate(
                                     "Cli", "--limit potrebuje celé číslo 0 alebo väčšie, nie „%1“")
                                     .arg(Value)};
        } else if (Key == QLatin1String("--jobs")) {
            O.Jobs = CountText::ParseCount(Value, &Ok);
            if (!Ok || O.Jobs < 1)
                throw UsageError{QCoreApplication::translate(
                                     "Cli", "--jobs potrebuje celé číslo 1 alebo väčšie, nie „%1“")
                                     .arg(Value)};
        } else if (Key == QLatin1String("--breakpoints")) {
            if (Value != QLatin1String("stop") && Value != QLatin1String("ignore"))
                throw UsageError{QCoreApplication::translate(
                                     "Cli", "--breakpoints potrebuje stop alebo ignore, nie „%1“")
                                     .arg(Value)};
            O.StopAtBreakpoints = Value == QLatin1String("stop");
        } else if (Key == QLatin1String("--compare")) {
            // Left empty, it would mean the default that was not asked for.
            if (Value.trimmed().isEmpty())
                throw UsageError{QCoreApplication::translate(
                    "Cli", "--compare potrebuje tape, units, outcome alebo "
                           "state (oddelené čiarkou), nie prázdny text")};
            O.Compare = Value;
        } else if (Key == QLatin1String("--inputs")) {
            // A generator's text is no file name: an empty one is refused as such below.
            O.Inputs = Value;
        } else if (Key == QLatin1String("--points-per-input") ||
                   Key == QLatin1String("--max-grade")) {
            qint64 Hundredths = 0;
            const bool Max = Key == QLatin1String("--max-grade");
            if (!Points::Parse(Value, &Hundredths) || (Max && Hundredths == 0))
                throw UsageError{QCoreApplication::translate(
                                     "Cli", "%1 potrebuje počet bodov %2 (najviac dve "
                                            "desatinné miesta, napr. 2 alebo 0.5), nie „%3“")
                                     .arg(Key,
                                          Max ? QCoreApplication::translate("Cli", "väčší ako 0")
                                              : QCoreApplication::translate("Cli", "0 alebo väčší"),
                                          Value)};
            (Max ? O.MaxGrade : O.PointsPerInput) = Hundredths;
        } else if (Key == QLatin1String("--grade-column") ||
                   Key == QLatin1String("--feedback-column")) {
            if (Value.isEmpty())
                throw UsageError{
                    QCoreApplication::translate("Cli", "voľba %1 potrebuje názov stĺpca").arg(Key)};
            (Key == QLatin1String("--grade-column") ? O.Columns.Grade : O.Columns.Feedback) = Value;
        } else if (Value.isEmpty()) {
            throw UsageError{
                QCoreApplication::translate("Cli", "voľba %1 potrebuje názov súboru").arg(Key)};
        } else if (Key == QLatin1String("--dir")) {
            if (O.Dir)
                throw UsageError{
                    QCoreApplication::translate("Cli", "voľba --dir môže byť len raz")};
            O.Dir = Value;
        } else if (Key == QLatin1String("--junit")) {
            O.Junit = Value;
        } else if (Key == QLatin1String("--html")) {
            O.Html = Value;
        } else if (Key == QLatin1String("--feedback")) {
            O.Feedback = Value;
        } else if (Key == QLatin1String("--reference")) {
            O.Reference = Value;
        } else if (Key == QLatin1String("--worksheet")) {
            O.Worksheet = Value;
        } else if (Key == QLatin1String("--worksheet-out")) {
            O.WorksheetOut = Value;
        } else {
            O.Csv = Value;
        }
    }
    O.Args = Args;
    // The worksheet is filled in only into a copy, which needs its own name.
    if (O.Worksheet.has_value() != O.WorksheetOut.has_value())
        throw UsageError{QCoreApplication::translate(
            "Cli", "--worksheet a --worksheet-out patria k sebe: hárok z "
                   "Moodlu a súbor, do ktorého sa zapíše jeho kópia")};
    if (!O.Worksheet && (!O.Columns.Grade.isEmpty() || !O.Columns.Feedback.isEmpty()))
        throw UsageError{QCoreApplication::translate(
            "Cli", "--grade-column a --feedback-column patria k --worksheet")};
    if (O.PointsPerInput && !O.Reference)
        throw UsageError{
            QCoreApplication::translate("Cli", "--points-per-input patrí k --reference")};
    if (O.Reference || O.Inputs || !O.Compare.isEmpty()) {
        // Against a model every name is a program to grade.
        if (!O.Reference)
            throw UsageError{
                QCoreApplication::translate("Cli", "--inputs a --compare patria k --reference")};
        if (!O.Inputs || O.Inputs->trimmed().isEmpty())
            throw UsageError{QCoreApplication::translate("Cli", "--reference potrebuje --inputs")};
        if (O.Dir && !Files.isEmpty())
            throw UsageError{
                QCoreApplication::translate("Cli", "s voľbou --dir sa stroje nezadávajú, nie „%1“")
                    .arg(ShownFileName(Files[0]))};
        if (!O.Dir && Files.isEmpty())
            throw UsageError{QCoreApplication::translate("Cli", "chýba súbor inštrukcií")};
        O.Programs = Files;
        return O;
    }
    if (O.Dir) {
        // The programs come from the folder alone, never from words that a shell made.
        if (Files.isEmpty())
            throw UsageError{QCoreApplication::translate("Cli", "chýba súbor skúšky")};
        if (Files.size() > 1)
            throw UsageError{QCoreApplication::translate(
                                 "Cli", "s voľbou --dir sa zadáva len súbor skúšky, nie „%1“")
                                 .arg(ShownFileName(Files[0]))};
        O.Cases = Files.takeLast();
        return O;
    }
    if (Files.isEmpty())
        throw UsageError{QCoreApplication::translate("Cli", "chýba súbor inštrukcií")};
    if (Files.size() < 2)
        throw UsageError{QCoreApplication::translate("Cli", "chýba súbor skúšky")};
    O.Cases = Files.takeLast();
    O.Programs = Files;
    return O;
}

// A folder that cannot be listed is a file that cannot be read: nothing is graded.
// What a folder gives to grade: the programs, and a line for each name that looks like
// a program but is left out, so that no student's file goes missing without a word.
struct FolderListing {
    QStringList Programs;
    QStringList Notes;
};

// Why a symbolic link in the folder is not followed; empty when it ends at something in
// the folder itself.
QString LinkLeftOut(const QByteArray& Entry, const QByteArray& Inside) {
    char* Real = ::realpath(Entry.constData(), nullptr);
    if (!Real) {
        const int Error = errno;
        return Error == ENOENT ? QCoreApplication::translate("Cli", "odkaz nevedie na žiadny súbor")
                               : QCoreApplication::translate("Cli", "odkaz nevedie na súbor: %1")
                                     .arg(SystemErrorText(Error));
    }
    const QByteArray End(Real);
    ::free(Real);
    const qsizetype Slash = End.lastIndexOf('/');
    const QByteArray Folder = Slash <= 0 ? QByteArrayLiteral("/") : End.left(Slash);
    if (Folder == Inside)
        return QString();
    if (End.startsWith(Inside == "/" ? Inside : Inside + '/'))
        return QCoreApplication::translate("Cli", "odkaz vedie do podpriečinka");
    return QCoreApplication::translate("Cli", "odkaz vedie von z priečinka");
}

// The *.tur entries of a folder, sorted by the bytes of their names, as the shell's
// "*.tur" with LC_ALL=C would give them, but never read as options. The folder is listed
// by the system's own calls, which hand over each name's bytes as they are: a name that
// is not UTF-8 (Windows-1250 from an old archive) is graded as it would be when named
// as an argument. So is an entry that is no file (a folder, a FIFO), which its reading
// then refuses. Like the shell it leaves out names that begin with a dot; it does not
// look into subfolders, and it takes a symbolic link only when the file it ends at is in
// the folder itself (then once, under the link's name too, as a hard link would be), so
// that nothing outside the folder is graded. What it leaves out gets a note.
FolderListing ProgramsInFolder(const QString& Folder) {
    const QByteArray Path = FileNameToBytes(Folder);
    struct stat St {};
    if (::stat(Path.constData(), &St) != 0)
        throw FileError(SubmissionLayout::FolderError(
            Folder, errno == ENOENT || errno == ENOTDIR
                        ? QCoreApplication::translate("Cli", "neexistuje")
                        : SystemErrorText(errno)));
    if (!S_ISDIR(St.st_mode))
        throw FileError(SubmissionLayout::FolderError(
            Folder, QCoreApplication::translate("Cli", "nie je to priečinok")));
    char* Real = ::realpath(Path.constData(), nullptr);
    if (!Real)
        throw FileError(SubmissionLayout::FolderError(Folder, SystemErrorText(errno)));
    const QByteArray Inside(Real);
    ::free(Real);
    const QByteArray Prefix = Path.endsWith('/') ? Path : Path + '/';
    QList<QByteArray> Names;
    QList<std::pair<QByteArray, QString>> LeftOut;
    for (const QByteArray& Name : SubmissionLayout::Entries(Path, Folder)) {
        if (Name.size() < 4 || Name.right(4).toLower() != ".tur")
            continue;
        QString Why;
        if (Name.startsWith('.'))
            Why = QCoreApplication::translate("Cli", "názov sa začína bodkou (skrytý súbor)");
        else if (::lstat((Prefix + Name).constData(), &St) == 0 && S_ISLNK(St.st_mode))
            Why = LinkLeftOut(Prefix + Name, Inside);
        if (Why.isEmpty())
            Names << Name;
        else
            LeftOut.append({Name, Why});
    }
    std::sort(Names.begin(), Names.end());
    std::sort(LeftOut.begin(), LeftOut.end());
    FolderListing L;
    const QString Shown = Folder.endsWith(QLatin1Char('/')) ? Folder : Folder + QLatin1Char('/');
    for (const QByteArray& Name : Names)
        L.Programs << Shown + FileNameFromBytes(Name);
    for (const auto& [Name, Why] : LeftOut)
        L.Notes << QCoreApplication::translate("Cli", "Súbor %1 sa neoveruje: %2.")
                       .arg(ShownFileName(Shown + FileNameFromBytes(Name)), Why);
    return L;
}

// A report goes only where nothing of this run's is: never over one of its inputs or the
// other report, and never over a file that by its name holds a program, a case file, a
// tape or a test suite.
void CheckReportPaths(const GradeOptions& O) {
    QList<Output> Reports;
    if (O.Junit)
        Reports.append({QStringLiteral("--junit"), *O.Junit, OutputKind::Report});
    if (O.Csv)
        Reports.append({QStringLiteral("--csv"), *O.Csv, OutputKind::Report});
    if (O.Html)
        Reports.append({QStringLiteral("--html"), *O.Html, OutputKind::Report});
    if (O.Feedback)
        Reports.append({QStringLiteral("--feedback"), *O.Feedback, OutputKind::Report});
    QStringList Inputs = O.Programs;
    if (!O.Cases.isEmpty())
        Inputs << O.Cases;
    if (O.Reference)
        Inputs << *O.Reference;
    if (O.Inputs && !ReferenceGrading::IsGenerator(*O.Inputs))
        Inputs << *O.Inputs;
    if (O.Worksheet) {
        Inputs << *O.Worksheet;
        Reports.append({QStringLiteral("--worksheet-out"), *O.WorksheetOut, OutputKind::Worksheet});
    }
    // Without a report there is nothing to keep off the inputs, and no need to look up
    // each of a class's files once more.
    if (!Reports.isEmpty())
        RefuseOutputsOverInputs(Inputs, Reports);
}

// One program's grades, or why it could not be graded.
struct ProgramGrade {
    QString Path;      // as given
    QString Name;      // as shown to a person
    Student Who;       // whose submission it is, as the learning system named it
    QString Note;      // the submission's own line: which file was graded, or none
    QString FileNote;  // the same for the files written: Slovak
    bool None = false; // a student who handed in no program
    bool ByteOrderMark = false;
    QStringList Hints; // what the check finds, for a program that failed a case
    QList<CaseResult> Results;
    QString Error;
    int ErrorCode = 0;
    double Seconds = 0;
    QByteArray Lines;          // the plain report's lines of its cases, hints and sum, as printed
    QByteArray Form;           // the canonical form, empty when the program could not be read
    QByteArrayList Program;    // its lines, for the student's feedback page
    QString SameAs;            // the earlier program it looks alike
    bool OtherResults = false; // ...though its cases passed and failed otherwise
    int Job = 0;               // which job graded it: 0 is the printing thread

    int Passed() const {
        int N = 0;
        for (const CaseResult& R : Results)
            N += R.Pass ? 1 : 0;
        return N;
    }
};

Student WhoFromName(const QString& Path);

ProgramGrade GradeOne(const ProgramSource& S, const GradedTests::CaseSet& Set) {
    const QList<GradedTests::Case>& Cases = Set.Cases();
    const GradedTests::Settings& How = Set.How();
    ProgramGrade G;
    G.Path = S.Path;
    G.Name = S.Name.isEmpty() ? ShownFileName(S.Path) : S.Name;
    G.Who = S.Who;
    G.Note = S.Note;
    G.FileNote = S.FileNote;
    G.None = S.None;
    // A student without a program fails every case with the submission's line, which
    // is no error of the run.
    if (!S.None) {
        try {
            if (!S.ReadError.isEmpty())
                throw FileError(S.ReadError);
            const QByteArrayList Program =
                S.InArchive ? InstructionFile::ReadBytes(S.Bytes, S.Path, &G.ByteOrderMark)
                            : InstructionFile::Read(S.Path, &G.ByteOrderMark);
            G.Results = GradedTests::Grade(Program, Set);
            G.Program = Program;
            G.Form = ProgramCanonical::Form(Program, How.Start,
                                            ProgramCanonical::NamesThatCount(Cases, G.Results));
            if (G.Passed() < G.Results.size())
                G.Hints = GradedTests::Hints(Program, How.Start);
            // Said whether or not the program passed: a breakpoint left in is the student's
            // to remove.
            if (!How.StopAtBreakpoints)
                if (const QString Hint = GradedTests::BreakpointHint(Program); !Hint.isEmpty())
                    G.Hints << Hint;
        } catch (const FileError& E) {
            // Reported once for the program, which then fails every case.
            G.Error = E.Text();
            G.ErrorCode = E.Reason() == FileError::TooLarge ? ExitDataErr : ExitNoInput;
        } catch (const std::exception& E) {
            G.Error =
                QCoreApplication::translate("Cli", "Vnútorná chyba programu: %1").arg(ErrorText(E));
            G.ErrorCode = ErrorText(E) == OutOfMemoryText() ? ExitOsErr : ExitSoftware;
        }
    }
    if (!G.Error.isEmpty() || S.None) {
        const QString Why = S.None ? QCoreApplication::translate("Cli", "žiadny program") : G.Error;
        G.Results.clear();
        for (const GradedTests::Case& C : Cases) {
            CaseResult R;
            R.Line = C.Line;
            R.Input = C.Input;
            R.Expected = C.Expected;
            R.Outcome = TRunOutcome::None;
            R.Message = Why;
            G.Results << R;
        }
    }
    for (const CaseResult& R : G.Results)
        G.Seconds += R.Seconds;
    if (G.Who.Participant.isEmpty())
        G.Who = WhoFromName(G.Path);
    return G;
}

// The words of the plain report's own lines, translated once for a class: the jobs put
// its lines together side by side, and every translation takes a lock they all share.
struct PlainWords {
    QString Check = QCoreApplication::translate("Cli", "Kontrola: ");
    QString Sum = QCoreApplication::translate("Cli", "%1 passed, %2 failed");
};

// What begins each line of a program's plain report when a class is graded: a student's
// row always says whose it is.
QString PrefixOf(const ProgramGrade& G, bool Many) {
    return Many || !G.Who.Participant.isEmpty() ? G.Name + QStringLiteral(": ") : QString();
}

// A program's lines of the plain report after its notes: a line for each case, the
// check's hints and the sum. Put together by the job that graded the program, by
// appending, so that the thread that prints a class only writes them out. Text is the
// job's own buffer, emptied here and kept from one program to the next.
QByteArray CaseLines(const ProgramGrade& G, const QString& Prefix, const PlainWords& Words,
                     QString& Text) {
    Text.resize(0);
    // A failing case's line, with its explanation, takes about 150 characters.
    Text.reserve((Prefix.size() + 160) * (G.Results.size() + 1));
    for (const CaseResult& R : G.Results) {
        Text += Prefix;
        Text += R.Pass ? QLatin1String("ok ") : QLatin1String("FAIL ");
        Text += QString::number(R.Line);
        Text += u": „";
        Text += R.Input;
        Text += u"“";
        if (!R.Pass) {
            Text += u": ";
            R.AppendExplanation(Text);
        } else if (R.Why != CaseResult::NoHaltReason::None) {
            Text += u": ";
            Text += QLatin1String(RunOutcomeName(R.Outcome));
            Text += u" (";
            R.AppendReason(Text);
            Text += QLatin1Char(')');
        }
        Text += QLatin1Char('\n');
    }
    for (const QString& Hint : G.Hints) {
        Text += Prefix;
        Text += Words.Check;
        Text += Hint;
        Text += QLatin1Char('\n');
    }
    const int P = G.Passed();
    Text += Prefix;
    Text += Words.Sum.arg(QString::number(P), QString::number(G.Results.size() - P));
    Text += QLatin1Char('\n');
    // Made for the longest text a line could encode to, and kept until printed: cut to size.
    QByteArray Lines = Text.toUtf8();
    Lines.squeeze();
    return Lines;
}

// The arguments as a shell would take them back: quoted where a blank or a quote is.
QString CommandLine(const QStringList& Args) {
    static const QRegularExpression Plain(QStringLiteral("^[A-Za-z0-9_./:=,+@%-]+$"));
    QStringList Out;
    for (const QString& A : Args) {
        if (Plain.match(A).hasMatch())
            Out << A;
        else
            Out << QLatin1Char('\'') +
                       QString(A).replace(QLatin1Char('\''), QStringLiteral("'\\''")) +
                       QLatin1Char('\'');
    }
    return Out.join(QLatin1Char(' '));
}

QString Quoted(const QString& Input) {
    return QStringLiteral("„%1“").arg(Input);
}

QString CaseName(const CaseResult& R) {
    return QStringLiteral("riadok %1: %2").arg(R.Line).arg(R.Input);
}

// XML 1.0 has no place for most control characters, which a tape or a name may hold.
QString XmlText(const QString& Text) {
    QString Out;
    Out.reserve(Text.size());
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const QChar C = Text[I];
        const char16_t U = C.unicode();
        if (C.isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate()) {
            Out += C;
            Out += Text[++I];
        } else if ((U < 0x20 && U != 0x9 && U != 0xA && U != 0xD) || C.isSurrogate() ||
                   U == 0xFFFE || U == 0xFFFF) {
            Out += QChar(0xFFFD);
        } else {
            Out += C;
        }
    }
    return Out;
}

QString Seconds(double S) {
    return QString::number(S, 'f', 6);
}

QString RunSummary(const CaseResult& R, const GradedTests::ResultWords& Words) {
    QString Text = QStringLiteral("outcome=%1 steps=%2 units=%3 state=%4 head=%5 tape=%6")
                       .arg(GradedTests::OutcomeName(R.Outcome))
                       .arg(R.Steps)
                       .arg(R.Units)
                       .arg(R.State)
                       .arg(R.Head)
                       .arg(R.Tape);
    if (const QString Reason = R.Reason(Words); !Reason.isEmpty())
        Text += QStringLiteral("\ndôvod: ") + Reason;
    return Text;
}

// The lines the check adds to a failing program's report.
QString HintLine(const QString& Hint) {
    return QStringLiteral("Kontrola: ") + Hint;
}

// A program the learning system handed out is named after its student's submission:
// "Ján Novák_12345_assignsubmission_file_sucet.tur", or a folder so named around it. The
// number is the participant's, by which the worksheet's rows are matched.
Student WhoFromName(const QString& Path) {
    // Each job matches with its own: a pattern compiles itself on its first match.
    thread_local const QRegularExpression Moodle(
        QStringLiteral("^(.+?)_(\\d+)_assignsubmission_[a-z0-9]+_"));
    static const QLatin1String Mark("_assignsubmission_");
    // Most names are no submission's: they are told apart without the pattern.
    if (!Path.contains(Mark))
        return {};
    const QFileInfo Info(Path);
    for (const QString& Name : {Info.fileName(), QFileInfo(Info.path()).fileName()}) {
        if (!Name.contains(Mark))
            continue;
        const QRegularExpressionMatch M = Moodle.match(Name);
        if (M.hasMatch())
            return Student{M.captured(1), M.captured(2), M.captured(0)};
    }
    return {};
}

// A number of points in a JSON report: a number, as 7.5.
QJsonValue PointsJson(qint64 Hundredths) {
    return QJsonValue(static_cast<double>(Hundredths) / static_cast<double>(Points::One));
}

void InsertScore(QJsonObject& O, const Points::Score& S) {
    O.insert(QStringLiteral("points"), PointsJson(S.Earned));
    O.insert(QStringLiteral("max_points"), PointsJson(S.Total));
    if (S.Grade) {
        O.insert(QStringLiteral("grade"), PointsJson(*S.Grade));
        O.insert(QStringLiteral("max_grade"), PointsJson(*S.MaxGrade));
    }
}

// The hints as a file keeps them: Slovak, whatever the language the lines on the screen
// speak. Made again from the program only when the two differ.
QStringList FileHints(const ProgramGrade& G, const GradedTests::Settings& Run) {
    if (Language::Current() == Language::Lang::Slovak || G.Hints.isEmpty())
        return G.Hints;
    QStringList Hints;
    if (G.Passed() < G.Results.size())
        Hints = GradedTests::Hints(G.Program, Run.Start, GradedTests::Reader::File);
    if (!Run.StopAtBreakpoints)
        if (const QString Hint = GradedTests::BreakpointHint(G.Program, GradedTests::Reader::File);
            !Hint.isEmpty())
            Hints << Hint;
    return Hints;
}

QByteArray JunitReport(const QList<ProgramGrade>& Grades, const QString& CasesName,
                       const QList<GradedTests::Case>& Cases, const Points::Scheme& How,
                       const GradedTests::Settings& Run) {
    const GradedTests::ResultWords& Words = GradedTests::FileWords();
    QByteArray Bytes;
    QXmlStreamWriter X(&Bytes);
    X.setAutoFormatting(true);
    X.writeStartDocument();
    int Tests = 0;
    int Failures = 0;
    double Time = 0;
    for (const ProgramGrade& G : Grades) {
        Tests += static_cast<int>(G.Results.size());
        Failures += static_cast<int>(G.Results.size()) - G.Passed();
        Time += G.Seconds;
    }
    X.writeStartElement(QStringLiteral("testsuites"));
    X.writeAttribute(QStringLiteral("name"), XmlText(CasesName));
    X.writeAttribute(QStringLiteral("tests"), QString::number(Tests));
    X.writeAttribute(QStringLiteral("failures"), QString::number(Failures));
    X.writeAttribute(QStringLiteral("errors"), QStringLiteral("0"));
    X.writeAttribute(QStringLiteral("time"), Seconds(Time));
    for (const ProgramGrade& G : Grades) {
        X.writeStartElement(QStringLiteral("testsuite"));
        X.writeAttribute(QStringLiteral("name"), XmlText(G.Name));
        X.writeAttribute(QStringLiteral("tests"), QString::number(G.Results.size()));
        X.writeAttribute(QStringLiteral("failures"),
                         QString::number(G.Results.size() - G.Passed()));
        X.writeAttribute(QStringLiteral("errors"), QStringLiteral("0"));
        X.writeAttribute(QStringLiteral("skipped"), QStringLiteral("0"));
        X.writeAttribute(QStringLiteral("time"), Seconds(G.Seconds));
        // The suite's own figures as properties: the points and the scaled grade when the
        // teacher asked for points; who handed it in and the submission's own line, for the
        // tools that read them.
        QList<std::pair<QString, QString>> Properties;
        if (How.Asked) {
            const Points::Score S = Points::ScoreOf(Cases, G.Results, How);
            Properties << std::pair{QStringLiteral("points"), Points::Text(S.Earned)}
                       << std::pair{QStringLiteral("max_points"), Points::Text(S.Total)};
            if (S.Grade)
                Properties << std::pair{QStringLiteral("grade"), Points::Text(*S.Grade)}
                           << std::pair{QStringLiteral("max_grade"), Points::Text(*S.MaxGrade)};
        }
        if (!G.Who.Participant.isEmpty())
            Properties << std::pair{QStringLiteral("student"), G.Who.FullName}
                       << std::pair{QStringLiteral("participant"), G.Who.Participant}
                       << std::pair{QStringLiteral("submission"), G.Who.Folder}
                       << std::pair{QStringLiteral("note"), G.FileNote};
        if (!Properties.isEmpty()) {
            X.writeStartElement(QStringLiteral("properties"));
            for (const auto& [Key, Value] : Properties) {
                if (Value.isEmpty())
                    continue;
                X.writeStartElement(QStringLiteral("property"));
                X.writeAttribute(QStringLiteral("name"), Key);
                X.writeAttribute(QStringLiteral("value"), XmlText(Value));
                X.writeEndElement();
            }
            X.writeEndElement();
        }
        // The path as given, folders included: two students' novak.tur from two groups
        // stay two classes for the tools that key tests on it.
        const QString ClassName = XmlText(G.Name);
        for (const CaseResult& R : G.Results) {
            X.writeStartElement(QStringLiteral("testcase"));
            X.writeAttribute(QStringLiteral("classname"), ClassName);
            X.writeAttribute(QStringLiteral("name"), XmlText(CaseName(R)));
            X.writeAttribute(QStringLiteral("time"), Seconds(R.Seconds));
            if (!R.Pass) {
                X.writeStartElement(QStringLiteral("failure"));
                X.writeAttribute(QStringLiteral("message"), XmlText(R.Explanation(Words)));
                X.writeAttribute(QStringLiteral("type"),
                                 R.Ran ? QStringLiteral("expectation") : QStringLiteral("not-run"));
                QString Body =
                    QStringLiteral("vstup: %1\nočakávané: %2\n").arg(Quoted(R.Input), R.Expected);
                Body += R.Ran ? QStringLiteral("výsledok: ") + RunSummary(R, Words)
                              : QStringLiteral("nespustené: ") + R.NotRunText(Words);
                for (const QString& Hint : FileHints(G, Run))
                    Body += QLatin1Char('\n') + HintLine(Hint);
                X.writeCharacters(XmlText(Body));
                X.writeEndElement();
            }
            X.writeEndElement();
        }
        X.writeEndElement();
    }
    X.writeEndElement();
    X.writeEndDocument();
    return Bytes;
}

QByteArray CsvReport(const QList<ProgramGrade>& Grades, const GradedTests::CaseFile& Cases,
                     const Points::Scheme& How) {
    using GradedTests::CsvField;
    const QString End = QStringLiteral("\r\n");
    QStringList Header{QStringLiteral("program")};
    for (const GradedTests::Case& C : Cases.Cases)
        Header << CsvField(QStringLiteral("riadok %1: %2").arg(C.Line).arg(C.Input));
    Header << QStringLiteral("spolu");
    if (How.Asked)
        Header << QStringLiteral("body");
    if (How.MaxGrade)
        Header << QStringLiteral("hodnotenie");
    // Submissions from the learning system add who handed each in and the submission's
    // line; a class of plain programs keeps its columns.
    const bool Students = std::any_of(Grades.begin(), Grades.end(), [](const ProgramGrade& G) {
        return !G.Who.Participant.isEmpty();
    });
    if (Students)
        Header << QStringLiteral("účastník") << QStringLiteral("poznámka");
    QString Text = Header.join(QLatin1Char(',')) + End;
    for (const ProgramGrade& G : Grades) {
        QStringList Row{CsvField(G.Name)};
        for (const CaseResult& R : G.Results)
            Row << (R.Pass ? QStringLiteral("1") : QStringLiteral("0"));
        Row << QString::number(G.Passed());
        const Points::Score S = Points::ScoreOf(Cases.Cases, G.Results, How);
        if (How.Asked)
            Row << Points::Text(S.Earned);
        if (S.Grade)
            Row << Points::Text(*S.Grade);
        if (Students)
            Row << CsvField(G.Who.Participant) << CsvField(G.FileNote);
        Text += Row.join(QLatin1Char(',')) + End;
    }
    return Text.toUtf8();
}

class Grader {
public:
    Grader(const GradeOptions& O, QIODevice& Out, QIODevice& Err)
        : m_opt(O), m_out(Out), m_err(Err) {}

    int Run() {
        GradedTests::CaseFile Cases;
        if (m_opt.Reference) {
            // The model's answers are the cases: none expects a breakpoint of its own.
            m_how.StopAtBreakpoints = m_opt.StopAtBreakpoints.value_or(false);
            m_plan = ReferenceGrading::PrepareFiles(*m_opt.Reference, *m_opt.Inputs, m_opt.Compare,
                                                    m_how);
            if (m_opt.Feedback)
                m_model = InstructionFile::Read(*m_opt.Reference);
            Cases.FileName = m_plan->InputsName;
            Cases.Cases = m_plan->Cases;
        } else {
            Cases = GradedTests::Read(m_opt.Cases);
            m_how.StopAtBreakpoints =
                m_opt.StopAtBreakpoints.value_or(GradedTests::StopsAtBreakpoints(Cases.Cases));
        }
        PreparePoints(Cases.Cases);
        // Read before anything is graded or written: a worksheet that cannot be filled in
        // stops the run with nothing written.
        if (m_opt.Worksheet)
            m_sheet = Worksheet::Read(*m_opt.Worksheet, m_opt.Columns);
        if (Cases.ByteOrderMark)
            ErrLine(ByteOrderMarkText(m_opt.Cases));
        for (const int Line : Cases.CutInputs)
            ErrLine(GradedTests::CutInputText(m_opt.Cases, Line));
        if (m_plan)
            for (const QString& Note : m_plan->Notes)
                ErrLine(Note);

        if (m_plan) {
            // The model's faults first: the inputs it gave no answer on are not graded.
            for (const ReferenceGrading::Skipped& S : m_plan->Left) {
                if (m_opt.Json)
                    Write(QJsonDocument(ReferenceGrading::SkippedJson(*m_plan, S))
                              .toJson(QJsonDocument::Compact) +
                          '\n');
                else
                    OutLine(ReferenceGrading::SkippedText(*m_plan, S));
            }
            if (m_plan->Cases.isEmpty())
                throw WorkbenchError(
                    QCoreApplication::translate("Cli", "%1: vzor nedal výsledok na žiadnom vstupe")
                        .arg(ShownFileName(m_plan->ModelName)));
        }

        const int N = static_cast<int>(m_opt.Sources.isEmpty() ? m_opt.Programs.size()
                                                               : m_opt.Sources.size());
        // The inputs are read once for the whole class; only JUnit's report shows times.
        GradedTests::Settings How = m_how;
        How.Timed = m_opt.Junit.has_value();
        const GradedTests::CaseSet Set(Cases.Cases, How);
        // The plain report's case lines are put together by the jobs.
        const bool Plain = !m_opt.Json && !m_plan;
        // A pointer a program: a class of thousands costs no slot of a grade's size each.
        std::vector<std::unique_ptr<ProgramGrade>> Slots(static_cast<std::size_t>(N));
        std::mutex Lock;
        std::condition_variable Ready;
        std::atomic<int> Next{0};
        std::atomic<bool> Stop{false};
        const int Jobs = std::min(m_opt.Jobs, N);
        // The grades printed and no longer needed, each waiting for the job that made it:
        // memory goes back to the thread that took it, never from one core's allocator to
        // the other's, which would then lock against each other.
        std::vector<std::vector<std::unique_ptr<ProgramGrade>>> Printed(
            static_cast<std::size_t>(Jobs));
        // Each program on a machine of its own; a program that loops up to the limit or
        // cannot be read holds up only its own slot. Whoever is free takes the next program
        // in line, so a slow one never holds back a job with others left to grade.
        auto Take = [&](int Job, const GradedTests::CaseSet& Cases, QString& Text) -> bool {
            const int I = Next++;
            if (I >= N || Stop)
                return false;
            auto G = std::make_unique<ProgramGrade>(GradeOne(SourceOf(I), Cases));
            G->Job = Job;
            if (Plain)
                G->Lines = CaseLines(*G, PrefixOf(*G, N > 1), m_words, Text);
            std::vector<std::unique_ptr<ProgramGrade>> Done;
            {
                std::lock_guard<std::mutex> Guard(Lock);
                Slots[static_cast<std::size_t>(I)] = std::move(G);
                Done.swap(Printed[static_cast<std::size_t>(Job)]);
            }
            Ready.notify_all();
            return true;
        };
        // The printing thread is one of the jobs: it grades whenever the next program to
        // print is not ready, so N jobs keep N cores busy, and one job needs no thread.
        std::vector<std::thread> Workers;
        for (int J = 1; J < Jobs; ++J)
            Workers.emplace_back([&, J] {
                const GradedTests::CaseSet Own = Set.Detached();
                QString Text;
                while (Take(J, Own, Text)) {
                }
            });
        // Printed lines go out before this thread waits, and before it grades a program
        // of its own unless they went out a moment ago, so that a slow program never keeps
        // the lines before it waiting.
        QElapsedTimer SinceFlush;
        SinceFlush.start();
        auto FlushNow = [&] {
            FlushOut();
            SinceFlush.restart();
        };

        // Printed in the order of the arguments as soon as each is ready and this thread
        // is not grading one of its own.
        QList<ProgramGrade> Grades;
        QString Text; // this thread's buffer for the lines of the programs it grades
        int Code = ExitHalt;
        int Passed = 0;
        int Failed = 0;
        for (int I = 0; I < N && !Stop; ++I) {
            std::unique_ptr<ProgramGrade> Taken;
            for (bool Graded = true;;) {
                std::unique_lock<std::mutex> Guard(Lock);
                std::unique_ptr<ProgramGrade>& Slot = Slots[static_cast<std::size_t>(I)];
                if (!Slot) {
                    Guard.unlock();
                    // What is printed stays printed while the next program is graded, and
                    // when the run is interrupted later.
                    if (!Graded || SinceFlush.hasExpired(10))
                        FlushNow();
                    if (Graded) {
                        Graded = Take(0, Set, Text);
                        continue;
                    }
                    Guard.lock();
                    Ready.wait(Guard, [&] { return Slot != nullptr; });
                }
                Taken = std::move(Slot);
                break;
            }
            ProgramGrade& G = *Taken;
            if (G.ByteOrderMark)
                ErrLine(ByteOrderMarkText(G.Path));
            const ProgramCanonical::Match Alike = m_lookAlikes.Add(G.Form, G.Name, G.Results);
            G.SameAs = Alike.First;
            G.OtherResults = Alike.OtherResults;
            if (!G.Error.isEmpty()) {
                ErrLine(G.Error);
                if (Code == ExitHalt || Code == ExitNoHalt)
                    Code = G.ErrorCode;
            }
            Report(G, N > 1);
            const int P = G.Passed();
            Passed += P;
            Failed += static_cast<int>(G.Results.size()) - P;
            if (P < G.Results.size() && Code == ExitHalt)
                Code = ExitNoHalt;
            if (m_lostErrno)
                Stop = true;
            if (m_opt.Junit || m_opt.Csv || m_opt.Html || m_sheet || m_opt.Feedback) {
                Grades << std::move(G);
            } else if (G.Job != 0) {
                std::lock_guard<std::mutex> Guard(Lock);
                Printed[static_cast<std::size_t>(G.Job)].push_back(std::move(Taken));
            }
        }
        for (std::thread& W : Workers)
            W.join();
        FlushNow();
        if (m_lostErrno)
            throw OutputLost{m_lostErrno};
        if (!m_opt.Json && N > 1)
            OutLine(m_words.Sum.arg(Passed).arg(Failed));

        std::optional<Worksheet::Filled> Filled;
        if (m_sheet) {
            QList<Worksheet::Entry> Entries;
            for (const ProgramGrade& G : Grades)
                Entries << EntryOf(G);
            Filled = Worksheet::Fill(*m_sheet, Entries);
            for (const QString& Note : Filled->Notes)
                ErrLine(Note);
        }
        Creating([&] {
            if (m_opt.Junit)
                WriteFileAtomically(*m_opt.Junit, JunitReport(Grades, ShownFileName(m_opt.Cases),
                                                              m_cases, m_points, m_how));
            if (m_opt.Csv)
                WriteFileAtomically(*m_opt.Csv, CsvReport(Grades, Cases, m_points));
            if (m_opt.Html)
                WriteFileAtomically(*m_opt.Html, HtmlReport(Grades, Cases));
            if (Filled)
                WriteFileAtomically(*m_opt.WorksheetOut, Filled->Bytes);
            if (m_opt.Feedback)
                WriteFeedback(Grades, Cases);
        });
        if (m_lostErrno)
            throw OutputLost{m_lostErrno};
        return Code;
    }

private:
    // A row's program. Files named one by one get theirs as they are graded: a class of
    // thousands keeps no list of sources beside the list of names.
    ProgramSource SourceOf(int I) const {
        if (!m_opt.Sources.isEmpty())
            return m_opt.Sources[I];
        ProgramSource S;
        S.Path = m_opt.Programs[I];
        return S;
    }

    void Write(const QByteArray& Bytes) {
        if (m_lostErrno == 0 && m_out.write(Bytes) != Bytes.size())
            m_lostErrno = LostErrno(m_out);
        // Written out in small pieces: a buffer left to grow would be fresh memory, page
        // by page, each time it fills.
        m_unflushed += Bytes.size();
        if (m_unflushed >= 16 * 1024)
            FlushOut();
    }
    void OutLine(const QString& Text) { Write(Text.toUtf8() + '\n'); }
    // The lines printed so far go out before an error line, so that the two streams keep
    // their order when they go to one place.
    void ErrLine(const QString& Text) {
        FlushOut();
        m_err.write(Text.toUtf8() + '\n');
    }
    void FlushOut() {
        m_unflushed = 0;
        if (auto* Stream = dynamic_cast<StreamDevice*>(&m_out); Stream && !m_lostErrno)
            if (!Stream->Flush())
                m_lostErrno = LostErrno(m_out);
    }

    // What each case is worth, and whether the teacher asked for points at all: only then
    // do the reports show them.
    void PreparePoints(QList<GradedTests::Case>& Cases) {
        bool Written = false;
        for (GradedTests::Case& C : Cases) {
            Written = Written || C.Points >= 0;
            if (C.Points < 0 && m_opt.PointsPerInput)
                C.Points = *m_opt.PointsPerInput;
        }
        m_points.Asked = Written || m_opt.PointsPerInput || m_opt.MaxGrade;
        m_points.MaxGrade = m_opt.MaxGrade;
        if (m_opt.MaxGrade && !Cases.isEmpty() && Points::Total(Cases) == 0)
            throw WorkbenchError(
                QCoreApplication::translate("Cli", "%1: všetky prípady majú 0 bodov, nie je z čoho "
                                                   "prepočítať --max-grade")
                    .arg(ShownFileName(m_plan ? m_plan->InputsName : m_opt.Cases)));
        m_cases = Cases;
    }

    Points::Score ScoreOf(const ProgramGrade& G) const {
        return Points::ScoreOf(m_cases, G.Results, m_points);
    }

    // A student's row of the worksheet: the points (or the grade scaled from them) and
    // what the student reads about the program.
    Worksheet::Entry EntryOf(const ProgramGrade& G) const {
        const Points::Score S = ScoreOf(G);
        StudentSummary::Graded In{m_cases, G.Results, S, G.Error, m_plan ? &*m_plan : nullptr,
                                  G.None};
        return Worksheet::Entry{G.Who.Participant,
                                G.Who.FullName.isEmpty() ? G.Name : G.Who.FullName,
                                Points::Text(S.Mark()), StudentSummary::Feedback(In)};
    }

    void Report(const ProgramGrade& G, bool Many) {
        if (m_opt.Json) {
            // The name as a person reads it; where that is not the name's bytes (a name
            // that is not UTF-8), the bytes too, in hexadecimal. The verdict and the cases
            // name the program alike, so that a script can join them.
            const QString Readable = ReadableFileName(G.Path);
            const QByteArray Bytes = FileNameToBytes(G.Path);
            const bool Differ = Readable.toUtf8() != Bytes;
            m_readableNames.insert(G.Name, Readable);
            if (m_plan) {
                QJsonObject O = ReferenceGrading::VerdictJson(
                    *m_plan, Readable, G.Results, ReferenceGrading::Judge(*m_plan, G.Results));
                O.insert(QStringLiteral("same_as"), SameAsJson(G));
                if (Differ)
                    O.insert(QStringLiteral("program_bytes"), QString::fromLatin1(Bytes.toHex()));
                if (m_points.Asked)
                    InsertScore(O, ScoreOf(G));
                AddStudent(O, G);
                Write(QJsonDocument(O).toJson(QJsonDocument::Compact) + '\n');
            } else if (m_points.Asked) {
                // The program's points before its cases, as a verdict comes before them.
                QJsonObject O{{QStringLiteral("program"), Readable}};
                InsertScore(O, ScoreOf(G));
                if (Differ)
                    O.insert(QStringLiteral("program_bytes"), QString::fromLatin1(Bytes.toHex()));
                AddStudent(O, G);
                Write(QJsonDocument(O).toJson(QJsonDocument::Compact) + '\n');
            }
            QJsonArray Hints;
            for (const QString& Hint : G.Hints)
                Hints.append(Hint);
            for (qsizetype I = 0; I < G.Results.size(); ++I) {
                const CaseResult& R = G.Results[I];
                QJsonObject O{{QStringLiteral("program"), Readable},
                              {QStringLiteral("line"), R.Line},
                              {QStringLiteral("input"), R.Input},
                              {QStringLiteral("pass"), R.Pass},
                              {QStringLiteral("expected"), R.Expected},
                              {QStringLiteral("outcome"), GradedTests::OutcomeName(R.Outcome)}};
                const QJsonValue Null;
                O.insert(QStringLiteral("steps"), R.Ran ? QJsonValue(R.Steps) : Null);
                O.insert(QStringLiteral("units"), R.Ran ? QJsonValue(R.Units) : Null);
                O.insert(QStringLiteral("state"), R.Ran ? QJsonValue(R.State) : Null);
                O.insert(QStringLiteral("head"), R.Ran ? QJsonValue(R.Head) : Null);
                O.insert(QStringLiteral("tape"), R.Ran ? QJsonValue(R.Tape) : Null);
                O.insert(QStringLiteral("message"), R.Explanation());
                if (!G.SameAs.isEmpty())
                    O.insert(QStringLiteral("same_as"), SameAsJson(G));
                if (Differ)
                    O.insert(QStringLiteral("program_bytes"), QString::fromLatin1(Bytes.toHex()));
                O.insert(QStringLiteral("limit"), R.Limit);
                O.insert(QStringLiteral("reason"),
                         R.ReasonName().isEmpty() ? Null : QJsonValue(R.ReasonName()));
                // As `run --json` gives the proof.
                if (R.CyclePeriod > 0)
                    O.insert(QStringLiteral("cycle"),
                             QJsonObject{{QStringLiteral("at"), R.CycleAt},
                                         {QStringLiteral("period"), R.CyclePeriod}});
                O.insert(QStringLiteral("hints"), Hints);
                if (m_points.Asked && I < m_cases.size())
                    O.insert(QStringLiteral("points"), PointsJson(Points::Worth(m_cases[I])));
                AddStudent(O, G);
                Write(QJsonDocument(O).toJson(QJsonDocument::Compact) + '\n');
            }
            return;
        }
        const QString Prefix = PrefixOf(G, Many);
        if (!G.Note.isEmpty())
            OutLine(Prefix + G.Note);
        if (!G.SameAs.isEmpty())
            OutLine(Prefix + ProgramCanonical::SameAsText(G.SameAs, G.OtherResults));
        if (m_plan) {
            const ReferenceGrading::Verdict V = ReferenceGrading::Judge(*m_plan, G.Results);
            OutLine(Prefix + (V.Same() ? QStringLiteral("ok: ") : QStringLiteral("FAIL: ")) +
                    ReferenceGrading::VerdictText(*m_plan, G.Results, V));
            if (m_points.Asked)
                OutLine(Prefix + Points::ScoreText(ScoreOf(G)));
            return;
        }
        Write(G.Lines);
        if (m_points.Asked)
            OutLine(Prefix + Points::ScoreText(ScoreOf(G)));
    }

    // Who handed the program in, for a row of the learning system's submissions.
    static void AddStudent(QJsonObject& O, const ProgramGrade& G) {
        if (G.Who.Participant.isEmpty())
            return;
        O.insert(QStringLiteral("student"), G.Who.FullName);
        O.insert(QStringLiteral("participant"), G.Who.Participant);
        O.insert(QStringLiteral("submission"), G.Who.Folder);
        O.insert(QStringLiteral("note"), G.Note.isEmpty() ? QJsonValue() : QJsonValue(G.Note));
    }

    // The earlier program by the name its own objects carry, so that the two join.
    QJsonValue SameAsJson(const ProgramGrade& G) const {
        return G.SameAs.isEmpty() ? QJsonValue()
                                  : QJsonValue(m_readableNames.value(G.SameAs, G.SameAs));
    }

    QByteArray HtmlReport(const QList<ProgramGrade>& Grades,
                          const GradedTests::CaseFile& Cases) const {
        ClassReport::Report R;
        R.CasesName = Cases.FileName;
        R.ModelName = m_opt.Reference.value_or(QString());
        // Each word read as the table reads the names in it.
        QStringList Words{QStringLiteral("vendax-cli"), QStringLiteral("grade")};
        for (const QString& Arg : m_opt.Args)
            Words << ShownFileName(Arg);
        R.CommandLine = CommandLine(Words);
        R.When = QDateTime::currentDateTime();
        R.Cases = Cases.Cases;
        if (m_points.Asked) {
            for (const GradedTests::Case& C : m_cases)
                R.Worth << Points::Worth(C);
            R.MaxGrade = m_points.MaxGrade;
        }
        for (const ProgramGrade& G : Grades) {
            ClassReport::Student S{G.Name, G.Results, G.SameAs, {}, G.OtherResults, G.Note};
            if (m_plan)
                S.Verdict = ReferenceGrading::VerdictText(
                    *m_plan, G.Results, ReferenceGrading::Judge(*m_plan, G.Results));
            R.Students << S;
        }
        return ClassReport::Html(R);
    }

    // The students' pages in one zip for the learning system. A page for a program that did
    // not come from it has no student there to go to: the teacher is told where it is.
    void WriteFeedback(const QList<ProgramGrade>& Grades, const GradedTests::CaseFile& Cases) {
        FeedbackPages::Task T;
        T.CasesName = Cases.FileName;
        T.How = m_how;
        T.When = QDateTime::currentDateTime();
        if (m_plan) {
            T.ModelName = *m_opt.Reference;
            T.Model = m_model;
            T.Plan = m_plan;
        }
        QList<FeedbackPages::Submission> Pages;
        for (const ProgramGrade& G : Grades) {
            FeedbackPages::Submission S;
            if (G.None) {
                S.NoProgram = G.Note;
            } else {
                // A student's row is named by the student; the page names the program.
                S.ProgramName = G.Who.Participant.isEmpty()
                                    ? G.Name
                                    : ShownFileName(G.Path.mid(G.Path.lastIndexOf('/') + 1));
                S.Note = G.Note;
            }
            S.Program = G.Program;
            S.Error = G.Error;
            S.Results = G.Results;
            S.Hints = G.Hints;
            S.Who = G.Who;
            if (m_points.Asked)
                S.Score = ScoreOf(G);
            Pages << S;
        }
        const FeedbackPages::Packed P = FeedbackPages::Zip(T, Pages);
        WriteFileAtomically(*m_opt.Feedback, P.Zip);
        if (P.Outside > 0)
            ErrLine(QCoreApplication::translate(
                        "Cli", "Spätná väzba: programy mimo Moodle (%1) majú stránky v "
                               "priečinku %2/ zipu %3; Moodle ich pri nahratí preskočí.")
                        .arg(QString::number(P.Outside), FeedbackPages::OutsideFolder,
                             ShownFileName(*m_opt.Feedback)));
    }

    const GradeOptions& m_opt;
    GradedTests::Settings m_how = m_opt.How; // with the breakpoints decided once cases are read
    QIODevice& m_out;
    QIODevice& m_err;
    int m_lostErrno = 0;
    qint64 m_unflushed = 0; // bytes written since the last flush
    std::optional<ReferenceGrading::Plan> m_plan;
    QByteArrayList m_model; // the model's program, for the pictures of its runs
    ProgramCanonical::Groups m_lookAlikes;
    QHash<QString, QString> m_readableNames; // shown name -> the name the JSON objects carry
    QList<GradedTests::Case> m_cases;        // as graded, with the points each is worth
    Points::Scheme m_points;
    std::optional<Worksheet::Sheet> m_sheet;
    const PlainWords m_words;
};

} // namespace

// Whether --dir names an archive of submissions rather than a folder.
bool IsArchive(const QString& Path) {
    struct stat St {};
    return Path.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) &&
           (::stat(FileNameToBytes(Path).constData(), &St) != 0 || !S_ISDIR(St.st_mode));
}

// The rows of the learning system's submissions (a folder or the downloaded archive), or of
// a plain archive of programs; the notes on what is left out.
QStringList SubmissionSources(GradeOptions& O) {
    QString Where = *O.Dir;
    while (Where.size() > 1 && Where.endsWith(QLatin1Char('/')))
        Where.chop(1);
    const auto Joined = [](const QString& Place, const QString& Name) {
        return Place.endsWith(QLatin1Char('/')) ? Place + Name : Place + QLatin1Char('/') + Name;
    };
    QStringList Notes;
    SubmissionLayout::Listing L;
    std::optional<SubmissionArchive> Archive;
    if (IsArchive(*O.Dir)) {
        Archive.emplace(*O.Dir);
        QString Inside = Where;
        const QList<SubmissionLayout::Item> Items =
            SubmissionLayout::Unwrapped(Archive->Items(), &Inside);
        L = SubmissionLayout::IsMoodle(Items) ? SubmissionLayout::Moodle(Inside, Items)
                                              : SubmissionLayout::Plain(Inside, Items);
        Notes = Archive->Notes();
        // The archive is the input a report must not replace.
        O.Programs << *O.Dir;
    } else {
        L = SubmissionLayout::Moodle(Where, SubmissionLayout::FolderItems(*O.Dir));
    }
    Notes += L.Notes;
    for (const SubmissionLayout::Row& R : L.Rows) {
        ProgramSource S;
        S.Who = R.Who;
        S.Note = R.Note;
        S.FileNote = R.FileNote;
        S.None = R.Program.isEmpty();
        S.InArchive = Archive.has_value();
        S.Path = S.None ? Joined(Where, R.Who.Folder) : (S.InArchive ? R.Program : R.Open);
        if (!R.Who.Participant.isEmpty())
            S.Name = R.Shown;
        if (!S.None && S.InArchive) {
            try {
                S.Bytes = Archive->ReadProgram(R.Index, R.Program);
            } catch (const FileError& E) {
                // Past a limit nothing is graded; a damaged entry is that student's alone.
                if (E.Reason() == FileError::TooLarge)
                    throw;
                S.ReadError = E.Text();
            }
        } else if (!S.None) {
            O.Programs << R.Open;
        }
        O.Sources << S;
    }
    return Notes;
}

int Grade(const QStringList& Args, QIODevice& Out, QIODevice& Err) {
    GradeOptions O = ParseArgs(Args);
    QStringList Notes;
    if (O.Dir && (IsArchive(*O.Dir) || SubmissionLayout::IsMoodleFolder(*O.Dir))) {
        Notes = SubmissionSources(O);
        if (O.Sources.isEmpty()) {
            for (const QString& Note : Notes)
                SayLine(Err, Note);
            throw Failure{ExitNoInput, QCoreApplication::translate(
                                           "Cli", "V archíve %1 nie je žiadny program *.tur.")
                                           .arg(ShownFileName(*O.Dir))};
        }
    } else if (O.Dir) {
        FolderListing L = ProgramsInFolder(*O.Dir);
        O.Programs = L.Programs;
        Notes = L.Notes;
        if (O.Programs.isEmpty()) {
            for (const QString& Note : Notes)
                SayLine(Err, Note);
            throw Failure{ExitNoInput, QCoreApplication::translate(
                                           "Cli", "V priečinku %1 nie je žiadny program *.tur.")
                                           .arg(ShownFileName(*O.Dir))};
        }
    }
    CheckReportPaths(O);
    for (const QString& Note : Notes)
        SayLine(Err, Note);
    Grader G(O, Out, Err);
    return G.Run();
}

QString GradeUsage() {
    return QCoreApplication::translate("Cli", "Použitie:\n") + GradeUsageText();
}

} // namespace Cli
