// SPDX-License-Identifier: MIT
#pragma once

class QTextBrowser;

namespace GuideAccessible {
// Makes a screen reader read Browser as a guide: its text as before, and as its parts every
// link (with the link role, opened as a click opens it) and every picture with its
// alternative text. A link reached by Tab is told as the focus.
void Attach(QTextBrowser* Browser);
} // namespace GuideAccessible
