// SPDX-License-Identifier: MIT
#include "grading/StudentSummary.h"

#include "grading/ReferenceGrading.h"

// The comment is a cell of the worksheet, a file the learning system reads back: its words
// are the same whatever language the program speaks, and its texts are never translated.
namespace StudentSummary {

namespace {

// A line break or a tab inside the text would be a line break in the comment.
QString OneLine(QString Text) {
    for (QChar& C : Text)
        if (C == QLatin1Char('\r') || C == QLatin1Char('\n') || C == QLatin1Char('\t'))
            C = QLatin1Char(' ');
    return Text;
}

QString CasesText(const Graded& G) {
    int Passed = 0;
    qsizetype First = -1;
    for (qsizetype I = 0; I < G.Results.size(); ++I) {
        if (G.Results[I].Pass)
            ++Passed;
        else if (First < 0)
            First = I;
    }
    const auto Total = G.Results.size();
    if (First < 0)
        return QStringLiteral("Prešli všetky prípady (%1 z %2).").arg(Passed).arg(Total);
    const GradedTests::CaseResult& R = G.Results[First];
    return QStringLiteral("Prešlo %1 z %2 prípadov. Prvý neúspešný prípad (riadok %3, vstup "
                          "„%4“): %5.")
        .arg(QString::number(Passed), QString::number(Total), QString::number(R.Line), R.Input,
             R.Explanation(GradedTests::FileWords()));
}

QString ModelText(const Graded& G) {
    const ReferenceGrading::Verdict V = ReferenceGrading::Judge(*G.Model, G.Results);
    return QStringLiteral("Program skončil %1.")
        .arg(ReferenceGrading::VerdictText(*G.Model, G.Results, V, GradedTests::Reader::File));
}

} // namespace

QString Feedback(const Graded& G) {
    QString Text;
    if (G.NoProgram) {
        // Each case would only say so again.
        Text = QStringLiteral("V odovzdaní nie je žiadny program (súbor .tur), nič sa neoverilo.");
    } else if (!G.Error.isEmpty()) {
        Text = QStringLiteral("Program sa nedal overiť: %1").arg(G.Error);
        if (!Text.endsWith(QLatin1Char('.')))
            Text += QLatin1Char('.');
    } else if (G.Model) {
        Text = ModelText(G);
    } else {
        Text = CasesText(G);
    }
    Text +=
        QLatin1Char(' ') + Points::ScoreText(G.Score, GradedTests::Reader::File) + QLatin1Char('.');
    return OneLine(Text).toHtmlEscaped();
}

} // namespace StudentSummary
