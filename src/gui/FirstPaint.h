// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>

namespace FirstPaint {

namespace Detail {

class WhenExposed : public QObject {
public:
    WhenExposed(QWindow* Window, std::function<void()> Then)
        : QObject(Window), m_then(std::move(Then)) {}

    bool eventFilter(QObject* Watched, QEvent* Event) override {
        auto* Window = qobject_cast<QWindow*>(Watched);
        if (Event->type() == QEvent::Expose && Window && Window->isExposed()) {
            Watched->removeEventFilter(this);
            // The window paints while it handles the event; Then follows it.
            QTimer::singleShot(0, this, [this] {
                m_then();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace Detail

// Runs Then once, as soon as Window, just shown, has been exposed and painted for the first
// time: for work that need not keep the person from seeing the window.
inline void After(QWidget* Window, std::function<void()> Then) {
    QWindow* Handle = Window->windowHandle();
    // A platform that exposes a window while it is shown has painted it already.
    if (!Handle || Handle->isExposed()) {
        QTimer::singleShot(0, Window, std::move(Then));
        return;
    }
    Handle->installEventFilter(new Detail::WhenExposed(Handle, std::move(Then)));
}

} // namespace FirstPaint
