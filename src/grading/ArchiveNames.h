// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The names in a zip archive as a person reads them. A name is UTF-8 when the archive says
// so (the entry's UTF-8 flag, or Info-ZIP's Unicode path field) or when its bytes are valid
// UTF-8; otherwise it is in the code page of the Windows that packed it: the DOS code page
// 852 when Windows' own compressed folders or 7-Zip packed it on Slovak or Czech Windows,
// Windows-1250 from some older archivers. Which of the two an archive uses is decided once
// for the whole archive, as one archiver writes every name alike.
namespace ArchiveNames {

enum class CodePage { Cp852, Windows1250 };

// One entry's name as the archive holds it.
struct RawName {
    QByteArray Bytes;    // the name's bytes, unchanged
    QByteArray Declared; // the name libzip reads by the zip rules (UTF-8 where declared,
                         // else code page 437), UTF-8
};

// True when the archive declares the name UTF-8 and it is.
bool DeclaredUtf8(const RawName& Name);
// True when the name needs a code page: neither declared UTF-8 nor valid UTF-8.
bool NeedsCodePage(const RawName& Name);

// The code page that reads more of the names' bytes as letters of the Slovak and Czech
// alphabets; on a tie the DOS code page, which Windows writes.
CodePage Guess(const QList<RawName>& Names);

// The name as text.
QString Decode(const RawName& Name, CodePage Page);
// The DOS code page 852, as Unicode's mapping table gives it.
QString FromCp852(const QByteArray& Bytes);

// The code page's name as the notes say it.
QString CodePageName(CodePage Page);

} // namespace ArchiveNames
