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
    // Lays the children out as if the design had been drawn Scale times larger; the
    // anchors then follow the panel from that larger design size.
    void SetScale(double Scale);

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void Relayout();

    struct Entry {
        QWidget* Child;
        QRect Rect;
        Qt::Edges Anchors;
    };
    QSize m_design;
    double m_scale = 1;
    std::vector<Entry> m_children;
};
