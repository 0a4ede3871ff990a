// SPDX-License-Identifier: MIT
#include "gui/StartLanguage.h"

Language::Lang StartLanguage(QString* Warning) {
    QString Unknown;
    if (const std::optional<Language::Lang> Asked = Language::FromEnvironment(&Unknown))
        return *Asked;
    if (!Unknown.isEmpty()) {
        // Said in both languages: the person asked for one the program does not know, so
        // neither may be theirs, and no translation is chosen yet.
        if (Warning)
            *Warning = QStringLiteral("vendax: VENDAX_LANG=%1: neznámy jazyk, okno bude po "
                                      "slovensky / unknown language, the window speaks Slovak "
                                      "(sk, en)")
                           .arg(Unknown);
        return Language::Lang::Slovak;
    }
    return Language::Saved().value_or(Language::Lang::Slovak);
}
