// SPDX-License-Identifier: MIT
#pragma once

#include "kernel/TuringMachine.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <exception>
#include <stdexcept>

// A file that cannot be opened, read or written. The text names the file and says why,
// ready for the application's error box; what() holds the same text in UTF-8.
class FileError : public std::runtime_error {
public:
    // Unreadable tells a file that could not be reached or read from one that was read
    // but holds more than the program takes (a size or line limit).
    enum Kind { Unreadable, TooLarge };

    explicit FileError(const QString& Text, Kind K = Unreadable)
        : std::runtime_error(Text.toStdString()), m_kind(K) {}
    QString Text() const { return QString::fromStdString(what()); }
    Kind Reason() const { return m_kind; }

private:
    Kind m_kind;
};

// The text shown for an error that ends a command: a file's or the workbench's own text,
// a Slovak sentence for running out of memory, never a library's English name for it.
QString ErrorText(const std::exception& E);
// Said when memory ran out.
QString OutOfMemoryText();

// File names are handed to the system as bytes. A name that is not UTF-8 (one unpacked
// from an old archive in Windows-1250) keeps each stray byte as a lone surrogate
// U+DC80..U+DCFF, so that it reaches the system exactly as it came.
QString FileNameFromBytes(const QByteArray& Name);
QByteArray FileNameToBytes(const QString& Name);
// The name as a person reads it in the file manager: each part of the path that is not
// UTF-8 is read as Windows-1250, the code page of the program's files, so that
// "Šťastný.tur" and "Šťastná.tur" stay two names.
QString ReadableFileName(const QString& Name);
// ReadableFileName with its control characters escaped ("\n", "\t", "\033"), so that a
// name can neither break a line nor send a terminal a command. For every text a person
// sees.
QString ShownFileName(const QString& Name);
// Control characters of any text escaped as ShownFileName escapes them.
QString EscapedControls(const QString& Text);

// A UTF-8 byte-order mark (EF BB BF) that an editor put before the text of a program,
// tape, suite or case file. It is not part of the text: the files are Windows-1250, where
// it would read as "ď»ż" and make the first state or cell a different one.
bool DropByteOrderMark(QByteArray& Bytes);
// The status line (window) or note (command line) that says the mark was dropped.
QString ByteOrderMarkText(const QString& Path);

// The text of a system error number, in Slovak.
QString SystemErrorText(int Errno);

// The whole file, as bytes; regular files only (a FIFO or a device is refused at once,
// never opened and waited on). Throws FileError. For reading back what was written.
QByteArray ReadFileBytes(const QString& Path);
// A regular file opened for reading, checked as every reader here checks it (a FIFO or a
// device is refused, never opened and waited on); the caller owns the descriptor. Size,
// when given, gets the file's size. Throws FileError.
int OpenInputFile(const QString& Path, qint64* Size = nullptr);
// At most MaxBytes from the start of a regular file. Throws FileError.
QByteArray ReadFileHead(const QString& Path, qint64 MaxBytes);

// Writes through a temporary file beside the target that replaces it only once
// everything is on disk, so a failed save never leaves a half-written program or tape
// behind. The new file keeps the old one's permissions and, where the program may, its
// owner and group; a target that is a symbolic link has the file it points at replaced.
// Only a regular file is ever replaced: a folder, a device, a FIFO or a socket is
// refused. When the folder does not let a file be created but the file itself is
// writable, the file is rewritten in place, which is not atomic. A file with several hard
// links loses this name's link to the others. A save that SIGINT, SIGTERM or SIGHUP ends
// (while that signal has its default action) removes its temporary file before the
// process ends, and the old file stays as it was. Throws FileError.
void WriteFileAtomically(const QString& Path, const QByteArray& Bytes);

// The program file (*.tur): the instruction list's lines, each ended by CR LF.
namespace InstructionFile {
// The machine holds 255 instructions; a file with more lines is refused before its lines
// are kept, and so is a file of more than MaxBytes (before a byte 0).
constexpr int MaxLines = 255;
constexpr qint64 MaxBytes = 256 * 1024;

// CR LF, a lone CR and a lone LF each end a line; a last line without a line end is read
// too; a byte 0 ends the text. Empty lines stay; an empty file gives no lines.
QByteArrayList Parse(const QByteArray& Bytes);
// Every line followed by CR LF, the last one too.
QByteArray Serialize(const QByteArrayList& Lines);
// Parse of the file's bytes, within the limits above, a byte-order mark at the start
// dropped (HadMark, when given, says whether there was one). Throws FileError (TooLarge
// when a limit is passed).
QByteArrayList Read(const QString& Path, bool* HadMark = nullptr);
// How much of a file Read may look at: a program's bytes past these never change what
// it gives.
constexpr qint64 BytesNeeded = MaxBytes + 64 * 1024;
// Read of a program that is not a file of its own (an entry of an archive): Head holds
// its first BytesNeeded bytes, or all of it when it is shorter; Name names it in the
// messages. The same lines, mark and refusals as Read gives for a file of those bytes.
QByteArrayList ReadBytes(const QByteArray& Head, const QString& Name, bool* HadMark = nullptr);

// Counts the lines Parse would give, fed the bytes in pieces of any size, without
// keeping them.
class LineCounter {
public:
    // Returns false once a byte 0 has ended the text; later bytes are not looked at.
    bool Feed(const char* Data, qsizetype Size);
    qint64 Lines() const { return m_ends + (m_inLine ? 1 : 0); }

private:
    qint64 m_ends = 0;
    bool m_afterCr = false;
    bool m_inLine = false;
    bool m_ended = false;
};
} // namespace InstructionFile

// The tape file (*.bnd): one byte per tape cell, no separators, no line end.
namespace TapeFile {
struct Tape {
    TBand Cells;
    // The file held more than the tape could take: bytes after a line end, or beyond
    // the 255th cell. The cells are still filled from what came before.
    bool RestIgnored = false;
    // A byte-order mark at the start was dropped.
    bool ByteOrderMark = false;
};

// Everything Parse looks at: a byte-order mark, the cells, a CR LF, and one byte to tell
// whether more came.
constexpr qint64 BytesNeeded = 3 + static_cast<qint64>(BandLength) + 3;

// A byte-order mark at the start is dropped; then cell i gets byte i, until the data ends, a byte
// 26 (Ctrl-Z) or a line end comes, or every cell has its byte; the cells after the last byte read
// hold "0".
Tape Parse(const QByteArray& Bytes);
// The cell texts back to back. A cell of several characters gives all of them and an
// empty cell none, so such a tape reads back shifted.
QByteArray Serialize(const TBand& Row0);
// The first BytesNeeded bytes of the file: a tape file of any size costs no more.
// Throws FileError.
QByteArray ReadHead(const QString& Path);
// The status line that says the file held more than the tape.
QString RestIgnoredText();
} // namespace TapeFile

// The test-suite file (*.tst, *.txt): one count-groups input per line.
namespace SuiteFile {
// A line of a suite file is at most this long; a longer one ends the suite.
constexpr qsizetype MaxLineBytes = 64 * 1024;

// CR LF, a lone CR and a lone LF end a line; a byte 26 ends the file. Every line is an
// input, an empty one too, and an empty file still gives one (empty) input. A byte-order
// mark at the start is dropped (HadMark, when given, says whether there was one).
QByteArrayList Parse(const QByteArray& Bytes, bool* HadMark = nullptr);

// The same inputs one at a time, so that a suite of any length needs the memory of one
// line. A file is read in pieces of ChunkSize bytes.
class Reader {
public:
    // Opens the file; throws FileError.
    explicit Reader(const QString& Path);
    // Bytes already in memory, handed out ChunkSize at a time; no line limit.
    explicit Reader(const QByteArray& Bytes, qsizetype ChunkSize = 65536);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The next input into Line; false when the file has ended. Throws FileError when
    // the file cannot be read or a line is longer than MaxLineBytes.
    bool Next(QByteArray& Line);
    // The file began with a byte-order mark, which no line holds.
    bool ByteOrderMark() const { return m_mark; }

private:
    void DropMark();

    int Peek();
    bool Fill();

    QString m_path;
    int m_fd = -1;
    QByteArray m_data; // the bytes in memory, when not reading a file
    qsizetype m_dataPos = 0;
    qsizetype m_chunk;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    qint64 m_number = 0;
    bool m_eof = false;
    bool m_done = false;
    bool m_mark = false;
};
} // namespace SuiteFile
