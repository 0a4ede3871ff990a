// SPDX-License-Identifier: MIT
#include "gui/DeferredIcon.h"

#include <QAbstractButton>
#include <QEvent>

namespace DeferredIcon {

namespace {

class OnShow : public QObject {
public:
    OnShow(QAbstractButton* Button, QStyle::StandardPixmap Which)
        : QObject(Button), m_button(Button), m_which(Which) {}

    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == m_button && Event->type() == QEvent::Show) {
            m_button->removeEventFilter(this);
            m_button->setIcon(m_button->style()->standardIcon(m_which));
            deleteLater();
        }
        return false;
    }

private:
    QAbstractButton* m_button;
    QStyle::StandardPixmap m_which;
};

} // namespace

void SetStandardIcon(QAbstractButton* Button, QStyle::StandardPixmap Which) {
    Button->installEventFilter(new OnShow(Button, Which));
}

} // namespace DeferredIcon
