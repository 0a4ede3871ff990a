// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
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

} // namespace Cli
