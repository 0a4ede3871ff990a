// SPDX-License-Identifier: MIT
#pragma once

#include "gui/FirstPaint.h"

#include <QWidget>

#include <sys/resource.h>
#include <time.h>

#include <cstdio>

// With VENDAX_STARTUP_REPORT set in the environment, a program writes one line to its error
// output once its window is on the screen and painted: the processor time it has used up to
// then and the clock's time. bench/startup.sh reads it from the workbench and from the
// minimal window it is compared with, so that both are measured the same way.
namespace StartupReport {

// Call right after Window->show().
inline void WhenShown(QWidget* Window) {
    if (qEnvironmentVariableIsEmpty("VENDAX_STARTUP_REPORT"))
        return;
    FirstPaint::After(Window, [] {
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
    });
}

} // namespace StartupReport
