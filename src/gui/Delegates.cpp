// SPDX-License-Identifier: MIT
#include "gui/Delegates.h"

#include <QLineEdit>

const char* CellDelegate::EditorName = "sgrdPaskaEditor";

CellDelegate::CellDelegate(CellEdited OnEdit, QObject* Parent)
    : QStyledItemDelegate(Parent), m_onEdit(std::move(OnEdit)) {}

QWidget* CellDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                                    const QModelIndex& Index) const {
    auto* Edit = new QLineEdit(Parent);
    Edit->setFrame(false);
    Edit->setObjectName(QString::fromLatin1(EditorName));
    const int Col = Index.column();
    const int Row = Index.row();
    QObject::connect(Edit, &QLineEdit::textEdited, Edit,
                     [this, Col, Row](const QString& Text) { m_onEdit(Col, Row, Text); });
    return Edit;
}

void CellDelegate::setModelData(QWidget* Editor, QAbstractItemModel*,
                                const QModelIndex& Index) const {
    m_onEdit(Index.column(), Index.row(), static_cast<QLineEdit*>(Editor)->text());
}

QSize LineDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
    return {QStyledItemDelegate::sizeHint(Option, Index).width(), 13};
}
