// SPDX-License-Identifier: MIT
#include "gui/BevelSplitter.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

class BevelHandle : public QSplitterHandle {
public:
    BevelHandle(Qt::Orientation Orientation, QSplitter* Parent, QColor Colour)
        : QSplitterHandle(Orientation, Parent), m_colour(Colour) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter Painter(this);
        QPalette Palette = palette();
        Palette.setColor(QPalette::Button, m_colour);
        qDrawShadePanel(&Painter, rect(), Palette, false, 1, &Palette.brush(QPalette::Button));
    }

private:
    QColor m_colour;
};

} // namespace

BevelSplitter::BevelSplitter(Qt::Orientation Orientation, QColor Colour, QWidget* Parent)
    : QSplitter(Orientation, Parent), m_colour(Colour) {}

QSplitterHandle* BevelSplitter::createHandle() {
    return new BevelHandle(orientation(), this, m_colour);
}
