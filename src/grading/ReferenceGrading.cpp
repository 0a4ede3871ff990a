// SPDX-License-Identifier: MIT
#include "grading/ReferenceGrading.h"

#include "files/CountText.h"
#include "files/FileFormats.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace ReferenceGrading {

using GradedTests::Case;
using GradedTests::CaseResult;
using GradedTests::Term;

namespace {

const QLatin1String WordsPrefix("words:");

// Any count as written: a number too large for any tape is read as this, which no bound
// lets through, so that "0..2147483647" is refused for what it is and not for its digits.
constexpr qint64 Huge = 1'000'000'000'000;

// "A..B" or "N", whole numbers from 0 up.
bool ParseRange(const QString& Token, qint64& From, qint64& To) {
    static const QRegularExpression Range(QStringLiteral("^(\\d+)(?:\\.\\.(\\d+))?$"));
    const QRegularExpressionMatch M = Range.match(Token);
    if (!M.hasMatch())
        return false;
    auto Number = [](const QString& Digits) {
        bool Ok = false;
        const qint64 N = Digits.toLongLong(&Ok);
        return Ok && N < Huge ? N : Huge;
    };
    From = Number(M.captured(1));
    To = M.capturedLength(2) > 0 ? Number(M.captured(2)) : From;
    return true;
}

// The input's groups go from cell 1 as the grader puts them there: a group of units and
// the blank after it, an empty group one blank cell. The last cell a group takes, or
// Huge past the tape; its last group must end on the tape.
constexpr qint64 LastCell = static_cast<qint64>(BandLength) - 1;
qint64 EndCell(const QList<qint64>& Groups) {
    qint64 Next = 1;
    qint64 End = 0;
    for (qint64 N : Groups) {
        End = Next + std::max<qint64>(N, 1) - 1;
        if (End > LastCell)
            return Huge;
        Next = End + (N > 0 ? 2 : 1);
    }
    return End;
}

[[noreturn]] void TooMany(const QString& Text) {
    throw InputsError(
        QCoreApplication::translate("ReferenceGrading", "generátor „%1“ dáva viac ako %2 vstupov")
            .arg(Text, QString::number(MaxInputs)));
}

Inputs Ranges(const QString& Text) {
    struct Group {
        qint64 From, To;
    };
    QList<Group> Groups;
    QList<qint64> Largest;
    QStringList LargestText;
    for (const QString& Token : Text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Group G{0, 0};
        if (!ParseRange(Token, G.From, G.To))
            throw InputsError(
                QCoreApplication::translate("ReferenceGrading",
                                            "„%1“ nie je počet ani rozsah počtov ako 0..6")
                    .arg(Token));
        if (G.To < G.From)
            throw InputsError(
                QCoreApplication::translate("ReferenceGrading", "rozsah „%1“ je prázdny")
                    .arg(Token));
        Groups << G;
        Largest << G.To;
        LargestText << Token.mid(Token.lastIndexOf(QLatin1Char('.')) + 1);
    }
    // The tape first: it is the bound no other choice of ranges can get past, and the
    // largest input is the one with every group at its largest.
    if (EndCell(Largest) > LastCell)
        throw InputsError(
            QCoreApplication::translate("ReferenceGrading",
                                        "generátor „%1“: vstup „%2“ sa nezmestí na pásku; "
                                        "zmestí sa najviac %3 políčok od políčka 1 "
                                        "(jednotky aj medzery medzi skupinami)")
                .arg(Text, LargestText.join(QLatin1Char(' ')), QString::number(LastCell)));
    qint64 Count = 1;
    for (const Group& G : Groups) {
        Count *= G.To - G.From + 1;
        if (Count > MaxInputs)
            TooMany(Text);
    }
    Inputs In;
    In.Name = Text;
    QList<qint64> Now;
    for (const Group& G : Groups)
        Now << G.From;
    for (qint64 N = 0; N < Count; ++N) {
        QStringList Parts;
        for (qint64 V : Now)
            Parts << QString::number(V);
        Case C;
        C.Line = static_cast<int>(N + 1);
        C.Input = Parts.join(QLatin1Char(' '));
        In.Cases << C;
        // The last group turns fastest, as the digits of a counter.
        for (qsizetype I = Groups.size() - 1; I >= 0; --I) {
            if (++Now[I] <= Groups[I].To)
                break;
            Now[I] = Groups[I].From;
        }
    }
    return In;
}

Inputs Words(const QString& Text) {
    const QStringList Parts = Text.mid(WordsPrefix.size()).split(QLatin1Char(':'));
    const QString Usage = QCoreApplication::translate(
        "ReferenceGrading", "generátor slov sa píše words:PÍSMENÁ:DĹŽKA, napríklad words:ab:0..8");
    qint64 From = 0, To = 0;
    if (Parts.size() != 2 || Parts[0].isEmpty() || !ParseRange(Parts[1], From, To) || To < From)
        throw InputsError(QStringLiteral("„%1“: %2").arg(Text, Usage));
    const QString Letters = Parts[0];
    for (qsizetype I = 0; I < Letters.size(); ++I)
        if (Letters.indexOf(Letters[I]) != I || Letters[I].isSpace())
            throw InputsError(
                QCoreApplication::translate("ReferenceGrading",
                                            "„%1“: každé písmeno smie byť v zozname len raz")
                    .arg(Text));
    const qint64 K = Letters.size();
    // The word that takes the most cells repeats the last letter, K units a time.
    auto Fits = [K](qint64 Length) {
        return Length == 0 || EndCell(QList<qint64>(std::min(Length, LastCell + 1), K)) <= LastCell;
    };
    if (!Fits(To)) {
        qint64 Longest = 0;
        while (Fits(Longest + 1))
            ++Longest;
        throw InputsError(QCoreApplication::translate(
                              "ReferenceGrading",
                              "generátor „%1“: nie každé slovo dĺžky %2 sa zmestí na pásku (%3 "
                              "políčok od políčka 1); najväčšia dĺžka, pri ktorej sa zmestí "
                              "každé, je %4")
                              .arg(Text, Parts[1].mid(Parts[1].lastIndexOf(QLatin1Char('.')) + 1),
                                   QString::number(LastCell), QString::number(Longest)));
    }
    qint64 Count = 0;
    qint64 OfLength = 1;
    for (qint64 L = 0; L <= To; ++L) {
        // Words only get more numerous with their length.
        if (OfLength > MaxInputs)
            TooMany(Text);
        if (L >= From)
            Count += OfLength;
        if (Count > MaxInputs)
            TooMany(Text);
        OfLength *= K;
    }
    Inputs In;
    In.Name = Text;
    int Number = 0;
    for (qint64 L = From; L <= To; ++L) {
        QList<qint64> Word(L, 0);
        for (;;) {
            QStringList Groups;
            QString Spelled;
            for (qint64 Letter : Word) {
                Groups << QString::number(Letter + 1);
                Spelled += Letters[Letter];
            }
            Case C;
            C.Line = ++Number;
            C.Input = Groups.join(QLatin1Char(' '));
            C.Word = Spelled;
            In.Cases << C;
            qsizetype I = Word.size() - 1;
            for (; I >= 0; --I) {
                if (++Word[I] < K)
                    break;
                Word[I] = 0;
            }
            if (I < 0)
                break;
        }
    }
    return In;
}

Term OutcomeTerm(TRunOutcome Outcome) {
    const QString Name = GradedTests::OutcomeName(Outcome);
    return Term{Term::Outcome, Name, Name, 0, Outcome};
}

} // namespace

int ParseCompare(const QString& Text) {
    int What = 0;
    for (const QString& Word : Text.split(QLatin1Char(','))) {
        const QString W = Word.trimmed();
        if (W == QLatin1String("tape"))
            What |= CompareTape;
        else if (W == QLatin1String("units"))
            What |= CompareUnits;
        else if (W == QLatin1String("outcome"))
            What |= CompareOutcome;
        else if (W == QLatin1String("state"))
            What |= CompareState;
        else
            throw InputsError(QCoreApplication::translate("ReferenceGrading",
                                                          "neviem porovnať „%1“ (poznám tape, "
                                                          "units, outcome a state, oddelené "
                                                          "čiarkou)")
                                  .arg(W));
    }
    return What;
}

bool IsGenerator(const QString& Text) {
    if (Text.startsWith(WordsPrefix))
        return true;
    static const QRegularExpression Groups(
        QStringLiteral("^ *(\\d+(\\.\\.\\d+)? +)*\\d+\\.\\.\\d+( +\\d+(\\.\\.\\d+)?)* *$"));
    return Groups.match(Text).hasMatch();
}

Inputs Generate(const QString& Text) {
    return Text.startsWith(WordsPrefix) ? Words(Text) : Ranges(Text);
}

Inputs Read(const QString& TextOrPath) {
    if (IsGenerator(TextOrPath))
        return Generate(TextOrPath);
    Inputs In;
    const GradedTests::CaseFile File = GradedTests::Read(TextOrPath);
    In.Name = File.FileName;
    In.FromFile = true;
    In.Cases = File.Cases;
    if (File.ByteOrderMark)
        In.Notes << ByteOrderMarkText(TextOrPath);
    for (const int Line : File.CutInputs)
        In.Notes << GradedTests::CutInputText(TextOrPath, Line);
    return In;
}

InputSize SizeOf(const QString& Input) {
    InputSize S;
    for (const QString& Group : Input.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool Ok = false;
        const int N = CountText::ParseCount(Group, &Ok);
        // An input the machine refuses sorts after every one it takes.
        S.Units += Ok && N > 0 ? N : (Ok ? 0 : 1'000'000'000);
        ++S.Groups;
    }
    return S;
}

Plan Prepare(const QByteArrayList& Model, const QString& ModelName, const Inputs& In, int What,
             const GradedTests::Settings& How) {
    Plan P;
    P.ModelName = ModelName;
    P.InputsName = In.Name;
    P.What = What;
    P.Notes = In.Notes;
    const QList<CaseResult> Results = GradedTests::Grade(Model, In.Cases, How);
    // Once for every input the model leaves out, which may be all of a generator's.
    const QString AtLimit =
        QCoreApplication::translate("ReferenceGrading", "vzor sa nezastavil do limitu %1 krokov");
    const QString NotHalted =
        QCoreApplication::translate("ReferenceGrading", "vzor sa nezastavil: %1");
    const QString NotAsFile =
        QCoreApplication::translate("ReferenceGrading", "vzor nespĺňa očakávanie súboru: %1");
    for (qsizetype I = 0; I < Results.size(); ++I) {
        const CaseResult& R = Results[I];
        QString Why;
        if (!R.Ran)
            Why = R.Message;
        else if (R.Why == CaseResult::NoHaltReason::Limit)
            Why = AtLimit.arg(R.Limit);
        else if (R.Why != CaseResult::NoHaltReason::None)
            Why = NotHalted.arg(R.Reason());
        else if (!R.Pass && In.FromFile)
            Why = NotAsFile.arg(R.Explanation());
        if (!Why.isEmpty()) {
            P.Left << Skipped{R, Why, In.Cases[I].Word};
            continue;
        }
        Case C = In.Cases[I];
        // How the run ended always counts: a program that loops where the model halts
        // has not given the model's tape, whatever its tape holds at the limit.
        QList<Term> Wanted{OutcomeTerm(R.Outcome)};
        if (What & CompareTape)
            Wanted << Term{Term::Tape, QStringLiteral("tape=") + R.Tape, R.Tape, 0};
        if (What & CompareUnits)
            Wanted << Term{Term::Units, QStringLiteral("units=%1").arg(R.Units), {}, R.Units};
        if (What & CompareState)
            Wanted << Term{Term::State, QStringLiteral("state=") + R.State, R.State, 0};
        QStringList Expected;
        for (const Term& T : C.Terms)
            Expected << T.Source;
        for (const Term& T : Wanted) {
            if (Expected.contains(T.Source))
                continue;
            Expected << T.Source;
            C.Terms << T;
        }
        C.Expected = Expected.join(QLatin1Char(' '));
        P.Cases << C;
        P.Model << R;
    }
    return P;
}

Verdict Judge(const Plan& P, const QList<CaseResult>& Student) {
    Verdict V;
    V.Total = static_cast<int>(P.Cases.size());
    std::tuple<qint64, qint64, qsizetype> Best;
    for (qsizetype I = 0; I < Student.size() && I < P.Cases.size(); ++I) {
        if (Student[I].Pass)
            continue;
        ++V.Differ;
        const InputSize S = SizeOf(P.Cases[I].Input);
        const auto Key = std::make_tuple(S.Units, S.Groups, I);
        if (V.Smallest < 0 || Key < Best) {
            Best = Key;
            V.Smallest = static_cast<int>(I);
        }
    }
    return V;
}

QString ResultShown(const CaseResult& R, int What, GradedTests::Reader For) {
    if (!R.Ran)
        return For == GradedTests::Reader::File ? R.NotRunText(GradedTests::FileWords())
                                                : R.Message;
    QStringList Parts{GradedTests::OutcomeName(R.Outcome)};
    if (What & CompareTape)
        Parts << QStringLiteral("tape=") + R.Tape;
    if (What & CompareUnits)
        Parts << QStringLiteral("units=%1").arg(R.Units);
    if (What & CompareState)
        Parts << QStringLiteral("state=") + R.State;
    return Parts.join(QLatin1Char(' '));
}

QString InputShown(const QString& Input, const QString& Word) {
    // The word is what the teacher thought of, the groups what the machine is given.
    if (Word.isEmpty())
        return QStringLiteral("„%1“").arg(Input);
    return QStringLiteral("„%1“ (%2)").arg(Word, Input);
}

QString VerdictText(const Plan& P, const QList<CaseResult>& Student, const Verdict& V,
                    GradedTests::Reader For) {
    using GradedTests::Say;
    if (V.Same())
        return Say(For, "ReferenceGrading",
                   QT_TRANSLATE_NOOP("ReferenceGrading", "ako vzor na všetkých %1 vstupoch"))
            .arg(V.Total);
    const CaseResult& S = Student[V.Smallest];
    const Case& C = P.Cases[V.Smallest];
    return Say(For, "ReferenceGrading",
               QT_TRANSLATE_NOOP("ReferenceGrading", "inak ako vzor na %1 z %2 vstupov; najmenší "
                                                     "%3: vzor %4, program %5"))
        .arg(QString::number(V.Differ), QString::number(V.Total), InputShown(C.Input, C.Word),
             ResultShown(P.Model[V.Smallest], P.What, For), ResultShown(S, P.What, For));
}

QString SkippedText(const Plan& P, const Skipped& S) {
    return QCoreApplication::translate("ReferenceGrading", "%1: vstup %2 vynechaný: %3")
        .arg(ShownFileName(P.ModelName), InputShown(S.Model.Input, S.Word), S.Why);
}

QJsonObject VerdictJson(const Plan& P, const QString& Program, const QList<CaseResult>& Student,
                        const Verdict& V) {
    QJsonObject O{{QStringLiteral("program"), Program},
                  {QStringLiteral("reference"), ShownFileName(P.ModelName)},
                  {QStringLiteral("inputs"), V.Total},
                  {QStringLiteral("differ"), V.Differ},
                  {QStringLiteral("verdict"), VerdictText(P, Student, V)}};
    if (V.Same()) {
        O.insert(QStringLiteral("smallest"), QJsonValue());
    } else {
        const CaseResult& S = Student[V.Smallest];
        QJsonObject Smallest{{QStringLiteral("line"), S.Line},
                             {QStringLiteral("input"), S.Input},
                             {QStringLiteral("model"), ResultShown(P.Model[V.Smallest], P.What)},
                             {QStringLiteral("program"), ResultShown(S, P.What)}};
        if (!P.Cases[V.Smallest].Word.isEmpty())
            Smallest.insert(QStringLiteral("word"), P.Cases[V.Smallest].Word);
        O.insert(QStringLiteral("smallest"), Smallest);
    }
    return O;
}

QJsonObject SkippedJson(const Plan& P, const Skipped& S) {
    QJsonObject O{{QStringLiteral("reference"), ShownFileName(P.ModelName)},
                  {QStringLiteral("line"), S.Model.Line},
                  {QStringLiteral("input"), S.Model.Input},
                  {QStringLiteral("skipped"), S.Why}};
    if (!S.Word.isEmpty())
        O.insert(QStringLiteral("word"), S.Word);
    return O;
}

Plan PrepareFiles(const QString& ModelPath, const QString& InputsText, const QString& CompareText,
                  const GradedTests::Settings& How) {
    const int What = CompareText.isEmpty() ? CompareTape : ParseCompare(CompareText);
    const Inputs In = Read(InputsText);
    return Prepare(InstructionFile::Read(ModelPath), ModelPath, In, What, How);
}

Comparison GradeWorkbench(Workbench& W, const QString& ModelPath, const QString& InputsText,
                          const QString& CompareText) {
    GradedTests::Settings How{W.FirstState(), W.Infty()};
    // As the command line without --breakpoints: the model's answers expect none.
    How.StopAtBreakpoints = false;
    Comparison C;
    C.P = PrepareFiles(ModelPath, InputsText, CompareText, How);
    for (const QString& Note : C.P.Notes)
        W.Log().LogStatus(Note);
    if (C.P.Cases.isEmpty())
        throw WorkbenchError(
            QCoreApplication::translate("ReferenceGrading", "Vzor %1 nedal výsledok na žiadnom "
                                                            "vstupe%2")
                .arg(ShownFileName(QFileInfo(ModelPath).fileName()),
                     C.P.Left.isEmpty() ? QStringLiteral(".")
                                        : QStringLiteral(": ") + C.P.Left[0].Why + '.'));
    C.Results = GradedTests::Grade(W.List().Lines(), C.P.Cases, How);
    C.V = Judge(C.P, C.Results);
    C.Hint = GradedTests::BreakpointHint(W.List().Lines());
    W.Log().LogStatus(
        QCoreApplication::translate("ReferenceGrading", "Porovnanie so vzorom %1: %2.")
            .arg(ShownFileName(QFileInfo(ModelPath).fileName()), VerdictText(C.P, C.Results, C.V)));
    return C;
}

} // namespace ReferenceGrading
