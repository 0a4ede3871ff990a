// SPDX-License-Identifier: MIT
#pragma once

#include "grading/SubmissionLayout.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// A zip archive of submissions (Moodle's "Download all submissions"), read where it lies:
// nothing is unpacked to disk, and only the programs to grade are read, each no further
// than its reader looks. An archive is outside input: entries whose path leaves the
// archive (an absolute path, "..") are never used, links are not followed, encrypted
// entries are left out, and the limits below bound the memory whatever the archive
// declares.
class SubmissionArchive {
public:
    // More entries than a class hands in; libzip keeps the archive's directory in memory.
    static constexpr qint64 MaxEntries = 10000;
    // The archive's directory as read when opening, counted before libzip keeps more.
    static constexpr qint64 MaxDirectoryBytes = 16 * 1024 * 1024;
    // All programs read from one archive together.
    static constexpr qint64 MaxTotalBytes = 64 * 1024 * 1024;

    // Opens the archive and lists its entries. Throws FileError: Unreadable for a file
    // that is no zip archive or is cut short, TooLarge past a limit.
    explicit SubmissionArchive(const QString& Path);
    ~SubmissionArchive();
    SubmissionArchive(const SubmissionArchive&) = delete;
    SubmissionArchive& operator=(const SubmissionArchive&) = delete;

    // Every entry, its name decoded, in the archive's order.
    const QList<SubmissionLayout::Item>& Items() const { return m_items; }
    // Which code page the names that are not UTF-8 were read in, when any was.
    const QStringList& Notes() const { return m_notes; }

    // The start of entry Index, as much as InstructionFile::ReadBytes looks at. Shown
    // names the entry in messages. Throws FileError: Unreadable for a damaged entry (one
    // that inflates beyond the size it declares among them), TooLarge when the programs
    // read pass MaxTotalBytes.
    QByteArray ReadProgram(qint64 Index, const QString& Shown);

private:
    void Open();
    void Close();

    struct Source;
    QString m_path;
    std::unique_ptr<Source> m_source;
    struct zip* m_zip = nullptr;
    QList<SubmissionLayout::Item> m_items;
    QStringList m_notes;
    qint64 m_read = 0;
};
