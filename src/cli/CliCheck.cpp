// SPDX-License-Identifier: MIT
#include "cli/CliCheck.h"

#include "cli/CliRunner.h"
#include "workbench/Cp1250.h"
#include "workbench/FileFormats.h"
#include "workbench/ProgramChecker.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <optional>

namespace Cli {

QString CheckUsageLine() {
    return QStringLiteral("  vendax-cli check STROJ.tur [--start STAV] [--json]\n");
}

namespace {

struct CheckOptions {
    QString Program;
    QString Start = QStringLiteral("0");
    bool Json = false;
};

// The same rules as the other commands: a value is the next argument even when it
// begins with a dash, "--option=value" works too, and "--" ends the options.
std::optional<QString> ParseCheck(const QStringList& Args, CheckOptions& O) {
    QStringList Files;
    bool OptionsEnded = false;
    for (int I = 0; I < Args.size(); ++I) {
        const QString& A = Args[I];
        if (OptionsEnded || !A.startsWith(QLatin1Char('-')) || A.size() == 1) {
            Files << A;
            continue;
        }
        if (A == QLatin1String("--")) {
            OptionsEnded = true;
            continue;
        }
        const int Eq = A.indexOf(QLatin1Char('='));
        const QString Key = Eq < 0 ? A : A.left(Eq);
        if (Key == QLatin1String("--json")) {
            if (Eq >= 0)
                return QStringLiteral("voľba --json nemá hodnotu");
            O.Json = true;
        } else if (Key == QLatin1String("--start")) {
            if (Eq >= 0)
                O.Start = A.mid(Eq + 1);
            else if (I + 1 < Args.size())
                O.Start = Args[++I];
            else
                return QStringLiteral("voľba --start potrebuje hodnotu");
        } else {
            return QStringLiteral("príkaz check nepozná voľbu %1").arg(Key);
        }
    }
    if (Files.isEmpty())
        return QStringLiteral("chýba súbor inštrukcií");
    if (Files.size() > 1)
        return QStringLiteral("nadbytočný argument „%1“").arg(Files[1]);
    O.Program = Files.first();
    return std::nullopt;
}

} // namespace

int Check(const QStringList& Args, QIODevice& Out, QIODevice& Err) {
    CheckOptions O;
    if (const auto Wrong = ParseCheck(Args, O)) {
        Err.write((QStringLiteral("vendax-cli: ") + *Wrong + QStringLiteral("\n\n")).toUtf8());
        Err.write(UsageText().toUtf8());
        return ExitUsage;
    }
    QByteArrayList Lines;
    try {
        Lines = InstructionFile::Read(O.Program);
    } catch (const FileError& E) {
        Err.write((E.Text() + QLatin1Char('\n')).toUtf8());
        return E.Reason() == FileError::TooLarge ? ExitDataErr : ExitNoInput;
    }
    const QVector<CheckFinding> Findings = CheckProgram(Lines, Cp1250::ToStd(O.Start));

    QByteArray Text;
    if (O.Json) {
        QJsonArray List;
        for (const CheckFinding& F : Findings)
            List.append(QJsonObject{{QStringLiteral("line"), F.Line},
                                    {QStringLiteral("kind"), CheckFinding::KindName(F.What)},
                                    {QStringLiteral("text"), F.Text}});
        Text = QJsonDocument(QJsonObject{{QStringLiteral("findings"), List}})
                   .toJson(QJsonDocument::Compact) +
               '\n';
    } else {
        for (const CheckFinding& F : Findings) {
            const QString Where =
                F.Line > 0 ? QStringLiteral("riadok %1").arg(F.Line) : QStringLiteral("program");
            Text += (Where + QStringLiteral(": ") + CheckFinding::KindName(F.What) +
                     QStringLiteral(": ") + F.Text + QLatin1Char('\n'))
                        .toUtf8();
        }
    }
    if (Out.write(Text) != Text.size()) {
        const auto* Stream = dynamic_cast<const StreamDevice*>(&Out);
        Err.write((OutputLostText(Stream && Stream->ErrorNumber() ? Stream->ErrorNumber() : EIO) +
                   QLatin1Char('\n'))
                      .toUtf8());
        return ExitIoErr;
    }
    return HasWarnings(Findings) ? 1 : 0;
}

} // namespace Cli
