// SPDX-License-Identifier: MIT
#include "workbench/ProgramRecovery.h"

#include "workbench/FileFormats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

ProgramRecovery::ProgramRecovery(const QString& Folder)
    : m_path(QDir(Folder).filePath(QStringLiteral("neulozeny-program.tur"))) {}

QString ProgramRecovery::DefaultFolder() {
    const QString Env = qEnvironmentVariable("VENDAX_STATE_DIR");
    if (!Env.isEmpty())
        return Env;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

bool ProgramRecovery::Keep(const QByteArrayList& Lines) {
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    try {
        WriteFileAtomically(m_path, InstructionFile::Serialize(Lines));
    } catch (const FileError&) {
        return false;
    }
    return true;
}

void ProgramRecovery::Discard() {
    QFile::remove(m_path);
}

std::optional<QByteArrayList> ProgramRecovery::Find() const {
    if (!QFileInfo::exists(m_path))
        return std::nullopt;
    try {
        return InstructionFile::Read(m_path);
    } catch (const FileError&) {
        return std::nullopt;
    }
}
