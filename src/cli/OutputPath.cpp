// SPDX-License-Identifier: MIT
#include "cli/OutputPath.h"

#include "cli/CliArgs.h"
#include "files/FileFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>

namespace Cli {

namespace {

// Each word translated where it is shown: a Slovak noun takes its case and its verb its
// gender, which English does without.
struct Words {
    const char* Subject; // "správa … by prepísala"
    const char* Object;  // "… by prepísala správu --junit"
    const char* Would;
};

Words WordsFor(OutputKind Kind) {
    switch (Kind) {
    case OutputKind::Report:
        return {QT_TRANSLATE_NOOP("Cli", "správa"), QT_TRANSLATE_NOOP("Cli", "správu"),
                QT_TRANSLATE_NOOP("Cli", "by prepísala")};
    case OutputKind::Page:
        return {QT_TRANSLATE_NOOP("Cli", "stránka"), QT_TRANSLATE_NOOP("Cli", "stránku"),
                QT_TRANSLATE_NOOP("Cli", "by prepísala")};
    case OutputKind::Diagram:
        return {QT_TRANSLATE_NOOP("Cli", "diagram"), QT_TRANSLATE_NOOP("Cli", "diagram"),
                QT_TRANSLATE_NOOP("Cli", "by prepísal")};
    case OutputKind::Worksheet:
        return {QT_TRANSLATE_NOOP("Cli", "hárok"), QT_TRANSLATE_NOOP("Cli", "hárok"),
                QT_TRANSLATE_NOOP("Cli", "by prepísal")};
    case OutputKind::Picture:
        break;
    }
    return {QT_TRANSLATE_NOOP("Cli", "obraz"), QT_TRANSLATE_NOOP("Cli", "obraz"),
            QT_TRANSLATE_NOOP("Cli", "by prepísal")};
}

QString Said(const char* Word) {
    return QCoreApplication::translate("Cli", Word);
}

// Which file a path names, so that two spellings of one file compare equal: an existing
// file by its device and inode (symbolic and hard links included), any other by its
// path with the links resolved and its folder made canonical.
QString FileIdentity(const QString& Path) {
    struct stat St {};
    if (::stat(FileNameToBytes(Path).constData(), &St) == 0)
        return QStringLiteral("inode %1:%2").arg(St.st_dev).arg(St.st_ino);
    QFileInfo Info(Path);
    for (int Depth = 0; Depth < 40 && Info.isSymLink(); ++Depth)
        Info = QFileInfo(Info.symLinkTarget());
    const QString Folder = QFileInfo(Info.absolutePath()).canonicalFilePath();
    return QStringLiteral("path ") + (Folder.isEmpty()
                                          ? QDir::cleanPath(Info.absoluteFilePath())
                                          : Folder + QLatin1Char('/') + Info.fileName());
}

} // namespace

void RefuseOutputsOverInputs(const QStringList& Inputs, const QList<Output>& Outputs) {
    static const char* const Kept[] = {".tur", ".tsk", ".bnd", ".tst"};
    // Identity -> how a refusal names it.
    QHash<QString, QString> Taken;
    for (const QString& In : Inputs)
        Taken.insert(FileIdentity(In),
                     QCoreApplication::translate("Cli", "vstupný súbor ") + ShownFileName(In));
    for (const Output& Out : Outputs) {
        const Words W = WordsFor(Out.Kind);
        const QString Named =
            QStringLiteral("%1 %2 %3").arg(Said(W.Subject), Out.Option, ShownFileName(Out.Path));
        const QString Id = FileIdentity(Out.Path);
        if (const auto It = Taken.constFind(Id); It != Taken.constEnd())
            throw UsageError{QStringLiteral("%1 %2 %3").arg(Named, Said(W.Would), *It)};
        for (const char* Suffix : Kept)
            if (Out.Path.endsWith(QLatin1String(Suffix), Qt::CaseInsensitive))
                throw UsageError{
                    QCoreApplication::translate("Cli", "%1 nemôže mať príponu %2, zvoľte iný názov")
                        .arg(Named, QLatin1String(Suffix))};
        Taken.insert(Id, Said(W.Object) + QLatin1Char(' ') + Out.Option);
    }
}

} // namespace Cli
