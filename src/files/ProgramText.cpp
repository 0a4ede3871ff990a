// SPDX-License-Identifier: MIT
#include "files/ProgramText.h"

#include "files/Cp1250.h"
#include "files/FileFormats.h"
#include "kernel/TuringMachine.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace ProgramText {

namespace {

// The messages of this file, under one name for their translation.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ProgramText)
};

QStringList SplitLines(QString Text) {
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return Text.split(QLatin1Char('\n'));
}

// The blanks a web page or a word processor puts between columns.
bool IsBlank(QChar C) {
    return C == QLatin1Char(' ') || C == QLatin1Char('\t') || C == QChar(0x00A0) ||
           C == QChar(0x2007) || C == QChar(0x202F);
}

// The first character of Line that cannot be stored as one byte of the file, from 0;
// -1 when every one can.
qsizetype FirstUnstorable(const QString& Line) {
    if (!Line.contains(QChar(0)) && Cp1250::ToUnicode(Cp1250::FromUnicode(Line)) == Line)
        return -1;
    for (qsizetype I = 0; I < Line.size(); ++I) {
        const qsizetype Size = Line[I].isHighSurrogate() && I + 1 < Line.size() ? 2 : 1;
        const QString One = Line.mid(I, Size);
        if (One == QChar(0) || Cp1250::ToUnicode(Cp1250::FromUnicode(One)) != One)
            return I;
        I += Size - 1;
    }
    return -1;
}

QString Shown(const QString& Character) {
    if (Character == QChar(0))
        return Tr::tr("znak s kódom 0");
    const QString Code = QString::number(Character.toUcs4().value(0), 16).toUpper();
    return Tr::tr("znak „%1“ (U+%2)").arg(Character, Code.rightJustified(4, QLatin1Char('0')));
}

QString PastedLine(const QString& Line) {
    const qsizetype At = Line.indexOf(QLatin1Char(CommentSeparator));
    const QString Fields = At < 0 ? Line : Line.left(At);
    QString Out;
    bool Gap = false;
    for (const QChar C : Fields) {
        if (IsBlank(C)) {
            Gap = true;
            continue;
        }
        if (Gap && !Out.isEmpty())
            Out += QLatin1Char(FieldSeparator);
        Gap = false;
        Out += C;
    }
    if (At < 0)
        return Out;
    // The blank before the ";" is the one the program itself writes there.
    if (Gap && !Out.isEmpty())
        Out += QLatin1Char(FieldSeparator);
    return Out + Line.mid(At);
}

} // namespace

QString FromLines(const QByteArrayList& Lines) {
    QString Text;
    for (const QByteArray& Line : Lines)
        Text += Cp1250::ToUnicode(Line) + QLatin1Char('\n');
    return Text;
}

Lines ToLines(const QString& Text) {
    Lines Out;
    QStringList Typed = SplitLines(Text);
    // The end of the last line, not a line of its own.
    if (Typed.last().isEmpty())
        Typed.removeLast();
    for (qsizetype I = 0; I < Typed.size(); ++I) {
        const int Number = static_cast<int>(I) + 1;
        if (Number > InstructionFile::MaxLines) {
            Out = {{},
                   false,
                   Number,
                   0,
                   Tr::tr("Riadok %1: zoznam inštrukcií pojme najviac %2 riadkov.")
                       .arg(Number)
                       .arg(InstructionFile::MaxLines)};
            return Out;
        }
        const qsizetype Bad = FirstUnstorable(Typed[I]);
        if (Bad >= 0) {
            const qsizetype Size = Typed[I][Bad].isHighSurrogate() ? 2 : 1;
            Out = {{},
                   false,
                   Number,
                   static_cast<int>(Bad) + 1,
                   Tr::tr("Riadok %1, %2. znak: %3 sa do súboru programu nedá zapísať "
                          "(kódová stránka Windows-1250).")
                       .arg(Number)
                       .arg(Bad + 1)
                       .arg(Shown(Typed[I].mid(Bad, Size)))};
            return Out;
        }
        Out.Bytes << Cp1250::FromUnicode(Typed[I]);
    }
    return Out;
}

QString Pasted(const QString& Text) {
    QStringList Lines = SplitLines(Text);
    const bool EndsWithLineEnd = Lines.size() > 1 && Lines.last().isEmpty();
    for (QString& Line : Lines)
        Line = PastedLine(Line);
    const auto Blank = [](const QString& Line) { return Line.isEmpty(); };
    if (std::all_of(Lines.begin(), Lines.end(), Blank))
        return SplitLines(Text).join(QLatin1Char('\n'));
    while (Lines.last().isEmpty())
        Lines.removeLast();
    if (EndsWithLineEnd)
        Lines << QString();
    return Lines.join(QLatin1Char('\n'));
}

} // namespace ProgramText
