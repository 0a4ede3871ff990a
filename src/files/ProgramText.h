// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayList>
#include <QString>

// The program as one text a person reads and types, line for line the instruction list:
// each line decoded from Windows-1250 as it stands, breakpoint mark and comment included.
namespace ProgramText {

// Every line followed by a line end, as the program file ends each line; no lines give the
// empty text.
QString FromLines(const QByteArrayList& Lines);

// What a text becomes as the list's lines, or why it cannot become them. Line (from 1) and
// Column (from 1, 0 when the whole line is meant) point at what stopped it.
struct Lines {
    QByteArrayList Bytes;
    bool Ok = true;
    int Line = 0;
    int Column = 0;
    // A Slovak sentence that names the line, for the person who typed it.
    QString Reason;
};

// The text's lines as the list would hold them, each character by its Windows-1250 byte;
// nothing else is changed. A line end after the last line ends that line, as in the
// program file, and makes no empty line; an empty line typed after it does. Refused, with
// the first line that cannot be kept: more lines than the list holds, a character the code
// page has no byte for, and the character 0, which ends the text of a program file.
Lines ToLines(const QString& Text);

// Text taken in from elsewhere (a web page, a document, another editor), in the form the
// program file writes: on every line, the blanks and tabs (also no-break spaces) before
// and between the fields become one blank each run, and those at the start or end of the
// line go; what follows the first ";" is the comment and stays as it came. Blank lines
// at the end of the text go too, but a text that ended with a line end keeps one, so the
// next line starts where it would have. A text of only blank lines is kept as it is.
// Line ends become "\n" whatever they were.
QString Pasted(const QString& Text);

} // namespace ProgramText
