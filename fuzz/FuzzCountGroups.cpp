// SPDX-License-Identifier: MIT
// Count groups, typed into the prompt or read from a suite file: the conversion agrees
// with a reference written from the rules alone, and putting the units on the tape
// writes only "1" cells of row 0, exactly where the groups say, or fails on a bad group.
#include "files/Cp1250.h"
#include "workbench/Workbench.h"
#include "workbench/WorkbenchPort.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

void Check(bool Holds) {
    if (!Holds)
        std::abort();
}

int DigitValue(char16_t C, int Base) {
    static const char16_t Lower[] = u"0123456789abcdef";
    static const char16_t Upper[] = u"0123456789ABCDEF";
    for (int D = 0; D < Base; ++D)
        if (C == Lower[D] || C == Upper[D])
            return D;
    return -1;
}

// An optional sign, then decimal digits, or hexadecimal digits after "$", "x", "X" or
// "0x". Decimal counts must fit a signed 32-bit value; hexadecimal ones are read as a
// 32-bit pattern (so $FFFFFFFF is -1) before the sign applies, and the signed result
// must fit as well.
std::optional<int32_t> ReferenceCount(const std::u16string& S) {
    std::size_t I = 0;
    bool Negative = false;
    if (I < S.size() && (S[I] == u'+' || S[I] == u'-'))
        Negative = S[I++] == u'-';
    int Base = 10;
    const std::u16string Rest = S.substr(I);
    for (const std::u16string Prefix : {u"$", u"x", u"X", u"0x"}) {
        if (Rest.compare(0, Prefix.size(), Prefix) == 0) {
            Base = 16;
            I += Prefix.size();
            break;
        }
    }
    if (I == S.size())
        return std::nullopt;
    uint64_t Magnitude = 0;
    for (; I < S.size(); ++I) {
        const int D = DigitValue(S[I], Base);
        if (D < 0)
            return std::nullopt;
        Magnitude = Magnitude * static_cast<uint64_t>(Base) + static_cast<uint64_t>(D);
        if (Magnitude > UINT32_MAX)
            return std::nullopt;
    }
    int64_t Value = static_cast<int64_t>(Magnitude);
    if (Base == 16 && Magnitude > INT32_MAX)
        Value -= int64_t(1) << 32;
    if (Negative)
        Value = -Value;
    if (Value < INT32_MIN || Value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(Value);
}

void CheckCount(const QString& Group) {
    bool Ok = true;
    const int Got = Workbench::ParseCount(Group, &Ok);
    const std::optional<int32_t> Want = ReferenceCount(Group.toStdU16String());
    Check(Ok == Want.has_value());
    Check(Got == (Want ? *Want : 0));
}

std::vector<std::u16string> Groups(const std::u16string& Text) {
    std::vector<std::u16string> Out(1);
    for (const char16_t C : Text) {
        if (C == u' ')
            Out.emplace_back();
        else
            Out.back() += C;
    }
    return Out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv) {
    static QCoreApplication App(*Argc, *Argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size == 0)
        return 0;
    const QByteArray Bytes(reinterpret_cast<const char*>(Data + 1),
                           static_cast<qsizetype>(Size - 1));

    // One group as the command line passes it (UTF-8) and as a suite line gives it.
    CheckCount(QString::fromUtf8(Bytes));
    const QString Text = Cp1250::ToUnicode(Bytes);
    CheckCount(Text);

    // The whole text put on the tape of a freshly started workbench, from a column the
    // first byte chooses.
    QuietPort Port;
    const auto W = std::make_unique<Workbench>(Port);
    W->Start();
    std::set<int> Touched;
    bool Watching = false;
    QObject::connect(&W->Grid(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& From, const QModelIndex& To) {
                         if (!Watching)
                             return;
                         for (int R = From.row(); R <= To.row(); ++R)
                             for (int C = From.column(); C <= To.column(); ++C) {
                                 Check(R == 0 && C >= 0 && C < TapeGridModel::MaxColumns);
                                 Touched.insert(C);
                             }
                     });
    TapeGridModel& Grid = W->Grid();
    const int Start = Data[0] % TapeGridModel::MaxColumns;
    for (int C = 0; C < TapeGridModel::MaxColumns; ++C)
        Grid.SetCell(C, 0, ".");
    Grid.SetCurrent(Start, 0);
    const int Rows = Grid.RowCount();
    const std::string HeadRow1 = Grid.Cell(1, 1);

    std::set<int> Units;
    bool Rejected = false;
    int64_t P = 0;
    for (const std::u16string& G : Groups(Text.toStdU16String())) {
        const std::optional<int32_t> N = ReferenceCount(G);
        if (!N) {
            Rejected = true;
            break;
        }
        for (int64_t C = Start + P; C < Start + P + *N && C < TapeGridModel::MaxColumns; ++C)
            Units.insert(static_cast<int>(C));
        P += *N > 0 ? int64_t(*N) + 1 : 1;
    }

    bool Thrown = false;
    Watching = true;
    try {
        W->InsertUnits(Text);
    } catch (const EConvertError&) {
        Thrown = true;
    }
    Watching = false;
    Check(Thrown == Rejected);
    for (int C = 0; C < TapeGridModel::MaxColumns; ++C)
        Check(Grid.Cell(C, 0) == (Units.count(C) ? "1" : "."));
    for (const int C : Touched)
        Check(Units.count(C) == 1);
    Check(Grid.Cell(TapeGridModel::MaxColumns, 0).empty());
    Check(Grid.RowCount() == Rows && Grid.Cell(1, 1) == HeadRow1);
    Check(Grid.CurrentCol() == Start && Grid.CurrentRow() == 0);
    for (const std::string& Saved : W->SavedBand())
        Check(Saved.empty());
    return 0;
}
