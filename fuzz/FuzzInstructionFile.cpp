// SPDX-License-Identifier: MIT
// The program file's reader and writer: no crash on any bytes, the lines agree with a
// plain reading of the line-end rules, the counter that guards the line limit agrees with
// them however the bytes are cut into pieces, and a saved list opens as the same list.
#include "files/FileFormats.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool Carried(const QByteArray& Line) {
    return !Line.contains('\r') && !Line.contains('\n') && !Line.contains('\0');
}

// Written apart from the reader on purpose: a different walk over the same rules.
std::vector<std::string> ReferenceLines(const std::string& Bytes) {
    const std::string Text = Bytes.substr(0, Bytes.find('\0'));
    std::vector<std::string> Lines;
    std::string Current;
    bool Open = false;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '\r' || C == '\n') {
            Lines.push_back(Current);
            Current.clear();
            Open = false;
            if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
                ++I;
        } else {
            Current += C;
            Open = true;
        }
    }
    if (Open)
        Lines.push_back(Current);
    return Lines;
}

void Check(bool Holds) {
    if (!Holds)
        std::abort();
}

void CheckRoundTrip(const QByteArrayList& Lines) {
    for (const QByteArray& Line : Lines)
        if (!Carried(Line))
            return;
    const QByteArray Saved = InstructionFile::Serialize(Lines);
    Check(InstructionFile::Parse(Saved) == Lines);
    Check(Lines.isEmpty() || Saved.endsWith("\r\n"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const QByteArray File(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));

    // The bytes as a file that was opened.
    const QByteArrayList Lines = InstructionFile::Parse(File);
    const std::vector<std::string> Expected =
        ReferenceLines(std::string(reinterpret_cast<const char*>(Data), Size));
    Check(static_cast<std::size_t>(Lines.size()) == Expected.size());
    for (qsizetype I = 0; I < Lines.size(); ++I) {
        Check(Carried(Lines[I]));
        Check(Lines[I].toStdString() == Expected[static_cast<std::size_t>(I)]);
    }
    CheckRoundTrip(Lines);

    // Counted as a file is read: in pieces, here of a size taken from the first byte.
    const qsizetype Piece = Size > 0 ? 1 + Data[0] % 7 : 1;
    InstructionFile::LineCounter Counter;
    for (qsizetype At = 0; At < File.size(); At += Piece)
        if (!Counter.Feed(File.constData() + At, std::min(Piece, File.size() - At)))
            break;
    Check(Counter.Lines() == Lines.size());

    // The same bytes as a list about to be saved, its lines holding any byte.
    FuzzedDataProvider Provider(Data, Size);
    QByteArrayList List;
    while (Provider.remaining_bytes() > 0 && List.size() < 300) {
        const std::string Line = Provider.ConsumeRandomLengthString(512);
        List << QByteArray(Line.data(), static_cast<qsizetype>(Line.size()));
    }
    CheckRoundTrip(List);
    return 0;
}
