// SPDX-License-Identifier: MIT
#include "grading/ProgramCanonical.h"

#include "files/Cp1250.h"
#include "kernel/TuringMachine.h"

#include <QCoreApplication>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace ProgramCanonical {

QByteArray Form(const QByteArrayList& Program, const QString& Start, const QStringList& Kept) {
    // For each state, what each symbol leads to: the first line wins, as in the machine.
    std::unordered_map<std::string, std::map<std::string, TInstruction>> Lines;
    qsizetype Count = 0;
    for (const QByteArray& Line : Program) {
        // The machine holds no more lines than this; later ones never run.
        if (++Count > static_cast<qsizetype>(InstrCount))
            break;
        TInstruction I = TTuringMachine::ParseInstruction(Line.toStdString());
        if (I.StateId.empty())
            continue;
        Lines[I.StateId].emplace(I.ReadSymbol, std::move(I));
    }
    std::unordered_set<std::string> Names;
    for (const QString& Name : Kept)
        Names.insert(Cp1250::ToStd(Name));

    std::unordered_map<std::string, int> Numbers;
    std::deque<std::string> Waiting;
    // A kept name is written after "=", which no number begins with.
    auto Label = [&](const std::string& State) {
        const auto [At, Added] = Numbers.emplace(State, static_cast<int>(Numbers.size()));
        if (Added)
            Waiting.push_back(State);
        return Names.count(State) ? "=" + State : std::to_string(At->second);
    };
    QByteArray Out;
    Label(Cp1250::ToStd(Start));
    while (!Waiting.empty()) {
        const std::string State = Waiting.front();
        Waiting.pop_front();
        const auto Found = Lines.find(State);
        if (Found == Lines.end())
            continue;
        const std::string From = Label(State);
        for (const auto& [Symbol, I] : Found->second) {
            // An empty next state stops the machine whatever it is called.
            const std::string Next =
                I.NextStateId.empty() ? std::string("-") : Label(I.NextStateId);
            const char* Move = I.Direction == "R" ? "R" : I.Direction == "L" ? "L" : "N";
            Out += QByteArray::fromStdString(From + ' ' + Symbol + ' ' + I.WriteSymbol + ' ' +
                                             Next + ' ' + Move);
            Out += I.IsBreakPoint ? " *\n" : "\n";
        }
    }
    return Out;
}

QStringList NamesThatCount(const QList<GradedTests::Case>& Cases,
                           const QList<GradedTests::CaseResult>& Results) {
    const bool StateCounts =
        std::any_of(Cases.begin(), Cases.end(), [](const GradedTests::Case& C) {
            return std::any_of(C.Terms.begin(), C.Terms.end(), [](const GradedTests::Term& T) {
                return T.What == GradedTests::Term::State;
            });
        });
    QStringList Names;
    if (!StateCounts)
        return Names;
    for (const GradedTests::CaseResult& R : Results)
        if (R.Ran && !Names.contains(R.State))
            Names << R.State;
    return Names;
}

Match Groups::Add(const QByteArray& Form, const QString& Name,
                  const QList<GradedTests::CaseResult>& Results) {
    // Programs whose start state has no line all look alike, and all alike say nothing.
    if (Form.isEmpty())
        return {};
    QList<bool> Passed;
    Passed.reserve(Results.size());
    for (const GradedTests::CaseResult& R : Results)
        Passed << R.Pass;
    const auto Found = m_first.constFind(Form);
    if (Found != m_first.constEnd())
        return Match{Found->Name, Found->Passed != Passed};
    m_first.insert(Form, First{Name, Passed});
    return {};
}

QString SameAsText(const QString& Name, bool OtherResults) {
    if (OtherResults)
        return QCoreApplication::translate("ProgramCanonical",
                                           "na pohľad rovnaký program ako %1, no s inými "
                                           "výsledkami")
            .arg(Name);
    return QCoreApplication::translate("ProgramCanonical", "rovnaký program ako %1").arg(Name);
}

} // namespace ProgramCanonical
