// SPDX-License-Identifier: MIT
#pragma once

#include "files/Language.h"

#include <QColor>
#include <QFont>

class QApplication;
class QDialog;
class QWidget;

// The look every window of the program shares.
namespace AppStyle {

inline const QColor WindowBackground{0xF3, 0xF3, 0xF3};
inline const QColor TipBackground{0xD6, 0xF4, 0xF5};
// The focus frame: dark enough to stand out 3:1 on white, on the window background and on
// the selection's blue, which a focused list row or cell sits on.
inline const QColor FocusColour{0x00, 0x20, 0x60};

// An 8-point sans face that holds Slovak letters and keeps the classic dialog metrics.
QFont DialogFont();
// Fusion style with a focus frame that can be seen, the light background, the font and the tooltip
// colour.
void Apply(QApplication& App);
// Qt's own Slovak texts for the standard dialogs and buttons, and Slovak as the default
// locale (the file dialogs' dates); false when the texts are not installed.
bool InstallQtTranslations(QApplication& App);
// Qt's own dialogs and buttons in the language L: Slovak as above; English with no Slovak
// catalogue (one installed before goes again) and an English default locale. False when
// Slovak was asked for and its texts are not installed.
bool UseQtLanguage(QApplication& App, Language::Lang L);

// Paints a widget's own background in a colour (the tip labels, the windows).
void FillBackground(QWidget* Widget, const QColor& Colour);
// A dialog of a fixed client size with the classic dialog frame: no help button, no
// resizing, the window background.
void SetUpFixedDialog(QDialog* Dialog, int Width, int Height);

} // namespace AppStyle
