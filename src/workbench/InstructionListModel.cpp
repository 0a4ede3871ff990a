// SPDX-License-Identifier: MIT
#include "workbench/InstructionListModel.h"

#include "workbench/Cp1250.h"

InstructionListModel::InstructionListModel(QObject* Parent) : QAbstractListModel(Parent) {}

int InstructionListModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : Count();
}

QVariant InstructionListModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Index.row() >= Count())
        return {};
    if (Role == Qt::DisplayRole)
        return Cp1250::ToUnicode(m_lines.at(Index.row()));
    return {};
}

void InstructionListModel::Append(const QByteArray& Line) {
    beginInsertRows(QModelIndex(), Count(), Count());
    m_lines.append(Line);
    Changed();
    endInsertRows();
}

void InstructionListModel::Replace(int I, const QByteArray& Line) {
    m_lines[I] = Line;
    Changed();
    emit dataChanged(index(I), index(I));
}

void InstructionListModel::Remove(int I) {
    beginRemoveRows(QModelIndex(), I, I);
    m_lines.removeAt(I);
    Changed();
    endRemoveRows();
    if (m_selected >= Count())
        Select(Count() - 1);
}

void InstructionListModel::SetLines(const QByteArrayList& Lines) {
    beginResetModel();
    m_lines = Lines;
    Changed();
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
