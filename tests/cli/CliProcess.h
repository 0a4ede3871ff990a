// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

// vendax-cli run as its own process, the way a shell or a teacher's script runs it.
namespace {

struct CliResult {
    int Code = -1; // -1: it did not finish, or crashed
    QByteArray Out, Err;
    QStringList Lines() const {
        QStringList L = QString::fromUtf8(Out).split(QLatin1Char('\n'));
        if (!L.isEmpty() && L.last().isEmpty())
            L.removeLast();
        return L;
    }
    QJsonObject Json() const { return QJsonDocument::fromJson(Out).object(); }
};

// Runs the built program in Folder. Setup runs in the child before it (limits, closed
// streams); OutFile, when given, takes its standard output. Env changes the environment:
// "NAME=value" sets a variable, "NAME" removes it. VENDAX_LANG is removed unless Env sets
// it, so that the program speaks its default language whatever the shell asks for.
inline CliResult RunCli(const QString& Folder, const QStringList& Args,
                        const std::function<void()>& Setup = {}, const QString& OutFile = {},
                        const QStringList& Env = {}) {
    QProcess P;
    P.setWorkingDirectory(Folder);
    QProcessEnvironment E = QProcessEnvironment::systemEnvironment();
    E.remove(QStringLiteral("VENDAX_LANG"));
    for (const QString& Change : Env) {
        const qsizetype Eq = Change.indexOf(QLatin1Char('='));
        if (Eq < 0)
            E.remove(Change);
        else
            E.insert(Change.left(Eq), Change.mid(Eq + 1));
    }
    P.setProcessEnvironment(E);
    if (Setup)
        P.setChildProcessModifier(Setup);
    if (!OutFile.isEmpty())
        P.setStandardOutputFile(OutFile);
    P.start(QStringLiteral(VENDAX_CLI), Args);
    CliResult R;
    if (!P.waitForFinished(120000) || P.exitStatus() != QProcess::NormalExit)
        return R;
    R.Code = P.exitCode();
    R.Out = P.readAllStandardOutput();
    R.Err = P.readAllStandardError();
    return R;
}

// A file's bytes, empty when it cannot be read.
inline QByteArray ReadFile(const QString& Path) {
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

} // namespace
