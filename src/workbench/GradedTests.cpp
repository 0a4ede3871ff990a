// SPDX-License-Identifier: MIT
#include "workbench/GradedTests.h"

#include "workbench/Cp1250.h"
#include "workbench/FileFormats.h"
#include "workbench/WorkbenchPort.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace GradedTests {

namespace {

// Space and tab are the two blanks of the case file format. Another kind of space, such as a
// no-break space, stays part of an input or a term.
bool IsBlank(QChar C) {
    return C == QLatin1Char(' ') || C == QLatin1Char('\t');
}

// Two indices close in from the ends, and the From < To tests stop them on an all-blank string,
// which gives an empty one. Parse uses the result just to spot blank and comment lines; the input
// itself is cut from the untrimmed text.
QString TrimBlanks(const QString& S) {
    qsizetype From = 0;
    qsizetype To = S.size();
    while (From < To && IsBlank(S[From]))
        ++From;
    while (To > From && IsBlank(S[To - 1]))
        --To;
    return S.mid(From, To - From);
}

// A run of blanks counts as one separator, so "halt  units=3" gives "halt" and "units=3". It also
// means that the value of tape= or state= cannot contain a space.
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

// Builds the "file:line: " prefix once per line, so that each complaint about a line points at the
// same place. The methods throw and never return, which is why ParseTerm can end in UnknownTerm
// without a return value.
class LineErrors {
public:
    LineErrors(const QString& FileName, int Line)
        : m_where(QStringLiteral("%1:%2: ").arg(FileName).arg(Line)) {}

    [[noreturn]] void NoArrow(const QString& Text) const {
        throw CaseFileError(m_where + QStringLiteral("chýba „=>“ medzi vstupom a očakávaním v "
                                                     "riadku „%1“")
                                          .arg(Text));
    }
    [[noreturn]] void UnknownTerm(const QString& Source) const {
        throw CaseFileError(m_where + QStringLiteral("neznámy výraz „%1“ (poznám halt, nohalt, "
                                                     "breakpoint, left, units=N, tape=TEXT, "
                                                     "state=S, head=N, steps<=N a limit=N)")
                                          .arg(Source));
    }
    [[noreturn]] void BadNumber(const QString& Source) const {
        throw CaseFileError(m_where + QStringLiteral("chybné číslo vo výraze „%1“").arg(Source));
    }
    [[noreturn]] void Contradiction(const QString& First, const QString& Second) const {
        throw CaseFileError(m_where + QStringLiteral("výrazy „%1“ a „%2“ si odporujú, prípad by "
                                                     "nemohol prejsť")
                                          .arg(First, Second));
    }

private:
    QString m_where;
};

// Outcome words must match whole and in lower case; anything else has to begin with one of the
// prefixes, or the term is refused. An outcome term carries its word in Text, where Holds looks
// for it.
Term ParseTerm(const QString& Source, const LineErrors& Errors) {
    static const char* const Outcomes[] = {"halt", "nohalt", "breakpoint", "left"};
    for (const char* Name : Outcomes)
        if (Source == QLatin1String(Name))
            return Term{Term::Outcome, Source, Source, 0};

    struct Prefix {
        const char* Text;
        Term::Kind What;
        bool Numeric;
        bool MayBeNegative;
    };
    // No prefix here begins another, so the order of the table does not matter. A new one that
    // did, say "head" beside "head=", would have to come after the longer one.
    static const Prefix Prefixes[] = {
        {"units=", Term::Units, true, false},        {"tape=", Term::Tape, false, false},
        {"state=", Term::State, false, false},       {"head=", Term::Head, true, true},
        {"steps<=", Term::StepsAtMost, true, false}, {"limit=", Term::Limit, true, false},
    };
    for (const Prefix& P : Prefixes) {
        const QLatin1String Text(P.Text);
        if (!Source.startsWith(Text))
            continue;
        // The value may be empty for the text kinds: "tape=" expects a tape with nothing but zeros
        // on it.
        const QString Value = Source.mid(Text.size());
        Term T{P.What, Source, Value, 0};
        if (P.Numeric) {
            // Numbers are read as the window's boxes and the units prompt read them.
            bool Ok = false;
            T.Number = Workbench::ParseCount(Value, &Ok);
            // A negative number is accepted for head= alone; units=-1 or limit=-1 is reported as a
            // bad number.
            if (!Ok || (!P.MayBeNegative && T.Number < 0))
                Errors.BadNumber(Source);
            // With Text empty, Contradict compares numeric terms by value, so two spellings that
            // read as the same number do not clash.
            T.Text.clear();
        }
        return T;
    }
    Errors.UnknownTerm(Source);
}

// Two terms that no run can meet at once. Two step bounds never conflict: the smaller one
// is the one that counts.
bool Contradict(const Term& A, const Term& B) {
    // Terms of different kinds are not compared, even if no run could meet both.
    if (A.What != B.What || A.What == Term::StepsAtMost)
        return false;
    // Numeric kinds have an empty Text and text kinds have Number 0, so one test serves both.
    // "halt left" conflicts, as both are outcomes with different words; "halt halt" is a harmless
    // repeat.
    return A.Text != B.Text || A.Number != B.Number;
}

// Puts the measured value in the notation of the term, so that Explanation can set it beside what
// was wanted. A step bound is answered with the exact count: "steps<=10" may be met by "steps=20".
QString ActualOf(const Term& T, const CaseResult& R) {
    switch (T.What) {
    case Term::Limit:
        return {};
    case Term::Outcome:
        return R.Outcome;
    case Term::Units:
        return QStringLiteral("units=%1").arg(R.Units);
    case Term::Tape:
        return QStringLiteral("tape=") + R.Tape;
    case Term::State:
        return QStringLiteral("state=") + R.State;
    case Term::Head:
        return QStringLiteral("head=%1").arg(R.Head);
    case Term::StepsAtMost:
        return QStringLiteral("steps=%1").arg(R.Steps);
    }
    return {};
}

// Everything is compared for equality except the step bound, which includes its limit: 10 steps
// meet "steps<=10". A limit steers the run and is no claim about its result, so it holds by
// definition.
bool Holds(const Term& T, const CaseResult& R) {
    switch (T.What) {
    case Term::Limit:
        return true;
    case Term::Outcome:
        return R.Outcome == T.Text;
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

// The first faulty line throws and no cases are returned, so a file is graded whole or not at all.
// Cases keep the order of the file.
CaseFile Parse(const QByteArray& Bytes, const QString& FileName) {
    CaseFile File;
    File.FileName = FileName;
    const QString Shown = ShownFileName(FileName);
    // The test suite's line rules: CR LF, CR or LF end a line, a Ctrl-Z ends the file.
    const QByteArrayList Lines = SuiteFile::Parse(Bytes, &File.ByteOrderMark);
    for (qsizetype I = 0; I < Lines.size(); ++I) {
        // Blank and comment lines are counted too, so the number matches what a text editor shows.
        const int Number = static_cast<int>(I + 1);
        const QString Text = Cp1250::ToUnicode(Lines[I]);
        const QString Trimmed = TrimBlanks(Text);
        // The # may follow blanks, and it makes the line a comment even if an arrow comes later.
        if (Trimmed.isEmpty() || Trimmed.startsWith(QLatin1Char('#')))
            continue;
        const LineErrors Errors(Shown, Number);
        // The first arrow divides the line; a later one falls into the expectation and is read as
        // part of a term.
        const qsizetype Arrow = Text.indexOf(QLatin1String("=>"));
        if (Arrow < 0)
            Errors.NoArrow(Text);
        Case C;
        C.Line = Number;
        // The input is read exactly as the units prompt reads it: only the blanks next to
        // the arrow are not part of it.
        QString Input = Text.left(Arrow);
        // Leading blanks stay: "  111 => halt" gives the input "  111".
        while (!Input.isEmpty() && IsBlank(Input.back()))
            Input.chop(1);
        C.Input = Input;
        const QStringList Sources = SplitAtBlanks(Text.mid(Arrow + 2));
        // Holds the terms as written, limit= included, with single spaces between them.
        C.Expected = Sources.join(QLatin1Char(' '));
        QList<Term> Seen;
        for (const QString& Source : Sources) {
            const Term T = ParseTerm(Source, Errors);
            // Comparing with all earlier terms finds a clash between terms that are not
            // neighbours, as in "halt units=3 left". Limits are in Seen as well, so "limit=5
            // limit=9" is refused.
            for (const Term& Before : Seen)
                if (Contradict(Before, T))
                    Errors.Contradiction(Before.Source, T.Source);
            Seen << T;
            // A limit is kept out of Terms, so a line with nothing but "limit=50" has no terms and
            // Grade expects a plain halt from it.
            if (T.What == Term::Limit)
                C.Limit = static_cast<int>(T.Number);
            else
                C.Terms << T;
        }
        File.Cases << C;
    }
    if (File.Cases.isEmpty())
        throw CaseFileError(QStringLiteral("%1:%2: súbor skúšky nemá žiadny prípad (riadok "
                                           "„VSTUP => OČAKÁVANIE“), nemohol by nič overiť")
                                .arg(Shown)
                                .arg(std::max<qsizetype>(1, Lines.size())));
    return File;
}

CaseFile Read(const QString& Path) {
    // Asking for one byte more than allowed tells a file of exactly MaxBytes, which is accepted,
    // from a larger one.
    const QByteArray Bytes = ReadFileHead(Path, MaxBytes + 1);
    if (Bytes.size() > MaxBytes)
        throw FileError(QStringLiteral("Súbor %1 nemožno otvoriť: je väčší ako 4 MiB, čo je "
                                       "najviac pre súbor skúšky.")
                            .arg(ShownFileName(Path)),
                        FileError::TooLarge);
    return Parse(Bytes, Path);
}

// The four words must stay the same as those in ParseTerm, because Holds compares them as text.
// "none" is not among those, so no term can expect it.
QString OutcomeName(Workbench::RunOutcome Outcome) {
    switch (Outcome) {
    case Workbench::RunOutcome::Halt:
        return QStringLiteral("halt");
    case Workbench::RunOutcome::NoHalt:
        return QStringLiteral("nohalt");
    case Workbench::RunOutcome::BreakPoint:
        return QStringLiteral("breakpoint");
    case Workbench::RunOutcome::Left:
        return QStringLiteral("left");
    case Workbench::RunOutcome::None:
        break;
    }
    return QStringLiteral("none");
}

// Drops the zeros at the right end: "01100" becomes "011". Zeros at the left stay, since they show
// where the marks lie, and a tape of zeros becomes empty.
QString TrimmedTape(const QString& Dump) {
    qsizetype End = Dump.size();
    while (End > 0 && Dump[End - 1] == QLatin1Char('0'))
        --End;
    return Dump.left(End);
}

// A case that never ran has no measured values, so its message stands in for them. Equal answers
// are shown once: "steps<=10 steps<=5" after 20 steps lists both terms but a single "steps=20".
QString CaseResult::Explanation() const {
    if (Pass)
        return {};
    if (!Ran)
        return Message;
    QStringList Wanted, Got;
    for (const Term& T : Failed) {
        Wanted << T.Source;
        const QString Actual = ActualOf(T, *this);
        if (!Got.contains(Actual))
            Got << Actual;
    }
    return QStringLiteral("očakávané %1, výsledok %2")
        .arg(Wanted.join(QLatin1Char(' ')), Got.join(QLatin1Char(' ')));
}

// The order matters: Reset comes first, then the clearing of row 0, then the input. Clearing
// before Reset would let the saved tape return under the input. An input that cannot be read
// leaves here as EConvertError, which Grade catches.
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

// Runs the cases one after another on a workbench of its own and returns one result per case, in
// the same order. A program that cannot start or an unreadable input becomes a message in the
// result instead of ending the grading.
QList<CaseResult> Grade(const QByteArrayList& Program, const QList<Case>& Cases,
                        const Settings& How) {
    // Declared before W, so it is destroyed after the workbench that was given it.
    QuietPort Port;
    Workbench W(Port);
    // The log is not kept: only the line that says why an input was rejected is wanted.
    W.Log().SetKeepLines(false);
    QString LastLine;
    QObject::connect(&W.Log(), &StatusLog::LineAppended, &W,
                     [&LastLine](const QString& Line) { LastLine = Line; });
    W.Start();
    // The verdict needs the end of the run only; without the trace no event is wired
    // between steps and the machine runs on its compiled table.
    W.SetTraceEnabled(false);
    W.List().SetLines(Program);

    QString StartError;
    W.SetStartState(How.Start);
    W.AllowAnyStepLimit();
    W.SetStepLimit(How.Limit);
    if (W.FirstWarning()) {
        StartError = StartWarning;
    } else {
        // A trial Reset finds a program the workbench refuses before any case is set up; the
        // reason is then copied to each case below.
        try {
            W.Reset();
        } catch (const WorkbenchError& E) {
            StartError = E.Text();
        }
    }

    QList<CaseResult> Results;
    Results.reserve(Cases.size());
    for (const Case& C : Cases) {
        QElapsedTimer Clock;
        Clock.start();
        CaseResult R;
        R.Line = C.Line;
        R.Input = C.Input;
        R.Expected = C.Expected;
        R.Outcome = OutcomeName(Workbench::RunOutcome::None);
        if (!StartError.isEmpty()) {
            R.Message = StartError;
            Results << R;
            continue;
        }
        // Set anew for each case, so that one case's limit=50 does not carry over to the next. A
        // limit of 0 counts as given; a negative one means the common limit.
        W.SetStepLimit(C.Limit >= 0 ? C.Limit : How.Limit);
        try {
            SetUpCase(W, C.Input);
        } catch (const EConvertError&) {
            // The workbench has just logged which group it could not read.
            R.Message = LastLine;
            R.Seconds = static_cast<double>(Clock.nsecsElapsed()) / 1e9;
            Results << R;
            continue;
        }
        W.Go();

        const TTuringMachine& M = *W.Machine();
        // From here on Explanation speaks of failed terms instead of Message.
        R.Ran = true;
        R.Outcome = OutcomeName(W.LastOutcome());
        R.Steps = M.ExecutedCount;
        R.Units = W.CountUnits();
        // After a halt, state= is checked against the next state named by the last instruction,
        // otherwise against the machine's current state.
        R.State = Cp1250::ToUnicode(
            W.LastOutcome() == Workbench::RunOutcome::Halt ? M.LastInstr.NextStateId : M.State);
        R.Head = M.Head;
        R.Tape = TrimmedTape(W.BandText());

        // A case without terms is expected to halt. With an empty list nothing could fail, and any
        // run would pass.
        const QList<Term> Wanted = C.Terms.isEmpty()
                                       ? QList<Term>{Term{Term::Outcome, QStringLiteral("halt"),
                                                          QStringLiteral("halt"), 0}}
                                       : C.Terms;
        // Goes on after a failure, so that Explanation can name each term that was missed.
        for (const Term& T : Wanted)
            if (!Holds(T, R))
                R.Failed << T;
        R.Pass = R.Failed.isEmpty();
        R.Seconds = static_cast<double>(Clock.nsecsElapsed()) / 1e9;
        Results << R;
    }
    return Results;
}

int Session::Passed() const {
    int N = 0;
    for (const CaseResult& R : Results)
        N += R.Pass ? 1 : 0;
    return N;
}

QString Session::Summary() const {
    return QStringLiteral("Prešlo %1 z %2 prípadov").arg(Passed()).arg(Results.size());
}

// Takes the program lines, the start state and the step limit from W and runs the cases elsewhere,
// so the tape and machine in the window are not touched; W gets log lines only. If the file cannot
// be read or parsed, Read throws before anything is graded or logged.
Session GradeWorkbench(Workbench& W, const QString& Path) {
    Session S;
    S.File = Read(Path);
    S.Results = Grade(W.List().Lines(), S.File.Cases, Settings{W.FirstState(), W.Infty()});
    if (S.File.ByteOrderMark)
        W.Log().LogStatus(ByteOrderMarkText(Path));
    // One line however many cases: the table shows them.
    W.Log().LogStatus(QStringLiteral("Skúška %1: %2.")
                          .arg(ShownFileName(QFileInfo(Path).fileName()), S.Summary()));
    return S;
}

QString CsvField(const QString& Text) {
    QString Field = Text;
    // A cell that begins like a formula would be computed by the spreadsheet, and a
    // program's name is the student's choice.
    static const QString FormulaStarts = QStringLiteral("=+-@\t\r");
    // The apostrophe goes in before the quoting, so that it ends up inside the quotes: =1,2
    // becomes "'=1,2". Plain negative numbers such as -1 get it too.
    if (!Field.isEmpty() && FormulaStarts.contains(Field.front()))
        Field.prepend(QLatin1Char('\''));
    if (Field.contains(QLatin1Char(',')) || Field.contains(QLatin1Char('"')) ||
        Field.contains(QLatin1Char('\r')) || Field.contains(QLatin1Char('\n'))) {
        // Inner quotes are doubled before the outer ones are added, or those would be doubled as
        // well: a"b becomes "a""b".
        Field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        Field = QLatin1Char('"') + Field + QLatin1Char('"');
    }
    return Field;
}

QString ResultText(const CaseResult& R) {
    return R.Pass ? QStringLiteral("ok, ") + R.Outcome : QStringLiteral("FAIL: ") + R.Explanation();
}

// The first column is the line number in the case file, not a running count, so it can skip
// numbers.
QByteArray ResultsCsv(const QList<CaseResult>& Results) {
    const QString End = QStringLiteral("\r\n");
    QString Text = QStringLiteral("prípad,vstup,očakávané,výsledok,kroky,prešiel") + End;
    for (const CaseResult& R : Results) {
        // The step count stays blank for a case that did not run, which sets it apart from a run
        // of 0 steps. The numeric columns need no CsvField.
        const QStringList Row{QString::number(R.Line),
                              CsvField(R.Input),
                              CsvField(R.Expected),
                              CsvField(ResultText(R)),
                              R.Ran ? QString::number(R.Steps) : QString(),
                              R.Pass ? QStringLiteral("1") : QStringLiteral("0")};
        Text += Row.join(QLatin1Char(',')) + End;
    }
    return Text.toUtf8();
}

} // namespace GradedTests
