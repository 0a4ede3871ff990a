// SPDX-License-Identifier: MIT
#pragma once

#include "files/Language.h"

#include <QString>

// The language the window starts in: VENDAX_LANG when it is set, else the choice saved from
// the About window, else Slovak. A VENDAX_LANG that names no language the program speaks
// gives Slovak, and *Warning a line that says so.
Language::Lang StartLanguage(QString* Warning);
