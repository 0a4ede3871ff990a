// SPDX-License-Identifier: MIT
#include "files/Language.h"

#include "files/FileFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTranslator>

#include <memory>
#include <vector>

namespace Language {

namespace {

Lang Chosen = Lang::Slovak;

std::vector<std::unique_ptr<QTranslator>>& Installed() {
    static std::vector<std::unique_ptr<QTranslator>> List;
    return List;
}

} // namespace

QString Code(Lang L) {
    return L == Lang::English ? QStringLiteral("en") : QStringLiteral("sk");
}

std::optional<Lang> FromCode(const QString& Text) {
    const QString C = Text.trimmed().toLower();
    if (C == QLatin1String("sk"))
        return Lang::Slovak;
    if (C == QLatin1String("en"))
        return Lang::English;
    return std::nullopt;
}

std::optional<Lang> FromEnvironment(QString* Unknown) {
    const QString Value = qEnvironmentVariable("VENDAX_LANG");
    if (Value.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Lang> L = FromCode(Value);
    if (!L && Unknown)
        *Unknown = Value;
    return L;
}

void Use(Lang L) {
    for (const std::unique_ptr<QTranslator>& T : Installed())
        QCoreApplication::removeTranslator(T.get());
    Installed().clear();
    Chosen = L;
    if (L == Lang::Slovak)
        return;
    // Every library linked in brings its own file; whichever are here are loaded.
    const QDir Folder(QStringLiteral(":/i18n"));
    const QStringList Files =
        Folder.entryList({QStringLiteral("*_") + Code(L) + QStringLiteral(".qm")}, QDir::Files);
    for (const QString& Name : Files) {
        auto T = std::make_unique<QTranslator>();
        if (T->load(Folder.filePath(Name)) && QCoreApplication::installTranslator(T.get()))
            Installed().push_back(std::move(T));
    }
}

Lang Current() {
    return Chosen;
}

QString SavedChoicePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vendax/language");
}

std::optional<Lang> Saved() {
    // The file holds a code and a line end. A FIFO or device put there would block or
    // feed the start for ever, so only a regular file is read, and only its head: anything
    // longer than a code is no choice this program saved.
    constexpr qint64 Most = 16;
    try {
        const QByteArray Bytes = ReadFileHead(SavedChoicePath(), Most + 1);
        if (Bytes.size() > Most)
            return std::nullopt;
        return FromCode(QString::fromLatin1(Bytes));
    } catch (const FileError&) {
        return std::nullopt;
    }
}

bool Save(Lang L) {
    const QString Path = SavedChoicePath();
    QDir().mkpath(QFileInfo(Path).absolutePath());
    try {
        WriteFileAtomically(Path, Code(L).toLatin1() + '\n');
    } catch (const FileError&) {
        return false;
    }
    return true;
}

} // namespace Language
