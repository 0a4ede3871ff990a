// SPDX-License-Identifier: MIT
#pragma once

#include "grading/Submissions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A class's submissions as the learning system hands them over: "Download all submissions"
// of a Moodle assignment gives each student's files under the prefix
// "FULL NAME_PARTICIPANT_assignsubmission_file_", either as a folder holding the files (the
// student's own subfolders kept) or, in the older flat form, before each file's own name.
// The same layout is read from a folder on disk and from the downloaded zip.
namespace SubmissionLayout {

// A file, folder or link found in the submissions, before any layout is looked at.
struct Item {
    enum Kind { File, Folder, Link, Other };
    QString Path;      // relative, parts joined by "/", as a person reads it
    QString Open;      // on disk: the path to open it by (its name's bytes kept); else empty
    qint64 Index = -1; // in an archive: the entry
    Kind What = File;
    QString LeftOut; // why it is never looked at (a path out of the archive, encryption...)
};

// A submission's name split as the learning system made it.
struct Prefix {
    QString FullName;
    QString Participant;
    QString Plugin; // "file", "onlinetext", ...
    QString Folder; // the prefix itself, "Ján Novák_12345_assignsubmission_file_"
    QString Rest;   // what follows the prefix: a flat file's own name, or empty
};

// The name split, or nothing when it is not a submission's name.
std::optional<Prefix> ParseName(const QString& Name);

// One graded row: a student's program, or a plain program of a folder or an archive.
struct Row {
    Student Who;     // empty for a plain program
    QString Shown;   // the row's name as printed
    QString Program; // the program's path as shown (on disk: as opened); empty: none
    QString Open;    // on disk: the path to open; empty in an archive
    qint64 Index = -1;
    QString Note;     // which file was graded and why, or that there is none
    QString FileNote; // the same as the files the grader writes keep it: Slovak
};

struct Listing {
    bool Moodle = false;
    QList<Row> Rows;
    QStringList Notes; // what is left out, one line each
};

// Whether the names (of a folder's or an archive's top level) hold a submission's name.
bool IsMoodle(const QList<Item>& Items);

// The rows of a learning system's layout. Where names a place as shown ("class.zip",
// "odovzdania"). A student's programs are the *.tur files under the student's prefix;
// of several the one graded is the first by name, files in the submission's own folder
// before those in its subfolders.
Listing Moodle(const QString& Where, const QList<Item>& Items);
// The rows of a plain archive: its *.tur files outside subfolders, as --dir takes a
// folder's.
Listing Plain(const QString& Where, const QList<Item>& Items);

// The items below the one folder that holds them all (an archive packed from the class's
// folder rather than from its contents), that folder added to *Where; else Items as they
// are.
QList<Item> Unwrapped(QList<Item> Items, QString* Where);

// Every file and folder under Folder, links not followed. Throws FileError.
QList<Item> FolderItems(const QString& Folder);
// Whether Folder's own entries hold a submission's name. Throws nothing: a folder that
// cannot be listed is left to the plain listing, which says why.
bool IsMoodleFolder(const QString& Folder);

// The most entries a folder or an archive of submissions may hold.
constexpr qint64 MaxItems = 10000;

// "Priečinok F nemožno prečítať: WHY." for a folder that cannot be listed.
QString FolderError(const QString& Folder, const QString& Why);
// The entries of one folder, sorted by their bytes, "." and ".." left out. Throws
// FileError naming Shown when the folder cannot be read.
QList<QByteArray> Entries(const QByteArray& Path, const QString& Shown);

} // namespace SubmissionLayout
