// SPDX-License-Identifier: MIT
#include "gui/AnchorPanel.h"

#include "gui/WindowZoom.h"

AnchorPanel::AnchorPanel(const QString& Name, QSize DesignSize, QWidget* Parent)
    : QWidget(Parent), m_design(DesignSize) {
    setObjectName(Name);
}

void AnchorPanel::Place(QWidget* Child, QRect Rect, Qt::Edges Anchors) {
    Child->setParent(this);
    m_children.push_back({Child, Rect, Anchors});
    Child->setGeometry(Rect);
}

void AnchorPanel::SetScale(double Scale) {
    m_scale = Scale;
    Relayout();
}

void AnchorPanel::resizeEvent(QResizeEvent*) {
    Relayout();
}

void AnchorPanel::Relayout() {
    const QRect Design = ScaledRect(QRect(QPoint(), m_design), m_scale);
    const int Dx = width() - Design.width();
    const int Dy = height() - Design.height();
    for (const Entry& E : m_children) {
        QRect R = E.Rect;
        if (m_scale != 1)
            R = RoomForText(E.Child, ScaledRect(R, m_scale));
        if (E.Anchors & Qt::RightEdge) {
            if (E.Anchors & Qt::LeftEdge)
                R.setWidth(R.width() + Dx);
            else
                R.moveLeft(R.left() + Dx);
        }
        if (E.Anchors & Qt::BottomEdge) {
            if (E.Anchors & Qt::TopEdge)
                R.setHeight(R.height() + Dy);
            else
                R.moveTop(R.top() + Dy);
        }
        E.Child->setGeometry(R);
    }
}
