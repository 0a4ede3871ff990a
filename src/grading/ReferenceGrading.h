// SPDX-License-Identifier: MIT
#pragma once

#include "grading/GradedTests.h"

#include <QByteArrayList>
#include <QJsonObject>
#include <QList>
#include <QString>

// Grading against a model solution: every input is run on the model first, and what the
// model gave becomes the case's expectation. The students' programs then go through the
// ordinary grader, so a case compared with the model is judged, timed and reported
// exactly as a case written in a case file.
namespace ReferenceGrading {

// An inputs text that is neither a case file nor a generator, or a generator that would
// give more inputs than are run at once, or an input that does not fit on the tape (its
// groups from cell 1 up to cell 254). The text says what is wrong.
class InputsError : public WorkbenchError {
public:
    using WorkbenchError::WorkbenchError;
};

// What of a run is compared with the model's run; any combination.
enum Compare : int {
    CompareTape = 1,    // the tape without its trailing "0" cells
    CompareUnits = 2,   // the number of "1" cells
    CompareOutcome = 4, // halt, left, breakpoint
    CompareState = 8,   // the state the halt line names
};

// "tape", "units", "outcome", "state", or several of them joined by ",". Throws
// InputsError naming the word it does not know.
int ParseCompare(const QString& Text);

// A generator gives at most this many inputs: each is run on every program.
constexpr int MaxInputs = 100000;

// The letters of a words generator stand for groups of 1, 2, 3... units, in the order the
// generator names them: "words:ab:0..8" writes a as "1" and b as "2".
struct Inputs {
    QString Name;                   // the case file's name, or the generator as written
    bool FromFile = false;          // a case file: its lines' numbers and terms count
    QList<GradedTests::Case> Cases; // Line: the file's line, or the input's number
    QStringList Notes;              // what reading the case file noted, as for grading by it
};

// True for a generator's text: count-group ranges ("0..6 0..6", "1..20", "3 0..2") or
// words ("words:ab:0..8"). Anything else is taken for a case file's name.
bool IsGenerator(const QString& Text);
// Every input of a generator, in order: ranges as an odometer whose last group turns
// fastest; words by length, then in the order of the letters. Throws InputsError.
Inputs Generate(const QString& Text);
// A generator's inputs, or a case file's (GradedTests::Read's exceptions).
Inputs Read(const QString& TextOrPath);

// The size by which inputs are ordered when looking for the smallest difference.
struct InputSize {
    qint64 Units = 0;
    qint64 Groups = 0;
};
InputSize SizeOf(const QString& Input);

// An input left out because the model gave no answer for it: it did not halt (within the
// limit, before the tape's right end, or ever), its input was refused, or it failed the
// case file's own terms. A generated input has no terms: whatever else the model does
// there (fall off the tape's left end, stop at a breakpoint) is its answer.
struct Skipped {
    GradedTests::CaseResult Model;
    QString Why;
    QString Word; // the input's word, for a words generator's input
};

// An input as a person reads it: „ba“ (2 1) for a word, „2 1“ for count groups.
QString InputShown(const QString& Input, const QString& Word);

// The cases the students are graded on, each expecting what the model gave, with the
// model's own result for each beside it (same index).
struct Plan {
    QString ModelName;
    QString InputsName; // the case file's name or the generator
    int What = CompareTape;
    QList<GradedTests::Case> Cases;
    QList<GradedTests::CaseResult> Model;
    QList<Skipped> Left;
    QStringList Notes; // the inputs' notes: a dropped byte-order mark, inputs cut by the tape
};

// Runs every input on the model with the grader and turns what it gave into expectations.
// A case file's terms stay part of each case. A model that cannot start (too large, no
// line for the start state) leaves every input out with its reason.
Plan Prepare(const QByteArrayList& Model, const QString& ModelName, const Inputs& In, int What,
             const GradedTests::Settings& How);

// One student's results against the plan.
struct Verdict {
    int Total = 0;
    int Differ = 0;
    int Smallest = -1; // index of the smallest input that tells them apart, -1 for none

    bool Same() const { return Differ == 0; }
};
Verdict Judge(const Plan& P, const QList<GradedTests::CaseResult>& Student);

// A run's result in the terms compared, e.g. "halt tape=0x11" (or why it did not run).
QString ResultShown(const GradedTests::CaseResult& R, int What,
                    GradedTests::Reader For = GradedTests::Reader::Person);

// The verdict in one line: "rovnako ako vzor na všetkých 511 vstupoch" or the count that
// differ and the smallest input with both results side by side. Reader::File for a file's
// cell (the worksheet's comment), which says the same in every language.
QString VerdictText(const Plan& P, const QList<GradedTests::CaseResult>& Student, const Verdict& V,
                    GradedTests::Reader For = GradedTests::Reader::Person);

// The line that says why an input was left out.
QString SkippedText(const Plan& P, const Skipped& S);

// The verdict as a JSON object: program, reference, inputs, differ, smallest (input, line,
// model, program, and word for a words generator's input; null when none differs).
QJsonObject VerdictJson(const Plan& P, const QString& Program,
                        const QList<GradedTests::CaseResult>& Student, const Verdict& V);
// An input left out, as a JSON object: reference, line, input, skipped (why), and word for a
// words generator's input.
QJsonObject SkippedJson(const Plan& P, const Skipped& S);

// The model and the inputs read from their files (or the generator), and the plan made.
// Throws FileError (the model or the case file), GradedTests::CaseFileError and
// InputsError.
Plan PrepareFiles(const QString& ModelPath, const QString& InputsText, const QString& CompareText,
                  const GradedTests::Settings& How);

// The window's program compared with a model, as "Porovnať so vzorovým riešením..." does
// it: the start state and step limit of the window's boxes; the workbench is not run, and
// its memo gains one line with the verdict. Throws as PrepareFiles.
struct Comparison {
    Plan P;
    QList<GradedTests::CaseResult> Results;
    Verdict V;
    QString Hint; // the program's breakpoints, which the grading ran through; or empty
};
Comparison GradeWorkbench(Workbench& W, const QString& ModelPath, const QString& InputsText,
                          const QString& CompareText);

} // namespace ReferenceGrading
