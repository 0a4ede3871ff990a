// SPDX-License-Identifier: MIT
// The tape file's reader and writer: every file fills exactly the 255 one-byte cells the
// grid can show, the file's first bytes alone give the same tape, and a tape of one-byte
// cells is saved and opened again unchanged.
#include "workbench/FileFormats.h"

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

void CheckCells(const TapeFile::Tape& T) {
    for (const std::string& Cell : T.Cells)
        Check(Cell.size() == 1 && !EndsTape(Cell[0]));
}

void CheckRoundTrip(const TBand& Cells) {
    const QByteArray Saved = TapeFile::Serialize(Cells);
    Check(Saved.size() == static_cast<qsizetype>(BandLength));
    const TapeFile::Tape Again = TapeFile::Parse(Saved);
    Check(Again.Cells == Cells);
    Check(!Again.RestIgnored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const QByteArray File(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));

    // The bytes as a file that was opened: cell i holds byte i up to the first end mark,
    // "0" after it.
    const TapeFile::Tape T = TapeFile::Parse(File);
    CheckCells(T);
    std::size_t Read = 0;
    while (Read < BandLength && Read < Size && !EndsTape(static_cast<char>(Data[Read])))
        ++Read;
    for (std::size_t I = 0; I < BandLength; ++I)
        Check(T.Cells[I] == (I < Read ? std::string(1, static_cast<char>(Data[I])) : "0"));
    CheckRoundTrip(T.Cells);

    // A file is read only as far as the tape can need it.
    const TapeFile::Tape Head = TapeFile::Parse(File.left(TapeFile::BytesNeeded));
    Check(Head.Cells == T.Cells && Head.RestIgnored == T.RestIgnored);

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
