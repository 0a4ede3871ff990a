// SPDX-License-Identifier: MIT
#pragma once

#include <QStyledItemDelegate>

#include <functional>

// The tape grid's cell editor. Every keystroke reaches the workbench at once, so the
// typed tape is saved even if the editor never closes normally.
class CellDelegate : public QStyledItemDelegate {
public:
    using CellEdited = std::function<void(int Col, int Row, const QString& Text)>;
    CellDelegate(CellEdited OnEdit, QObject* Parent);

    // The editor's object name, for finding one left open.
    static const char* EditorName;

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                          const QModelIndex& Index) const override;
    void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                      const QModelIndex& Index) const override;

private:
    CellEdited m_onEdit;
};

// The instruction list's lines at the classic item height. A line the checker found
// something on carries a small warning sign at its right end, clear of the text's
// breakpoint mark and readable on the selection's highlight as on white. A narrow margin
// at the left holds a red dot on each line with a breakpoint, so that one left in a
// finished program is seen; the "*" stays in the text as the file has it.
class LineDelegate : public QStyledItemDelegate {
public:
    static constexpr int Margin = 9;
    using QStyledItemDelegate::QStyledItemDelegate;
    // The line height, the margin and the sign at Scale times their classic size, for a
    // window whose content is shown larger.
    void SetScale(double Scale) { m_scale = Scale; }
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;

private:
    int Scaled(int Length) const;
    double m_scale = 1;
};
