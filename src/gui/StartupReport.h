// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <sys/resource.h>
#include <time.h>

#include <cstdio>

// With VENDAX_STARTUP_REPORT set in the environment, a program writes one line to its error
// output once its window is on the screen and painted: the processor time it has used up to
// then and the clock's time. bench/startup.sh reads it from the workbench and from the
// minimal window it is compared with, so that both are measured the same way.
namespace StartupReport {

namespace Detail {

class WhenExposed : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        auto* Window = qobject_cast<QWindow*>(Watched);
        if (Event->type() == QEvent::Expose && Window && Window->isExposed()) {
            // The window paints while it handles the event; the report follows it.
            QTimer::singleShot(0, this, [this] {
                Report();
                deleteLater();
            });
            Watched->removeEventFilter(this);
        }
        return false;
    }

private:
    static void Report() {
        rusage Usage{};
        getrusage(RUSAGE_SELF, &Usage);
        const auto Micro = [](const timeval& T) {
            return static_cast<long long>(T.tv_sec) * 1000000 + T.tv_usec;
        };
        timespec Now{};
        clock_gettime(CLOCK_REALTIME, &Now);
        std::fprintf(stderr, "shown: cpu_us=%lld realtime_ns=%lld\n",
                     Micro(Usage.ru_utime) + Micro(Usage.ru_stime),
                     static_cast<long long>(Now.tv_sec) * 1000000000 + Now.tv_nsec);
        std::fflush(stderr);
    }
};

} // namespace Detail

// Call right after Window->show().
inline void WhenShown(QWidget* Window) {
    if (qEnvironmentVariableIsEmpty("VENDAX_STARTUP_REPORT") || !Window->windowHandle())
        return;
    Window->windowHandle()->installEventFilter(new Detail::WhenExposed(Window));
}

} // namespace StartupReport
