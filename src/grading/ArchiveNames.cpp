// SPDX-License-Identifier: MIT
#include "grading/ArchiveNames.h"

#include "files/Cp1250.h"

#include <QByteArrayView>

#include <array>

namespace ArchiveNames {

namespace {

// Bytes 0x80..0xFF of the DOS code page 852, from Unicode's mapping table of Microsoft's
// code page (VENDORS/MICSFT/PC/CP852.TXT). ICU's "ibm-852" differs from it (0xAA is not
// mapped there), so the table is kept here.
constexpr std::array<char16_t, 128> Cp852High{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7, // 0x80
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106, // 0x88
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A, // 0x90
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D, // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E, // 0xA0
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB, // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A, // 0xB0
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510, // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103, // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // 0xC8
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE, // 0xD0
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580, // 0xD8
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161, // 0xE0
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4, // 0xE8
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8, // 0xF0
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0, // 0xF8
};

// What a name of a Slovak or Czech class is written with, beyond ASCII.
int Letters(const QString& Text) {
    static const QString Alphabet = QStringLiteral("áäčďéěíĺľňóôŕřšťúůýžÁÄČĎÉĚÍĹĽŇÓÔŔŘŠŤÚŮÝŽ");
    int N = 0;
    for (const QChar C : Text)
        N += C.unicode() >= 0x80 && Alphabet.contains(C) ? 1 : 0;
    return N;
}

} // namespace

bool DeclaredUtf8(const RawName& Name) {
    // libzip reads a name it is not told is UTF-8 as code page 437, which changes every
    // byte above 127; a name it leaves as it is was declared UTF-8 (or is ASCII).
    return Name.Declared == Name.Bytes && QByteArrayView(Name.Bytes).isValidUtf8();
}

bool NeedsCodePage(const RawName& Name) {
    return !DeclaredUtf8(Name) && !QByteArrayView(Name.Bytes).isValidUtf8();
}

CodePage Guess(const QList<RawName>& Names) {
    int Dos = 0;
    int Windows = 0;
    for (const RawName& Name : Names) {
        if (!NeedsCodePage(Name))
            continue;
        Dos += Letters(FromCp852(Name.Bytes));
        Windows += Letters(Cp1250::ToUnicode(Name.Bytes));
    }
    return Windows > Dos ? CodePage::Windows1250 : CodePage::Cp852;
}

QString FromCp852(const QByteArray& Bytes) {
    QString Out;
    Out.reserve(Bytes.size());
    for (const char C : Bytes) {
        const auto B = static_cast<unsigned char>(C);
        Out += B < 0x80 ? QChar(B) : QChar(Cp852High[B - 0x80]);
    }
    return Out;
}

QString Decode(const RawName& Name, CodePage Page) {
    if (!NeedsCodePage(Name))
        return QString::fromUtf8(Name.Bytes);
    return Page == CodePage::Cp852 ? FromCp852(Name.Bytes) : Cp1250::ToUnicode(Name.Bytes);
}

QString CodePageName(CodePage Page) {
    return Page == CodePage::Cp852 ? QStringLiteral("CP852 (DOS)") : QStringLiteral("Windows-1250");
}

} // namespace ArchiveNames
