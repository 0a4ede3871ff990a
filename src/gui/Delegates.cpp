// SPDX-License-Identifier: MIT
#include "gui/Delegates.h"

#include "workbench/InstructionListModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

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
    return {QStyledItemDelegate::sizeHint(Option, Index).width(), Scaled(13)};
}

int LineDelegate::Scaled(int Length) const {
    return static_cast<int>(std::lround(Length * m_scale));
}

void LineDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                         const QModelIndex& Index) const {
    const bool Finding = !Index.data(InstructionListModel::FindingRole).toString().isEmpty();
    const int Side = std::min(Option.rect.height() - 2, Scaled(11));
    const int Margin = Scaled(LineDelegate::Margin);
    // The row's background and highlight across its whole width, then its text in what the
    // margin and the sign leave free: a line too long for that ends in "…" before the sign
    // instead of running on under it.
    QStyleOptionViewItem Row = Option;
    initStyleOption(&Row, Index);
    const QWidget* View = Option.widget;
    QStyle* Style = View ? View->style() : QApplication::style();
    QStyleOptionViewItem Background = Row;
    Background.text.clear();
    Background.state &= ~QStyle::State_HasFocus;
    Style->drawControl(QStyle::CE_ItemViewItem, &Background, Painter, View);
    QStyleOptionViewItem Text = Row;
    Text.rect.setLeft(Option.rect.left() + Margin);
    if (Finding)
        Text.rect.setRight(Option.rect.right() - Side - 4);
    Text.state &= ~QStyle::State_HasFocus;
    Style->drawControl(QStyle::CE_ItemViewItem, &Text, Painter, View);
    // The focus frame goes round the whole row, over both passes.
    if (Option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect Focus;
        Focus.QStyleOption::operator=(Option);
        Focus.backgroundColor = Option.palette.color(QPalette::Highlight);
        Style->drawPrimitive(QStyle::PE_FrameFocusRect, &Focus, Painter, View);
    }

    Painter->save();
    Painter->setRenderHint(QPainter::Antialiasing);
    if (Index.data(InstructionListModel::BreakPointRole).toBool()) {
        // A red dot with a dark edge, seen on the highlight as on white.
        const qreal D = std::min(Margin - 2, Option.rect.height() - 4);
        const QRectF Dot(Option.rect.left() + (Margin - D) / 2.0,
                         Option.rect.top() + (Option.rect.height() - D) / 2.0, D, D);
        Painter->setPen(QPen(QColor(0x6E, 0x00, 0x00), 1));
        Painter->setBrush(QColor(0xE0, 0x10, 0x10));
        Painter->drawEllipse(Dot);
    }
    if (Finding) {
        // An amber triangle with a dark edge and "!" inside.
        const QRectF Box(Option.rect.right() - Side - 2,
                         Option.rect.top() + (Option.rect.height() - Side) / 2.0, Side, Side);
        const QPolygonF Sign(
            {QPointF(Box.center().x(), Box.top()), Box.bottomRight(), Box.bottomLeft()});
        Painter->setPen(QPen(QColor(0x6B, 0x45, 0x00), 1));
        Painter->setBrush(QColor(0xFF, 0xB3, 0x00));
        Painter->drawPolygon(Sign);
        Painter->setPen(QPen(Qt::black, 1.2));
        const qreal X = Box.center().x();
        Painter->drawLine(QPointF(X, Box.top() + Side * 0.35), QPointF(X, Box.top() + Side * 0.68));
        Painter->drawPoint(QPointF(X, Box.top() + Side * 0.85));
    }
    Painter->restore();
}
