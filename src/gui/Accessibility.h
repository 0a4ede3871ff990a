// SPDX-License-Identifier: MIT
#pragma once

class QAbstractButton;
class QFrame;
class QLineEdit;
class UpDown;

// What a screen reader learns about the program's own controls beyond what Qt tells it:
// the main window and the windows beside it are windows, a number box with a spinner is a
// spin button with a value, a picture button is named by its hint and not described by it
// a second time.
namespace Accessibility {

// Registers the program's accessible interfaces with Qt, once; cheap, as Qt asks for an
// interface only when an assistive tool (or a test) looks.
void Install();

// A text box that holds a whole number from Min to Max and is stepped by Spinner (or,
// without one, only typed): a spin button to assistive tools. Its name comes from its
// label's buddy relation, like every other box's.
void MarkSpinBox(QLineEdit* Box, UpDown* Spinner, int Min, int Max);

// A picture button whose hint is all the text it has: the hint names it, and is not
// spoken again as its description.
void MarkHintIsName(QAbstractButton* Button);

// A list or memo that shows a ring in the focus colour round it while it has the focus:
// Qt's styles show nothing on a frame of this kind.
void ShowFocusOnFrame(QFrame* Frame);

} // namespace Accessibility
