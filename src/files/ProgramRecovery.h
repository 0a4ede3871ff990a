// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayList>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

// A copy of the program that has not been saved, kept in the user's state folder so that a
// crash or a kill does not take the student's work with it. The window keeps it up to date
// after every change of an unsaved program and lets it go once the program is saved or
// the window closes without it.
//
// Several windows may run at once with the same folder: each keeps its own copy, named
// after its process, and holds a lock file beside it while it runs. A copy is offered only
// when no running window holds its lock, so one window never takes (or throws away) the
// work of another that is still open, and two windows starting together never both offer
// the same copy.
class ProgramRecovery {
public:
    // Folder: where the copies live; made when the first copy is kept.
    explicit ProgramRecovery(const QString& Folder);
    // Lets the locks go; this window's copy stays for the next start unless it was
    // discarded.
    ~ProgramRecovery();
    ProgramRecovery(const ProgramRecovery&) = delete;
    ProgramRecovery& operator=(const ProgramRecovery&) = delete;
    // The folder a started program uses: $VENDAX_STATE_DIR, or the application's own data
    // folder.
    static QString DefaultFolder();

    // This window's copy (empty until the first one is kept).
    QString Path() const { return m_path; }
    // Written through a temporary file and a rename, so a kill in the middle leaves the
    // last whole copy behind. A copy that cannot be written is not worth a message in the
    // middle of editing: false. FilePath: the program's own file (empty: it has none yet),
    // kept in a note beside the copy so that the program comes back as that file's; the
    // copy itself stays a plain program file.
    bool Keep(const QByteArrayList& Lines, const QString& FilePath = QString());
    // This window's copy goes.
    void Discard();

    // The newest copy that a window no longer running left behind, if any. It stays this
    // window's to offer until DropFound; older ones wait for the next start.
    std::optional<QByteArrayList> Find();
    // The file the program of the copy Find gave belonged to; empty for a program without
    // one, and for copies kept before copies noted their file.
    QString FoundFilePath() const { return m_foundFilePath; }
    // The copy Find gave was taken or refused: it goes.
    void DropFound();

private:
    QString m_folder;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    // The file last noted beside this window's copy (none yet: nothing noted, not even
    // that there is no file).
    std::optional<QString> m_notedFilePath;
    QString m_foundPath;
    QString m_foundFilePath;
    std::unique_ptr<QLockFile> m_foundLock;
};
