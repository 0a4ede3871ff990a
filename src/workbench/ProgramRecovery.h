// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayList>
#include <QString>

#include <optional>

// A copy of the program that has not been saved, kept in the user's state folder so that a
// crash or a kill does not take the student's work with it. The window keeps it up to date
// after every change of an unsaved program and lets it go once the program is saved or
// the window closes without it.
class ProgramRecovery {
public:
    // Folder: where the copy lives; made when the first copy is kept.
    explicit ProgramRecovery(const QString& Folder);
    // The folder a started program uses: $VENDAX_STATE_DIR, or the application's own data
    // folder.
    static QString DefaultFolder();

    QString Path() const { return m_path; }
    // Written through a temporary file and a rename, so a kill in the middle leaves the
    // last whole copy behind. A copy that cannot be written is not worth a message in the
    // middle of editing: false.
    bool Keep(const QByteArrayList& Lines);
    void Discard();
    // The copy a previous run left behind, if any.
    std::optional<QByteArrayList> Find() const;

private:
    QString m_path;
};
