// SPDX-License-Identifier: MIT
// The grading layer in English: what a person reads is English, what a file holds is the
// same in either language.
#include "InEnglish.h"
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
#include "grading/Worksheet.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace GradedTests;
using Language::Lang;

namespace {

// EXAMPLES is a macro the build must define as a string literal holding the folder of the example
// files; the tests join names such as /sucet.tsk to it, so it carries no trailing slash.
const QString Examples = QStringLiteral(EXAMPLES);

// Adds two groups of units, leaving the sum in cells 1.. and halting in state 3.
const QByteArrayList Sum{"0 1 1 0 R ;", "0 0 1 1 R ;", "1 1 1 1 R ;", "1 0 0 2 L ;", "2 1 0 3 N ;"};
// Stays where it is for ever: the configuration after its first step is the one before it.
const QByteArrayList Loop{"0 0 0 0 N ;"};
// Stays on the first unit for ever.
const QByteArrayList Stuck{"0 1 1 0 N ;"};
// Writes a unit and moves right for ever: it comes to the tape's right end.
const QByteArrayList Writer{"0 0 1 0 R ;"};
// Walks right over the empty tape and back: never the same configuration, never a halt.
const QByteArrayList Wanderer{"0 0 0 1 R ;", "1 0 0 0 R ;"};

// Text with the person's own data taken out (names of files and students, inputs, program
// lines): what is left is the program's own words.
QString WithoutData(QString Text, const QStringList& Data) {
    // Names go out in list order, at each place they occur. When one entry contains another,
    // taking out the shorter one first breaks up the longer, which is then no longer found and
    // stays in part.
    for (const QString& D : Data)
        Text.remove(D);
    return Text;
}

// Where a Slovak letter remains, with the text around it; empty when none does.
QString SlovakLeft(const QString& Text) {
    // The callers compare this result with an empty string, so a failing test prints the spot
    // itself. A letter at position 100 gives characters 60 to 139; one at position 10 starts the
    // excerpt at 0, since a negative start is raised to 0.
    const qsizetype At = FirstSlovakLetter(Text);
    if (At < 0)
        return {};
    return Text.mid(std::max<qsizetype>(0, At - 40), 80);
}

// Parses the text as a case file named f.tsk and grades the program on it from start state 0. The
// text may hold several lines, giving a result for each case; a malformed line throws from Parse
// before anything is graded.
QList<CaseResult> GradeLine(const QByteArrayList& Program, const QByteArray& Line,
                            int Limit = 500) {
    return Grade(Program, Parse(Line, QStringLiteral("f.tsk")).Cases,
                 Settings{QStringLiteral("0"), Limit});
}

// The tags of a page with their names, ids and classes: what stays when every text is
// taken out. Texts sit between tags and in titles and labels.
QStringList Markup(const QString& Html) {
    // Attribute text runs up to the first “>”, so this relies on the pages writing “>” inside
    // attribute values as &gt;. Comments and the doctype do not match, as a letter must follow “<”
    // or “</”.
    static const QRegularExpression Tag(QStringLiteral("<(/?[a-zA-Z][a-zA-Z0-9]*)([^>]*)>"));
    // Attributes outside this list, such as title, aria-label and lang, are dropped because they
    // may differ between languages. For example <td class="name" title="ok"> becomes td
    // class="name", and </td> becomes /td. The values of the kept ones are compared too, so a
    // class name or a data value must not be translated.
    static const QRegularExpression Kept(
        QStringLiteral("\\b(id|class|data-[a-z]+|onclick|role|x|y|width|height)=\"[^\"]*\""));
    QStringList Out;
    for (auto T = Tag.globalMatch(Html); T.hasNext();) {
        const QRegularExpressionMatch M = T.next();
        QString Line = M.captured(1);
        for (auto A = Kept.globalMatch(M.captured(2)); A.hasNext();)
            Line += QLatin1Char(' ') + A.next().captured(0);
        Out << Line;
    }
    return Out;
}

// The page made in each language; English stays on afterwards.
std::pair<QString, QString> BothLanguages(const std::function<QByteArray()>& Make) {
    // Make runs once under each language, so whatever should follow the language, gradings
    // included, has to be built inside it and not captured ready-made. Slovak comes first so that
    // English, which the other tests count on, is the language left behind.
    Language::Use(Lang::Slovak);
    const QString Slovak = QString::fromUtf8(Make());
    Language::Use(Lang::English);
    return {Slovak, QString::fromUtf8(Make())};
}

// Participants 101 to 109, none graded yet.
Worksheet::Sheet Sheet() {
    // The grade and comment fields are left empty for Worksheet::Fill to write into. An entry
    // meant for this sheet needs a number from 101 to 109, as the loop stops before 110.
    QByteArray Bytes = "Identifier,\"Full name\",Grade,\"Feedback comments\"\n";
    for (int P = 101; P < 110; ++P)
        Bytes += "\"Participant " + QByteArray::number(P) + "\",\"Ján Novák\",,\n";
    return Worksheet::Parse(Bytes, QStringLiteral("hodnotenie.csv"), {});
}

} // namespace

// Qt Test runs the private slots in the order they are declared, calling a slot with the suffix
// _data first to fill the table its partner reads through QFETCH. The language is a shared
// setting: initTestCase turns English on, and the tests that switch to Slovak turn English on
// again before their first check, so a failing check does not leave Slovak on for the next slot.
class TestGradingInEnglish : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void explanations_data();
    void explanations();
    void messages_data();
    void messages();
    void errors_data();
    void errors();
    void classPage();
    void feedbackPages_data();
    void feedbackPages();
    void filesAreTheSameInEveryLanguage();
};

void TestGradingInEnglish::initTestCase() {
    // This runs before the _data slots, which matters for messages_data: it produces the texts
    // under test while filling its table, so English has to be on by then.
    Language::Use(Lang::English);
    // translate() gives back its source text, here Slovak, when it finds no translation. Checking
    // one known string shows that the English texts are really loaded; if it fails, Qt Test does
    // not run the test slots, instead of reporting one failure per text.
    QCOMPARE(QCoreApplication::translate("GradedTests", "Prešlo %1 z %2 prípadov"),
             QStringLiteral("%1 of %2 cases passed"));
}

void TestGradingInEnglish::cleanupTestCase() {
    // Puts back the language that initTestCase replaced with English; Qt Test calls this slot even
    // after failed tests.
    Language::Use(Lang::Slovak);
}

void TestGradingInEnglish::explanations_data() {
    QTest::addColumn<QByteArrayList>("program");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("result");

    // On 3 5 the machine passes three units, fills the gap in cell 4, passes five more up to cell
    // 9, steps back from cell 10 and erases cell 9. Eight units remain, so units=9 fails while
    // halt holds, and the line names just the term that failed.
    QTest::newRow("a term that failed")
        << Sum << QByteArray("3 5 => halt units=9") << 500 << "FAIL: expected units=9, got units=8";
    // The same run takes 3 + 1 + 5 + 1 + 1 = 11 steps and halts on cell 9. The got part answers
    // term by term in the order of the expectation, and the bound steps<=3 is answered with the
    // real count, steps=11. The tape text begins at cell 0, hence its leading 0.
    QTest::newRow("several kinds of term")
        << Sum << QByteArray("3 5 => head=1 steps<=3 tape=01") << 500
        << "FAIL: expected head=1 steps<=3 tape=01, got head=9 steps=11 tape=011111111";
    // Both lines of this program move right, so 40 steps from cell 1 lead to cell 41. The limit
    // has to stay well below the distance to cell 254, or the run would end at the tape's end and
    // give another reason.
    QTest::newRow("the step limit used up")
        << Wanderer << QByteArray("=> halt") << 40
        << "FAIL: expected halt, got nohalt (step limit of 40 used up, the machine did not halt "
           "before it)";
    // State, head and tape are unchanged by the first step, so the run is known to repeat for
    // ever. The explanation then gives this proof and not the limit of 500.
    QTest::newRow("a proof that it never halts")
        << Loop << QByteArray("=> halt") << 500
        << "FAIL: expected halt, got nohalt (proof: the configuration after step 1 is the one "
           "after step 0, the machine never halts)";
    // The machine writes units into cells 1 to 253 and is stopped on reaching cell 254, which
    // gives units=253. The limit of 5000 is far above those 253 steps, so it cannot be the reason
    // reported.
    QTest::newRow("the tape's right end")
        << Writer << QByteArray("=> units=3") << 5000
        << "FAIL: expected units=3, got units=253 (nohalt: the head came to the right end of "
           "the tape (cell 254))";
    QTest::newRow("a passing nohalt says why")
        << Loop << QByteArray("=> nohalt") << 500
        << "ok, nohalt (proof: the configuration after step 1 is the one after step 0, the "
           "machine never halts)";
    // Parse accepts the input 2 x without checking it; the refusal comes when the case is graded.
    // It therefore appears as a failed case and not as an exception.
    QTest::newRow("an input the units prompt refuses")
        << Sum << QByteArray("2 x => halt") << 500 << "FAIL: Error: Cannot convert x to a number.";
    QTest::newRow("an empty program")
        << QByteArrayList{} << QByteArray("1 => halt") << 500
        << "FAIL: The program is empty: it has no line with an instruction, the machine has "
           "nothing to do.";
    // The single line belongs to state q while grading starts in state 0, so the machine has no
    // line to begin with.
    QTest::newRow("no line for the start state")
        << QByteArrayList{"q 0 1 r R ;"} << QByteArray("1 => halt") << 500
        << "FAIL: No line of the program begins with the start state “0”, the machine cannot "
           "start (the state is the first field of a line).";
    // One line over InstrCount is the smallest list that gets refused. The expected text takes its
    // numbers from the constant, so it stays right if the capacity changes.
    QTest::newRow("more lines than the machine holds")
        << QByteArrayList(InstrCount + 1, "0 0 0 0 N ;") << QByteArray("1 => halt") << 500
        << QStringLiteral("FAIL: The list holds %1 instructions, but the Turing machine takes at "
                          "most %2. Remove the extra lines.")
               .arg(InstrCount + 1)
               .arg(InstrCount);
}

// A grading begun in English explains in English: the line of each case, its reason and
// why the machine did not run.
void TestGradingInEnglish::explanations() {
    QFETCH(QByteArrayList, program);
    QFETCH(QByteArray, line);
    QFETCH(int, limit);
    QFETCH(QString, result);
    const QList<CaseResult> Results = GradeLine(program, line, limit);
    // Must stay ahead of first(), which needs a list that is not empty; a failed QCOMPARE leaves
    // the function.
    QCOMPARE(Results.size(), 1);
    const CaseResult& R = Results.first();
    QCOMPARE(ResultText(R), result);
    QString Appended;
    // The explanation can be had in two ways, appended to a string or returned as a new one, and
    // both have to give the same text.
    R.AppendExplanation(Appended);
    QCOMPARE(Appended, R.Explanation());
    // When the machine did not run there are no terms to compare, so the explanation is the
    // message itself.
    if (!R.Ran)
        QCOMPARE(R.Message, R.Explanation());
    // A reason for not halting has to be in the line whether the case passed or failed: the row
    // with the expectation nohalt passes and still carries the proof.
    if (R.Why != CaseResult::NoHaltReason::None)
        QVERIFY(result.contains(R.Reason()));
    QCOMPARE(SlovakLeft(result), QString());
}

void TestGradingInEnglish::messages_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("english");

    Session S;
    // 3 + 5 leaves 8 units and passes; 1 + 1 leaves 2 and not 3, so one case of two passes.
    S.Results = GradeLine(Sum, "3 5 => units=8\n1 1 => units=3\n");
    QTest::newRow("the summary of a case file") << S.Summary() << "1 of 2 cases passed";
    QTest::newRow("one breakpoint") << BreakpointHint({"0 0 1 0 R ;", "*0 1 1 0 R ;"})
                                    << "Line 2 has a breakpoint; grading runs through it as if it "
                                       "were not there (remove it from the finished program).";
    QTest::newRow("several breakpoints")
        << BreakpointHint({"*0 0 1 0 R ;", "*0 1 1 0 R ;"})
        << "Lines 1, 2 have breakpoints; grading runs through them as if they were not there "
           "(remove them from the finished program).";
    QTest::newRow("an input cut by the tape's end")
        << CutInputText(QStringLiteral("dlhy.tsk"), 3)
        << "dlhy.tsk:3: the input does not fit on the tape (units from cell 1 up to cell 254 at "
           "most); the machine gets only its beginning.";
    Points::Score Score;
    // Points and grades are whole numbers in hundredths: 750 reads as 7,5 and 1500 as 15. The
    // decimal comma stays in the English text as well.
    Score.Earned = 750;
    Score.Total = 1000;
    Score.Grade = 1500;
    Score.MaxGrade = 2000;
    QTest::newRow("points and the grade")
        << Points::ScoreText(Score) << "Points: 7,5 of 10, grade 15 of 20";
    QTest::newRow("a look-alike program")
        << ProgramCanonical::SameAsText(QStringLiteral("eva.tur")) << "the same program as eva.tur";
    QTest::newRow("a look-alike with other results")
        << ProgramCanonical::SameAsText(QStringLiteral("eva.tur"), true)
        << "looks like the same program as eva.tur, but with other results";

    // The generator gives 3 × 2 = 6 inputs, from 0 0 to 2 1. The model runs on them here, and what
    // it leaves becomes the expectation in P.Cases. Judge and VerdictText need results graded on
    // those same cases, so both gradings below use P.Cases.
    const ReferenceGrading::Plan P = ReferenceGrading::Prepare(
        Sum, QStringLiteral("vzor.tur"), ReferenceGrading::Generate(QStringLiteral("0..2 0..1")),
        ReferenceGrading::CompareTape, Settings{});
    const QList<CaseResult> Same = Grade(Sum, P.Cases, Settings{});
    QTest::newRow("a verdict: the same as the model")
        << ReferenceGrading::VerdictText(P, Same, ReferenceGrading::Judge(P, Same))
        << "like the model on all 6 inputs";
    // With no units in the first group this program loops where the model halts, so 0 0 and 0 1
    // differ. With units there it halts at once and leaves the tape as it was: right for 1 0 and 2
    // 0, wrong for 1 1 and 2 1, where the gap stays. That makes 4 of 6, and for 0 0 the outcome
    // differs although both tapes are empty.
    const QList<CaseResult> Other = Grade(Loop, P.Cases, Settings{});
    QTest::newRow("a verdict: otherwise than the model")
        << ReferenceGrading::VerdictText(P, Other, ReferenceGrading::Judge(P, Other))
        << "unlike the model on 4 of 6 inputs; smallest „0 0“: model halt tape=, program "
           "nohalt tape=";
    // Here the looping program is the model. On input 0 it never halts, so there is nothing to
    // compare a student with and the input goes to Left with its reason; on input 1 it has no
    // matching line and halts.
    const ReferenceGrading::Plan Looping = ReferenceGrading::Prepare(
        Loop, QStringLiteral("vzor.tur"), ReferenceGrading::Generate(QStringLiteral("0..1")),
        ReferenceGrading::CompareTape, Settings{});
    QTest::newRow("an input the model leaves out")
        << ReferenceGrading::SkippedText(Looping, Looping.Left.first())
        << "vzor.tur: input „0“ left out: the model did not halt: proof: the configuration "
           "after step 1 is the one after step 0, the machine never halts";
    // This model also halts on input 1, but on 0 it walks on over empty cells until the 30 steps
    // are used up. No configuration repeats, so the reason is the limit and not a proof.
    const ReferenceGrading::Plan Limited = ReferenceGrading::Prepare(
        Wanderer, QStringLiteral("vzor.tur"), ReferenceGrading::Generate(QStringLiteral("0..1")),
        ReferenceGrading::CompareTape, Settings{QStringLiteral("0"), 30});
    QTest::newRow("an input the model runs to the limit on")
        << Limited.Left.first().Why << "the model did not halt within the limit of 30 steps";
}

// Everything else the layer tells a person, one row per kind.
void TestGradingInEnglish::messages() {
    QFETCH(QString, text);
    QFETCH(QString, english);
    QCOMPARE(text, english);
}

void TestGradingInEnglish::errors_data() {
    QTest::addColumn<int>("what");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("error");

    // The numbers 0 to 4 are the case labels in errors(), which cannot see this local enum. A new
    // kind has to be added in both places with the same number. Inside this function the name
    // Sheet means the enumerator and hides the helper function.
    enum { CaseFile, Generator, Compare, Sheet, Archive };
    QTest::newRow("a case file's unknown term")
        << int(CaseFile) << QByteArray("1 => halt hlat")
        << "f.tsk:1: unknown term “hlat” (known: halt, nohalt, breakpoint, left, units=N, "
           "tape=TEXT, state=S, head=N, steps<=N, limit=N and points=N)";
    QTest::newRow("a case file's bad number") << int(CaseFile) << QByteArray("1 => units=x")
                                              << "f.tsk:1: bad number in the term “units=x”";
    QTest::newRow("a line without an arrow")
        << int(CaseFile) << QByteArray("3 5 halt")
        << "f.tsk:1: “=>” is missing between the input and the expectation in the line “3 5 halt”";
    QTest::newRow("terms that contradict each other")
        << int(CaseFile) << QByteArray("1 => halt nohalt")
        << "f.tsk:1: the terms “halt” and “nohalt” contradict each other, the case could never "
           "pass";
    QTest::newRow("a case file without a case")
        << int(CaseFile) << QByteArray("# nic\n")
        << "f.tsk:1: the test file has no case (a line “INPUT => EXPECTATION”), it could check "
           "nothing";
    QTest::newRow("a generator's empty range")
        << int(Generator) << QByteArray("3..1 2") << "the range “3..1” is empty";
    QTest::newRow("a generator's word with a letter twice")
        << int(Generator) << QByteArray("words:aba:0..2")
        << "“words:aba:0..2”: each letter may be in the list only once";
    // Each range has 51 values, and 51 × 51 × 51 = 132651, which is over the allowed 100000.
    QTest::newRow("a generator of too many inputs")
        << int(Generator) << QByteArray("0..50 0..50 0..50")
        << "the generator “0..50 0..50 0..50” gives more than 100000 inputs";
    // The known part, tape, is accepted, and the message names just the part it could not use.
    QTest::newRow("a comparison it does not know")
        << int(Compare) << QByteArray("tape,farba")
        << "cannot compare “farba” (known: tape, units, outcome and state, separated by commas)";
    // The length 6 must be given, because the bytes contain zeros and a plain literal would end at
    // the first one. FF FE is the byte order mark of little-endian UTF-16.
    QTest::newRow("a worksheet in UTF-16") << int(Sheet) << QByteArray("\xFF\xFEI\0d\0", 6)
                                           << "Worksheet h.csv: it is in UTF-16; save it as CSV "
                                              "in UTF-8, as Moodle gives it";
    // Both missing columns are reported in one message, together with the columns that were found,
    // so a person can correct everything at once.
    QTest::newRow("a worksheet without its columns")
        << int(Sheet) << QByteArray("Meno,Body\n")
        << "Worksheet h.csv: the column “Grade” is missing (in another language name it with "
           "--grade-column NAME); the column “Feedback comments” is missing (in another language "
           "name it with --feedback-column NAME; Moodle must have feedback comments turned on); "
           "the worksheet's columns are “Meno”, “Body”";
    QTest::newRow("an archive that is no zip")
        << int(Archive) << QByteArray("no zip at all")
        << "Cannot read the archive odovzdania.zip: it is not a zip archive, or its end is "
           "missing (the file is incomplete).";
}

// The errors of the case file, the generators, the worksheet and the archive.
void TestGradingInEnglish::errors() {
    QFETCH(int, what);
    QFETCH(QByteArray, input);
    QFETCH(QString, error);
    QString Got;
    QTemporaryDir Dir;
    // Got stays empty when nothing is thrown. As the rows all expect a message, input that is
    // wrongly accepted fails at the final comparison.
    try {
        switch (what) {
        case 0:
            Parse(input, QStringLiteral("f.tsk"));
            break;
        case 1:
            ReferenceGrading::Generate(QString::fromUtf8(input));
            break;
        case 2:
            ReferenceGrading::ParseCompare(QString::fromUtf8(input));
            break;
        case 3:
            Worksheet::Parse(input, QStringLiteral("h.csv"), {});
            break;
        case 4: {
            const QString Path = Dir.filePath(QStringLiteral("odovzdania.zip"));
            QFile F(Path);
            QVERIFY(F.open(QIODevice::WriteOnly));
            F.write(input);
            // The file is closed before the archive is opened, so that the buffered bytes are on
            // disk when SubmissionArchive reads them.
            F.close();
            SubmissionArchive A(Path);
            break;
        }
        }
    } catch (const std::runtime_error& E) {
        Got = QString::fromStdString(E.what());
    }
    // The temporary folder has a different name in each run, so it is cut from the message to
    // leave the bare file name that the table expects.
    Got.remove(Dir.path() + QLatin1Char('/'));
    QCOMPARE(Got, error);
}

// The class page: its words in English, its markup, data and chart as in Slovak.
void TestGradingInEnglish::classPage() {
    ClassReport::Report R;
    R.CasesName = QStringLiteral("súčet.tsk");
    R.CommandLine = QStringLiteral("vendax-cli grade *.tur súčet.tsk --report trieda.html");
    // A fixed time keeps the page the same from run to run and between the two languages.
    R.When = QDateTime(QDate(2024, 5, 9), QTime(14, 7));
    R.Cases =
        Parse("3 5 => halt units=8\n2 2 => units=4 points=2\n", QStringLiteral("f.tsk")).Cases;
    // The worth of each case in hundredths of a point, in the order of R.Cases: the first is worth
    // one point, the second two, as its term points=2 says.
    R.Worth = {100, 200};
    R.MaxGrade = 1000;
    // The programs are graded inside the lambda, so the reasons in the results are made in the
    // language of the page. Each call works on a copy of R, so the second page does not pick up
    // students from the first.
    auto Report = [&] {
        ClassReport::Report Made = R;
        ClassReport::Student Jan;
        Jan.Name = QStringLiteral("Ján Novák");
        Jan.Results = Grade(Sum, R.Cases, Settings{});
        ClassReport::Student Eva;
        Eva.Name = QStringLiteral("Eva Malá");
        Eva.Results = Grade(Stuck, R.Cases, Settings{});
        // The likeness is set by hand and not detected, so this checks how the page words it and
        // not how similar programs are found.
        Eva.SameAs = Jan.Name;
        Eva.OtherResults = true;
        Eva.Note = QStringLiteral("žiadny iný súbor");
        Made.Students = {Jan, Eva};
        return ClassReport::Html(Made);
    };
    const auto [Slovak, English] = BothLanguages(Report);
    QCOMPARE(Markup(English), Markup(Slovak));
    // Markup drops the lang attribute, so the comparison above would not notice a wrong language
    // there; it is checked on its own.
    QVERIFY(Slovak.contains(QStringLiteral("<html lang=\"sk\">")));
    QVERIFY(English.contains(QStringLiteral("<html lang=\"en\">")));
    for (const char* Text :
         {"<h1>Class results</h1>", "<title>Class results: súčet.tsk</title>", "<dt>Test file</dt>",
          "title=\"Sort by name\">Student</button>", "aria-label=\"Distribution of points\"",
          ">% of cases passed</text>", "<td class=\"name\">Success rate</td>",
          "title=\"line 2: “2 2” =&gt; units=4 points=2 (points: 2)\"",
          "looks like the same program as Ján Novák, but with other results", "title=\"ok, halt\"",
          "title=\"expected halt, got nohalt (proof: the configuration"})
        QVERIFY2(English.contains(QString::fromUtf8(Text)), Text);
    // Taking out the case file's name first breaks up the command line, so that entry no longer
    // matches as a whole. What remains of it is plain ASCII and does not count as Slovak.
    const QString Left = SlovakLeft(
        WithoutData(English, {R.CasesName, R.CommandLine, QStringLiteral("Ján Novák"),
                              QStringLiteral("Eva Malá"), QStringLiteral("žiadny iný súbor")}));
    QVERIFY2(Left.isEmpty(), qPrintable(Left));
}

// The two rows take the two ways a page is built: against a case file with a program that runs,
// and against a model solution with one that cannot start. Each lists texts that must all be found
// on the English page.
void TestGradingInEnglish::feedbackPages_data() {
    QTest::addColumn<bool>("model");
    QTest::addColumn<QByteArrayList>("program");
    QTest::addColumn<QStringList>("english");

    QTest::newRow("a case file, a case that failed")
        << false << Loop
        << QStringList{"<h1>Feedback</h1>",
                       "<dt>Test file</dt>",
                       "<dt>Result</dt>",
                       "<h2>First case that did not pass</h2>",
                       "<h2>Cases</h2>",
                       "<th>Line</th><th>Input</th><th>Expected</th><th>Result</th><th>Run</th>"
                       "<th>Tape at the end</th><th>Reason</th>",
                       "<td class=\"verdict\">error</td>",
                       "nohalt, steps: 500, state: 0, head: 1, units: 4",
                       "<dt>Points</dt>"};
    QTest::newRow("against a model, a program that does not run")
        << true << QByteArrayList{"q 0 1 r R ;"}
        << QStringList{"<dt>Model solution</dt>",
                       "<dt>Inputs</dt>",
                       "<th>Input no.</th>",
                       "<td>not run</td>",
                       "No line of the program begins with the start state “0”",
                       "<th>Model solution</th>",
                       "The machine did not start: No line"};
}

// A student's page: in English, and built as the Slovak page is.
void TestGradingInEnglish::feedbackPages() {
    QFETCH(bool, model);
    QFETCH(QByteArrayList, program);
    QFETCH(QStringList, english);
    // Called once per language, so the task, the model's plan and the grading are all made anew
    // under the language of that page.
    auto Page = [&] {
        FeedbackPages::Task T;
        T.When = QDateTime(QDate(2024, 5, 9), QTime(14, 7));
        if (model) {
            // CasesName has two meanings: with a model it is the generator that PrepareFiles turns
            // into inputs, without one it is the path of a case file.
            T.ModelName = Examples + QStringLiteral("/palindrom.tur");
            T.CasesName = QStringLiteral("words:ab:0..2");
            T.Model = InstructionFile::Read(T.ModelName);
            T.Plan = ReferenceGrading::PrepareFiles(T.ModelName, T.CasesName, QString(), T.How);
        } else {
            T.CasesName = Examples + QStringLiteral("/sucet.tsk");
        }
        FeedbackPages::Submission S;
        S.Who.FullName = QStringLiteral("Ján Novák");
        S.ProgramName = QStringLiteral("novák.tur");
        S.Program = program;
        // The plan's cases carry what the model left on the tape; without a plan they come from
        // the case file. The score below has to be counted on the same list that was graded.
        const QList<Case> Cases = T.Plan ? T.Plan->Cases : Read(T.CasesName).Cases;
        S.Results = Grade(program, Cases, T.How);
        S.Hints = Hints(program, T.How.Start);
        S.Score = Points::ScoreOf(Cases, S.Results, {});
        return FeedbackPages::Page(T, S);
    };
    const auto [Slovak, English] = BothLanguages(Page);
    QCOMPARE(Markup(English), Markup(Slovak));
    for (const QString& Text : english)
        QVERIFY2(English.contains(Text), qPrintable(Text));
    QStringList Data{QStringLiteral("Ján Novák"), QStringLiteral("novák.tur")};
    for (const QByteArray& Line : program)
        Data << QString::fromLatin1(Line);
    // The program check's findings and the picture's title are the analysis's to translate.
    QString Mine = English;
    // The match is non-greedy, so it ends at the nearest closing tag and keeps the text between
    // two such blocks under the check. The dot has to match line breaks as well, since these
    // blocks may span lines. Their markup was already compared above on the whole pages.
    Mine.remove(QRegularExpression(QStringLiteral("<ul id=\"hints\">.*?</ul>|<svg.*?</svg>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    const QString Left = SlovakLeft(WithoutData(Mine, Data));
    QVERIFY2(Left.isEmpty(), qPrintable(Left));
}

// What a file holds never depends on the language: the results' CSV and the worksheet
// with its feedback comments, from gradings begun in either language.
void TestGradingInEnglish::filesAreTheSameInEveryLanguage() {
    const QList<Case> Cases = Read(Examples + QStringLiteral("/sucet.tsk")).Cases;
    const ReferenceGrading::Plan Plan =
        ReferenceGrading::PrepareFiles(Examples + QStringLiteral("/palindrom.tur"),
                                       QStringLiteral("words:ab:0..3"), QString(), Settings{});
    // Chosen for different explanations: a run that halts, a proof of looping, the tape's right
    // end, an empty program and one without a line for the start state.
    const QList<QByteArrayList> Programs{Sum, Loop, Writer, {}, {"q 0 1 r R ;"}};
    auto Files = [&] {
        QByteArray Csv;
        QList<Worksheet::Entry> Entries;
        for (qsizetype I = 0; I < Programs.size(); ++I) {
            const QList<CaseResult> Results = Grade(Programs[I], Cases, Settings{});
            Csv += ResultsCsv(Results, QStringLiteral("p%1.tur").arg(I));
            StudentSummary::Graded G;
            G.Cases = Cases;
            G.Results = Results;
            G.Score = Points::ScoreOf(Cases, Results, {true, 10 * Points::One});
            // Numbers run from 101 upwards, one per program, and 109 is used below for the grading
            // against the model. A ninth program would take that number too.
            Entries << Worksheet::Entry{QString::number(101 + I), QString::number(I), QString(),
                                        StudentSummary::Feedback(G)};
        }
        // Against a model, the verdict goes into the comment.
        const QList<CaseResult> Other = Grade(Loop, Plan.Cases, Settings{});
        StudentSummary::Graded G;
        G.Cases = Plan.Cases;
        G.Results = Other;
        // Stores a pointer and not a copy, so Plan has to outlive G; it does, being a local of the
        // enclosing function.
        G.Model = &Plan;
        Entries << Worksheet::Entry{QStringLiteral("109"), QStringLiteral("m"), QString(),
                                    StudentSummary::Feedback(G)};
        return Csv + Worksheet::Fill(Sheet(), Entries).Bytes;
    };
    // Files grades anew on each call, so this compares gradings begun in different languages and
    // not one result written twice.
    Language::Use(Lang::Slovak);
    const QByteArray Slovak = Files();
    Language::Use(Lang::English);
    QCOMPARE(Files(), Slovak);
    // Equal bytes alone would also come from files without any explanations, or from English ones
    // both times. These three phrases show that the proof, the reason for not running and the
    // model's verdict are there, and in Slovak.
    QVERIFY(Slovak.contains("nohalt (dôkaz: konfigurácia po kroku 1"));
    QVERIFY(Slovak.contains("Program je prázdny"));
    QVERIFY(Slovak.contains("inak ako vzor na"));
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestGradingInEnglish)
#include "TestGradingInEnglish.moc"
