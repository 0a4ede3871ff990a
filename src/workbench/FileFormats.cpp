#include "FileFormats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr char Cr = '\r';
constexpr char Lf = '\n';
constexpr char CtrlZ = 26;

// Moves past one line end at Pos, if there is one: CR LF, CR or LF.
void SkipLineEnd(const QByteArray& Bytes, qsizetype& Pos) {
    if (Pos >= Bytes.size())
        return;
    if (Bytes[Pos] == Cr) {
        ++Pos;
        if (Pos < Bytes.size() && Bytes[Pos] == Lf)
            ++Pos;
    } else if (Bytes[Pos] == Lf) {
        ++Pos;
    }
}

QString Shown(const QString& Path) {
    return QDir::toNativeSeparators(Path);
}

// Qt's reasons come from the system and may end in a full stop of their own.
QString Reason(QString Text) {
    Text = Text.trimmed();
    while (Text.endsWith(QLatin1Char('.')))
        Text.chop(1);
    return Text.isEmpty() ? QStringLiteral("neznáma chyba") : Text;
}

// A write that the system cut short (a full disk, a quota) leaves Qt without a reason.
QString WriteReason(const QFileDevice& File) {
    if (File.error() == QFileDevice::UnspecifiedError ||
        File.errorString() == QLatin1String("Unknown error"))
        return QStringLiteral("zápis sa nedokončil, disk je možno plný");
    return File.errorString();
}

[[noreturn]] void Fail(const char* Pattern, const QString& Path, const QString& Why) {
    throw FileError(QString::fromUtf8(Pattern).arg(Shown(Path), Reason(Why)));
}

// The system's reasons are in English; the cases a user meets most often get a
// Slovak one.
QString WhyNotThere(const QString& Path, const QString& SystemReason) {
    const QFileInfo Info(Path);
    if (Info.isDir())
        return QStringLiteral("je to priečinok");
    const QFileInfo Folder(Info.absolutePath());
    if (!Folder.exists())
        return QStringLiteral("priečinok %1 neexistuje").arg(Shown(Info.absolutePath()));
    if (!Folder.isDir())
        return QStringLiteral("%1 nie je priečinok").arg(Shown(Info.absolutePath()));
    if (!Info.exists())
        return QStringLiteral("súbor neexistuje");
    return SystemReason;
}

} // namespace

QByteArray ReadFileBytes(const QString& Path) {
    QFile File(Path);
    // Opening a folder for reading succeeds on some systems and then reads nothing.
    if (QFileInfo(Path).isDir() || !File.open(QIODevice::ReadOnly))
        Fail("Súbor %1 nemožno otvoriť: %2.", Path, WhyNotThere(Path, File.errorString()));
    QByteArray Bytes = File.readAll();
    if (File.error() != QFileDevice::NoError)
        Fail("Súbor %1 nemožno prečítať: %2.", Path, File.errorString());
    return Bytes;
}

void WriteFileAtomically(const QString& Path, const QByteArray& Bytes) {
    if (QFileInfo(Path).isDir())
        Fail("Súbor %1 nemožno vytvoriť: %2.", Path, WhyNotThere(Path, {}));
    QSaveFile File(Path);
    if (!File.open(QIODevice::WriteOnly))
        Fail("Súbor %1 nemožno vytvoriť: %2.", Path, WhyNotThere(Path, File.errorString()));
    if (File.write(Bytes) != Bytes.size()) {
        const QString Why = WriteReason(File);
        File.cancelWriting();
        Fail("Súbor %1 nemožno zapísať: %2.", Path, Why);
    }
    // Most of a program or a tape still sits in Qt's buffer here. QSaveFile::commit()
    // flushes it but ignores a short write (Qt 6.4), and would put a cut-off file in
    // place of the old one; flushing first lets the failure show.
    if (!File.flush()) {
        const QString Why = WriteReason(File);
        File.cancelWriting();
        Fail("Súbor %1 nemožno zapísať: %2.", Path, Why);
    }
    if (!File.commit())
        Fail("Súbor %1 nemožno uložiť: %2.", Path, WriteReason(File));
}

namespace InstructionFile {

QByteArrayList Parse(const QByteArray& Bytes) {
    const qsizetype Nul = Bytes.indexOf('\0');
    const qsizetype End = Nul < 0 ? Bytes.size() : Nul;
    QByteArrayList Lines;
    qsizetype Start = 0;
    for (qsizetype Pos = 0; Pos < End; ++Pos) {
        const char C = Bytes[Pos];
        if (C != Cr && C != Lf)
            continue;
        Lines << Bytes.mid(Start, Pos - Start);
        if (C == Cr && Pos + 1 < End && Bytes[Pos + 1] == Lf)
            ++Pos;
        Start = Pos + 1;
    }
    if (Start < End)
        Lines << Bytes.mid(Start, End - Start);
    return Lines;
}

QByteArray Serialize(const QByteArrayList& Lines) {
    QByteArray Out;
    qsizetype Size = 0;
    for (const QByteArray& Line : Lines)
        Size += Line.size() + 2;
    Out.reserve(Size);
    for (const QByteArray& Line : Lines) {
        Out += Line;
        Out += "\r\n";
    }
    return Out;
}

} // namespace InstructionFile

namespace TapeFile {

Tape Parse(const QByteArray& Bytes) {
    Tape Result;
    const qsizetype Size = Bytes.size();
    qsizetype Pos = 0;
    std::size_t Cell = 0;
    // The tape is a single line. A line end can only come from another program; it ends
    // the tape rather than landing in a cell, where the grid could not show it.
    for (; Cell < BandLength && Pos < Size; ++Cell, ++Pos) {
        const char C = Bytes[Pos];
        if (C == CtrlZ || C == Cr || C == Lf)
            break;
        Result.Cells[Cell] = std::string(1, C);
    }
    for (; Cell < BandLength; ++Cell)
        Result.Cells[Cell] = "0";

    // An editor may end the line with CR LF, CR or LF; that loses nothing. Anything else
    // left over, apart from the Ctrl-Z end mark, does not fit the tape.
    SkipLineEnd(Bytes, Pos);
    Result.RestIgnored = Pos < Size && Bytes[Pos] != CtrlZ;
    return Result;
}

QByteArray Serialize(const TBand& Row0) {
    QByteArray Out;
    Out.reserve(static_cast<qsizetype>(BandLength));
    for (const std::string& Cell : Row0)
        Out.append(Cell.data(), static_cast<qsizetype>(Cell.size()));
    return Out;
}

} // namespace TapeFile

namespace SuiteFile {

QByteArrayList Parse(const QByteArray& Bytes) {
    const qsizetype Size = Bytes.size();
    QByteArrayList Inputs;
    qsizetype Pos = 0;
    // Read a line, then test for the end: an empty file still yields one empty input,
    // and a line end just before the end of the file yields none.
    do {
        const qsizetype Start = Pos;
        while (Pos < Size && Bytes[Pos] != Cr && Bytes[Pos] != Lf && Bytes[Pos] != CtrlZ)
            ++Pos;
        Inputs << Bytes.mid(Start, Pos - Start);
        SkipLineEnd(Bytes, Pos);
    } while (Pos < Size && Bytes[Pos] != CtrlZ);
    return Inputs;
}

} // namespace SuiteFile
