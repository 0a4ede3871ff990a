// SPDX-License-Identifier: MIT
#include "workbench/ProgramCanonical.h"

#include "kernel/TuringMachine.h"
#include "workbench/Cp1250.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>

namespace ProgramCanonical {

QByteArray Form(const QByteArrayList& Program, const QString& Start) {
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

    std::unordered_map<std::string, int> Numbers;
    std::deque<std::string> Waiting;
    auto Number = [&](const std::string& State) {
        const auto [At, Added] = Numbers.emplace(State, static_cast<int>(Numbers.size()));
        if (Added)
            Waiting.push_back(State);
        return std::to_string(At->second);
    };
    QByteArray Out;
    Number(Cp1250::ToStd(Start));
    while (!Waiting.empty()) {
        const std::string State = Waiting.front();
        Waiting.pop_front();
        const auto Found = Lines.find(State);
        if (Found == Lines.end())
            continue;
        const std::string From = std::to_string(Numbers.at(State));
        for (const auto& [Symbol, I] : Found->second) {
            // An empty next state stops the machine whatever it is called.
            const std::string Next = I.NextStateId.empty() ? std::string("-") : Number(I.NextStateId);
            const char* Move = I.Direction == "R" ? "R" : I.Direction == "L" ? "L" : "N";
            Out += QByteArray::fromStdString(From + ' ' + Symbol + ' ' + I.WriteSymbol + ' ' +
                                             Next + ' ' + Move);
            Out += I.IsBreakPoint ? " *\n" : "\n";
        }
    }
    return Out;
}

QString Groups::Add(const QByteArray& Form, const QString& Name) {
    // Programs whose start state has no line all look alike, and all alike say nothing.
    if (Form.isEmpty())
        return {};
    const auto Found = m_first.constFind(Form);
    if (Found != m_first.constEnd())
        return *Found;
    m_first.insert(Form, Name);
    return {};
}

QString SameAsText(const QString& Name) {
    return QStringLiteral("rovnaký program ako %1").arg(Name);
}

} // namespace ProgramCanonical
