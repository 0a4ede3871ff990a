// SPDX-License-Identifier: MIT
#include "workbench/ReferenceGrading.h"

#include "workbench/FileFormats.h"

#include <QFileInfo>
#include <QJsonValue>
#include <QRegularExpression>

#include <tuple>

namespace ReferenceGrading {

using GradedTests::Case;
using GradedTests::CaseResult;
using GradedTests::Term;

namespace {

const QLatin1String WordsPrefix("words:");

// "A..B" or "N", whole numbers from 0 up.
bool ParseRange(const QString& Token, qint64& From, qint64& To) {
    static const QRegularExpression Range(QStringLiteral("^(\\d{1,9})(?:\\.\\.(\\d{1,9}))?$"));
    const QRegularExpressionMatch M = Range.match(Token);
    if (!M.hasMatch())
        return false;
    From = M.captured(1).toLongLong();
    To = M.capturedLength(2) > 0 ? M.captured(2).toLongLong() : From;
    return true;
}

[[noreturn]] void TooMany(const QString& Text) {
    throw InputsError(QStringLiteral("generátor „%1“ dáva viac ako %2 vstupov")
                          .arg(Text, QString::number(MaxInputs)));
}

Inputs Ranges(const QString& Text) {
    struct Group {
        qint64 From, To;
    };
    QList<Group> Groups;
    qint64 Count = 1;
    for (const QString& Token : Text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Group G{0, 0};
        if (!ParseRange(Token, G.From, G.To))
            throw InputsError(
                QStringLiteral("„%1“ nie je počet ani rozsah počtov ako 0..6").arg(Token));
        if (G.To < G.From)
            throw InputsError(QStringLiteral("rozsah „%1“ je prázdny").arg(Token));
        Count *= G.To - G.From + 1;
        if (Count > MaxInputs)
            TooMany(Text);
        Groups << G;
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
    const QString Usage =
        QStringLiteral("generátor slov sa píše words:PÍSMENÁ:DĹŽKA, napríklad words:ab:0..8");
    qint64 From = 0, To = 0;
    if (Parts.size() != 2 || Parts[0].isEmpty() || !ParseRange(Parts[1], From, To) || To < From)
        throw InputsError(QStringLiteral("„%1“: %2").arg(Text, Usage));
    const QString Letters = Parts[0];
    for (qsizetype I = 0; I < Letters.size(); ++I)
        if (Letters.indexOf(Letters[I]) != I || Letters[I].isSpace())
            throw InputsError(QStringLiteral("„%1“: každé písmeno smie byť v zozname len raz")
                                  .arg(Text));
    const qint64 K = Letters.size();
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
            for (qint64 Letter : Word)
                Groups << QString::number(Letter + 1);
            Case C;
            C.Line = ++Number;
            C.Input = Groups.join(QLatin1Char(' '));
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

Term OutcomeTerm(const QString& Outcome) {
    return Term{Term::Outcome, Outcome, Outcome, 0};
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
            throw InputsError(QStringLiteral("neviem porovnať „%1“ (poznám tape, units, outcome "
                                             "a state, oddelené čiarkou)")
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
    return In;
}

InputSize SizeOf(const QString& Input) {
    InputSize S;
    for (const QString& Group : Input.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool Ok = false;
        const int N = Workbench::ParseCount(Group, &Ok);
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
    const QList<CaseResult> Results = GradedTests::Grade(Model, In.Cases, How);
    for (qsizetype I = 0; I < Results.size(); ++I) {
        const CaseResult& R = Results[I];
        QString Why;
        if (!R.Ran)
            Why = R.Message;
        else if (R.Outcome == GradedTests::OutcomeName(Workbench::RunOutcome::NoHalt))
            Why = QStringLiteral("vzor sa nezastavil do limitu %1 krokov").arg(How.Limit);
        else if (!R.Pass)
            Why = QStringLiteral("vzor nespĺňa očakávanie súboru: %1").arg(R.Explanation());
        if (!Why.isEmpty()) {
            P.Left << Skipped{R, Why};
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

QString ResultShown(const CaseResult& R, int What) {
    if (!R.Ran)
        return R.Message;
    QStringList Parts{R.Outcome};
    if (What & CompareTape)
        Parts << QStringLiteral("tape=") + R.Tape;
    if (What & CompareUnits)
        Parts << QStringLiteral("units=%1").arg(R.Units);
    if (What & CompareState)
        Parts << QStringLiteral("state=") + R.State;
    return Parts.join(QLatin1Char(' '));
}

QString VerdictText(const Plan& P, const QList<CaseResult>& Student, const Verdict& V) {
    if (V.Same())
        return QStringLiteral("ako vzor na všetkých %1 vstupoch").arg(V.Total);
    const CaseResult& S = Student[V.Smallest];
    return QStringLiteral("inak ako vzor na %1 z %2 vstupov; najmenší „%3“: vzor %4, program %5")
        .arg(V.Differ)
        .arg(V.Total)
        .arg(S.Input, ResultShown(P.Model[V.Smallest], P.What), ResultShown(S, P.What));
}

QString SkippedText(const Plan& P, const Skipped& S) {
    return QStringLiteral("%1: vstup „%2“ vynechaný: %3")
        .arg(ShownFileName(P.ModelName), S.Model.Input, S.Why);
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
        O.insert(QStringLiteral("smallest"),
                 QJsonObject{{QStringLiteral("line"), S.Line},
                             {QStringLiteral("input"), S.Input},
                             {QStringLiteral("model"), ResultShown(P.Model[V.Smallest], P.What)},
                             {QStringLiteral("program"), ResultShown(S, P.What)}});
    }
    return O;
}

QJsonObject SkippedJson(const Plan& P, const Skipped& S) {
    return QJsonObject{{QStringLiteral("reference"), ShownFileName(P.ModelName)},
                       {QStringLiteral("line"), S.Model.Line},
                       {QStringLiteral("input"), S.Model.Input},
                       {QStringLiteral("skipped"), S.Why}};
}

Plan PrepareFiles(const QString& ModelPath, const QString& InputsText, const QString& CompareText,
                  const GradedTests::Settings& How) {
    const int What = CompareText.isEmpty() ? CompareTape : ParseCompare(CompareText);
    const Inputs In = Read(InputsText);
    return Prepare(InstructionFile::Read(ModelPath), ModelPath, In, What, How);
}

Comparison GradeWorkbench(Workbench& W, const QString& ModelPath, const QString& InputsText,
                          const QString& CompareText) {
    const GradedTests::Settings How{W.FirstState(), W.Infty()};
    Comparison C;
    C.P = PrepareFiles(ModelPath, InputsText, CompareText, How);
    if (C.P.Cases.isEmpty())
        throw WorkbenchError(
            QStringLiteral("Vzor %1 nedal výsledok na žiadnom vstupe%2")
                .arg(ShownFileName(QFileInfo(ModelPath).fileName()),
                     C.P.Left.isEmpty() ? QStringLiteral(".")
                                        : QStringLiteral(": ") + C.P.Left[0].Why + '.'));
    C.Results = GradedTests::Grade(W.List().Lines(), C.P.Cases, How);
    C.V = Judge(C.P, C.Results);
    W.Log().LogStatus(QStringLiteral("Porovnanie so vzorom %1: %2.")
                          .arg(ShownFileName(QFileInfo(ModelPath).fileName()),
                               VerdictText(C.P, C.Results, C.V)));
    return C;
}

} // namespace ReferenceGrading
