// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QWidget>

#include <vector>

// A panel that keeps its children where the layout table puts them and moves or
// stretches the anchored ones when the panel is resized, as the classic anchors do.
class AnchorPanel : public QWidget {
public:
    AnchorPanel(const QString& Name, QSize DesignSize, QWidget* Parent = nullptr);

    // Child at Rect in the panel's design size, following the given edges.
    void Place(QWidget* Child, QRect Rect, Qt::Edges Anchors = Qt::LeftEdge | Qt::TopEdge);

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    struct Entry {
        QWidget* Child;
        QRect Rect;
        Qt::Edges Anchors;
    };
    QSize m_design;
    std::vector<Entry> m_children;
};
