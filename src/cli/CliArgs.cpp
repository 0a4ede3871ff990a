// SPDX-License-Identifier: MIT
#include "cli/CliArgs.h"

#include "files/FileFormats.h"

#include <QCoreApplication>

namespace Cli {

// Turns a command's raw argument list into names, valued options and flags, and refuses a wrong
// call by throwing UsageError. SplitArgs walks the list once and asks the Kind callback about each
// option, since only that answer tells whether the next argument is a value or a name.
// ReadArguments builds the callback from a rule table and folds the ordered pairs into a hash and
// a set, which loses their order. ExpectFiles is a separate step that callers run on the names
// afterwards.
SplitArguments SplitArgs(const QStringList& Args, const QString& Command, const OptionKind& Kind) {
    SplitArguments Split;
    bool OptionsEnded = false;
    for (int I = 0; I < Args.size(); ++I) {
        const QString& A = Args[I];
        // Once the options have ended, a second "--" is a name too.
        if (OptionsEnded || !A.startsWith(QLatin1Char('-')) || A.size() == 1) {
            Split.Files << A;
            continue;
        }
        if (A == QLatin1String("--")) {
            OptionsEnded = true;
            continue;
        }
        // Only the first '=' splits: "--start=a=b" gives the value "a=b", and "--start=" gives an
        // empty value, not a missing one.
        const qsizetype Eq = A.indexOf(QLatin1Char('='));
        const QString Key = Eq < 0 ? A : A.left(Eq);
        const std::optional<bool> TakesValue = Kind(Key);
        if (!TakesValue)
            throw UsageError{QCoreApplication::translate("Cli", "príkaz %1 nepozná voľbu %2")
                                 .arg(Command, ShownFileName(Key))};
        if (!*TakesValue) {
            if (Eq >= 0)
                throw UsageError{
                    QCoreApplication::translate("Cli", "voľba %1 nemá hodnotu").arg(Key)};
            Split.Options.append({Key, std::nullopt});
        } else if (Eq >= 0) {
            Split.Options.append({Key, A.mid(Eq + 1)});
        } else if (I + 1 < Args.size()) {
            // The increment consumes the value, so the loop never sees it as a name or option;
            // even "--" is taken here.
            Split.Options.append({Key, Args[++I]});
        } else {
            throw UsageError{
                QCoreApplication::translate("Cli", "voľba %1 potrebuje hodnotu").arg(Key)};
        }
    }
    return Split;
}

std::optional<QString> Arguments::Value(const char* Name) const {
    const auto It = Values.find(QLatin1String(Name));
    if (It == Values.end())
        return std::nullopt;
    return *It;
}

Arguments ReadArguments(const QStringList& Args, const QString& Command,
                        const QList<OptionRule>& Known) {
    const SplitArguments Split =
        SplitArgs(Args, Command, [&Known](const QString& Key) -> std::optional<bool> {
            for (const OptionRule& Rule : Known)
                if (Key == QLatin1String(Rule.Name))
                    return Rule.TakesValue;
            return std::nullopt;
        });
    Arguments A;
    A.Files = Split.Files;
    for (const auto& [Key, Value] : Split.Options) {
        // An empty value still counts as one and goes to Values, so Has() is false for an option
        // that takes a value.
        if (Value)
            A.Values.insert(Key, *Value);
        else
            A.Flags.insert(Key);
    }
    return A;
}

void ExpectFiles(const QStringList& Files, const QStringList& Missing) {
    // The count given is the index of the first missing name: one of two given reports Missing[1].
    if (Files.size() < Missing.size())
        throw UsageError{Missing[Files.size()]};
    if (Files.size() > Missing.size())
        throw UsageError{QCoreApplication::translate("Cli", "nadbytočný argument „%1“")
                             .arg(ShownFileName(Files[Missing.size()]))};
}

} // namespace Cli
