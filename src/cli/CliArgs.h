// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace Cli {

// A command line the program cannot use: the text goes to standard error, exit 64.
struct UsageError {
    QString Text;
};

// One command's arguments, split: the names, and the options in the order given (an
// option that takes no value has none).
struct SplitArguments {
    QStringList Files;
    QList<std::pair<QString, std::optional<QString>>> Options;
};

// Whether an option takes a value; nullopt for an option the command does not know.
using OptionKind = std::function<std::optional<bool>(const QString& Option)>;

// The rules every command shares: an option is "--name" or "--name=value"; a value is the
// next argument even when it begins with a dash ("-2 3" is a valid count-groups text); a
// lone "-" is a name; "--" ends the options, so a file that begins with a dash goes after
// it. Throws UsageError naming Command for an option it does not know.
SplitArguments SplitArgs(const QStringList& Args, const QString& Command, const OptionKind& Kind);

// An option a command knows, and whether it takes a value.
struct OptionRule {
    const char* Name;
    bool TakesValue;
};

// A command's arguments as it reads them: the names, each option's value (the last one
// given when an option comes twice), and the options without a value that were given.
struct Arguments {
    QStringList Files;
    QHash<QString, QString> Values;
    QSet<QString> Flags;

    bool Has(const char* Name) const { return Flags.contains(QLatin1String(Name)); }
    std::optional<QString> Value(const char* Name) const;
};

// SplitArgs for a command that knows the options Known.
Arguments ReadArguments(const QStringList& Args, const QString& Command,
                        const QList<OptionRule>& Known);

// Checks how many names a command was given. Missing holds, for each name it takes in
// order, what a call without that name is told; a name beyond them is refused too.
// Throws UsageError.
void ExpectFiles(const QStringList& Files, const QStringList& Missing);

} // namespace Cli
