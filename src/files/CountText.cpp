// SPDX-License-Identifier: MIT
#include "files/CountText.h"

#include <cstdint>

namespace CountText {

int ParseCount(const QString& Group, bool* Ok) {
    *Ok = false;
    const QString S = Group;
    int I = 0;
    bool Negative = false;
    if (I < S.size() && (S[I] == QLatin1Char('+') || S[I] == QLatin1Char('-'))) {
        Negative = S[I] == QLatin1Char('-');
        ++I;
    }
    int Base = 10;
    if (S.mid(I, 1) == QLatin1String("$") || S.mid(I, 1) == QLatin1String("x") ||
        S.mid(I, 1) == QLatin1String("X")) {
        Base = 16;
        I += 1;
    } else if (S.mid(I, 2) == QLatin1String("0x")) {
        Base = 16;
        I += 2;
    }
    if (I >= S.size())
        return 0;
    uint64_t Value = 0;
    for (; I < S.size(); ++I) {
        const int Digit = S[I].isDigit() && S[I].unicode() < 128 ? S[I].unicode() - '0'
                          : Base == 16 && S[I].unicode() >= 'a' && S[I].unicode() <= 'f'
                              ? S[I].unicode() - 'a' + 10
                          : Base == 16 && S[I].unicode() >= 'A' && S[I].unicode() <= 'F'
                              ? S[I].unicode() - 'A' + 10
                              : -1;
        if (Digit < 0)
            return 0;
        Value = Value * static_cast<uint64_t>(Base) + static_cast<uint64_t>(Digit);
        if (Value > 0xFFFFFFFFull)
            return 0;
    }
    int64_t Result;
    if (Base == 16) {
        // Hexadecimal counts are 32-bit patterns, as the usual conversion reads them.
        Result = static_cast<int32_t>(static_cast<uint32_t>(Value));
        if (Negative)
            Result = -Result;
    } else {
        Result = Negative ? -static_cast<int64_t>(Value) : static_cast<int64_t>(Value);
    }
    if (Result < INT32_MIN || Result > INT32_MAX)
        return 0;
    *Ok = true;
    return static_cast<int>(Result);
}

} // namespace CountText
