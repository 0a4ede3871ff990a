// SPDX-License-Identifier: MIT
// The instruction line's parser and printer: no crash on any bytes, and the printed form
// of a record parses back to the same record whenever the format can carry it.
#include "kernel/TuringMachine.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool Trimmed(const std::string& S) {
    return S.empty() || (static_cast<unsigned char>(S.front()) > 32 &&
                         static_cast<unsigned char>(S.back()) > 32);
}

bool Carried(const TInstruction& I) {
    for (const std::string* F :
         {&I.StateId, &I.ReadSymbol, &I.WriteSymbol, &I.NextStateId, &I.Direction})
        if (F->find(' ') != std::string::npos || F->find(';') != std::string::npos)
            return false;
    return (I.StateId.empty() || I.StateId[0] != '*') && Trimmed(I.Comment);
}

void CheckRoundTrip(const TInstruction& I) {
    if (!Carried(I))
        return;
    const std::string Text = TTuringMachine::InstructionToText(I);
    TInstruction Expected = I;
    Expected.IsBreakPoint = false;
    if (!(TTuringMachine::ParseInstruction(Text) == Expected))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string Line(reinterpret_cast<const char*>(Data), Size);

    // Any line parses; its printed form is stable under a second round.
    const TInstruction Parsed = TTuringMachine::ParseInstruction(Line);
    const std::string Printed = TTuringMachine::InstructionToText(Parsed);
    if (TTuringMachine::InstructionToText(TTuringMachine::ParseInstruction(Printed)) != Printed &&
        Carried(Parsed))
        std::abort();
    CheckRoundTrip(Parsed);

    // The same bytes read as a record: six fields divided by byte 0, and a flag.
    TInstruction Record;
    std::string* Fields[] = {&Record.StateId,     &Record.ReadSymbol, &Record.WriteSymbol,
                             &Record.NextStateId, &Record.Direction,  &Record.Comment};
    std::size_t Field = 0;
    for (std::size_t I = 0; I < Size && Field < 6; ++I) {
        if (Data[I] == 0)
            ++Field;
        else
            Fields[Field]->push_back(static_cast<char>(Data[I]));
    }
    Record.IsBreakPoint = Size > 0 && (Data[0] & 1);
    CheckRoundTrip(Record);
    return 0;
}
