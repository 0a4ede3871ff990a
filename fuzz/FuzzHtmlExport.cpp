// SPDX-License-Identifier: MIT
// The exported page, written from someone else's program and tape: whatever the list
// lines, the grid cells and the description hold, they reach the page as text. Outside
// the writer's own tags no byte can open or close markup, and no foreign tag sneaks in
// (the tags are counted against the list and the grid).
#include "files/Cp1250.h"
#include "files/HtmlExport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

void Check(bool Holds) {
    if (!Holds)
        std::abort();
}

// Every tag the writer emits, and the entities its escaping produces.
const char* const Tags[] = {
    "<html>",
    "<body>",
    "<font face=Courier>",
    "</font>",
    "</body>",
    "</html>",
    "<h1>",
    "</h1>",
    "<br>",
    "<hr>",
    "<table border=0 cellpadding=0 cellspacing=0>",
    "<table border=1 cellpadding=0 cellspacing=0>",
    "</table>",
    "<tr>",
    "</tr>",
    "<td>",
    "<td width=35>",
    "<td bgcolor=yellow>",
    "</td>",
    "<sub>",
    "</sub>",
};
const char* const Entities[] = {"&amp;", "&lt;", "&gt;", "&quot;"};

bool At(const QByteArray& Page, qsizetype Pos, const char* Word) {
    const qsizetype Length = static_cast<qsizetype>(std::strlen(Word));
    return Pos + Length <= Page.size() && std::memcmp(Page.constData() + Pos, Word, Length) == 0;
}

// Walks the page; returns how often each tag stands in it.
std::map<std::string, int> TagCounts(const QByteArray& Page) {
    std::map<std::string, int> Counts;
    qsizetype Pos = 0;
    while (Pos < Page.size()) {
        const char C = Page[Pos];
        if (C == '<') {
            const auto* Tag = std::find_if(std::begin(Tags), std::end(Tags),
                                           [&](const char* T) { return At(Page, Pos, T); });
            Check(Tag != std::end(Tags));
            ++Counts[*Tag];
            Pos += static_cast<qsizetype>(std::strlen(*Tag));
        } else if (C == '&') {
            const auto* Entity = std::find_if(std::begin(Entities), std::end(Entities),
                                              [&](const char* E) { return At(Page, Pos, E); });
            Check(Entity != std::end(Entities));
            Pos += static_cast<qsizetype>(std::strlen(*Entity));
        } else {
            Check(C != '>' && C != '"');
            ++Pos;
        }
    }
    return Counts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider Provider(Data, Size);
    ExportOptions Options;
    Options.ExportIL = Provider.ConsumeBool();
    Options.ExportBand = Provider.ConsumeBool();
    Options.Caption = QString::fromStdString(Provider.ConsumeRandomLengthString(80));
    const int Rows = Provider.ConsumeIntegralInRange(0, 9);
    const int Columns = Provider.ConsumeIntegralInRange(0, 255);

    QByteArrayList Lines(Provider.ConsumeIntegralInRange(0, 20));
    for (QByteArray& Line : Lines) {
        const std::string Text = Provider.ConsumeRandomLengthString(120);
        Line = QByteArray(Text.data(), static_cast<qsizetype>(Text.size()));
    }
    std::vector<std::string> Cells(static_cast<std::size_t>(Rows * Columns));
    for (std::string& Cell : Cells)
        Cell = Provider.ConsumeRandomLengthString(12);

    GridView Grid;
    Grid.Rows = Rows;
    Grid.Columns = Columns;
    Grid.Cell = [&](int Col, int Row) -> const std::string& {
        Check(Col >= 0 && Col < Columns && Row >= 0 && Row < Rows);
        return Cells[static_cast<std::size_t>(Row * Columns + Col)];
    };
    auto CellText = [&](int Col, int Row) {
        return Col < Columns && Row < Rows ? Cells[static_cast<std::size_t>(Row * Columns + Col)]
                                           : std::string();
    };

    const QByteArray Page = HtmlExport::Document(Lines, Grid, Options, QStringLiteral("Vendax"),
                                                 QStringLiteral("1. 1. 2024 12:00:00"));
    std::map<std::string, int> Counts = TagCounts(Page);

    // The tags the list and the grid call for, counted from the inputs alone.
    int TableRows = 0, TableCells = 0, Subscripts = 0;
    if (Options.ExportIL) {
        TableRows += static_cast<int>(Lines.size());
        TableCells += 6 * static_cast<int>(Lines.size());
        Subscripts += 2 * static_cast<int>(Lines.size());
    }
    if (Options.ExportBand) {
        int Shown = Columns > 0 ? 1 : 0;
        for (int Col = 0; Col < Columns; ++Col)
            for (int Row = 0; Row < Rows; ++Row)
                if (CellText(Col, Row).find('1') != std::string::npos)
                    Shown = std::max(Shown, std::min(Col + 2, Columns));
        for (int Row = 0; Row < Rows; Row += 2) {
            ++TableRows;
            TableCells += Shown;
            for (int Col = 0; Col < Shown; ++Col)
                if (CellText(Col, Row + 1).find('^') != std::string::npos)
                    ++Subscripts;
        }
    }
    Check(Counts["<tr>"] == TableRows && Counts["</tr>"] == TableRows);
    Check(Counts["<td>"] + Counts["<td width=35>"] + Counts["<td bgcolor=yellow>"] == TableCells);
    Check(Counts["</td>"] == TableCells);
    Check(Counts["<sub>"] == Subscripts && Counts["</sub>"] == Subscripts);
    Check(Counts["<h1>"] == 1 && Counts["</h1>"] == 1 && Counts["<hr>"] == 1);
    Check(Counts["<table border=0 cellpadding=0 cellspacing=0>"] == (Options.ExportIL ? 1 : 0));
    Check(Counts["<table border=1 cellpadding=0 cellspacing=0>"] == (Options.ExportBand ? 1 : 0));
    Check(Page.startsWith("<html><body><font face=Courier>\r\n"));
    Check(Page.endsWith("</font></body></html>\r\n"));
    return 0;
}
