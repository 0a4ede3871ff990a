// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// The main window's controls made the way the classic ones look: flat picture buttons,
// captions over group frames, bevel lines, thin-bordered edit boxes.
namespace ControlFactory {

// A flat picture button, reachable with Tab and named for assistive tools by its hint.
QToolButton* SpeedButton(const char* Name, const QString& Hint, const QString& Icon,
                         int IconSize = 20);
// A caption that paints over the group frame line it sits on.
QLabel* Caption(const char* Name, const QString& Text);
// A vertical separator line.
QFrame* Bevel(const char* Name);
// A thin-bordered text box described by Hint; a caption made its buddy names it.
QLineEdit* Edit(const char* Name, const QString& Text, const QString& Hint);
// A picture from the icons at Size x Size pixels.
QPixmap Picture(const QString& Icon, int Size);

void PlaceIn(QWidget* Parent, QWidget* Child, QRect Rect);
void PlaceIn(QWidget* Parent, QWidget* Child, QPoint At);

} // namespace ControlFactory
