// SPDX-License-Identifier: MIT
#include "workbench/TapeGridModel.h"
#include "analysis/RunPicture.h"

#include "files/Cp1250.h"

#include <algorithm>

namespace {
// Stores the tape and the trace as rows that switch between two layouts, and presents them through
// Qt's table model. A row of one-byte cells is one string; any other row is a list of non-empty
// cells sorted by column. The model checks the row range, lets the row do the work and then
// signals the views. Edits take the path setData, EditCell, SetCell, while the program's own
// writes skip the first two and so raise no CellEdited. Rows pair up as tape 2K and head 2K + 1,
// the order in which AddGridPairs reads them back.
const std::string EmptyCell;
// Dense rows hand out single-byte cells from this table, so Cell() can return a
// reference without keeping a string per cell.
const std::array<std::string, 256>& OneByteCells() {
    static const auto Table = [] {
        std::array<std::string, 256> T;
        for (int B = 0; B < 256; ++B)
            T[static_cast<std::size_t>(B)] = std::string(1, static_cast<char>(B));
        return T;
    }();
    return Table;
}
constexpr int Cells = TapeGridModel::MaxColumns;
} // namespace

// For a sparse row the reference points into m_sparse, so it holds only until the row is next
// changed.
const std::string& GridRow::Cell(int Col) const {
    if (Col < 0 || Col >= Cells)
        return EmptyCell;
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed: 0xE1
    // picks entry 225, not -31.
    if (m_dense)
        return OneByteCells()[static_cast<unsigned char>(m_bytes[static_cast<std::size_t>(Col)])];
    const auto It = std::lower_bound(m_sparse.begin(), m_sparse.end(), Col,
                                     [](const auto& P, int C) { return P.first < C; });
    // The search stops at the first column not below Col, so it may be a later one: with entries
    // at 3 and 7, asking for 5 lands on 7 and gives the empty cell.
    return (It != m_sparse.end() && It->first == Col) ? It->second : EmptyCell;
}

void GridRow::MakeSparse() {
    if (!m_dense)
        return;
    m_sparse.clear();
    m_sparse.reserve(static_cast<std::size_t>(Cells));
    // A dense row has no empty cells, so every column gets an entry; going upwards leaves the list
    // sorted, as the binary searches need.
    for (int C = 0; C < Cells; ++C)
        m_sparse.emplace_back(static_cast<unsigned char>(C),
                              std::string(1, m_bytes[static_cast<std::size_t>(C)]));
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_dense = false;
}

void GridRow::SetCell(int Col, const std::string& Text) {
    if (Col < 0 || Col >= Cells)
        return;
    if (m_dense) {
        if (Text.size() == 1) {
            m_bytes[static_cast<std::size_t>(Col)] = Text[0];
            return;
        }
        // An empty or longer text does not fit the one-byte layout. The row then stays sparse
        // until SetAll finds a full band of one-byte cells.
        MakeSparse();
    }
    const auto It = std::lower_bound(m_sparse.begin(), m_sparse.end(), Col,
                                     [](const auto& P, int C) { return P.first < C; });
    const bool Found = It != m_sparse.end() && It->first == Col;
    // Storing an empty text means dropping the entry, which keeps the list free of empty cells.
    if (Text.empty()) {
        if (Found)
            m_sparse.erase(It);
    } else if (Found) {
        It->second = Text;
    } else {
        // Inserting at the position the search found keeps the columns in order.
        m_sparse.emplace(It, static_cast<unsigned char>(Col), Text);
    }
}

void GridRow::SetAll(const TBand& Band) {
    // One pass: copy the bytes while every cell is one byte long; a trace prints a row a
    // step, so this is on the way of every traced step.
    m_bytes.resize(static_cast<std::size_t>(Cells));
    char* Bytes = m_bytes.data();
    int C = 0;
    for (; C < Cells; ++C) {
        const std::string& Cell = Band[static_cast<std::size_t>(C)];
        if (Cell.size() != 1)
            break;
        Bytes[C] = Cell[0];
    }
    if (C == Cells) {
        if (!m_dense) {
            m_sparse.clear();
            m_sparse.shrink_to_fit();
            m_dense = true;
        }
        return;
    }
    // The copy stopped early, say at an empty cell 10. Clear drops the ten bytes already written
    // and marks the row sparse, and the list is then built from Band from column 0.
    Clear();
    for (int C = 0; C < Cells; ++C)
        if (!Band[static_cast<std::size_t>(C)].empty())
            m_sparse.emplace_back(static_cast<unsigned char>(C), Band[static_cast<std::size_t>(C)]);
}

std::string GridRow::Text() const {
    if (m_dense)
        return m_bytes;
    // Empty cells add nothing, so a position in this text is not a column: "a" at 3 and "b" at 9
    // give "ab".
    std::string Line;
    for (const auto& Entry : m_sparse)
        Line += Entry.second;
    return Line;
}

int GridRow::FindByte(char Byte) const {
    if (m_dense) {
        const std::size_t At = m_bytes.find(Byte);
        return At == std::string::npos ? -1 : static_cast<int>(At);
    }
    for (const auto& Entry : m_sparse)
        if (Entry.second.find(Byte) != std::string::npos)
            return Entry.first;
    return -1;
}

void GridRow::Clear() {
    m_dense = false;
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_sparse.clear();
    m_sparse.shrink_to_fit();
}

std::size_t GridRow::MemoryUse() const {
    std::size_t Bytes =
        sizeof(GridRow) + m_bytes.capacity() + m_sparse.capacity() * sizeof(m_sparse[0]);
    // A text with capacity above 15 counts as a separate buffer plus its terminating null, so
    // capacity 30 adds 31; shorter ones add nothing beyond their entry.
    for (const auto& [Col, Text] : m_sparse)
        if (Text.capacity() > 15)
            Bytes += Text.capacity() + 1;
    return Bytes;
}

// The texts fill Names in the order its members are declared, so the two orders must change
// together.
TapeGridModel::TapeGridModel(QObject* Parent)
    : QAbstractTableModel(Parent),
      m_rows(25), m_names{tr("hlava, stav %1"), tr("bunka %1"),
                          tr("vstupná páska"),  tr("hlava na vstupnej páske"),
                          tr("krok %1, páska"), tr("krok %1, hlava")} {}

int TapeGridModel::rowCount(const QModelIndex& Parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return Parent.isValid() ? 0 : RowCount();
}

int TapeGridModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : m_columns;
}

QVariant TapeGridModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid())
        return {};
    if (Role == Qt::DisplayRole || Role == Qt::EditRole)
        return Cp1250::ToUnicode(Cell(Index.column(), Index.row()));
    if (Role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (Role == Qt::AccessibleTextRole) {
        const std::string& Text = Cell(Index.column(), Index.row());
        // Only odd rows hold heads; a mark typed into a tape row is read out as plain text.
        if (Index.row() % 2 == 1 && IsHeadMark(Text))
            return m_names.HeadState.arg(Cp1250::ToUnicode(MarkState(Text)));
        return Cp1250::ToUnicode(Text);
    }
    return {};
}

QVariant TapeGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Role != Qt::DisplayRole && Role != Qt::AccessibleTextRole)
        return {};
    if (Orientation == Qt::Horizontal)
        return m_names.Column.arg(Section);
    // Pair K holds the tape after the K-th step and the head over it; pair 0 is the tape
    // as typed and where the head starts.
    const int Step = Section / 2;
    // Row 5, for example, is the head of step 2, and row 4 is that step's tape.
    const bool Head = Section % 2 == 1;
    if (Step == 0)
        return Head ? m_names.HeadOnInput : m_names.InputTape;
    return (Head ? m_names.StepHead : m_names.StepTape).arg(Step);
}

bool TapeGridModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    if (!Index.isValid() || Role != Qt::EditRole)
        return false;
    EditCell(Index.column(), Index.row(), Cp1250::ToStd(Value.toString()));
    return true;
}

TapeGridModel::HeadMarker TapeGridModel::FindHeadMarker(int Row) const {
    HeadMarker Marker;
    if (Row < 0 || Row >= RowCount())
        return Marker;
    // The row's parity is not checked here, so a '^' in a tape row would be found too.
    Marker.Col = m_rows[static_cast<std::size_t>(Row)].FindByte('^');
    if (Marker.Col >= 0)
        Marker.State = MarkState(Cell(Marker.Col, Row));
    return Marker;
}

std::string TapeGridModel::RowText(int Row) const {
    if (Row < 0 || Row >= RowCount())
        return std::string();
    return m_rows[static_cast<std::size_t>(Row)].Text();
}

void TapeGridModel::EditCell(int Col, int Row, const std::string& Text) {
    if (Row < 0 || Row >= RowCount() || Col < 0 || Col >= MaxColumns)
        return;
    SetCell(Col, Row, Text);
    // Sent after the write, so a listener reads the new text, and sent even when the text was the
    // same as before.
    emit CellEdited(Col, Row);
}

Qt::ItemFlags TapeGridModel::flags(const QModelIndex& Index) const {
    if (!Index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

const std::string& TapeGridModel::Cell(int Col, int Row) const {
    if (Row < 0 || Row >= RowCount())
        return EmptyCell;
    return m_rows[static_cast<std::size_t>(Row)].Cell(Col);
}

void TapeGridModel::SetCell(int Col, int Row, const std::string& Text) {
    if (Row < 0 || Row >= RowCount() || Col < 0 || Col >= MaxColumns)
        return;
    GridRow& R = m_rows[static_cast<std::size_t>(Row)];
    if (R.Cell(Col) == Text)
        return;
    R.SetCell(Col, Text);
    // Cells beyond the shown columns are stored too, but they have no valid index to announce.
    if (Col < m_columns)
        emit dataChanged(index(Row, Col), index(Row, Col), {Qt::DisplayRole, Qt::EditRole});
}

void TapeGridModel::SetColumnCount(int Count) {
    Count = std::clamp(Count, 0, MaxColumns);
    if (Count == m_columns)
        return;
    if (Count > m_columns) {
        // Qt takes the last column inclusively: going from 50 to 60 announces 50 to 59. The count
        // must change between the begin and end calls. Cell contents are untouched, so hidden
        // columns keep their text.
        beginInsertColumns(QModelIndex(), m_columns, Count - 1);
        m_columns = Count;
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), Count, m_columns - 1);
        m_columns = Count;
        endRemoveColumns();
    }
}

// Needed is a row count, not an index, and one call adds a single pair at most: 25 rows with
// Needed 26 become 27.
void TapeGridModel::AddTwoRowsIfBelow(int Needed) {
    if (RowCount() >= Needed)
        return;
    beginInsertRows(QModelIndex(), RowCount(), RowCount() + 1);
    m_rows.resize(m_rows.size() + 2);
    endInsertRows();
}

void TapeGridModel::SetRowFromBand(int Row, const TBand& Band) {
    if (Row < 0 || Row >= RowCount())
        return;
    m_rows[static_cast<std::size_t>(Row)].SetAll(Band);
    if (m_columns > 0)
        emit dataChanged(index(Row, 0), index(Row, m_columns - 1), {Qt::DisplayRole, Qt::EditRole});
}

void TapeGridModel::SetSingleCell(int Row, int Col, const std::string& Text) {
    if (Row < 0 || Row >= RowCount())
        return;
    GridRow& R = m_rows[static_cast<std::size_t>(Row)];
    // Clearing first leaves the row sparse with at most one entry. Text must not refer to a cell
    // of this same row, since its string would be gone before SetCell reads it.
    R.Clear();
    R.SetCell(Col, Text);
    if (m_columns > 0)
        emit dataChanged(index(Row, 0), index(Row, m_columns - 1), {Qt::DisplayRole, Qt::EditRole});
}

void TapeGridModel::ClearAll() {
    for (GridRow& R : m_rows)
        R.Clear();
    if (m_columns > 0 && RowCount() > 0)
        emit dataChanged(index(0, 0), index(RowCount() - 1, m_columns - 1),
                         {Qt::DisplayRole, Qt::EditRole});
}

void TapeGridModel::CutRows(int FirstRow, int Keep) {
    FirstRow = std::max(FirstRow, 0);
    // Keep never falls below FirstRow, so rows before the cut survive. With 100 rows, FirstRow 10
    // and Keep 25, rows 25 to 99 are removed and 10 to 24 stay but are emptied.
    Keep = std::max(Keep, FirstRow);
    if (Keep < RowCount()) {
        beginRemoveRows(QModelIndex(), Keep, RowCount() - 1);
        m_rows.erase(m_rows.begin() + Keep, m_rows.end());
        endRemoveRows();
    }
    for (int Row = FirstRow; Row < RowCount(); ++Row)
        m_rows[static_cast<std::size_t>(Row)].Clear();
    if (FirstRow < RowCount() && m_columns > 0)
        emit dataChanged(index(FirstRow, 0), index(RowCount() - 1, m_columns - 1),
                         {Qt::DisplayRole, Qt::EditRole});
}

void TapeGridModel::SetCurrent(int Col, int Row, int Follow) {
    m_currentCol = Col;
    m_currentRow = Row;
    m_followRow = Follow;
    // Emitted on every call, even for an unchanged position, once all three fields are set.
    emit CurrentChanged();
}

std::size_t TapeGridModel::MemoryUse() const {
    std::size_t Bytes = m_rows.capacity() * sizeof(GridRow);
    // Each row's own figure includes sizeof(GridRow), which the vector's capacity has already
    // counted, so it is taken off again.
    for (const GridRow& R : m_rows)
        Bytes += R.MemoryUse() - sizeof(GridRow);
    return Bytes;
}

void AddGridPairs(RunPicture& Picture, const TapeGridModel& Grid, int First, int End) {
    TBand Band;
    for (int K = First; K < End; ++K) {
        // Every cell of Band is overwritten, so nothing carries over from the previous pair. Cell
        // ignores the shown column count, so hidden columns are copied as well.
        for (std::size_t C = 0; C < BandLength; ++C)
            Band[C] = Grid.Cell(static_cast<int>(C), 2 * K);
        const TapeGridModel::HeadMarker Mark = Grid.FindHeadMarker(2 * K + 1);
        // A First above 0 only appends: First 2 and End 4 add rows 4 to 7 to the picture as it
        // stands.
        if (K == 0)
            Picture.Start(Band, Mark.Col, Mark.State);
        else
            Picture.AddStep(Band, Mark.Col, Mark.State);
    }
}
