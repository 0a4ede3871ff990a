// SPDX-License-Identifier: MIT
#pragma once

#include "kernel/TuringMachine.h"

#include <QByteArray>

#include <functional>
#include <string>

namespace Cli {

// The pairs of a traced run as `run --trace` prints them, formatted straight from the
// machine as the run makes them: "K: tape" and "K^ column state" lines, or the JSON
// objects of the "trace" array, comma-separated. The bytes are those the grid's trace
// gives (the tape row's cells back to back, the head row's mark), in UTF-8; they collect
// in one buffer that goes out in pieces of 64 KiB, so that a million pairs cost a few
// thousand writes and no allocation each.
class TraceStream {
public:
    enum class Form { Text, Json };
    using Output = std::function<void(const QByteArray& Bytes)>;

    TraceStream(Form F, Output Out);
    TraceStream(const TraceStream&) = delete;
    TraceStream& operator=(const TraceStream&) = delete;

    // A pair given as the grid holds it: the tape row's text, the head's column (-1 for
    // none) and the state of its mark.
    void Add(const std::string& Tape, int HeadCol, const std::string& State);
    // The pair the machine shows after a step. Between two calls the machine has made one
    // step and nothing else changed it, so only the cell under the last head can differ:
    // the row is rebuilt only when that cell is not a single byte.
    void Add(const TTuringMachine& M);
    // Hands over what is collected.
    void Flush();

    // Pairs added so far.
    int Count() const { return m_pairs; }

private:
    // The row anew; true when every cell is one byte.
    bool RebuildRow(const TBand& Band);
    void SetByte(std::size_t Cell, char Byte);
    void Put(const std::string& Tape, bool Ascii, bool Plain, int HeadCol,
             const std::string& State);
    void PutNumber(long long N);
    void PutUtf8(const std::string& Bytes, bool Ascii);
    void PutJsonString(const std::string& Bytes, bool Plain);

    Form m_form;
    Output m_out;
    QByteArray m_buf;
    int m_pairs = 0;
    // The tape row of the last pair added from a machine, kept from step to step while
    // every cell is one byte; m_headAt: the head that pair showed, -1 when the next row
    // must be built whole.
    std::string m_row;
    int m_headAt = -1;
    // Bytes of the row that UTF-8 writes differently (above 127), and those that JSON
    // escapes or that are written differently (below 32, '"', '\\', above 126).
    int m_high = 0;
    int m_odd = 0;
};

} // namespace Cli
