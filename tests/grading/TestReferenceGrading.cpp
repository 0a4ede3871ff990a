// SPDX-License-Identifier: MIT
// Grading against a model solution: the generators, the plan the model's runs make, the
// verdict's smallest difference, and the canonical form that finds look-alike programs.
#include "files/FileFormats.h"
#include "grading/ProgramCanonical.h"
#include "grading/ReferenceGrading.h"

#include <QtTest>

using namespace ReferenceGrading;

namespace {

const QString Examples = QStringLiteral(EXAMPLES);

QStringList InputsOf(const Inputs& In) {
    QStringList Out;
    for (const GradedTests::Case& C : In.Cases)
        Out << C.Input;
    return Out;
}

QByteArrayList Palindrome() {
    return InstructionFile::Read(Examples + QStringLiteral("/palindrom.tur"));
}

// The palindrome with one line changed: when all that is left of a word is "ba", it is
// taken for a palindrome ("ba", "abaa", "bbaabb"...).
QByteArrayList WrongOnBa() {
    QByteArrayList P = Palindrome();
    for (QByteArray& Line : P)
        if (Line.startsWith("d x x N N"))
            Line = "d x x A N ;";
    return P;
}

// Every state renamed but the start state and the halting ones (whose names the verdict
// compares), the lines reversed, the comments gone.
QByteArrayList Renamed(const QByteArrayList& Program) {
    QByteArrayList Out;
    for (const QByteArray& Line : Program) {
        TInstruction I = TTuringMachine::ParseInstruction(Line.toStdString());
        auto Rename = [](std::string& S) {
            if (S != "0" && S != "A" && S != "N" && !S.empty())
                S = "q" + S;
        };
        Rename(I.StateId);
        Rename(I.NextStateId);
        I.Comment.clear();
        Out.prepend(QByteArray::fromStdString(TTuringMachine::InstructionToText(I)));
    }
    return Out;
}

// The two states the palindrome halts in, A (a palindrome) and N (not one), swapped: every
// answer turned round, every line where it was.
QByteArrayList SwappedHalts(const QByteArrayList& Program) {
    QByteArrayList Out;
    for (const QByteArray& Line : Program) {
        TInstruction I = TTuringMachine::ParseInstruction(Line.toStdString());
        if (I.NextStateId == "A" || I.NextStateId == "N")
            I.NextStateId = I.NextStateId == "A" ? "N" : "A";
        Out << QByteArray::fromStdString(TTuringMachine::InstructionToText(I));
    }
    return Out;
}

} // namespace

class TestReferenceGrading : public QObject {
    Q_OBJECT
private slots:
    void generators_data();
    void generators();
    void generatorErrors_data();
    void generatorErrors();
    void inputsUpToTheTapesEnd_data();
    void inputsUpToTheTapesEnd();
    void wordsAreShownAsWords();
    void compareWords();

    void palindromeStudents_data();
    void palindromeStudents();
    void theModelsFaultsAreLeftOut();
    void whyAnInputIsLeftOut_data();
    void whyAnInputIsLeftOut();
    void aCaseFilesTermsStillApply();
    void theOutcomeAlwaysCounts();

    void canonicalForms_data();
    void canonicalForms();
    void swappedHaltingStates_data();
    void swappedHaltingStates();
    void lookAlikesThatAnswerOtherwise();
};

void TestReferenceGrading::generators_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("inputs");
    QTest::newRow("one range counts up") << "1..3" << QStringList{"1", "2", "3"};
    QTest::newRow("two ranges give every pair, the last turning fastest")
        << "0..1 2..3" << QStringList{"0 2", "0 3", "1 2", "1 3"};
    QTest::newRow("a fixed count beside a range") << "3 0..1" << QStringList{"3 0", "3 1"};
    QTest::newRow("words by length, then by the letters' order")
        << "words:ab:0..2" << QStringList{"", "1", "2", "1 1", "1 2", "2 1", "2 2"};
    QTest::newRow("the third letter is three units") << "words:xyz:1" << QStringList{"1", "2", "3"};
}

void TestReferenceGrading::generators() {
    QFETCH(QString, text);
    QFETCH(QStringList, inputs);
    QVERIFY(IsGenerator(text));
    const Inputs In = Read(text);
    QCOMPARE(InputsOf(In), inputs);
    QVERIFY(!In.FromFile);
    // Generated inputs are numbered from 1, as lines would be.
    QCOMPARE(In.Cases.constLast().Line, inputs.size());
}

void TestReferenceGrading::generatorErrors_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("an empty range") << "5..2"
                                    << "rozsah „5..2“ je prázdny";
    QTest::newRow("too many triples")
        << "0..80 0..80 0..80"
        << "generátor „0..80 0..80 0..80“ dáva viac ako 100000 vstupov";
    QTest::newRow("too many words") << "words:ab:0..40"
                                    << "generátor „words:ab:0..40“ dáva viac ako 100000 vstupov";
    QTest::newRow("a letter twice") << "words:aba:0..2"
                                    << "„words:aba:0..2“: každé písmeno smie byť v zozname len raz";
    QTest::newRow("words without a length")
        << "words:ab"
        << "„words:ab“: generátor slov sa píše words:PÍSMENÁ:DĹŽKA, napríklad words:ab:0..8";
    // The tape is the first bound: it names the most that fits, however many inputs.
    const QString Cells = QStringLiteral("zmestí sa najviac 254 políčok od políčka 1 (jednotky "
                                         "aj medzery medzi skupinami)");
    QTest::newRow("one unit past the tape")
        << "0..255"
        << "generátor „0..255“: vstup „255“ sa nezmestí na pásku; " + Cells;
    QTest::newRow("a count as large as an int")
        << "0..2147483647"
        << "generátor „0..2147483647“: vstup „2147483647“ sa nezmestí na pásku; " + Cells;
    QTest::newRow("a count larger than any number")
        << "1..123456789012345678901234567890"
        << "generátor „1..123456789012345678901234567890“: vstup "
           "„123456789012345678901234567890“ sa nezmestí na pásku; " +
               Cells;
    QTest::newRow("an empty group past the tape")
        << "253 0..1"
        << "generátor „253 0..1“: vstup „253 1“ sa nezmestí na pásku; " + Cells;
    QTest::newRow("pairs past the tape, whatever their number")
        << "0..999 0..999"
        << "generátor „0..999 0..999“: vstup „999 999“ sa nezmestí na pásku; " + Cells;
    QTest::newRow("one letter, one word per length up to the count's bound")
        << "words:a:0..99999"
        << "generátor „words:a:0..99999“: nie každé slovo dĺžky 99999 sa zmestí na pásku (254 "
           "políčok od políčka 1); najväčšia dĺžka, pri ktorej sa zmestí každé, je 127";
    QTest::newRow("words as long as an int")
        << "words:ab:0..2147483647"
        << "generátor „words:ab:0..2147483647“: nie každé slovo dĺžky 2147483647 sa zmestí na "
           "pásku (254 políčok od políčka 1); najväčšia dĺžka, pri ktorej sa zmestí každé, je 85";
}

void TestReferenceGrading::generatorErrors() {
    QFETCH(QString, text);
    QFETCH(QString, error);
    QVERIFY(IsGenerator(text));
    try {
        Generate(text);
        QFAIL("no error");
    } catch (const InputsError& E) {
        QCOMPARE(E.Text(), error);
    }
}

void TestReferenceGrading::inputsUpToTheTapesEnd_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("largest");
    QTest::newRow("254 units end on the last cell") << "0..254" << 255 << "254";
    QTest::newRow("an empty group on the last cell") << "252 0..1" << 2 << "252 1";
    QTest::newRow("127 one-unit letters and their blanks")
        << "words:a:126..127" << 2 << QStringList(127, QStringLiteral("1")).join(' ');
}

void TestReferenceGrading::inputsUpToTheTapesEnd() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, largest);
    const Inputs In = Generate(text);
    QCOMPARE(In.Cases.size(), count);
    QCOMPARE(In.Cases.constLast().Input, largest);
    // The grader puts all of it on the tape: no unit is dropped at the end.
    int Units = 0;
    for (const QString& Group : largest.split(QLatin1Char(' ')))
        Units += Group.toInt();
    const QList<GradedTests::CaseResult> R =
        GradedTests::Grade({"0 0 0 0 N ;"}, {In.Cases.constLast()}, {});
    QCOMPARE(R[0].Units, Units);
}

void TestReferenceGrading::wordsAreShownAsWords() {
    const Inputs In = Generate(QStringLiteral("words:ab:0..2"));
    QStringList Words;
    for (const GradedTests::Case& C : In.Cases)
        Words << C.Word;
    QCOMPARE(Words, (QStringList{"", "a", "b", "aa", "ab", "ba", "bb"}));
    QCOMPARE(InputShown(In.Cases[5].Input, In.Cases[5].Word), QStringLiteral("„ba“ (2 1)"));
    QCOMPARE(InputShown(In.Cases[0].Input, In.Cases[0].Word), QStringLiteral("„“"));
    // Count groups are shown as they are.
    const Inputs Counts = Generate(QStringLiteral("0..1 2"));
    QCOMPARE(InputShown(Counts.Cases[1].Input, Counts.Cases[1].Word), QStringLiteral("„1 2“"));
}

void TestReferenceGrading::compareWords() {
    QCOMPARE(ParseCompare(QStringLiteral("tape")), int(CompareTape));
    QCOMPARE(ParseCompare(QStringLiteral("units,state")), CompareUnits | CompareState);
    QVERIFY_THROWS_EXCEPTION(InputsError, ParseCompare(QStringLiteral("tape,steps")));
    // A name that is no generator is a case file's.
    QVERIFY(!IsGenerator(QStringLiteral("palindrom.tsk")));
    QVERIFY(!IsGenerator(QStringLiteral("12")));
}

void TestReferenceGrading::palindromeStudents_data() {
    QTest::addColumn<QByteArrayList>("student");
    QTest::addColumn<int>("differ");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("the model itself") << Palindrome() << 0 << "ako vzor na všetkých 511 vstupoch";
    QTest::newRow("a renamed, reordered copy")
        << Renamed(Palindrome()) << 0 << "ako vzor na všetkých 511 vstupoch";
    // Of 511 words up to 8 letters, those that are "ba" with the same letters around it.
    QTest::newRow("wrong on ba: the smallest of the words it gets wrong")
        << WrongOnBa() << 15
        << "inak ako vzor na 15 z 511 vstupov; najmenší „ba“ (2 1): vzor halt state=N, program "
           "halt state=A";
}

void TestReferenceGrading::palindromeStudents() {
    QFETCH(QByteArrayList, student);
    QFETCH(int, differ);
    QFETCH(QString, verdict);
    const GradedTests::Settings How;
    const Plan P = Prepare(Palindrome(), QStringLiteral("palindrom.tur"),
                           Generate(QStringLiteral("words:ab:0..8")), CompareState, How);
    QVERIFY(P.Left.isEmpty());
    QCOMPARE(P.Cases.size(), 511);
    const QList<GradedTests::CaseResult> Results = GradedTests::Grade(student, P.Cases, How);
    const Verdict V = Judge(P, Results);
    QCOMPARE(V.Differ, differ);
    QCOMPARE(VerdictText(P, Results, V), verdict);
}

void TestReferenceGrading::theModelsFaultsAreLeftOut() {
    // Halts on an empty tape, fills the tape with units right of a unit: every input with a
    // unit is the model's fault.
    const QByteArrayList Model{"0 1 1 1 R ;", "1 0 1 1 R ;", "1 1 1 1 R ;"};
    const Plan P = Prepare(Model, QStringLiteral("vzor.tur"), Generate(QStringLiteral("0..2")),
                           CompareTape, GradedTests::Settings{QStringLiteral("0"), 50});
    QCOMPARE(P.Cases.size(), 1);
    QCOMPARE(P.Cases[0].Input, QStringLiteral("0"));
    QCOMPARE(P.Left.size(), 2);
    QCOMPARE(SkippedText(P, P.Left[0]),
             QStringLiteral("vzor.tur: vstup „1“ vynechaný: vzor sa nezastavil do limitu 50 "
                            "krokov"));
    // A model that cannot start leaves every input out, with its reason.
    const Plan None = Prepare({"x 0 0 x N ;"}, QStringLiteral("vzor.tur"),
                              Generate(QStringLiteral("0..2")), CompareTape, {});
    QVERIFY(None.Cases.isEmpty());
    QCOMPARE(None.Left.size(), 3);
}

void TestReferenceGrading::whyAnInputIsLeftOut_data() {
    QTest::addColumn<QByteArrayList>("model");
    QTest::addColumn<QString>("inputs"); // a generator, or a case file's text
    QTest::addColumn<QStringList>("skipped");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("the head reaches the tape's right end")
        << QByteArrayList{"0 0 0 0 R ;", "0 1 1 0 R ;"} << "0..1"
        << QStringList{"m.tur: vstup „0“ vynechaný: vzor sa nezastavil: hlava prišla na pravý "
                       "koniec pásky (políčko 254)",
                       "m.tur: vstup „1“ vynechaný: vzor sa nezastavil: hlava prišla na pravý "
                       "koniec pásky (políčko 254)"}
        << QStringList{};
    QTest::newRow("proved never to halt")
        << QByteArrayList{"0 0 0 0 N ;"} << "0..0"
        << QStringList{"m.tur: vstup „0“ vynechaný: vzor sa nezastavil: dôkaz: konfigurácia po "
                       "kroku 1 sa zhoduje s konfiguráciou po kroku 0, stroj sa nikdy nezastaví"}
        << QStringList{};
    QTest::newRow("a word the model runs off the right end with")
        << QByteArrayList{"0 1 1 0 R ;", "0 0 0 0 R ;"} << "words:ab:1"
        << QStringList{"m.tur: vstup „a“ (1) vynechaný: vzor sa nezastavil: hlava prišla na "
                       "pravý koniec pásky (políčko 254)",
                       "m.tur: vstup „b“ (2) vynechaný: vzor sa nezastavil: hlava prišla na "
                       "pravý koniec pásky (políčko 254)"}
        << QStringList{};
    // A generated input asks for nothing but the model's answer, and falling off the left
    // end is one, as --compare outcome names it.
    QTest::newRow("off the left end of a generated input: its answer")
        << QByteArrayList{"0 0 0 0 L ;", "0 1 1 0 L ;"} << "0..1" << QStringList{}
        << QStringList{"left tape=", "left tape=01"};
    QTest::newRow("off the left end where the case file asks for a halt")
        << QByteArrayList{"0 0 0 0 L ;", "0 1 1 0 L ;"} << "1 =>\n1 1 => left\n"
        << QStringList{"m.tur: vstup „1“ vynechaný: vzor nespĺňa očakávanie súboru: očakávané "
                       "halt, výsledok left"}
        << QStringList{"left tape=0101"};
}

void TestReferenceGrading::whyAnInputIsLeftOut() {
    QFETCH(QByteArrayList, model);
    QFETCH(QString, inputs);
    QFETCH(QStringList, skipped);
    QFETCH(QStringList, expected);
    Inputs In;
    if (inputs.contains(QLatin1String("=>"))) {
        In.FromFile = true;
        In.Cases = GradedTests::Parse(inputs.toUtf8(), QStringLiteral("x.tsk")).Cases;
    } else {
        In = Generate(inputs);
    }
    const Plan P = Prepare(model, QStringLiteral("m.tur"), In, CompareTape, {});
    QStringList Skipped;
    for (const ReferenceGrading::Skipped& S : P.Left)
        Skipped << SkippedText(P, S);
    QCOMPARE(Skipped, skipped);
    QStringList Expected;
    for (const GradedTests::Case& C : P.Cases)
        Expected << C.Expected;
    QCOMPARE(Expected, expected);
}

void TestReferenceGrading::aCaseFilesTermsStillApply() {
    // The case file asks for a halt in state A and at most 30 steps; the model's state is
    // compared as well.
    Inputs In;
    In.FromFile = true;
    In.Cases = GradedTests::Parse("1 2 1 => state=A steps<=30\r\n2 1 => state=A\r\n",
                                  QStringLiteral("x.tsk"))
                   .Cases;
    const Plan P = Prepare(Palindrome(), QStringLiteral("palindrom.tur"), In, CompareState, {});
    // The model itself fails the second line's term: that is its fault, not the class's.
    QCOMPARE(P.Left.size(), 1);
    QCOMPARE(P.Left[0].Model.Line, 2);
    QCOMPARE(P.Cases.size(), 1);
    QCOMPARE(P.Cases[0].Expected, QStringLiteral("state=A steps<=30 halt"));
    const auto Results = GradedTests::Grade(Palindrome(), P.Cases, {});
    QVERIFY(Results[0].Pass);
}

void TestReferenceGrading::theOutcomeAlwaysCounts() {
    // On an empty cell: the same tape as the model's at the limit, but it never halts. On a
    // unit both halt at once.
    const QByteArrayList Model{"0 0 0 1 N ;"};
    const QByteArrayList Student{"0 0 0 0 N ;"};
    const Plan P =
        Prepare(Model, QStringLiteral("m.tur"), Generate(QStringLiteral("0..1")), CompareTape, {});
    const auto Results = GradedTests::Grade(Student, P.Cases, {});
    const Verdict V = Judge(P, Results);
    QCOMPARE(V.Differ, 1);
    QCOMPARE(V.Smallest, 0);
    QCOMPARE(VerdictText(P, Results, V),
             QStringLiteral("inak ako vzor na 1 z 2 vstupov; najmenší „0“: vzor halt tape=, "
                            "program nohalt tape="));
}

void TestReferenceGrading::canonicalForms_data() {
    QTest::addColumn<QByteArrayList>("first");
    QTest::addColumn<QByteArrayList>("second");
    QTest::addColumn<bool>("same");
    const QByteArrayList Base{"0 1 1 0 R ;skip", "0 0 1 1 R ;fill", "1 1 1 1 R ;", "1 0 0 2 L ;",
                              "2 1 0 3 N ;"};
    QTest::newRow("comments, blank lines and line order do not count")
        << Base
        << QByteArrayList{"",
                          "2 1 0 3 N ;",
                          "; only a comment",
                          "1 0 0 2 L ;",
                          "1 1 1 1 R ;",
                          "0 0 1 1 R ;",
                          "0 1 1 0 R ;other words"}
        << true;
    QTest::newRow("states renamed") << Base
                                    << QByteArrayList{"0 1 1 0 R ;", "0 0 1 t R ;", "t 1 1 t R ;",
                                                      "t 0 0 u L ;", "u 1 0 koniec N ;"}
                                    << true;
    QTest::newRow("a line hidden by an earlier one with the same state and symbol")
        << Base << (Base + QByteArrayList{"0 1 0 2 L ;never used"}) << true;
    QTest::newRow("lines the start state never leads to")
        << Base << (Base + QByteArrayList{"9 1 0 9 L ;"}) << true;
    QTest::newRow("another symbol written")
        << Base
        << QByteArrayList{"0 1 1 0 R ;", "0 0 x 1 R ;", "1 1 1 1 R ;", "1 0 0 2 L ;", "2 1 0 3 N ;"}
        << false;
    QTest::newRow("another move") << Base
                                  << QByteArrayList{"0 1 1 0 R ;", "0 0 1 1 R ;", "1 1 1 1 R ;",
                                                    "1 0 0 2 N ;", "2 1 0 3 N ;"}
                                  << false;
    QTest::newRow("two states swapped where they lead")
        << Base
        << QByteArrayList{"0 1 1 1 R ;", "0 0 1 0 R ;", "1 1 1 1 R ;", "1 0 0 2 L ;", "2 1 0 3 N ;"}
        << false;
    QTest::newRow("a breakpoint") << Base
                                  << QByteArrayList{"0 1 1 0 R ;", "0 0 1 1 R ;", "*1 1 1 1 R ;",
                                                    "1 0 0 2 L ;", "2 1 0 3 N ;"}
                                  << false;
}

void TestReferenceGrading::canonicalForms() {
    QFETCH(QByteArrayList, first);
    QFETCH(QByteArrayList, second);
    QFETCH(bool, same);
    const QString Start = QStringLiteral("0");
    QCOMPARE(ProgramCanonical::Form(first, Start) == ProgramCanonical::Form(second, Start), same);
    ProgramCanonical::Groups G;
    QCOMPARE(G.Add(ProgramCanonical::Form(first, Start), QStringLiteral("a.tur"), {}).First,
             QString());
    QCOMPARE(G.Add(ProgramCanonical::Form(second, Start), QStringLiteral("b.tur"), {}).First,
             same ? QStringLiteral("a.tur") : QString());
}

void TestReferenceGrading::swappedHaltingStates_data() {
    QTest::addColumn<QByteArrayList>("student");
    QTest::addColumn<int>("compare");
    QTest::addColumn<bool>("alike");
    QTest::addColumn<int>("differ");
    QTest::newRow("halting states swapped, the state compared")
        << SwappedHalts(Palindrome()) << int(CompareState) << false << 31;
    QTest::newRow("halting states swapped, the tape compared")
        << SwappedHalts(Palindrome()) << int(CompareTape) << true << 0;
    QTest::newRow("all but the halting states renamed, the state compared")
        << Renamed(Palindrome()) << int(CompareState) << true << 0;
}

void TestReferenceGrading::swappedHaltingStates() {
    QFETCH(QByteArrayList, student);
    QFETCH(int, compare);
    QFETCH(bool, alike);
    QFETCH(int, differ);
    const GradedTests::Settings How;
    const Plan P = Prepare(Palindrome(), QStringLiteral("palindrom.tur"),
                           Generate(QStringLiteral("words:ab:0..4")), compare, How);
    const auto Model = GradedTests::Grade(Palindrome(), P.Cases, How);
    const auto Student = GradedTests::Grade(student, P.Cases, How);
    QCOMPARE(Judge(P, Student).Differ, differ);
    const QByteArray First = ProgramCanonical::Form(
        Palindrome(), How.Start, ProgramCanonical::NamesThatCount(P.Cases, Model));
    const QByteArray Second = ProgramCanonical::Form(
        student, How.Start, ProgramCanonical::NamesThatCount(P.Cases, Student));
    QCOMPARE(First == Second, alike);
}

void TestReferenceGrading::lookAlikesThatAnswerOtherwise() {
    auto Results = [](std::initializer_list<bool> Passed) {
        QList<GradedTests::CaseResult> Out;
        for (bool P : Passed) {
            GradedTests::CaseResult R;
            R.Pass = P;
            Out << R;
        }
        return Out;
    };
    const QByteArray Form = ProgramCanonical::Form({"0 1 1 0 R ;"}, QStringLiteral("0"));
    ProgramCanonical::Groups G;
    QCOMPARE(G.Add(Form, QStringLiteral("a.tur"), Results({true, false})).First, QString());
    const ProgramCanonical::Match Same =
        G.Add(Form, QStringLiteral("b.tur"), Results({true, false}));
    QCOMPARE(Same.First, QStringLiteral("a.tur"));
    QVERIFY(!Same.OtherResults);
    QCOMPARE(ProgramCanonical::SameAsText(Same.First, Same.OtherResults),
             QStringLiteral("rovnaký program ako a.tur"));
    const ProgramCanonical::Match Other =
        G.Add(Form, QStringLiteral("c.tur"), Results({true, true}));
    QCOMPARE(Other.First, QStringLiteral("a.tur"));
    QVERIFY(Other.OtherResults);
    QCOMPARE(ProgramCanonical::SameAsText(Other.First, Other.OtherResults),
             QStringLiteral("na pohľad rovnaký program ako a.tur, no s inými výsledkami"));
}

QTEST_GUILESS_MAIN(TestReferenceGrading)
#include "TestReferenceGrading.moc"
