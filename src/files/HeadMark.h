// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// A head row of the trace carries the machine's state followed by "^" over the head's
// column. The grid writes it; the trace's readers (the command line, the page) find and
// split it here.
namespace HeadMark {

inline std::string Of(const std::string& State) {
    return State + '^';
}
inline bool Is(const std::string& Cell) {
    return Cell.find('^') != std::string::npos;
}
// The state of a head mark: everything before its last character.
inline std::string StateOf(const std::string& Cell) {
    return Cell.empty() ? Cell : Cell.substr(0, Cell.size() - 1);
}

} // namespace HeadMark
