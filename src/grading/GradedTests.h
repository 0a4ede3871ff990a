// SPDX-License-Identifier: MIT
#pragma once

#include "workbench/Workbench.h"

class RunPicture;

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Graded tests: a file that says what each input must give (*.tsk), and the grader that
// runs one program over its cases and judges every run. The window and the command line
// both grade through here, so they always give the same verdicts.
namespace GradedTests {

// Who reads a text: a person, in the language the program speaks; or a file, which holds it
// as the program has always written it whatever the language (the CSV of results, the
// learning system's worksheet), so that what reads the file never has to know the language.
enum class Reader { Person, File };

// Source as Reader reads it: translated in Context for a person, as written for a file.
// Source is UTF-8, marked for lupdate where it is written with QT_TRANSLATE_NOOP(Context, ...).
QString Say(Reader For, const char* Context, const char* Source);

// A text with its %1, %2... found once, so that each use only appends its pieces: the words
// of a case's result go into a line for every case of a class.
class Pattern {
public:
    explicit Pattern(const QString& Text = QString());
    // Appends the text, with Arg(Out, N) writing the N-th argument (from 1) in its place.
    template <typename F> void Append(QString& Out, F&& Arg) const {
        for (std::size_t I = 0; I < m_args.size(); ++I) {
            Out += m_pieces[I];
            Arg(Out, m_args[I]);
        }
        Out += m_pieces.back();
    }

private:
    std::vector<QString> m_pieces; // one more than the arguments
    std::vector<int> m_args;
};

// The words a case's result is told in, made once for a whole grading: the grader and the
// reports put them into a line for every case, on several threads, while Qt looks a
// translation up under a lock shared by all of them.
struct ResultWords {
    explicit ResultWords(Reader For = Reader::Person);
    Pattern Explanation;  // what was expected (%1), what happened (%2)
    Pattern Limit;        // the step limit (%1) used up
    Pattern Proof;        // the configuration after step %1 is the one after step %2
    Pattern RightEnd;     // the head came to the tape's last cell (%1)
    QString Ok;           // before a passing case's outcome
    QString Fail;         // before a failing case's explanation
    QString EmptyProgram; // why a program did not run
    QString NoStart;      // %1: the start state
    QString TooMany;      // %1 instructions, %2 the most the machine holds
    QString BadInput;     // %1: the group the units prompt cannot read
};

// The words as a file holds them, whatever the language.
const ResultWords& FileWords();

// A line of the case file that cannot be read as a case: the text names the file, the
// line and the term. Nothing is run when a file has one.
class CaseFileError : public WorkbenchError {
public:
    using WorkbenchError::WorkbenchError;
};

// One thing a case expects of the run.
struct Term {
    // Limit is no check: it sets the case's own step limit. Points neither: what the case
    // is worth.
    enum Kind { Outcome, Units, Tape, State, Head, StepsAtMost, Limit, Points };
    Kind What = Outcome;
    QString Source;                         // as written in the file, e.g. "units=5"
    QString Text;                           // the outcome's name, or the tape or state wanted
    qint64 Number = 0;                      // units, head, steps, limit, points (in hundredths)
    TRunOutcome Wanted = TRunOutcome::None; // an outcome term's outcome
};

struct Case {
    int Line = 0;      // 1-based, counting every line of the file
    QString Input;     // a count-groups text; empty for an empty tape
    QString Expected;  // the terms as written, blanks between them
    QList<Term> Terms; // none (or only a limit): the machine must halt
    int Limit = -1;    // the case's own step limit; -1: the one the grader is given
    QString Word;      // the word a words generator wrote as this input, e.g. "ba"; empty
                       // for an input written as count groups (and for the empty word)
    // What the case is worth, in hundredths of a point; -1: not said (one point).
    qint64 Points = -1;
};

struct CaseFile {
    QString FileName;
    QList<Case> Cases;
    bool ByteOrderMark = false; // the file began with one, which was dropped
    QList<int> CutInputs;       // lines whose input's units run past the tape's end
};

// Whether every unit of the input lands on the tape when it is put there from cell 1 as the
// units prompt puts it (an input the prompt refuses is its own error, not this one).
bool InputFits(const QString& Input);
// The note for a case whose input runs past the tape's end: the machine gets only the part
// on the tape, so every program would be graded on another input than the one written.
QString CutInputText(const QString& FileName, int Line);

// A case file is small; a bigger one is refused as too large.
constexpr qint64 MaxBytes = 4 * 1024 * 1024;

// Windows-1250 after a UTF-8 byte-order mark, which is dropped; CR LF, CR or LF end a
// line; a Ctrl-Z ends the file; blank lines and lines whose first non-blank character is
// "#" are skipped. A file without a case, or a case whose terms contradict each other
// (two outcomes, two different values of one term), could never tell a right program
// from a wrong one and is refused too. Throws CaseFileError naming FileName.
CaseFile Parse(const QByteArray& Bytes, const QString& FileName);
// Reads and parses the file. Throws FileError (unreadable, or larger than MaxBytes) and
// CaseFileError.
CaseFile Read(const QString& Path);

// What one case gave.
struct CaseResult {
    int Line = 0;
    QString Input;
    QString Expected;
    bool Pass = false;
    // False when the machine did not run: the input was rejected, or the program could
    // not be started. Message then says why.
    bool Ran = false;
    QString Message;
    TRunOutcome Outcome = TRunOutcome::None;
    qint64 Steps = 0;
    int Units = 0;
    QString State; // after a halt, the state the halt line names
    int Head = 0;
    QString Tape;       // cells 0..254 back to back, trailing "0" characters dropped
    QList<Term> Failed; // the terms that did not hold ("halt" when a case without
                        // terms did not halt)
    double Seconds = 0; // time taken by the case
    int Limit = 0;      // the step limit the case ran with

    // Why a run did not halt: it used up its step limit; it was proved never to halt (the
    // configuration after step CycleAt is the one after step CycleAt - CyclePeriod, as
    // `run` reports); or its head came to the right end of the tape.
    enum class NoHaltReason { None, Limit, Proof, RightEnd };
    NoHaltReason Why = NoHaltReason::None;
    qint64 CycleAt = 0;
    qint64 CyclePeriod = 0;

    // Why the machine did not run, so that Message can be told again in other words: Other
    // is a message from outside the grader (a program file that could not be read), which
    // stays as it is. Detail: the start state, the number of instructions, or the group.
    enum class NotRun { Other, EmptyProgram, NoStart, TooMany, BadInput };
    NotRun Unrun = NotRun::Other;
    QString UnrunDetail;

    // The words of the grading that gave this result, in the language spoken when it began;
    // none for a result made by hand, which is told as a file would hold it.
    std::shared_ptr<const ResultWords> Words;

    // For a failing case: what was expected and what happened, in one line; a nohalt
    // says why.
    QString Explanation() const;
    // Why the run did not halt, in words; empty for any other outcome.
    QString Reason() const;
    // The same two appended to Text: a class's report writes thousands of them.
    void AppendExplanation(QString& Text) const;
    void AppendReason(QString& Text) const;
    // The same in the given words: FileWords() for a file, whatever the language.
    QString Explanation(const ResultWords& W) const;
    QString Reason(const ResultWords& W) const;
    void AppendExplanation(QString& Text, const ResultWords& W) const;
    void AppendReason(QString& Text, const ResultWords& W) const;
    // Why the machine did not run, in W; Message for a message from outside.
    QString NotRunText(const ResultWords& W) const;
    // The same as a name for scripts: "limit", "proof", "right-end"; empty otherwise.
    QString ReasonName() const;

private:
    void AppendExpected(QString& Text) const;
    void AppendHappened(QString& Text, const ResultWords& W) const;
};

// How the program runs: the start state and the step limit, as the window's boxes or
// the command line's options give them. A case's own limit replaces Limit.
struct Settings {
    QString Start = QStringLiteral("0");
    int Limit = 500;
    // False: a breakpoint's mark is left out and the run goes on through its line, as if
    // the line had none.
    bool StopAtBreakpoints = true;
    // False: the cases are not timed and their Seconds stay 0. A report that shows no times
    // spares the clock two readings a case, which cost more than a short case's run when
    // several jobs read it at once.
    bool Timed = true;
};

// Whether the window and the command line stop at breakpoints when grading these cases
// unless told otherwise: only when some case expects a run to end at one. A breakpoint is
// a debugging aid, not part of the answer, and one forgotten in a finished program would
// otherwise fail cases that the program answers right.
bool StopsAtBreakpoints(const QList<Case>& Cases);

// The hint for a program whose breakpoints the grading ran through: which lines have one.
// Empty for a program without any.
QString BreakpointHint(const QByteArrayList& Program, Reader For = Reader::Person);

// The cases made ready once for every program graded against them: each input read into
// the cells its units fill (or the group the units prompt refuses), each case's step limit
// and the terms it is judged by. A class of hundreds of programs then reads its inputs once
// rather than once a program. A set is never changed by grading: any number of threads may
// grade against one at once.
class CaseSet {
public:
    CaseSet(const QList<Case>& Cases, const Settings& How);

    const QList<Case>& Cases() const { return m_cases; }
    const Settings& How() const { return m_how; }
    // The words its results are told in: the language spoken when the set was made.
    const std::shared_ptr<const ResultWords>& Words() const { return m_words; }

    struct Ready {
        int Limit = 0;
        QString Bad;                            // the group the prompt cannot read, or empty
        std::vector<std::pair<int, int>> Units; // first and last cell of each group's units
        int InputEnd = 0;                       // the last cell with a unit, 0 for none
        QList<Term> Wanted;                     // the case's terms; a case without any must halt
    };
    const std::vector<Ready>& Prepared() const { return m_ready; }

    // A copy that shares no text with this one. Every result copies its case's texts, and
    // a copy counts the text's references up and down: a job on a thread of its own grades
    // against a copy of its own, so that two cores never count on one text.
    CaseSet Detached() const;

private:
    QList<Case> m_cases;
    Settings m_how;
    std::vector<Ready> m_ready;
    std::shared_ptr<const ResultWords> m_words;
};

// Runs every case through a workbench of its own (Reset, the input from cell 1 on an
// empty tape, Go) and judges it. Nothing outside is touched: the caller's window, log and
// sounds stay as they were, and several programs may be graded on several threads at
// once. A program that cannot be started (more instructions than the machine holds, no
// instruction for the start state) fails every case with the reason as their message.
QList<CaseResult> Grade(const QByteArrayList& Program, const QList<Case>& Cases,
                        const Settings& How);
// The same against cases made ready beforehand, as a class is graded.
QList<CaseResult> Grade(const QByteArrayList& Program, const CaseSet& Set);

// One case graded as Grade grades it, its run drawn into Picture (started anew) as the
// run goes: the picture a feedback page shows is the run that was judged. A case that
// does not run leaves the picture empty.
CaseResult GradeDrawn(const QByteArrayList& Program, const Case& C, const Settings& How,
                      RunPicture& Picture);

// Sets a case up on a workbench as the grader does before Go: Reset, every cell of the
// input tape emptied whatever it held, the input's units from cell 1. Throws
// EConvertError (after the workbench has logged its line) for a group it cannot read.
// The tape the person typed is kept for the next Reset.
void SetUpCase(Workbench& W, const QString& Input);

// A case file graded in the window: the workbench's program with the start state and
// step limit of its boxes (a case that sets its own limit runs with that one, beyond
// what the box offers).
struct Session {
    CaseFile File;
    QList<CaseResult> Results;
    QStringList Hints; // when some case failed
    int Passed() const;
    // "Prešlo K z N prípadov"
    QString Summary() const;
};

// Reads the case file and grades the workbench's program against it, the way the command
// line grades a file of it. The workbench itself is not run: its tape, trace and sounds
// stay as they were, and its status memo gains one line that sums the grades up (after
// one that says a byte-order mark was dropped, if the file had one). Throws
// FileError and CaseFileError, before anything is logged.
Session GradeWorkbench(Workbench& W, const QString& Path);

// One row per case (program, case number, line, input, expected, result, steps, passed)
// with a header, as CSV (RFC 4180, UTF-8, CR LF). The same bytes in every language.
QByteArray ResultsCsv(const QList<CaseResult>& Results, const QString& Program = QString());

// A cell of a CSV record: quoted when it holds a comma, a quote or a line end. A text
// that a spreadsheet would take for a formula gets a leading apostrophe.
QString CsvField(const QString& Text);

// The findings of the program check that change what the machine does (missing or extra
// fields, a wrong direction, a line that begins with a blank, a line that never runs
// because an earlier one has its pair, no line for the start state), as its sentences:
// hints for a program that failed.
QStringList Hints(const QByteArrayList& Program, const QString& Start, Reader For = Reader::Person);

// The result of a case in a few words: "ok, halt" or "FAIL: " and what went wrong; in the
// result's own words, or in W.
QString ResultText(const CaseResult& R);
QString ResultText(const CaseResult& R, const ResultWords& W);

// The name a run's outcome has in case files and reports (as `vendax-cli run --json` names
// it): halt, nohalt, breakpoint, left, none.
QString OutcomeName(TRunOutcome Outcome);

// The tape dump without its trailing "0" characters.
QString TrimmedTape(const QString& Dump);

} // namespace GradedTests
