// SPDX-License-Identifier: MIT
#include "cli/CliCheck.h"

#include "analysis/ProgramChecker.h"
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Cli {

namespace {

// Runs the program checker over one instruction file and prints its findings as text or JSON.
// ParseCheck settles the arguments first, so a wrong call throws before the file is opened. Check
// then reads the lines, collects the findings, builds the entire output in one buffer and writes
// it with a single call. Failures leave as exceptions; the return value only tells whether there
// were warnings.
struct CheckOptions {
    QString Program;
    QString Start;
    bool Json = false;
};

CheckOptions ParseCheck(const QStringList& Args) {
    const Arguments A =
        ReadArguments(Args, QStringLiteral("check"), {{"--json", false}, {"--start", true}});
    ExpectFiles(A.Files, {QCoreApplication::translate("Cli", "chýba súbor inštrukcií")});
    // ExpectFiles has thrown unless exactly one name was given, so first() has an element to
    // return.
    return {A.Files.first(), A.Value("--start").value_or(QStringLiteral("0")), A.Has("--json")};
}

} // namespace

int Check(const QStringList& Args, QIODevice& Out, QIODevice& Err) {
    const CheckOptions O = ParseCheck(Args);
    bool Mark = false;
    const QByteArrayList Lines = InstructionFile::Read(O.Program, &Mark);
    // The note goes to Err, which keeps the JSON on Out parseable.
    if (Mark)
        SayLine(Err, ByteOrderMarkText(O.Program));
    const QVector<CheckFinding> Findings = CheckProgram(Lines, Cp1250::ToStd(O.Start));

    QByteArray Text;
    if (O.Json) {
        QJsonArray List;
        for (const CheckFinding& F : Findings)
            List.append(QJsonObject{{QStringLiteral("line"), F.Line},
                                    {QStringLiteral("kind"), CheckFinding::KindName(F.What)},
                                    {QStringLiteral("text"), F.Text}});
        // With no findings this still prints an object with an empty array, while the plain form
        // prints nothing.
        Text = QJsonDocument(QJsonObject{{QStringLiteral("findings"), List}})
                   .toJson(QJsonDocument::Compact) +
               '\n';
    } else {
        const QString OnLine = QCoreApplication::translate("Cli", "riadok %1");
        const QString Whole = QCoreApplication::translate("Cli", "program");
        for (const CheckFinding& F : Findings) {
            const QString Where = F.Line > 0 ? OnLine.arg(F.Line) : Whole;
            // Joined with + rather than arg(), so a "%1" inside a finding's text stays as it is.
            Text += (Where + QStringLiteral(": ") + CheckFinding::KindName(F.What) +
                     QStringLiteral(": ") + F.Text + QLatin1Char('\n'))
                        .toUtf8();
        }
    }
    // A partial write counts as lost output, just like a refused one.
    if (Out.write(Text) != Text.size())
        throw OutputLost{LostErrno(Out)};
    return HasWarnings(Findings) ? 1 : 0;
}

} // namespace Cli
