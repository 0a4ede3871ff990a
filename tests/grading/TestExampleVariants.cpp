// SPDX-License-Identifier: MIT
// The examples' graded tests against every program one slip away from the example: each
// field of each line replaced by every other value of its kind the program uses (and one
// it does not), and each line left out. A variant that gives something other than the
// task asks on some input of the task's range is wrong, and the example's case file must
// fail it; one that is right everywhere must pass, or the file asks for more than the
// task does. What the task asks is written below for each example, from the comment at
// the top of its case file, and checked on the bare machine.
#include "files/FileFormats.h"
#include "grading/GradedTests.h"
#include "workbench/Workbench.h"

#include "kernel/TuringMachine.h"

#include <QDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace GradedTests;

namespace {

using Groups = std::vector<int>;
// A state and the symbol under the head: what the machine looks an instruction up by.
using Pair = std::pair<std::string, std::string>;

// How a run ended, as the grader sees it.
struct Run {
    enum Ending { Halt, NoHalt, Left } End = NoHalt;
    int64_t Steps = 0;
    std::string State; // after a halt, the state the halt line names
    std::string Tape;  // cells 0..254 back to back, trailing "0" cells dropped
    int Units = 0;
    int Head = 0;

    QString Text() const {
        static const char* const Names[] = {"halt", "nohalt", "left"};
        return QStringLiteral("%1 state=%2 units=%3 tape=%4 head=%5 steps=%6")
            .arg(QLatin1String(Names[End]), QString::fromStdString(State))
            .arg(Units)
            .arg(QString::fromStdString(Tape))
            .arg(Head)
            .arg(Steps);
    }
};

// The units prompt's layout: from cell 1, each group's units and one blank after it.
QString InputText(const Groups& In) {
    QStringList Parts;
    for (int N : In)
        Parts << QString::number(N);
    return Parts.join(QLatin1Char(' '));
}

// One machine for all the runs of one program: the table is compiled once.
class Bench {
public:
    explicit Bench(const std::vector<TInstruction>& Program) {
        for (std::size_t I = 0; I < InstrCount; ++I)
            M.Instructions[I] = I < Program.size() ? Program[I] : TInstruction();
        M.OnStop = [this](TTuringMachine*) { m_end = Run::Halt; };
        M.OnNoStop = [this](TTuringMachine*) { m_end = Run::NoHalt; };
    }

    // As the grader runs a case: the input from cell 1 on an empty tape, the head on
    // cell 1, state "0". A run that is only judged right or wrong ends where it is proven
    // to loop, since it is wrong then whatever it would do up to the limit.
    enum Until { ProvenLoop, Limit };
    Run Go(const Groups& In, int Steps, Until End = ProvenLoop) {
        M.Band.fill(std::string("0"));
        std::size_t P = 1;
        for (int N : In) {
            for (int K = 0; K < N && P < BandLength; ++K)
                M.Band[P++] = "1";
            ++P;
        }
        M.Head = 1;
        M.State = "0";
        M.LastInstr = TInstruction();
        M.LastInstr.StateId = "0";
        M.CurrentInstr = M.LastInstr;
        M.ExecutedCount = 0;
        M.MaxSteps = Steps;
        M.StopOnCycle = End == ProvenLoop;
        if (Looked) {
            Looked->insert({M.State, M.Band[1]});
            M.OnOutput = [this](TTuringMachine* T) {
                if (T->Head >= 0 && T->Head < static_cast<int32_t>(BandLength))
                    Looked->insert({T->State, T->Band[static_cast<std::size_t>(T->Head)]});
            };
        }
        m_end = Run::NoHalt;
        Run R;
        try {
            M.Run();
            R.End = m_end;
        } catch (const ETuringLeftOutOfBand&) {
            R.End = Run::Left;
        }
        R.Steps = M.ExecutedCount;
        R.Head = M.Head;
        if (Looked && R.End == Run::Halt && M.Head >= 0 &&
            M.Head < static_cast<int32_t>(BandLength))
            Looked->insert({M.State, M.Band[static_cast<std::size_t>(M.Head)]});
        // A halt before any instruction ran names the start state, as the window does.
        R.State = R.End == Run::Halt && M.LastInstr.NextStateId.empty() ? std::string("0")
                  : R.End == Run::Halt                                  ? M.LastInstr.NextStateId
                                                                        : M.State;
        for (const std::string& Cell : M.Band) {
            R.Tape += Cell;
            R.Units += Cell == "1" ? 1 : 0;
        }
        while (!R.Tape.empty() && R.Tape.back() == '0')
            R.Tape.pop_back();
        return R;
    }

    // When set, every pair the runs look an instruction up by is added here.
    std::set<Pair>* Looked = nullptr;

private:
    TTuringMachine M;
    Run::Ending m_end = Run::NoHalt;
};

std::string Ones(int N) {
    return std::string(static_cast<std::size_t>(N), '1');
}

// Trailing blanks are not part of a tape text.
std::string Trimmed(std::string S) {
    while (!S.empty() && S.back() == '0')
        S.pop_back();
    return S;
}

// What one example's task asks: the inputs it allows (up to a bound) and whether a run
// gives what the task wants for one of them.
struct Task {
    QString Name;
    std::vector<Groups> Inputs;
    std::function<bool(const Groups& In, const Run& R)> Right;
};

std::vector<Groups> Pairs(int Max) {
    std::vector<Groups> Out;
    for (int M = 0; M <= Max; ++M)
        for (int N = 0; N <= Max; ++N)
            Out.push_back({M, N});
    return Out;
}

std::vector<Groups> Singles(int Max) {
    std::vector<Groups> Out;
    for (int N = 0; N <= Max; ++N)
        Out.push_back({N});
    return Out;
}

// Every word over the letters (group sizes) up to the length, shortest first.
void Words(const Groups& Letters, int MaxLength, std::vector<Groups>& Out) {
    std::vector<Groups> Level{{}};
    Out.push_back({});
    for (int L = 1; L <= MaxLength; ++L) {
        std::vector<Groups> Next;
        for (const Groups& W : Level)
            for (int Letter : Letters) {
                Groups Longer = W;
                Longer.push_back(Letter);
                Next.push_back(Longer);
            }
        Out.insert(Out.end(), Next.begin(), Next.end());
        Level = std::move(Next);
    }
}

std::vector<Task> Tasks() {
    std::vector<Task> T;
    // "z prázdnej pásky zapíše 6 jednotiek a zastaví po 14 krokoch"
    T.push_back({QStringLiteral("bobor"), {Groups{}}, [](const Groups&, const Run& R) {
                     return R.End == Run::Halt && R.Units == 6 && R.Steps == 14;
                 }});
    // "číslo je od políčka 1 zapísané od najnižšieho rádu (1 je jednotka, 0 nula)": every
    // number of up to 8 digits; a 0 digit is an empty group.
    {
        Task Inc{QStringLiteral("inkrement"), {}, nullptr};
        auto Digits = [](int N) {
            std::string S;
            for (; N > 0; N /= 2)
                S += N % 2 ? '1' : '0';
            return S;
        };
        for (int N = 0; N < 256; ++N) {
            Groups G;
            int Length = 0;
            for (char D : Digits(N)) {
                if (D == '1') {
                    ++Length;
                } else {
                    G.push_back(Length);
                    Length = 0;
                }
            }
            if (Length > 0)
                G.push_back(Length);
            Inc.Inputs.push_back(G);
        }
        Inc.Right = [Digits](const Groups& In, const Run& R) {
            int N = 0, Bit = 1;
            for (std::size_t I = 0; I < In.size(); ++I) {
                for (int K = 0; K < In[I]; ++K, Bit *= 2)
                    N += Bit;
                if (I + 1 < In.size())
                    Bit *= 2;
            }
            return R.End == Run::Halt && R.Tape == Trimmed("0" + Digits(N + 1));
        };
        T.push_back(Inc);
    }
    // "vstup "n" má nechať skupinu, medzeru a jej kópiu"
    T.push_back({QStringLiteral("kopia"), Singles(10), [](const Groups& In, const Run& R) {
                     return R.End == Run::Halt &&
                            R.Tape == Trimmed("0" + Ones(In[0]) + "0" + Ones(In[0]));
                 }});
    // "Stroj zastaví v stave A, keď sa slovo číta rovnako odpredu aj odzadu, inak v stave N";
    // a is 1 unit, b 2 units, and a group of 3 is no letter.
    {
        Task Pal{QStringLiteral("palindrom"), {}, nullptr};
        Words({1, 2}, 8, Pal.Inputs);
        std::vector<Groups> WithThree;
        Words({1, 2, 3}, 4, WithThree);
        for (const Groups& W : WithThree)
            if (std::count(W.begin(), W.end(), 3) > 0)
                Pal.Inputs.push_back(W);
        // Shortest first: a wrong variant is most often wrong on a short word already.
        std::stable_sort(Pal.Inputs.begin(), Pal.Inputs.end(),
                         [](const Groups& A, const Groups& B) { return A.size() < B.size(); });
        Pal.Right = [](const Groups& In, const Run& R) {
            const bool Letters = std::count(In.begin(), In.end(), 3) == 0;
            const bool Yes = Letters && std::equal(In.begin(), In.end(), In.rbegin());
            return R.End == Run::Halt && R.State == (Yes ? "A" : "N");
        };
        T.push_back(Pal);
    }
    // "stroj skupinu zmaže a zastaví v stave P (párny počet) alebo N (nepárny počet, na
    // páske zostane jedna jednotka)"
    T.push_back({QStringLiteral("parita"), Singles(10), [](const Groups& In, const Run& R) {
                     // Erased is blank: a mark left over a unit is not erased.
                     const bool Even = In[0] % 2 == 0;
                     return R.End == Run::Halt && R.State == (Even ? "P" : "N") &&
                            R.Units == (Even ? 0 : 1) &&
                            R.Tape.find_first_not_of("01") == std::string::npos;
                 }});
    // "vstup "m n" má nechať m - n jednotiek, alebo žiadnu, keď je n väčšie ako m"
    T.push_back({QStringLiteral("rozdiel"), Pairs(10), [](const Groups& In, const Run& R) {
                     return R.End == Run::Halt && R.Units == std::max(In[0] - In[1], 0);
                 }});
    // "vstup "m n" má nechať m + n jednotiek od políčka 1"
    T.push_back({QStringLiteral("sucet"), Pairs(10), [](const Groups& In, const Run& R) {
                     return R.End == Run::Halt && R.Tape == Trimmed("0" + Ones(In[0] + In[1]));
                 }});
    // "vstup "m n" má nechať m * n jednotiek za zmazanými skupinami"
    T.push_back({QStringLiteral("sucin"), Pairs(10), [](const Groups& In, const Run& R) {
                     const std::size_t Erased = static_cast<std::size_t>(In[0] + In[1] + 2);
                     return R.End == Run::Halt && R.Units == In[0] * In[1] &&
                            R.Tape.substr(0, Erased).find_first_not_of('0') == std::string::npos;
                 }});
    // "vstup "n" má nechať jednu súvislú skupinu 2n jednotiek"
    T.push_back({QStringLiteral("zdvojenie"), Singles(10), [](const Groups& In, const Run& R) {
                     const std::size_t From = R.Tape.find_first_not_of('0');
                     const std::string Group =
                         From == std::string::npos ? std::string() : R.Tape.substr(From);
                     return R.End == Run::Halt && Group == Ones(2 * In[0]);
                 }});
    return T;
}

// A program one slip away from the example.
struct Variant {
    QString What; // "line 3: 1 0 0 2 L -> 1 0 0 K L", "line 3 left out"
    std::vector<TInstruction> Program;
    // The pairs whose instruction the slip can change: the line's pair, and the pair it
    // answers now. A run that looks up neither runs as the example's does.
    std::vector<Pair> Touched;
};

std::vector<Variant> Variants(const std::vector<TInstruction>& Program) {
    std::set<std::string> States, Symbols, Moves;
    for (const TInstruction& I : Program) {
        States.insert(I.StateId);
        States.insert(I.NextStateId);
        Symbols.insert(I.ReadSymbol);
        Symbols.insert(I.WriteSymbol);
        Moves.insert(I.Direction);
    }
    auto AddFresh = [](std::set<std::string>& Used, std::initializer_list<const char*> Candidates) {
        for (const char* C : Candidates)
            if (Used.insert(C).second)
                return;
    };
    // A slip to a name the program never uses: a state without lines, which halts, a
    // mark that no line reads, a move that stays.
    AddFresh(States, {"Z", "Y", "W"});
    AddFresh(Symbols, {"y", "z", "#"});
    AddFresh(Moves, {"N", "S"});

    auto Shown = [](const TInstruction& I) {
        return QString::fromStdString(I.StateId + ' ' + I.ReadSymbol + ' ' + I.WriteSymbol + ' ' +
                                      I.NextStateId + ' ' + I.Direction);
    };
    std::vector<Variant> Out;
    for (std::size_t L = 0; L < Program.size(); ++L) {
        const TInstruction& Line = Program[L];
        std::string TInstruction::*const Fields[] = {
            &TInstruction::StateId, &TInstruction::ReadSymbol, &TInstruction::WriteSymbol,
            &TInstruction::NextStateId, &TInstruction::Direction};
        const std::set<std::string>* const Values[] = {&States, &Symbols, &Symbols, &States,
                                                       &Moves};
        for (int F = 0; F < 5; ++F)
            for (const std::string& V : *Values[F]) {
                if (V == Line.*Fields[F])
                    continue;
                Variant Var{{}, Program, {}};
                Var.Program[L].*Fields[F] = V;
                Var.Touched = {{Line.StateId, Line.ReadSymbol},
                               {Var.Program[L].StateId, Var.Program[L].ReadSymbol}};
                Var.What = QStringLiteral("line %1: %2 -> %3")
                               .arg(L + 1)
                               .arg(Shown(Line), Shown(Var.Program[L]));
                Out.push_back(std::move(Var));
            }
        Variant Gone{
            QStringLiteral("line %1 (%2) left out").arg(L + 1).arg(Shown(Line)), Program, {}};
        Gone.Program.erase(Gone.Program.begin() + static_cast<std::ptrdiff_t>(L));
        Gone.Touched = {{Line.StateId, Line.ReadSymbol}};
        Out.push_back(std::move(Gone));
    }
    return Out;
}

QByteArrayList Lines(const std::vector<TInstruction>& Program) {
    QByteArrayList Out;
    for (const TInstruction& I : Program)
        Out << QByteArray::fromStdString(TTuringMachine::InstructionToText(I));
    return Out;
}

std::vector<TInstruction> Parsed(const QByteArrayList& Lines) {
    std::vector<TInstruction> Out;
    for (const QByteArray& Line : Lines)
        Out.push_back(TTuringMachine::ParseInstruction(Line.toStdString()));
    return Out;
}

// The grader's limit for a case that sets none.
const int DefaultLimit = Settings().Limit;

// The first input of the task's range (or of those inputs among it that Only numbers) on
// which the program goes wrong, or none.
std::optional<std::pair<Groups, Run>> FirstWrong(const Task& T, Bench& B, int Limit,
                                                 const std::vector<int>* Only = nullptr) {
    const std::size_t Count = Only ? Only->size() : T.Inputs.size();
    for (std::size_t I = 0; I < Count; ++I) {
        const Groups& In = T.Inputs[Only ? static_cast<std::size_t>((*Only)[I]) : I];
        const Run R = B.Go(In, Limit);
        if (!T.Right(In, R))
            return std::make_pair(In, R);
    }
    return std::nullopt;
}

// The grader's verdicts on one case file. A case's verdict depends only on what its terms
// look at in the run (how it ended, and the units, tape, state, head or steps they
// name), so a variant whose run of a case shows them as an earlier variant's did gets
// that variant's verdict without a workbench being set up again: a case file has only
// a few distinct verdicts per case, and thousands of variants. Each run the grader
// makes must end as the bare machine's did, or the verdicts would be about another
// machine.
class Grader {
public:
    explicit Grader(const CaseFile& File) {
        for (const Case& C : File.Cases) {
            Groups In;
            for (const QString& Group : C.Input.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                bool Ok = false;
                In.push_back(Workbench::ParseCount(Group, &Ok));
            }
            m_cases.push_back({C, In, {}});
        }
    }
    int Count() const { return static_cast<int>(m_cases.size()); }

    // Case number I graded on the program that B runs and Text holds.
    const CaseResult& Result(int I, Bench& B, const QByteArrayList& Text) {
        Entry& E = m_cases[static_cast<std::size_t>(I)];
        const Run R = B.Go(E.In, E.C.Limit >= 0 ? E.C.Limit : DefaultLimit, Bench::Limit);
        const QString Key = WhatTermsSee(E.C, R);
        const auto Known = E.Seen.find(Key);
        if (Known != E.Seen.end())
            return Known->second;
        const CaseResult G = Grade(Text, {E.C}, Settings()).constFirst();
        const QString Graded = QStringLiteral("%1 state=%2 units=%3 tape=%4 head=%5 steps=%6")
                                   .arg(OutcomeName(G.Outcome), G.State)
                                   .arg(G.Units)
                                   .arg(G.Tape)
                                   .arg(G.Head)
                                   .arg(G.Steps);
        if (Graded != R.Text())
            Mismatches << QStringLiteral("line %1 „%2“: the grader gave %3, the machine %4")
                              .arg(G.Line)
                              .arg(G.Input, Graded, R.Text());
        return E.Seen.emplace(Key, G).first->second;
    }

    QStringList Mismatches;

private:
    static QString WhatTermsSee(const Case& C, const Run& R) {
        static const char* const Endings[] = {"halt", "nohalt", "left"};
        QString Key = QLatin1String(Endings[R.End]);
        for (const Term& T : C.Terms) {
            switch (T.What) {
            case Term::Units:
                Key += QStringLiteral(" units=%1").arg(R.Units);
                break;
            case Term::Tape:
                Key += QStringLiteral(" tape=") + QString::fromStdString(R.Tape);
                break;
            case Term::State:
                Key += QStringLiteral(" state=") + QString::fromStdString(R.State);
                break;
            case Term::Head:
                Key += QStringLiteral(" head=%1").arg(R.Head);
                break;
            case Term::StepsAtMost:
                Key += QStringLiteral(" steps=%1").arg(R.Steps);
                break;
            case Term::Outcome:
            case Term::Limit:
            case Term::Points:
                break;
            }
        }
        return Key;
    }

    struct Entry {
        Case C;
        Groups In;
        std::map<QString, CaseResult> Seen;
    };
    std::vector<Entry> m_cases;
};

// The step limit the task's range is judged at: the largest the case file lets a case
// run. An example must be right on its whole range within it, and a variant that needs
// more on some input is wrong.
int LimitOf(const CaseFile& File) {
    int Most = 0;
    for (const Case& C : File.Cases)
        Most = std::max(Most, C.Limit >= 0 ? C.Limit : DefaultLimit);
    return Most;
}

QString Example(const QString& Name, const char* Extension) {
    return QDir(QStringLiteral(EXAMPLES)).filePath(Name + QLatin1String(Extension));
}

} // namespace

class TestExampleVariants : public QObject {
    Q_OBJECT
private slots:
    void everyExampleHasItsTask();
    void examplesAreRightOnTheirWholeRange_data();
    void examplesAreRightOnTheirWholeRange();
    void caseFilesTellWrongVariantsFromRightOnes_data();
    void caseFilesTellWrongVariantsFromRightOnes();
};

void TestExampleVariants::everyExampleHasItsTask() {
    const QStringList Programs = QDir(QStringLiteral(EXAMPLES))
                                     .entryList({QStringLiteral("*.tur")}, QDir::Files, QDir::Name);
    QStringList Named;
    for (const Task& T : Tasks())
        Named << T.Name + QStringLiteral(".tur");
    Named.sort();
    QCOMPARE(Named, Programs);
}

void TestExampleVariants::examplesAreRightOnTheirWholeRange_data() {
    QTest::addColumn<int>("task");
    const std::vector<Task> All = Tasks();
    for (std::size_t I = 0; I < All.size(); ++I)
        QTest::newRow(qPrintable(All[I].Name)) << static_cast<int>(I);
}

void TestExampleVariants::examplesAreRightOnTheirWholeRange() {
    QFETCH(int, task);
    const Task T = Tasks()[static_cast<std::size_t>(task)];
    const CaseFile File = Read(Example(T.Name, ".tsk"));
    const int Limit = LimitOf(File);
    Bench B(Parsed(InstructionFile::Read(Example(T.Name, ".tur"))));
    const auto Wrong = FirstWrong(T, B, Limit);
    QVERIFY2(!Wrong, qPrintable(QStringLiteral("„%1“ at limit %2: %3")
                                    .arg(Wrong ? InputText(Wrong->first) : QString())
                                    .arg(Limit)
                                    .arg(Wrong ? Wrong->second.Text() : QString())));
}

void TestExampleVariants::caseFilesTellWrongVariantsFromRightOnes_data() {
    QTest::addColumn<int>("task");
    const std::vector<Task> All = Tasks();
    for (std::size_t I = 0; I < All.size(); ++I)
        QTest::newRow(qPrintable(All[I].Name)) << static_cast<int>(I);
}

void TestExampleVariants::caseFilesTellWrongVariantsFromRightOnes() {
    QFETCH(int, task);
    const Task T = Tasks()[static_cast<std::size_t>(task)];
    const CaseFile File = Read(Example(T.Name, ".tsk"));
    const int Limit = LimitOf(File);
    const std::vector<TInstruction> Program =
        Parsed(InstructionFile::Read(Example(T.Name, ".tur")));
    const std::vector<Variant> All = Variants(Program);
    // A variant runs on an input exactly as the example does until it looks up a pair
    // its slip touched; if the example's run never looks one up, neither does the
    // variant's, which is then right on that input. So a variant is run only on the
    // inputs where the example looks up one of its pairs: the range is the costly part,
    // and most slips of a long program lie where most inputs never go.
    std::map<Pair, std::vector<int>> InputsLooking;
    {
        Bench Example(Program);
        for (std::size_t I = 0; I < T.Inputs.size(); ++I) {
            std::set<Pair> Looked;
            Example.Looked = &Looked;
            QVERIFY(T.Right(T.Inputs[I], Example.Go(T.Inputs[I], Limit)));
            for (const Pair& P : Looked)
                InputsLooking[P].push_back(static_cast<int>(I));
        }
    }

    Grader Cases(File);
    // The cases in the order they are tried on a wrong variant: the one that caught the
    // last wrong variant first, since most slips are caught by the same few cases.
    std::vector<int> Order(static_cast<std::size_t>(Cases.Count()));
    std::iota(Order.begin(), Order.end(), 0);
    QStringList Passed, Failed;
    int Wrong = 0;
    for (const Variant& V : All) {
        Bench B(V.Program);
        const QByteArrayList Text = Lines(V.Program);
        std::vector<int> Inputs;
        for (const Pair& P : V.Touched) {
            const auto Found = InputsLooking.find(P);
            if (Found != InputsLooking.end())
                Inputs.insert(Inputs.end(), Found->second.begin(), Found->second.end());
        }
        // In the range's order, shortest first.
        std::sort(Inputs.begin(), Inputs.end());
        Inputs.erase(std::unique(Inputs.begin(), Inputs.end()), Inputs.end());
        if (const auto Where = FirstWrong(T, B, Limit, &Inputs)) {
            ++Wrong;
            const auto Catch = std::find_if(Order.begin(), Order.end(),
                                            [&](int I) { return !Cases.Result(I, B, Text).Pass; });
            if (Catch == Order.end())
                Passed << QStringLiteral("wrong but passes: %1; on „%2“ %3")
                              .arg(V.What, InputText(Where->first), Where->second.Text());
            else
                std::rotate(Order.begin(), Catch, Catch + 1);
        } else {
            for (int I = 0; I < Cases.Count(); ++I) {
                const CaseResult& R = Cases.Result(I, B, Text);
                if (!R.Pass) {
                    Failed << QStringLiteral("right but fails: %1; line %2 „%3“: %4")
                                  .arg(V.What)
                                  .arg(R.Line)
                                  .arg(R.Input, R.Explanation());
                    break;
                }
            }
        }
    }
    qInfo("%s: %d variants, %d wrong, %lld wrong ones pass, %lld right ones fail",
          qPrintable(T.Name), static_cast<int>(All.size()), Wrong, Passed.size(), Failed.size());
    const QStringList Problems = Cases.Mismatches + Passed + Failed;
    QVERIFY2(Problems.isEmpty(), qPrintable(Problems.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestExampleVariants)
#include "TestExampleVariants.moc"
