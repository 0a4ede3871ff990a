// SPDX-License-Identifier: MIT
#pragma once

#include "SlovakLetters.h"
#include "files/Language.h"

// English for as long as it lives, Slovak again after.
struct InEnglish {
    InEnglish() { Language::Use(Language::Lang::English); }
    ~InEnglish() { Language::Use(Language::Lang::Slovak); }
    InEnglish(const InEnglish&) = delete;
    InEnglish& operator=(const InEnglish&) = delete;
};
