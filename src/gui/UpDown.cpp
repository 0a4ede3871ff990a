// SPDX-License-Identifier: MIT
#include "gui/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>

UpDown::UpDown(const QString& Name, QWidget* Parent) : QWidget(Parent) {
    setObjectName(Name);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    for (int Delta : {+1, -1}) {
        auto* B = new QToolButton(this);
        B->setArrowType(Delta > 0 ? Qt::UpArrow : Qt::DownArrow);
        B->setAutoRepeat(true);
        // The box beside it takes the focus; Up and Down there step the spinner.
        B->setFocusPolicy(Qt::NoFocus);
        B->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        B->setAccessibleName(Delta > 0 ? tr("Viac") : tr("Menej"));
        Layout->addWidget(B);
        connect(B, &QToolButton::clicked, this, [this, Delta] { emit Step(Delta); });
    }
}
