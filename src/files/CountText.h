// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// A count as the window's boxes, the units prompt, the case files and the command line's
// options all read it, so that a number means the same wherever it is typed.
namespace CountText {

// Decimal, or hexadecimal after "$", "x" or "0x", with an optional sign; the whole text
// must be the number. 0 with Ok false when it is not one or does not fit in 32 bits.
int ParseCount(const QString& Group, bool* Ok);

} // namespace CountText
