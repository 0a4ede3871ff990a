// SPDX-License-Identifier: MIT
#include "files/HtmlExport.h"

#include "files/HeadMark.h"

#include "files/Cp1250.h"
#include "kernel/TuringMachine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace {

// The page's visible texts, under one name for their translation; its markup stays.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(HtmlExport)
};

const std::string& CellAt(const GridView& Grid, int Col, int Row) {
    static const std::string Empty;
    // The last table row pairs the grid's bottom row with a head row below the grid.
    if (Col < 0 || Row < 0 || Col >= Grid.Columns || Row >= Grid.Rows || !Grid.Cell)
        return Empty;
    return Grid.Cell(Col, Row);
}

void AppendLine(QByteArray& Out, const QByteArray& Line) {
    Out += Line;
    Out += "\r\n";
}

void AppendInstructionTable(QByteArray& Out, const QByteArrayList& Lines) {
    using HtmlExport::Escape;
    AppendLine(Out, "<table border=0 cellpadding=0 cellspacing=0>");
    // All rows stand on one line; the breakpoint mark is not part of the page.
    for (const QByteArray& Line : Lines) {
        const TInstruction I = TTuringMachine::ParseInstruction(Line.toStdString());
        Out += "<tr>";
        Out += "<td width=35>q<sub>" + Escape(I.StateId) + "</sub></td>";
        Out += "<td width=35>" + Escape(I.ReadSymbol) + "</td>";
        Out += "<td width=35>" + Escape(I.WriteSymbol) + "</td>";
        Out += "<td width=35>q<sub>" + Escape(I.NextStateId) + "</sub> </td>";
        Out += "<td width=35>" + Escape(I.Direction) + "</td>";
        Out += "<td>" + Escape(I.Comment) + "</td>";
        Out += "</tr>";
    }
    AppendLine(Out, "</table>");
}

void AppendTraceTable(QByteArray& Out, const GridView& Grid) {
    using HtmlExport::Escape;
    AppendLine(Out, "<table border=1 cellpadding=0 cellspacing=0>");
    const int Last = HtmlExport::LastUsedColumn(Grid);
    for (int Row = 0; Row < Grid.Rows; Row += 2) {
        AppendLine(Out, "<tr>");
        for (int Col = 0; Col <= Last; ++Col) {
            const std::string& Head = CellAt(Grid, Col, Row + 1);
            const std::string& Tape = CellAt(Grid, Col, Row);
            if (HeadMark::Is(Head)) {
                // The state over the head's column is the cell's subscript.
                AppendLine(Out, "<td bgcolor=yellow>");
                AppendLine(Out, Escape(Tape) + "<sub>" + Escape(HeadMark::StateOf(Head)) +
                                    "</sub></td>");
            } else {
                AppendLine(Out, "<td>");
                AppendLine(Out, Escape(Tape) + "</td>");
            }
        }
        AppendLine(Out, "</tr>");
    }
    AppendLine(Out, "</table>");
}

} // namespace

namespace HtmlExport {

QByteArray Escape(const std::string& Text) {
    QByteArray Out;
    Out.reserve(static_cast<qsizetype>(Text.size()));
    for (const char C : Text) {
        switch (C) {
        case '&':
            Out += "&amp;";
            break;
        case '<':
            Out += "&lt;";
            break;
        case '>':
            Out += "&gt;";
            break;
        case '"':
            Out += "&quot;";
            break;
        default:
            Out += C;
        }
    }
    return Out;
}

int LastUsedColumn(const GridView& Grid) {
    if (Grid.Columns <= 0)
        return -1;
    for (int Col = Grid.Columns - 1; Col >= 0; --Col) {
        for (int Row = 0; Row < Grid.Rows; ++Row) {
            // A head cell such as "1^" or "10^" counts as much as a tape cell holding "1".
            if (CellAt(Grid, Col, Row).find('1') != std::string::npos)
                return std::min(Col + 1, Grid.Columns - 1);
        }
    }
    return 0;
}

QByteArray Document(const QByteArrayList& Lines, const GridView& Grid, const ExportOptions& Options,
                    const QString& Title, const QString& DateTime, const QByteArray& Diagram,
                    const QByteArray& Picture) {
    QByteArray Out;
    AppendLine(Out, "<html><body><font face=Courier>");
    // With a description the heading carries two blanks before the dash, without one a
    // single blank before "</h1>"; pages made so far look that way.
    QByteArray Description;
    if (!Options.Caption.isEmpty())
        Description = " - " + Escape(Cp1250::ToStd(Options.Caption));
    AppendLine(Out, "<h1>" + Cp1250::FromUnicode(Tr::tr("Turingov stroj")) + " " + Description +
                        "</h1>");
    if (Options.ExportDiagram && !Diagram.isEmpty()) {
        Out += Diagram;
        AppendLine(Out, "<br>");
    }
    if (Options.ExportIL)
        AppendInstructionTable(Out, Lines);
    AppendLine(Out, "<br>");
    if (Options.ExportBand)
        AppendTraceTable(Out, Grid);
    if (Options.ExportPicture && !Picture.isEmpty()) {
        AppendLine(Out, "<br>");
        Out += Picture;
    }
    AppendLine(Out, "<hr>" + Cp1250::FromUnicode(
                                 Tr::tr("Vygenerované aplikáciou %1, %2").arg(Title, DateTime)));
    AppendLine(Out, "</font></body></html>");
    return Out;
}

QString LocalDateTimeText() {
    const QLocale Locale = QLocale::system();
    const QDateTime Now = QDateTime::currentDateTime();
    return Locale.toString(Now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           Locale.toString(Now.time(), QLocale::LongFormat);
}

} // namespace HtmlExport
