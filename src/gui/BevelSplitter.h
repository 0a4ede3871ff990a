// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QSplitter>

// A splitter whose bar is drawn raised in a colour of its own, so the eye finds it.
class BevelSplitter : public QSplitter {
public:
    BevelSplitter(Qt::Orientation Orientation, QColor Colour, QWidget* Parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;

private:
    QColor m_colour;
};
