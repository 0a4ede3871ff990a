// SPDX-License-Identifier: MIT
#include "cli/CliArgs.h"

#include "workbench/FileFormats.h"

namespace Cli {

SplitArguments SplitArgs(const QStringList& Args, const QString& Command, const OptionKind& Kind) {
    SplitArguments Split;
    bool OptionsEnded = false;
    for (int I = 0; I < Args.size(); ++I) {
        const QString& A = Args[I];
        if (OptionsEnded || !A.startsWith(QLatin1Char('-')) || A.size() == 1) {
            Split.Files << A;
            continue;
        }
        if (A == QLatin1String("--")) {
            OptionsEnded = true;
            continue;
        }
        const qsizetype Eq = A.indexOf(QLatin1Char('='));
        const QString Key = Eq < 0 ? A : A.left(Eq);
        const std::optional<bool> TakesValue = Kind(Key);
        if (!TakesValue)
            throw UsageError{
                QStringLiteral("príkaz %1 nepozná voľbu %2").arg(Command, ShownFileName(Key))};
        if (!*TakesValue) {
            if (Eq >= 0)
                throw UsageError{QStringLiteral("voľba %1 nemá hodnotu").arg(Key)};
            Split.Options.append({Key, std::nullopt});
        } else if (Eq >= 0) {
            Split.Options.append({Key, A.mid(Eq + 1)});
        } else if (I + 1 < Args.size()) {
            Split.Options.append({Key, Args[++I]});
        } else {
            throw UsageError{QStringLiteral("voľba %1 potrebuje hodnotu").arg(Key)};
        }
    }
    return Split;
}

} // namespace Cli
