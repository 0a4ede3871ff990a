// SPDX-License-Identifier: MIT
#pragma once

#include "files/HeadMark.h"
#include "kernel/TuringMachine.h"

#include <QAbstractTableModel>

#include <string>
#include <utility>
#include <vector>

// One row of the tape grid. A shown step adds two rows of 255 cells, so a row must stay
// small: a tape row of one-byte cells is kept as 255 bytes, any other row as the list of
// its non-empty cells (a head row has one).
class GridRow {
public:
    const std::string& Cell(int Col) const;
    void SetCell(int Col, const std::string& Text);
    void SetAll(const TBand& Band);
    void Clear();
    std::size_t MemoryUse() const;
    // The cell texts back to back, as a tape dump shows them.
    std::string Text() const;
    // The first cell (from column 0) whose text holds Byte: its column, or -1.
    int FindByte(char Byte) const;

private:
    void MakeSparse();

    bool m_dense = false;
    std::string m_bytes; // dense: one byte per cell, 255 cells
    std::vector<std::pair<unsigned char, std::string>> m_sparse; // sorted by column
};

// The grid that is both the input tape (row 0) and the trace of a run (row pairs: the
// tape, then the head row with the state over the head's column).
class TapeGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int MaxColumns = static_cast<int>(BandLength);

    explicit TapeGridModel(QObject* Parent = nullptr);

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    // A head cell reads to assistive tools as "hlava, stav 0", while the grid shows "0^".
    QVariant data(const QModelIndex& Index, int Role) const override;
    // The headers the view hides, for assistive tools: cells from 0 as the program counts
    // them, rows as the input tape and each step's tape and head.
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int ColumnCount() const { return m_columns; }
    // Cells of columns 0..254 exist whatever column count is shown; an empty string
    // for anything outside.
    const std::string& Cell(int Col, int Row) const;
    // Writes made by the program itself (the trace, a loaded tape, Reset).
    void SetCell(int Col, int Row, const std::string& Text);
    // The one way a person's edit gets in, from a view's editor through setData() or
    // from a command: whoever keeps the typed tape hears of it through CellEdited.
    void EditCell(int Col, int Row, const std::string& Text);
    void SetColumnCount(int Count);
    // Adds rows so that Row exists; each print adds exactly two.
    void AddTwoRowsIfBelow(int Needed);
    void SetRowFromBand(int Row, const TBand& Band);
    // Empties a row and puts one text at one column (a head row).
    void SetSingleCell(int Row, int Col, const std::string& Text);
    void ClearAll();
    // A trace cut back: every row from FirstRow on is emptied, and the rows beyond the
    // first Keep are removed, so the grid is the one the shorter trace would have made.
    void CutRows(int FirstRow, int Keep);

    int CurrentRow() const { return m_currentRow; }
    int CurrentCol() const { return m_currentCol; }
    // FollowRow: a row to bring into view before the cursor's own, or -1.
    void SetCurrent(int Col, int Row, int FollowRow = -1);
    int FollowRow() const { return m_followRow; }

    std::size_t MemoryUse() const;

    static std::string HeadMark(const std::string& State) { return HeadMark::Of(State); }
    static bool IsHeadMark(const std::string& Cell) { return HeadMark::Is(Cell); }
    static std::string MarkState(const std::string& Cell) { return HeadMark::StateOf(Cell); }
    struct HeadMarker {
        int Col = -1; // -1: the row carries no mark
        std::string State;
    };
    // The first mark in a head row.
    HeadMarker FindHeadMarker(int Row) const;
    // A row's cell texts back to back.
    std::string RowText(int Row) const;

signals:
    // The cursor moved. The view follows it after the command, not on every step.
    void CurrentChanged();
    // A person changed a cell's text.
    void CellEdited(int Col, int Row);

private:
    std::vector<GridRow> m_rows;
    int m_columns = 50;
    int m_currentRow = 0;
    int m_currentCol = 0;
    int m_followRow = -1;
    // The names assistive tools read, translated once for the model rather than once for
    // every cell and row they ask about.
    struct Names {
        QString HeadState, Column, InputTape, HeadOnInput, StepTape, StepHead;
    };
    Names m_names;
};

class RunPicture;
// The trace pairs of a tape grid (pair K: rows 2K and 2K + 1), from pair First up to but
// not including pair End, added to Picture; pair 0 starts the picture anew.
void AddGridPairs(RunPicture& Picture, const TapeGridModel& Grid, int First, int End);
