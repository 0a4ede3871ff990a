// SPDX-License-Identifier: MIT
#include "files/ProgramRecovery.h"

#include "files/FileFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace {

const QString CopyPattern = QStringLiteral("neulozeny-program*.tur");

QString LockName(const QString& Copy) {
    return Copy + QStringLiteral(".lock");
}

// Beside a copy: the path of the program's file in UTF-8, when it has one. A copy without
// the note is a program that had no file, or one kept before copies noted their file.
QString NoteName(const QString& Copy) {
    return Copy + QStringLiteral(".subor");
}

QString ReadNote(const QString& Copy) {
    QFile Note(NoteName(Copy));
    if (!Note.open(QIODevice::ReadOnly))
        return {};
    QByteArray Bytes = Note.readAll();
    if (Bytes.endsWith('\n'))
        Bytes.chop(1);
    return QString::fromUtf8(Bytes);
}

// Held while a window runs. Only a lock whose process is gone counts as left over: a lock
// merely old belongs to a window that has been open a long time.
std::unique_ptr<QLockFile> TryLock(const QString& Copy) {
    auto Lock = std::make_unique<QLockFile>(LockName(Copy));
    Lock->setStaleLockTime(0);
    if (!Lock->tryLock(0))
        return nullptr;
    return Lock;
}

} // namespace

ProgramRecovery::ProgramRecovery(const QString& Folder) : m_folder(Folder) {}

ProgramRecovery::~ProgramRecovery() = default;

QString ProgramRecovery::DefaultFolder() {
    const QString Env = qEnvironmentVariable("VENDAX_STATE_DIR");
    if (!Env.isEmpty())
        return Env;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

bool ProgramRecovery::Keep(const QByteArrayList& Lines, const QString& FilePath) {
    if (!QDir().mkpath(m_folder))
        return false;
    if (!m_lock) {
        // The process's own name, unless a copy that an earlier process of the same
        // number left behind is there: that one waits to be offered.
        const QString Base = QDir(m_folder).filePath(
            QStringLiteral("neulozeny-program-%1").arg(QCoreApplication::applicationPid()));
        for (int N = 1; !m_lock && N < 100; ++N) {
            const QString Copy =
                Base + (N > 1 ? QStringLiteral("-%1").arg(N) : QString()) + QStringLiteral(".tur");
            if (QFileInfo::exists(Copy))
                continue;
            m_lock = TryLock(Copy);
            if (m_lock) {
                m_path = Copy;
                m_notedFilePath.reset();
            }
        }
        if (!m_lock)
            return false;
    }
    try {
        // The note first: a kill between the two leaves a note without a copy, which
        // nothing offers, rather than a copy that names no file or an old one.
        if (m_notedFilePath != FilePath) {
            if (FilePath.isEmpty()) {
                if (!QFile::remove(NoteName(m_path)) && QFileInfo::exists(NoteName(m_path)))
                    return false;
            } else {
                WriteFileAtomically(NoteName(m_path), FilePath.toUtf8() + '\n');
            }
            m_notedFilePath = FilePath;
        }
        WriteFileAtomically(m_path, InstructionFile::Serialize(Lines));
    } catch (const FileError&) {
        return false;
    }
    return true;
}

void ProgramRecovery::Discard() {
    if (!m_lock)
        return;
    QFile::remove(m_path);
    QFile::remove(NoteName(m_path));
    m_lock.reset();
    m_path.clear();
    m_notedFilePath.reset();
}

std::optional<QByteArrayList> ProgramRecovery::Find() {
    m_foundLock.reset();
    m_foundPath.clear();
    m_foundFilePath.clear();
    const QDir Dir(m_folder);
    // A lock with no copy beside it is what a window killed before its first copy left.
    for (const QFileInfo& Lock :
         Dir.entryInfoList({CopyPattern + QStringLiteral(".lock")}, QDir::Files)) {
        const QString Copy = Lock.filePath().chopped(5);
        if (Copy == m_path || QFileInfo::exists(Copy))
            continue;
        if (const auto Held = TryLock(Copy))
            QFile::remove(NoteName(Copy));
    }
    for (const QFileInfo& Info : Dir.entryInfoList({CopyPattern}, QDir::Files, QDir::Time)) {
        const QString Copy = Info.filePath();
        if (Copy == m_path)
            continue;
        auto Lock = TryLock(Copy);
        if (!Lock)
            continue;
        try {
            QByteArrayList Lines = InstructionFile::Read(Copy);
            m_foundPath = Copy;
            m_foundFilePath = ReadNote(Copy);
            m_foundLock = std::move(Lock);
            return Lines;
        } catch (const FileError&) {
            // Unreadable now, perhaps not later: left where it is.
        }
    }
    return std::nullopt;
}

void ProgramRecovery::DropFound() {
    if (!m_foundLock)
        return;
    QFile::remove(m_foundPath);
    QFile::remove(NoteName(m_foundPath));
    m_foundLock.reset();
    m_foundPath.clear();
    m_foundFilePath.clear();
}
