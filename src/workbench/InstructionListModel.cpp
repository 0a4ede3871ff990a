// SPDX-License-Identifier: MIT
#include "workbench/InstructionListModel.h"

#include "files/Cp1250.h"

InstructionListModel::InstructionListModel(QObject* Parent) : QAbstractListModel(Parent) {}

int InstructionListModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : Count();
}

QVariant InstructionListModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Index.row() >= Count())
        return {};
    if (Role == Qt::DisplayRole)
        return Cp1250::ToUnicode(m_lines.at(Index.row()));
    if (Role == BreakPointRole)
        return Parsed()[static_cast<std::size_t>(Index.row())].IsBreakPoint;
    if (Role == FindingRole || (Role == Qt::ToolTipRole && m_findings.contains(Index.row())))
        return m_findings.value(Index.row());
    return {};
}

void InstructionListModel::Changed() {
    m_parsedValid = false;
    m_dropFindings = !m_findings.isEmpty();
}

void InstructionListModel::DropFindings() {
    // After the change's own signal, so that the view repaints every line that had a mark.
    if (!m_dropFindings)
        return;
    m_dropFindings = false;
    m_findings.clear();
    if (Count() > 0)
        emit dataChanged(index(0), index(Count() - 1), {FindingRole, Qt::ToolTipRole});
}

void InstructionListModel::SetFindings(const QMap<int, QString>& Findings) {
    m_findings.clear();
    for (auto I = Findings.begin(); I != Findings.end(); ++I)
        if (I.key() >= 0 && I.key() < Count())
            m_findings.insert(I.key(), I.value());
    m_dropFindings = false;
    if (Count() > 0)
        emit dataChanged(index(0), index(Count() - 1), {FindingRole, Qt::ToolTipRole});
}

void InstructionListModel::Append(const QByteArray& Line) {
    beginInsertRows(QModelIndex(), Count(), Count());
    m_lines.append(Line);
    Changed();
    endInsertRows();
    DropFindings();
}

void InstructionListModel::Replace(int I, const QByteArray& Line) {
    m_lines[I] = Line;
    Changed();
    emit dataChanged(index(I), index(I));
    emit LinesChanged();
    DropFindings();
}

void InstructionListModel::Remove(int I) {
    beginRemoveRows(QModelIndex(), I, I);
    m_lines.removeAt(I);
    Changed();
    endRemoveRows();
    DropFindings();
    if (m_selected >= Count())
        Select(Count() - 1);
}

void InstructionListModel::SetLines(const QByteArrayList& Lines) {
    beginResetModel();
    m_lines = Lines;
    Changed();
    m_findings.clear();
    m_dropFindings = false;
    endResetModel();
    Select(-1);
}

void InstructionListModel::Select(int I) {
    if (I < 0 || I >= Count())
        I = -1;
    if (I == m_selected)
        return;
    m_selected = I;
    emit SelectionChanged(I);
}

const std::vector<TInstruction>& InstructionListModel::Parsed() const {
    if (!m_parsedValid) {
        m_parsed.clear();
        m_parsed.reserve(static_cast<std::size_t>(m_lines.size()));
        for (const QByteArray& Line : m_lines)
            m_parsed.push_back(TTuringMachine::ParseInstruction(Line.toStdString()));
        m_parsedValid = true;
    }
    return m_parsed;
}
