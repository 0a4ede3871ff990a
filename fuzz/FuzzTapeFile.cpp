// SPDX-License-Identifier: MIT
// The tape file's reader and writer: every file fills exactly the 255 one-byte cells the
// grid can show, the file's first bytes alone give the same tape, and a tape of one-byte
// cells is saved and opened again unchanged.
#include "files/FileFormats.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool Holds) {
    if (!Holds)
        std::abort();
}

bool EndsTape(char C) {
    return C == 26 || C == '\r' || C == '\n';
}

// An editor's UTF-8 byte-order mark before the cells, which the reader drops.
bool StartsWithByteOrderMark(const uint8_t* Data, std::size_t Size) {
    return Size >= 3 && Data[0] == 0xEF && Data[1] == 0xBB && Data[2] == 0xBF;
}

void CheckCells(const TapeFile::Tape& T) {
    for (const std::string& Cell : T.Cells)
        Check(Cell.size() == 1 && !EndsTape(Cell[0]));
}

void CheckRoundTrip(const TBand& Cells) {
    const QByteArray Saved = TapeFile::Serialize(Cells);
    Check(Saved.size() == static_cast<qsizetype>(BandLength));
    const TapeFile::Tape Again = TapeFile::Parse(Saved);
    // A tape whose first three cells hold the bytes of the mark comes back without them:
    // the file cannot tell them from the mark an editor puts there.
    const bool Mark = StartsWithByteOrderMark(reinterpret_cast<const uint8_t*>(Saved.constData()),
                                              static_cast<std::size_t>(Saved.size()));
    Check(Again.ByteOrderMark == Mark);
    const std::size_t Shift = Mark ? 3 : 0;
    for (std::size_t I = 0; I < BandLength; ++I)
        Check(Again.Cells[I] == (I + Shift < BandLength ? Cells[I + Shift] : "0"));
    Check(!Again.RestIgnored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const QByteArray File(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));

    // The bytes as a file that was opened: after a byte-order mark, cell i holds byte i up
    // to the first end mark, "0" after it.
    const TapeFile::Tape T = TapeFile::Parse(File);
    CheckCells(T);
    const bool Mark = StartsWithByteOrderMark(Data, Size);
    Check(T.ByteOrderMark == Mark);
    const uint8_t* Cells = Data + (Mark ? 3 : 0);
    const std::size_t CellBytes = Size - (Mark ? 3 : 0);
    std::size_t Read = 0;
    while (Read < BandLength && Read < CellBytes && !EndsTape(static_cast<char>(Cells[Read])))
        ++Read;
    for (std::size_t I = 0; I < BandLength; ++I)
        Check(T.Cells[I] == (I < Read ? std::string(1, static_cast<char>(Cells[I])) : "0"));
    CheckRoundTrip(T.Cells);

    // A file is read only as far as the tape can need it.
    const TapeFile::Tape Head = TapeFile::Parse(File.left(TapeFile::BytesNeeded));
    Check(Head.Cells == T.Cells && Head.RestIgnored == T.RestIgnored &&
          Head.ByteOrderMark == T.ByteOrderMark);

    // The bytes as a tape in the grid about to be saved, one byte per cell; a cell that
    // holds an end mark cannot come back, so such a tape is not compared.
    TBand Typed;
    bool Carried = true;
    for (std::size_t I = 0; I < BandLength; ++I) {
        const char C = I < Size ? static_cast<char>(Data[I]) : '0';
        Typed[I] = std::string(1, C);
        Carried = Carried && !EndsTape(C);
    }
    if (Carried)
        CheckRoundTrip(Typed);
    return 0;
}
