// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <functional>
#include <string>

// What the person chose to put on the page.
struct ExportOptions {
    QString Caption;        // the machine's short description
    bool ExportIL = true;   // the instruction table
    bool ExportBand = true; // the trace table
    bool ShowInBrowser = true;
    bool ExportDiagram = true; // the state diagram, before the instruction table
    bool ExportPicture = true; // the space-time picture of the trace, under the trace table
};

// The tape grid as the page reads it: cells by column and row, in Windows-1250.
// The page never asks Cell for anything outside Rows × Columns.
struct GridView {
    int Rows = 0;
    int Columns = 0;
    std::function<const std::string&(int Col, int Row)> Cell;
};

// The instruction list and the trace of a run as one HTML page, in Windows-1250 with
// CR LF line ends.
namespace HtmlExport {

// Symbols, comments and state ids are whatever the user typed; "<" or "&" in them must
// show as themselves rather than become markup.
QByteArray Escape(const std::string& Text);

// The last column the trace table shows: one past the rightmost column holding a "1"
// in any cell, at most the grid's last column; 0 when no cell holds a "1"; -1 for a grid
// without columns.
int LastUsedColumn(const GridView& Grid);

// Lines: the instruction list, Windows-1250. Title: the application title. DateTime: the
// local date and time, as LocalDateTimeText gives it. Diagram: the state diagram as one
// <svg> element in Windows-1250, put before the instruction table when the options ask for
// it; without it the page is the one made before diagrams existed, byte for byte.
// Picture: the trace's space-time picture as one <svg> element in Windows-1250, put under
// the trace table when the options ask for it.
QByteArray Document(const QByteArrayList& Lines, const GridView& Grid, const ExportOptions& Options,
                    const QString& Title, const QString& DateTime,
                    const QByteArray& Diagram = QByteArray(),
                    const QByteArray& Picture = QByteArray());

// The locale's short date, a blank, the locale's long time.
QString LocalDateTimeText();

} // namespace HtmlExport
