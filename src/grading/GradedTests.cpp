// SPDX-License-Identifier: MIT
#include "grading/GradedTests.h"

#include "analysis/ProgramChecker.h"
#include "analysis/RunPicture.h"
#include "files/CountText.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"
#include "grading/Points.h"
#include "workbench/WorkbenchPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <optional>

namespace GradedTests {

namespace {

bool IsBlank(QChar C) {
    return C == QLatin1Char(' ') || C == QLatin1Char('\t');
}

QString TrimBlanks(const QString& S) {
    qsizetype From = 0;
    qsizetype To = S.size();
    while (From < To && IsBlank(S[From]))
        ++From;
    while (To > From && IsBlank(S[To - 1]))
        --To;
    return S.mid(From, To - From);
}

QStringList SplitAtBlanks(const QString& S) {
    QStringList Parts;
    QString Part;
    for (const QChar C : S) {
        if (IsBlank(C)) {
            if (!Part.isEmpty())
                Parts << Part;
            Part.clear();
        } else {
            Part += C;
        }
    }
    if (!Part.isEmpty())
        Parts << Part;
    return Parts;
}

class LineErrors {
public:
    LineErrors(const QString& FileName, int Line)
        : m_where(QStringLiteral("%1:%2: ").arg(FileName).arg(Line)) {}

    [[noreturn]] void NoArrow(const QString& Text) const {
        throw CaseFileError(m_where + QCoreApplication::translate(
                                          "GradedTests", "chýba „=>“ medzi vstupom a očakávaním "
                                                         "v riadku „%1“")
                                          .arg(Text));
    }
    [[noreturn]] void UnknownTerm(const QString& Source) const {
        throw CaseFileError(
            m_where + QCoreApplication::translate("GradedTests",
                                                  "neznámy výraz „%1“ (poznám halt, nohalt, "
                                                  "breakpoint, left, units=N, tape=TEXT, state=S, "
                                                  "head=N, steps<=N, limit=N a points=N)")
                          .arg(Source));
    }
    [[noreturn]] void BadNumber(const QString& Source) const {
        throw CaseFileError(
            m_where +
            QCoreApplication::translate("GradedTests", "chybné číslo vo výraze „%1“").arg(Source));
    }
    [[noreturn]] void Contradiction(const QString& First, const QString& Second) const {
        throw CaseFileError(m_where + QCoreApplication::translate(
                                          "GradedTests", "výrazy „%1“ a „%2“ si odporujú, prípad "
                                                         "by nemohol prejsť")
                                          .arg(First, Second));
    }

private:
    QString m_where;
};

Term ParseTerm(const QString& Source, const LineErrors& Errors) {
    for (const TRunOutcome Outcome :
         {TRunOutcome::Halt, TRunOutcome::NoHalt, TRunOutcome::BreakPoint, TRunOutcome::Left})
        if (Source == QLatin1String(RunOutcomeName(Outcome)))
            return Term{Term::Outcome, Source, Source, 0, Outcome};
    // Points may be a half or a quarter, as a teacher splits them; a count of units never.
    const QLatin1String PointsPrefix("points=");
    if (Source.startsWith(PointsPrefix)) {
        qint64 Hundredths = 0;
        if (!Points::Parse(Source.mid(PointsPrefix.size()), &Hundredths))
            Errors.BadNumber(Source);
        return Term{Term::Points, Source, QString(), Hundredths};
    }

    struct Prefix {
        const char* Text;
        Term::Kind What;
        bool Numeric;
        bool MayBeNegative;
    };
    static const Prefix Prefixes[] = {
        {"units=", Term::Units, true, false},        {"tape=", Term::Tape, false, false},
        {"state=", Term::State, false, false},       {"head=", Term::Head, true, true},
        {"steps<=", Term::StepsAtMost, true, false}, {"limit=", Term::Limit, true, false},
    };
    for (const Prefix& P : Prefixes) {
        const QLatin1String Text(P.Text);
        if (!Source.startsWith(Text))
            continue;
        const QString Value = Source.mid(Text.size());
        Term T{P.What, Source, Value, 0};
        if (P.Numeric) {
            // Numbers are read as the window's boxes and the units prompt read them.
            bool Ok = false;
            T.Number = CountText::ParseCount(Value, &Ok);
            if (!Ok || (!P.MayBeNegative && T.Number < 0))
                Errors.BadNumber(Source);
            T.Text.clear();
        }
        return T;
    }
    Errors.UnknownTerm(Source);
}

// Two terms that no run can meet at once. Two step bounds never conflict: the smaller one
// is the one that counts.
bool Contradict(const Term& A, const Term& B) {
    if (A.What != B.What || A.What == Term::StepsAtMost)
        return false;
    return A.Text != B.Text || A.Number != B.Number;
}

// A number in decimal, as QString::number writes it, without a string of its own.
void AppendNumber(QString& Text, qint64 N) {
    char Digits[24];
    const auto End = std::to_chars(std::begin(Digits), std::end(Digits), N).ptr;
    Text += QLatin1String(Digits, static_cast<qsizetype>(End - Digits));
}

bool Holds(const Term& T, const CaseResult& R) {
    switch (T.What) {
    case Term::Limit:
    case Term::Points:
        return true;
    case Term::Outcome:
        return R.Outcome == T.Wanted;
    case Term::Units:
        return R.Units == T.Number;
    case Term::Tape:
        return R.Tape == T.Text;
    case Term::State:
        return R.State == T.Text;
    case Term::Head:
        return R.Head == T.Number;
    case Term::StepsAtMost:
        return R.Steps <= T.Number;
    }
    return false;
}

const QString StartWarning =
    QStringLiteral("Prvá inštrukcia s požadovaným indexom nie je definovaná.");

} // namespace

CaseFile Parse(const QByteArray& Bytes, const QString& FileName) {
    CaseFile File;
    File.FileName = FileName;
    const QString Shown = ShownFileName(FileName);
    // The test suite's line rules: CR LF, CR or LF end a line, a Ctrl-Z ends the file.
    const QByteArrayList Lines = SuiteFile::Parse(Bytes, &File.ByteOrderMark);
    for (qsizetype I = 0; I < Lines.size(); ++I) {
        const int Number = static_cast<int>(I + 1);
        const QString Text = Cp1250::ToUnicode(Lines[I]);
        const QString Trimmed = TrimBlanks(Text);
        if (Trimmed.isEmpty() || Trimmed.startsWith(QLatin1Char('#')))
            continue;
        const LineErrors Errors(Shown, Number);
        const qsizetype Arrow = Text.indexOf(QLatin1String("=>"));
        if (Arrow < 0)
            Errors.NoArrow(Text);
        Case C;
        C.Line = Number;
        // The input is read exactly as the units prompt reads it: only the blanks next to
        // the arrow are not part of it.
        QString Input = Text.left(Arrow);
        while (!Input.isEmpty() && IsBlank(Input.back()))
            Input.chop(1);
        C.Input = Input;
        const QStringList Sources = SplitAtBlanks(Text.mid(Arrow + 2));
        C.Expected = Sources.join(QLatin1Char(' '));
        QList<Term> Seen;
        for (const QString& Source : Sources) {
            const Term T = ParseTerm(Source, Errors);
            for (const Term& Before : Seen)
                if (Contradict(Before, T))
                    Errors.Contradiction(Before.Source, T.Source);
            Seen << T;
            if (T.What == Term::Limit)
                C.Limit = static_cast<int>(T.Number);
            else if (T.What == Term::Points)
                C.Points = T.Number;
            else
                C.Terms << T;
        }
        if (!InputFits(C.Input))
            File.CutInputs << Number;
        File.Cases << C;
    }
    if (File.Cases.isEmpty())
        throw CaseFileError(QCoreApplication::translate(
                                "GradedTests", "%1:%2: súbor skúšky nemá žiadny prípad (riadok "
                                               "„VSTUP => OČAKÁVANIE“), nemohol by nič overiť")
                                .arg(Shown)
                                .arg(std::max<qsizetype>(1, Lines.size())));
    return File;
}

bool InputFits(const QString& Input) {
    constexpr qint64 LastCell = static_cast<qint64>(BandLength) - 1;
    qint64 Next = 1;
    bool Cut = false;
    for (const QString& Group : Input.split(QLatin1Char(' '))) {
        bool Ok = false;
        const int N = CountText::ParseCount(Group, &Ok);
        if (!Ok)
            return true;
        if (N > 0) {
            const qint64 End = Next + N - 1;
            Cut = Cut || End > LastCell;
            Next = End + 2;
        } else {
            Next += 1;
        }
    }
    return !Cut;
}

QString CutInputText(const QString& FileName, int Line) {
    return QCoreApplication::translate("GradedTests",
                                       "%1:%2: vstup sa nezmestí na pásku (jednotky od políčka 1 "
                                       "najviac po políčko %3); stroj dostane len jeho začiatok.")
        .arg(ShownFileName(FileName))
        .arg(Line)
        .arg(static_cast<int>(BandLength) - 1);
}

CaseFile Read(const QString& Path) {
    const QByteArray Bytes = ReadFileHead(Path, MaxBytes + 1);
    if (Bytes.size() > MaxBytes)
        throw FileError(QCoreApplication::translate("GradedTests",
                                                    "Súbor %1 nemožno otvoriť: je väčší ako 4 "
                                                    "MiB, čo je najviac pre súbor skúšky.")
                            .arg(ShownFileName(Path)),
                        FileError::TooLarge);
    return Parse(Bytes, Path);
}

QString OutcomeName(TRunOutcome Outcome) {
    return QLatin1String(RunOutcomeName(Outcome));
}

QString TrimmedTape(const QString& Dump) {
    qsizetype End = Dump.size();
    while (End > 0 && Dump[End - 1] == QLatin1Char('0'))
        --End;
    return Dump.left(End);
}

QString Say(Reader For, const char* Context, const char* Source) {
    return For == Reader::File ? QString::fromUtf8(Source)
                               : QCoreApplication::translate(Context, Source);
}

Pattern::Pattern(const QString& Text) {
    QString Piece;
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const QChar C = Text[I];
        if (C == QLatin1Char('%') && I + 1 < Text.size() && Text[I + 1] >= QLatin1Char('1') &&
            Text[I + 1] <= QLatin1Char('9')) {
            m_pieces.push_back(Piece);
            Piece.clear();
            m_args.push_back(Text[++I].unicode() - '0');
            continue;
        }
        Piece += C;
    }
    m_pieces.push_back(Piece);
}

ResultWords::ResultWords(Reader For)
    : Explanation(
          Say(For, "GradedTests", QT_TRANSLATE_NOOP("GradedTests", "očakávané %1, výsledok %2"))),
      Limit(Say(For, "GradedTests",
                QT_TRANSLATE_NOOP("GradedTests",
                                  "limit %1 krokov vyčerpaný, stroj sa dovtedy nezastavil"))),
      Proof(Say(For, "GradedTests",
                QT_TRANSLATE_NOOP("GradedTests", "dôkaz: konfigurácia po kroku %1 sa zhoduje s "
                                                 "konfiguráciou po kroku %2, stroj sa nikdy "
                                                 "nezastaví"))),
      RightEnd(
          Say(For, "GradedTests",
              QT_TRANSLATE_NOOP("GradedTests", "hlava prišla na pravý koniec pásky (políčko %1)"))),
      Ok(Say(For, "GradedTests", QT_TRANSLATE_NOOP("GradedTests", "ok, "))),
      Fail(Say(For, "GradedTests", QT_TRANSLATE_NOOP("GradedTests", "FAIL: "))),
      EmptyProgram(
          Say(For, "GradedTests",
              QT_TRANSLATE_NOOP("GradedTests", "Program je prázdny: nemá ani jeden riadok s "
                                               "inštrukciou, stroj nemá čo vykonať."))),
      NoStart(Say(For, "GradedTests",
                  QT_TRANSLATE_NOOP("GradedTests", "Žiadny riadok programu nezačína počiatočným "
                                                   "stavom „%1“, stroj nemá ako začať (stav je "
                                                   "prvé pole riadku)."))),
      TooMany(Say(For, "GradedTests",
                  QT_TRANSLATE_NOOP("GradedTests", "Zoznam obsahuje %1 inštrukcií, Turingov "
                                                   "stroj ich však pojme najviac %2. Odstráňte "
                                                   "nadbytočné riadky."))),
      BadInput(Say(For, "GradedTests",
                   QT_TRANSLATE_NOOP("GradedTests", "Chyba: Nemožno previesť %1 na číslo."))) {}

// No text here is translated, so the language spoken does not matter.
const ResultWords& FileWords() {
    static const ResultWords Words(Reader::File);
    return Words;
}

namespace {

// A result made by hand carries no words of a grading: it is told as a file holds it.
const ResultWords& WordsOf(const CaseResult& R) {
    return R.Words ? *R.Words : FileWords();
}

} // namespace

QString CaseResult::NotRunText(const ResultWords& W) const {
    switch (Unrun) {
    case NotRun::EmptyProgram:
        return W.EmptyProgram;
    case NotRun::NoStart:
        return QString(W.NoStart).arg(UnrunDetail);
    case NotRun::TooMany:
        return QString(W.TooMany).arg(UnrunDetail).arg(InstrCount);
    case NotRun::BadInput:
        return QString(W.BadInput).arg(UnrunDetail);
    case NotRun::Other:
        break;
    }
    return Message;
}

QString CaseResult::Explanation() const {
    return Explanation(WordsOf(*this));
}

QString CaseResult::Reason() const {
    return Reason(WordsOf(*this));
}

void CaseResult::AppendExplanation(QString& Text) const {
    AppendExplanation(Text, WordsOf(*this));
}

void CaseResult::AppendReason(QString& Text) const {
    AppendReason(Text, WordsOf(*this));
}

QString CaseResult::Explanation(const ResultWords& W) const {
    if (Pass)
        return {};
    if (!Ran)
        return NotRunText(W);
    QString Text;
    AppendExplanation(Text, W);
    return Text;
}

QString CaseResult::Reason(const ResultWords& W) const {
    QString Text;
    AppendReason(Text, W);
    return Text;
}

// A class's report holds one of these for most of its lines: they are written straight
// into the line, without a format string to read or a string for each part.
void CaseResult::AppendExplanation(QString& Text, const ResultWords& W) const {
    if (Pass)
        return;
    if (!Ran) {
        Text += NotRunText(W);
        return;
    }
    W.Explanation.Append(Text, [&](QString& Out, int Arg) {
        if (Arg == 1)
            AppendExpected(Out);
        else if (Arg == 2)
            AppendHappened(Out, W);
    });
}

void CaseResult::AppendExpected(QString& Text) const {
    for (qsizetype I = 0; I < Failed.size(); ++I) {
        if (I > 0)
            Text += QLatin1Char(' ');
        Text += Failed[I].Source;
    }
}

void CaseResult::AppendHappened(QString& Text, const ResultWords& W) const {
    // What happened, once for each kind of term that failed: two terms of one kind ask
    // about the same thing. A nohalt says why next to itself, or after the rest when
    // another term failed.
    bool OutcomeSaid = false;
    bool First = true;
    for (qsizetype I = 0; I < Failed.size(); ++I) {
        const Term::Kind What = Failed[I].What;
        if (What == Term::Limit || What == Term::Points)
            continue;
        bool Before = false;
        for (qsizetype J = 0; J < I && !Before; ++J)
            Before = Failed[J].What == What;
        if (Before)
            continue;
        if (!First)
            Text += QLatin1Char(' ');
        First = false;
        switch (What) {
        case Term::Outcome:
            Text += QLatin1String(RunOutcomeName(Outcome));
            if (Why != NoHaltReason::None) {
                Text += u" (";
                AppendReason(Text, W);
                Text += QLatin1Char(')');
            }
            OutcomeSaid = true;
            break;
        case Term::Units:
            Text += u"units=";
            AppendNumber(Text, Units);
            break;
        case Term::Tape:
            Text += u"tape=";
            Text += Tape;
            break;
        case Term::State:
            Text += u"state=";
            Text += State;
            break;
        case Term::Head:
            Text += u"head=";
            AppendNumber(Text, Head);
            break;
        case Term::StepsAtMost:
            Text += u"steps=";
            AppendNumber(Text, Steps);
            break;
        case Term::Limit:
        case Term::Points:
            break;
        }
    }
    if (Why != NoHaltReason::None && !OutcomeSaid) {
        Text += u" (";
        Text += QLatin1String(RunOutcomeName(Outcome));
        Text += u": ";
        AppendReason(Text, W);
        Text += QLatin1Char(')');
    }
}

void CaseResult::AppendReason(QString& Text, const ResultWords& W) const {
    switch (Why) {
    case NoHaltReason::Limit:
        W.Limit.Append(Text, [&](QString& Out, int) { AppendNumber(Out, Limit); });
        break;
    case NoHaltReason::Proof:
        W.Proof.Append(Text, [&](QString& Out, int Arg) {
            AppendNumber(Out, Arg == 1 ? CycleAt : CycleAt - CyclePeriod);
        });
        break;
    case NoHaltReason::RightEnd:
        W.RightEnd.Append(Text, [&](QString& Out, int) {
            AppendNumber(Out, static_cast<qint64>(BandLength) - 1);
        });
        break;
    case NoHaltReason::None:
        break;
    }
}

QString CaseResult::ReasonName() const {
    switch (Why) {
    case NoHaltReason::Limit:
        return QStringLiteral("limit");
    case NoHaltReason::Proof:
        return QStringLiteral("proof");
    case NoHaltReason::RightEnd:
        return QStringLiteral("right-end");
    case NoHaltReason::None:
        break;
    }
    return {};
}

bool StopsAtBreakpoints(const QList<Case>& Cases) {
    for (const Case& C : Cases)
        for (const Term& T : C.Terms)
            if (T.What == Term::Outcome && T.Wanted == TRunOutcome::BreakPoint)
                return true;
    return false;
}

QString BreakpointHint(const QByteArrayList& Program, Reader For) {
    QStringList Lines;
    for (qsizetype I = 0; I < Program.size(); ++I)
        // The mark is a leading "*", as the instruction's parser reads it.
        if (Program[I].startsWith('*'))
            Lines << QString::number(I + 1);
    if (Lines.isEmpty())
        return {};
    if (Lines.size() == 1)
        return Say(For, "GradedTests",
                   QT_TRANSLATE_NOOP("GradedTests",
                                     "Riadok %1 má bod prerušenia; overovanie ho "
                                     "prechádza, ako by tam nebol (v hotovom programe ho "
                                     "zrušte)."))
            .arg(Lines[0]);
    return Say(For, "GradedTests",
               QT_TRANSLATE_NOOP("GradedTests",
                                 "Riadky %1 majú body prerušenia; overovanie ich "
                                 "prechádza, ako by tam neboli (v hotovom programe ich "
                                 "zrušte)."))
        .arg(Lines.join(QStringLiteral(", ")));
}

QStringList Hints(const QByteArrayList& Program, const QString& Start, Reader For) {
    QStringList Out;
    for (const CheckFinding& F : CheckProgram(Program, Cp1250::ToStd(Start), For == Reader::File)) {
        switch (F.What) {
        case CheckFinding::Kind::NoStart:
        case CheckFinding::Kind::Fields:
        case CheckFinding::Kind::BlankState:
        case CheckFinding::Kind::Direction:
        case CheckFinding::Kind::Shadowed:
            Out << F.Text;
            break;
        case CheckFinding::Kind::Unreachable:
        case CheckFinding::Kind::Halts:
            break;
        }
    }
    return Out;
}

void SetUpCase(Workbench& W, const QString& Input) {
    W.Reset();
    // The input tape is emptied in the grid only: the tape the person typed stays saved
    // and comes back at the next Reset.
    static const std::string Zero("0");
    TapeGridModel& Grid = W.Grid();
    for (int C = 0; C < TapeGridModel::MaxColumns; ++C)
        if (Grid.Cell(C, 0) != Zero)
            Grid.SetCell(C, 0, Zero);
    // An empty input is an empty tape, not the empty count the units prompt refuses.
    if (!Input.isEmpty())
        W.InsertUnits(Input);
}

namespace {

// Why the program cannot run at all (Other when it can), and the detail its words name.
// The order is the window's: the start state is looked for before the list is loaded.
CaseResult::NotRun WhyNotRunnable(const QByteArrayList& Program,
                                  const std::vector<TInstruction>& Parsed, const std::string& Start,
                                  QString& Detail) {
    const bool Found = std::any_of(Parsed.begin(), Parsed.end(),
                                   [&](const TInstruction& I) { return I.StateId == Start; });
    if (!Found) {
        const bool Empty = std::all_of(Program.begin(), Program.end(),
                                       [](const QByteArray& L) { return L.trimmed().isEmpty(); });
        if (Empty)
            return CaseResult::NotRun::EmptyProgram;
        Detail = Cp1250::ToUnicode(Start);
        return CaseResult::NotRun::NoStart;
    }
    if (Parsed.size() > InstrCount) {
        Detail = QString::number(Parsed.size());
        return CaseResult::NotRun::TooMany;
    }
    return CaseResult::NotRun::Other;
}

// Reads the input's units as the units prompt puts them on the tape from cell 1: the cells
// each group fills, cut at the tape's end; false, and the group it could not read in Bad,
// for an input the prompt refuses.
bool ReadInput(const QString& Input, std::vector<std::pair<int, int>>& Units, QString& Bad) {
    // An empty input is an empty tape, not the empty count the units prompt refuses.
    if (Input.isEmpty())
        return true;
    const TStringArray Groups = SplitText(Cp1250::ToStd(Input), ' ');
    constexpr int64_t Start = 1;
    constexpr int64_t LastCell = static_cast<int64_t>(BandLength) - 1;
    int64_t P = 0;
    for (const std::string& G : Groups) {
        const QString Group = Cp1250::ToUnicode(G);
        bool Ok = false;
        const int N = CountText::ParseCount(Group, &Ok);
        if (!Ok) {
            Units.clear();
            Bad = Group;
            return false;
        }
        if (N > 0) {
            const int64_t First = Start + P;
            const int64_t Last = std::min<int64_t>(Start + P + N - 1, LastCell);
            if (First <= Last)
                Units.emplace_back(static_cast<int>(First), static_cast<int>(Last));
            P += static_cast<int64_t>(N) + 1;
        } else {
            P += 1;
        }
    }
    return true;
}

// Which cells a run's head stood on. A run writes only the cell under its head, so the
// cells past the last one it reached, and past the input, still hold "0": reading the
// tape back stops there rather than at the tape's end.
class HeadRange : public TRunObserver {
public:
    int64_t Started() override {
        Reported = false;
        return 0; // no report before the end
    }
    int64_t Reached(const Stretch& Now) override {
        Reported = true;
        Highest = Now.HeadMax;
        return 0;
    }
    bool Reported = false; // false when the run ended before its loop: no range then
    int32_t Highest = 0;   // below the start when the run made no step
};

void Clear(TInstruction& I) {
    for (std::string* Field :
         {&I.StateId, &I.ReadSymbol, &I.WriteSymbol, &I.NextStateId, &I.Direction, &I.Comment})
        Field->clear();
    I.IsBreakPoint = false;
}

// Bytes of the code page as text; a tape or a state is mostly plain ASCII, the same
// characters in Latin-1.
QString FromBytes(const char* Data, std::size_t Size) {
    unsigned char High = 0;
    for (std::size_t I = 0; I < Size; ++I)
        High |= static_cast<unsigned char>(Data[I]);
    if (High < 0x80)
        return QString::fromLatin1(Data, static_cast<qsizetype>(Size));
    return Cp1250::ToUnicode(std::string(Data, Size));
}

} // namespace

namespace {

QList<CaseResult> GradeCases(const QByteArrayList& Program, const CaseSet& Set,
                             RunPicture* Picture) {
    // Every case runs on one bare machine, set up as the window's Reset, units prompt and
    // Go leave it: the instructions as the list parses them, the start state as its box
    // holds it, the head on cell 1, the input from cell 1 on an empty tape. Without a
    // grid to print into, a case costs little more than its run.
    const Settings& How = Set.How();
    std::vector<TInstruction> Parsed;
    Parsed.reserve(static_cast<std::size_t>(Program.size()));
    for (const QByteArray& Line : Program)
        Parsed.push_back(TTuringMachine::ParseInstruction(Line.toStdString()));
    if (!How.StopAtBreakpoints)
        for (TInstruction& I : Parsed)
            I.IsBreakPoint = false;
    const std::string Start = Cp1250::ToStd(How.Start);
    QString StartDetail;
    const CaseResult::NotRun StartError = WhyNotRunnable(Program, Parsed, Start, StartDetail);
    const bool Runnable = StartError == CaseResult::NotRun::Other;
    QString StartMessage;
    if (!Runnable) {
        CaseResult Said;
        Said.Unrun = StartError;
        Said.UnrunDetail = StartDetail;
        StartMessage = Said.NotRunText(*Set.Words());
    }

    TTuringMachine M;
    static const std::string Zero("0");
    if (Runnable) {
        // A new machine's slots are empty: only the program's own lines are set.
        for (std::size_t I = 0; I < InstrCount && I < Parsed.size(); ++I)
            M.Instructions[I] = Parsed[I];
        // Emptied once: after each run the cells it wrote are emptied again as they are read.
        for (std::string& Cell : M.Band)
            Cell = Zero;
    }

    // Most runs end in the state the one before ended in: its text is made once.
    std::string StateBytes;
    QString StateText;
    std::string Dump; // a tape with a cell longer than one character
    HeadRange Range;

    const QList<Case>& Cases = Set.Cases();
    QList<CaseResult> Results;
    Results.reserve(Cases.size());
    for (qsizetype K = 0; K < Cases.size(); ++K) {
        const Case& C = Cases[K];
        const CaseSet::Ready& Ready = Set.Prepared()[static_cast<std::size_t>(K)];
        QElapsedTimer Clock;
        if (How.Timed)
            Clock.start();
        const auto Took = [&] {
            return How.Timed ? static_cast<double>(Clock.nsecsElapsed()) / 1e9 : 0.0;
        };
        CaseResult R;
        R.Line = C.Line;
        R.Input = C.Input;
        R.Expected = C.Expected;
        R.Limit = Ready.Limit;
        R.Words = Set.Words();
        if (!Runnable) {
            R.Unrun = StartError;
            R.UnrunDetail = StartDetail;
            R.Message = StartMessage;
            Results << std::move(R);
            continue;
        }
        if (!Ready.Bad.isEmpty()) {
            R.Unrun = CaseResult::NotRun::BadInput;
            R.UnrunDetail = Ready.Bad;
            R.Message = R.NotRunText(*R.Words);
            R.Seconds = Took();
            Results << std::move(R);
            continue;
        }
        // Every cell holds "0" here: its one character is overwritten in place.
        for (const auto& [First, Last] : Ready.Units)
            for (int Cell = First; Cell <= Last; ++Cell)
                M.Band[static_cast<std::size_t>(Cell)][0] = '1';
        M.Head = 1;
        M.State = Start;
        // Emptied field by field: the strings keep their memory from one case to the next.
        Clear(M.LastInstr);
        Clear(M.CurrentInstr);
        M.ExecutedCount = 0;
        M.MaxSteps = R.Limit;
        std::optional<RunPicture::Recorder> Recorder;
        if (Picture)
            Recorder.emplace(*Picture, M);
        else
            M.Observer = &Range;
        Range.Reported = false;
        try {
            M.Run();
        } catch (const ETuringLeftOutOfBand&) {
            // LastOutcome says so.
        }
        if (Recorder)
            Recorder->Finish();
        M.Observer = nullptr;
        const TRunOutcome Outcome = M.LastOutcome;

        R.Ran = true;
        R.Outcome = Outcome;
        R.Steps = M.ExecutedCount;
        // After a halt the state is the one the halt line names; a halt before any line
        // ran names the start state, as the window's status line does.
        const std::string& State =
            Outcome == TRunOutcome::Halt
                ? (M.LastInstr.NextStateId.empty() ? Start : M.LastInstr.NextStateId)
                : M.State;
        if (StateText.isNull() || State != StateBytes) {
            StateBytes = State;
            StateText = Cp1250::ToUnicode(State);
        }
        R.State = StateText;
        R.Head = M.Head;
        // One pass over the tape reads the units and the dump, and empties each cell the
        // run wrote for the next case. Cells of one character, as nearly all are, are read
        // and emptied in place; the dump goes to the string only once a longer one comes.
        // Past Top every cell still holds "0": the head never came there (the start is
        // cell 1) and the input ends before it.
        std::size_t Top = BandLength - 1;
        if (Range.Reported)
            Top = static_cast<std::size_t>(
                std::clamp<int32_t>(std::max({Range.Highest, Ready.InputEnd, int32_t{1}}), 0,
                                    static_cast<int32_t>(BandLength) - 1));
        std::array<char, BandLength> Short;
        std::size_t Shorts = 0;
        bool Long = false;
        int Units = 0;
        for (std::size_t C = 0; C <= Top; ++C) {
            std::string& Cell = M.Band[C];
            if (Cell.size() == 1) {
                const char Symbol = Cell[0];
                if (Long)
                    Dump.push_back(Symbol);
                else
                    Short[Shorts++] = Symbol;
                Units += Symbol == '1' ? 1 : 0;
                Cell[0] = '0';
                continue;
            }
            if (!Long) {
                Dump.assign(Short.data(), Shorts);
                Long = true;
            }
            Dump += Cell;
            Cell = Zero;
        }
        R.Units = Units;
        const char* Bytes = Long ? Dump.data() : Short.data();
        std::size_t End = Long ? Dump.size() : Shorts;
        while (End > 0 && Bytes[End - 1] == '0')
            --End;
        R.Tape = FromBytes(Bytes, End);
        if (Outcome == TRunOutcome::NoHalt) {
            if (M.Cycle.Period > 0) {
                R.Why = CaseResult::NoHaltReason::Proof;
                R.CycleAt = M.Cycle.At;
                R.CyclePeriod = M.Cycle.Period;
            } else if (R.Steps >= R.Limit) {
                R.Why = CaseResult::NoHaltReason::Limit;
            } else {
                R.Why = CaseResult::NoHaltReason::RightEnd;
            }
        }

        for (const Term& T : Ready.Wanted)
            if (!Holds(T, R))
                R.Failed << T;
        R.Pass = R.Failed.isEmpty();
        R.Seconds = Took();
        Results << std::move(R);
    }
    return Results;
}

} // namespace

CaseSet::CaseSet(const QList<Case>& Cases, const Settings& How)
    : m_cases(Cases), m_how(How), m_words(std::make_shared<const ResultWords>(Reader::Person)) {
    m_ready.reserve(static_cast<std::size_t>(Cases.size()));
    for (const Case& C : Cases) {
        Ready R;
        R.Limit = C.Limit >= 0 ? C.Limit : How.Limit;
        ReadInput(C.Input, R.Units, R.Bad);
        if (!R.Units.empty())
            R.InputEnd = R.Units.back().second;
        R.Wanted = C.Terms.isEmpty()
                       ? QList<Term>{Term{Term::Outcome, QStringLiteral("halt"),
                                          QStringLiteral("halt"), 0, TRunOutcome::Halt}}
                       : C.Terms;
        m_ready.push_back(std::move(R));
    }
}

namespace {

void Own(QString& Text) {
    if (!Text.isEmpty())
        Text = QString(Text.constData(), Text.size());
}

void Own(QList<Term>& Terms) {
    for (Term& T : Terms) {
        Own(T.Source);
        Own(T.Text);
    }
}

} // namespace

CaseSet CaseSet::Detached() const {
    CaseSet Copy = *this;
    Own(Copy.m_how.Start);
    for (Case& C : Copy.m_cases) {
        Own(C.Input);
        Own(C.Expected);
        Own(C.Word);
        Own(C.Terms);
    }
    for (Ready& R : Copy.m_ready) {
        Own(R.Bad);
        Own(R.Wanted);
    }
    return Copy;
}

QList<CaseResult> Grade(const QByteArrayList& Program, const QList<Case>& Cases,
                        const Settings& How) {
    return GradeCases(Program, CaseSet(Cases, How), nullptr);
}

QList<CaseResult> Grade(const QByteArrayList& Program, const CaseSet& Set) {
    return GradeCases(Program, Set, nullptr);
}

CaseResult GradeDrawn(const QByteArrayList& Program, const Case& C, const Settings& How,
                      RunPicture& Picture) {
    Picture = RunPicture();
    return GradeCases(Program, CaseSet({C}, How), &Picture).constFirst();
}

int Session::Passed() const {
    int N = 0;
    for (const CaseResult& R : Results)
        N += R.Pass ? 1 : 0;
    return N;
}

QString Session::Summary() const {
    return QCoreApplication::translate("GradedTests", "Prešlo %1 z %2 prípadov")
        .arg(Passed())
        .arg(Results.size());
}

Session GradeWorkbench(Workbench& W, const QString& Path) {
    Session S;
    S.File = Read(Path);
    Settings How{W.FirstState(), W.Infty()};
    How.StopAtBreakpoints = StopsAtBreakpoints(S.File.Cases);
    S.Results = Grade(W.List().Lines(), S.File.Cases, How);
    if (S.Passed() < S.Results.size())
        S.Hints = Hints(W.List().Lines(), W.FirstState());
    if (!How.StopAtBreakpoints)
        if (const QString Hint = BreakpointHint(W.List().Lines()); !Hint.isEmpty())
            S.Hints << Hint;
    if (S.File.ByteOrderMark)
        W.Log().LogStatus(ByteOrderMarkText(Path));
    for (const int Line : S.File.CutInputs)
        W.Log().LogStatus(CutInputText(Path, Line));
    // One line however many cases: the table shows them.
    W.Log().LogStatus(QCoreApplication::translate("GradedTests", "Skúška %1: %2.")
                          .arg(ShownFileName(QFileInfo(Path).fileName()), S.Summary()));
    return S;
}

QString CsvField(const QString& Text) {
    QString Field = Text;
    // A cell that begins like a formula would be computed by the spreadsheet, and a
    // program's name is the student's choice.
    static const QString FormulaStarts = QStringLiteral("=+-@\t\r");
    if (!Field.isEmpty() && FormulaStarts.contains(Field.front()))
        Field.prepend(QLatin1Char('\''));
    if (Field.contains(QLatin1Char(',')) || Field.contains(QLatin1Char('"')) ||
        Field.contains(QLatin1Char('\r')) || Field.contains(QLatin1Char('\n'))) {
        Field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        Field = QLatin1Char('"') + Field + QLatin1Char('"');
    }
    return Field;
}

QString ResultText(const CaseResult& R) {
    return ResultText(R, WordsOf(R));
}

QString ResultText(const CaseResult& R, const ResultWords& W) {
    if (!R.Pass)
        return W.Fail + R.Explanation(W);
    if (R.Why != CaseResult::NoHaltReason::None)
        return W.Ok + OutcomeName(R.Outcome) + QStringLiteral(" (") + R.Reason(W) +
               QLatin1Char(')');
    return W.Ok + OutcomeName(R.Outcome);
}

QByteArray ResultsCsv(const QList<CaseResult>& Results, const QString& Program) {
    const QString End = QStringLiteral("\r\n");
    QString Text =
        QStringLiteral("program,prípad,riadok,vstup,očakávané,výsledok,kroky,prešiel") + End;
    // A file saved beside others of the class says whose program it grades.
    const QString Name = CsvField(Program);
    // Read by spreadsheets and scripts: the same whatever the language.
    const ResultWords& Words = FileWords();
    for (qsizetype I = 0; I < Results.size(); ++I) {
        const CaseResult& R = Results[I];
        const QStringList Row{Name,
                              QString::number(I + 1),
                              QString::number(R.Line),
                              CsvField(R.Input),
                              CsvField(R.Expected),
                              CsvField(ResultText(R, Words)),
                              R.Ran ? QString::number(R.Steps) : QString(),
                              R.Pass ? QStringLiteral("1") : QStringLiteral("0")};
        Text += Row.join(QLatin1Char(',')) + End;
    }
    return Text.toUtf8();
}

} // namespace GradedTests
