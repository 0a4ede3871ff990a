#pragma once

#include "TuringMachine.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <stdexcept>

// A file that cannot be opened, read or written. The text names the file and says why,
// ready for the application's error box; what() holds the same text in UTF-8.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& Text) : std::runtime_error(Text.toStdString()) {}
    QString Text() const { return QString::fromStdString(what()); }
};

// The whole file, as bytes. Throws FileError.
QByteArray ReadFileBytes(const QString& Path);

// Writes through a temporary file that replaces the target only once everything is on
// disk, so a failed save never leaves a half-written program or tape behind.
// Throws FileError.
void WriteFileAtomically(const QString& Path, const QByteArray& Bytes);

// The program file (*.tur): the instruction list's lines, each ended by CR LF.
namespace InstructionFile {
// CR LF, a lone CR and a lone LF each end a line; a last line without a line end is read
// too; a byte 0 ends the text. Empty lines stay; an empty file gives no lines.
QByteArrayList Parse(const QByteArray& Bytes);
// Every line followed by CR LF, the last one too.
QByteArray Serialize(const QByteArrayList& Lines);
} // namespace InstructionFile

// The tape file (*.bnd): one byte per tape cell, no separators, no line end.
namespace TapeFile {
struct Tape {
    TBand Cells;
    // The file held more than the tape could take: bytes after a line end, or beyond
    // the 255th cell. The cells are still filled from what came before.
    bool RestIgnored = false;
};

// Cell i gets byte i, until the data ends, a byte 26 (Ctrl-Z) or a line end comes, or
// every cell has its byte; the cells after the last byte read hold "0".
Tape Parse(const QByteArray& Bytes);
// The cell texts back to back. A cell of several characters gives all of them and an
// empty cell none, so such a tape reads back shifted.
QByteArray Serialize(const TBand& Row0);
} // namespace TapeFile

// The test-suite file (*.tst, *.txt): one count-groups input per line.
namespace SuiteFile {
// CR LF, a lone CR and a lone LF end a line; a byte 26 ends the file. Every line is an
// input, an empty one too, and an empty file still gives one (empty) input.
QByteArrayList Parse(const QByteArray& Bytes);
} // namespace SuiteFile
