// SPDX-License-Identifier: MIT
#include "cli/TraceStream.h"

#include "files/Cp1250.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <charconv>
#include <utility>

namespace Cli {

namespace {

constexpr qsizetype Chunk = 64 * 1024;

bool High(char C) {
    return static_cast<unsigned char>(C) > 127;
}
// A byte that JSON does not write as it is: anything but printable ASCII, the quote and
// the backslash.
bool Odd(char C) {
    const auto B = static_cast<unsigned char>(C);
    return B < 32 || B > 126 || B == '"' || B == '\\';
}

} // namespace

TraceStream::TraceStream(Form F, Output Out) : m_form(F), m_out(std::move(Out)) {
    m_buf.reserve(Chunk + 4096);
}

void TraceStream::Add(const std::string& Tape, int HeadCol, const std::string& State) {
    bool Ascii = true, Plain = true;
    for (const char C : Tape) {
        Ascii = Ascii && !High(C);
        Plain = Plain && !Odd(C);
    }
    Put(Tape, Ascii, Plain, HeadCol, State);
    // Whatever tape comes next, it is read whole.
    m_headAt = -1;
}

void TraceStream::Add(const TTuringMachine& M) {
    bool OneByte = true;
    if (m_headAt >= 0 && M.Band[static_cast<std::size_t>(m_headAt)].size() == 1)
        SetByte(static_cast<std::size_t>(m_headAt), M.Band[static_cast<std::size_t>(m_headAt)][0]);
    else
        OneByte = RebuildRow(M.Band);
    const bool OnTape = M.Head >= 0 && M.Head < static_cast<int32_t>(BandLength);
    // The head row of a head off the tape is empty: no column and no state.
    static const std::string None;
    Put(m_row, m_high == 0, m_odd == 0, OnTape ? M.Head : -1,
        OnTape ? M.CurrentInstr.StateId : None);
    // Cell by cell only while every cell is one byte; otherwise whole again next time.
    m_headAt = OneByte && OnTape ? M.Head : -1;
}

bool TraceStream::RebuildRow(const TBand& Band) {
    m_row.clear();
    for (const std::string& Cell : Band)
        m_row += Cell;
    m_high = m_odd = 0;
    for (const char C : m_row) {
        m_high += High(C);
        m_odd += Odd(C);
    }
    return m_row.size() == BandLength &&
           std::all_of(Band.begin(), Band.end(),
                       [](const std::string& C) { return C.size() == 1; });
}

void TraceStream::SetByte(std::size_t Cell, char Byte) {
    char& Old = m_row[Cell];
    m_high += High(Byte) - High(Old);
    m_odd += Odd(Byte) - Odd(Old);
    Old = Byte;
}

void TraceStream::Put(const std::string& Tape, bool Ascii, bool Plain, int HeadCol,
                      const std::string& State) {
    const long long K = m_pairs++;
    if (m_form == Form::Text) {
        PutNumber(K);
        m_buf.append(": ", 2);
        PutUtf8(Tape, Ascii);
        m_buf.append('\n');
        PutNumber(K);
        m_buf.append("^ ", 2);
        PutNumber(HeadCol);
        m_buf.append(' ');
        bool StateAscii = true;
        for (const char C : State)
            StateAscii = StateAscii && !High(C);
        PutUtf8(State, StateAscii);
        m_buf.append('\n');
    } else {
        // The keys in the order QJsonDocument sorts them.
        if (K > 0)
            m_buf.append(',');
        m_buf.append("{\"head\":", 8);
        PutNumber(HeadCol);
        m_buf.append(",\"state\":", 9);
        bool StatePlain = true;
        for (const char C : State)
            StatePlain = StatePlain && !Odd(C);
        PutJsonString(State, StatePlain);
        m_buf.append(",\"tape\":", 8);
        PutJsonString(Tape, Plain);
        m_buf.append('}');
    }
    if (m_buf.size() >= Chunk)
        Flush();
}

void TraceStream::PutNumber(long long N) {
    char Digits[24];
    const auto End = std::to_chars(Digits, Digits + sizeof Digits, N).ptr;
    m_buf.append(Digits, End - Digits);
}

void TraceStream::PutUtf8(const std::string& Bytes, bool Ascii) {
    if (Ascii)
        m_buf.append(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
    else
        Cp1250::AppendUtf8(m_buf, Bytes);
}

void TraceStream::PutJsonString(const std::string& Bytes, bool Plain) {
    if (Plain) {
        m_buf.append('"');
        m_buf.append(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
        m_buf.append('"');
        return;
    }
    // Escapes and letters beyond ASCII exactly as the document writer gives them; such
    // cells are rare.
    const QByteArray Doc =
        QJsonDocument(QJsonArray{Cp1250::ToUnicode(Bytes)}).toJson(QJsonDocument::Compact);
    m_buf.append(Doc.constData() + 1, Doc.size() - 2);
}

void TraceStream::Flush() {
    if (m_buf.isEmpty())
        return;
    m_out(m_buf);
    m_buf.truncate(0); // keeps its capacity
}

} // namespace Cli
