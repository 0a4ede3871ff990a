// SPDX-License-Identifier: MIT
// The test-suite file's reader: any bytes give at least one input, no input keeps a line
// end or the end-of-file mark that would reach the count groups, and the inputs agree
// with a plain reading of the line-end rules, also when read in pieces as a file is.
#include "files/FileFormats.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool Holds) {
    if (!Holds)
        std::abort();
}

bool StartsWithByteOrderMark(const QByteArray& File) {
    return File.startsWith("\xEF\xBB\xBF");
}

// Written apart from the reader on purpose: drop an editor's UTF-8 byte-order mark, split,
// then apply the special cases.
QByteArrayList ReferenceInputs(const QByteArray& File) {
    const QByteArray Text = StartsWithByteOrderMark(File) ? File.mid(3) : File;
    const qsizetype Mark = Text.indexOf(char(26));
    const QByteArray Read = Mark < 0 ? Text : Text.left(Mark);
    QByteArray Unified = Read;
    Unified.replace("\r\n", "\n").replace('\r', '\n');
    QByteArrayList Inputs = Unified.split('\n');
    // A line end just before the end closes the last line rather than opening another.
    if (Inputs.size() > 1 && Inputs.last().isEmpty())
        Inputs.removeLast();
    return Inputs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const QByteArray File(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    bool HadMark = false;
    const QByteArrayList Inputs = SuiteFile::Parse(File, &HadMark);
    Check(HadMark == StartsWithByteOrderMark(File));
    Check(!Inputs.isEmpty());
    for (const QByteArray& Input : Inputs)
        Check(!Input.contains('\r') && !Input.contains('\n') && !Input.contains(char(26)));
    Check(Inputs == ReferenceInputs(File));

    // In pieces of a size taken from the first byte: a CR LF may be cut in two.
    SuiteFile::Reader In(File, Size > 0 ? 1 + Data[0] % 7 : 1);
    QByteArrayList Pieces;
    QByteArray Line;
    while (In.Next(Line))
        Pieces << Line;
    Check(Pieces == Inputs);
    Check(In.ByteOrderMark() == HadMark);
    return 0;
}
