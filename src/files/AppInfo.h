// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QString>

// Texts that name the application wherever it speaks.
namespace AppInfo {
inline constexpr const char* Title =
    QT_TRANSLATE_NOOP("AppInfo", "Vendax 2: Quorbit (verzia 13.11.2003)");
inline constexpr const char* MainCaption =
    QT_TRANSLATE_NOOP("AppInfo", "Vendax: Emulátor Turingovho stroja");

// The same in the language the program speaks.
inline QString ShownTitle() {
    return QCoreApplication::translate("AppInfo", Title);
}
inline QString ShownCaption() {
    return QCoreApplication::translate("AppInfo", MainCaption);
}
} // namespace AppInfo
