// SPDX-License-Identifier: MIT
#pragma once

#include "kernel/TuringMachine.h"

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QMap>

#include <vector>

// The machine's program as the user sees it: ordered instruction lines (Windows-1250
// bytes, stored exactly as given) and one selected line or none.
class InstructionListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // A line the checker found something on: the role holds its findings' text (the
    // tooltip too), empty on other lines.
    static constexpr int FindingRole = Qt::UserRole + 1;
    // True on a line whose instruction carries the breakpoint mark.
    static constexpr int BreakPointRole = Qt::UserRole + 2;

    explicit InstructionListModel(QObject* Parent = nullptr);

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;

    int Count() const { return static_cast<int>(m_lines.size()); }
    const QByteArray& Line(int I) const { return m_lines.at(I); }
    const QByteArrayList& Lines() const { return m_lines; }
    // Every line as the machine reads it; kept until the list changes, because each
    // shown step looks the next instruction up among them.
    const std::vector<TInstruction>& Parsed() const;

    void Append(const QByteArray& Line);
    void Replace(int I, const QByteArray& Line);
    void Remove(int I);
    void SetLines(const QByteArrayList& Lines); // also empties: SetLines({})

    // The checker's findings by line (from 0). They are about the lines as they stood, so
    // any change of the lines takes them away.
    void SetFindings(const QMap<int, QString>& Findings);
    QString Finding(int I) const { return m_findings.value(I); }
    bool HasFindings() const { return !m_findings.isEmpty(); }

    int Selected() const { return m_selected; }
    // -1 (or any index outside the list) selects nothing.
    void Select(int I);

signals:
    void SelectionChanged(int Selected);
    // A line's text was replaced (adding, removing and replacing the whole list have the
    // model's own signals).
    void LinesChanged();

private:
    void Changed();
    void DropFindings();

    QByteArrayList m_lines;
    int m_selected = -1;
    QMap<int, QString> m_findings;
    bool m_dropFindings = false;
    mutable std::vector<TInstruction> m_parsed;
    mutable bool m_parsedValid = false;
};
