// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

// What a folder holds, to show that a refused call wrote nothing there.
namespace {

// Every file under the folder (links as links) with what it holds.
inline QMap<QString, QByteArray> Snapshot(const QString& Folder) {
    QMap<QString, QByteArray> Files;
    QDirIterator It(Folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (It.hasNext()) {
        const QString Path = It.next();
        const QFileInfo Info(Path);
        QByteArray What;
        if (Info.isSymLink()) {
            What = "link " + Info.symLinkTarget().toUtf8();
        } else if (Info.isFile()) {
            QFile F(Path);
            if (F.open(QIODevice::ReadOnly))
                What = QCryptographicHash::hash(F.readAll(), QCryptographicHash::Sha1);
        }
        Files.insert(QDir(Folder).relativeFilePath(Path), What);
    }
    return Files;
}

} // namespace
