// SPDX-License-Identifier: MIT
#pragma once

#include <QStyle>

class QAbstractButton;

namespace DeferredIcon {

// Gives Button the style's standard icon Which when it is first shown, before it is painted,
// instead of now. A style's standard icon is looked up in the desktop's icon theme and decoded
// from several image files at once; the dialogs made with the main window need theirs only
// when they first appear. (Not when first polished: showing the main window polishes every
// widget of its dialogs too.)
void SetStandardIcon(QAbstractButton* Button, QStyle::StandardPixmap Which);

} // namespace DeferredIcon
