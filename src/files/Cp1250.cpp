// SPDX-License-Identifier: MIT
#include "files/Cp1250.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace {

struct Tables {
    std::array<QChar, 256> Decode;
    // Each byte's character in UTF-8: one to three bytes, the count in Utf8Size.
    std::array<std::array<char, 3>, 256> Utf8{};
    std::array<unsigned char, 256> Utf8Size{};
    QHash<char16_t, char> Encode;

    Tables() {
        QStringDecoder Decoder("windows-1250");
        for (int B = 0; B < 256; ++B) {
            const char Byte = static_cast<char>(B);
            QString One = Decoder.isValid() ? Decoder.decode(QByteArrayView(&Byte, 1))
                                            : QString(QChar::fromLatin1(Byte));
            // Bytes the code page leaves undefined come back as C1 controls.
            if (One.size() != 1 || One[0] == QChar::ReplacementCharacter)
                One = QString(QChar(static_cast<char16_t>(B)));
            Decode[static_cast<std::size_t>(B)] = One[0];
            const QByteArray U = One.toUtf8();
            Utf8Size[static_cast<std::size_t>(B)] = static_cast<unsigned char>(U.size());
            for (qsizetype K = 0; K < U.size() && K < 3; ++K)
                Utf8[static_cast<std::size_t>(B)][static_cast<std::size_t>(K)] = U[K];
            Encode.insert(One[0].unicode(), Byte);
        }
    }
};

const Tables& Table() {
    static const Tables T;
    return T;
}

template <typename Bytes> QString Decode(const Bytes& In) {
    const auto& T = Table();
    QString Out(static_cast<qsizetype>(In.size()), Qt::Uninitialized);
    QChar* D = Out.data();
    for (const char C : In)
        *D++ = T.Decode[static_cast<unsigned char>(C)];
    return Out;
}

} // namespace

namespace Cp1250 {

QString ToUnicode(const QByteArray& Bytes) {
    return Decode(Bytes);
}
QString ToUnicode(const std::string& Bytes) {
    return Decode(Bytes);
}
QChar ToUnicode(char Byte) {
    return Table().Decode[static_cast<unsigned char>(Byte)];
}

void AppendUtf8(QByteArray& Out, const std::string& Bytes) {
    const auto& T = Table();
    const qsizetype Old = Out.size();
    // Tapes of "0" and "1" are plain ASCII, the same bytes in UTF-8.
    unsigned char High = 0;
    for (const char C : Bytes)
        High |= static_cast<unsigned char>(C);
    if (High < 0x80) {
        Out.resize(Old + static_cast<qsizetype>(Bytes.size()));
        std::copy(Bytes.begin(), Bytes.end(), Out.data() + Old);
        return;
    }
    Out.resize(Old + 3 * static_cast<qsizetype>(Bytes.size()));
    char* D = Out.data() + Old;
    for (const char C : Bytes) {
        const auto B = static_cast<unsigned char>(C);
        const std::array<char, 3>& U = T.Utf8[B];
        D[0] = U[0];
        D[1] = U[1];
        D[2] = U[2];
        D += T.Utf8Size[B];
    }
    Out.truncate(D - Out.data());
}

QByteArray FromUnicode(const QString& Text) {
    const auto& T = Table();
    QByteArray Out;
    Out.reserve(Text.size());
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const QChar C = Text[I];
        // A character beyond the basic plane is two UTF-16 units but one "?".
        if (C.isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate())
            ++I;
        Out.append(T.Encode.value(C.unicode(), '?'));
    }
    return Out;
}

std::string ToStd(const QString& Text) {
    return FromUnicode(Text).toStdString();
}

} // namespace Cp1250
