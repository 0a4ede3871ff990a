// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QAbstractButton;
class QWidget;

// How large the main window's content is shown, for a projector: the steps Ctrl+plus and
// Ctrl+minus go through, and what the controls at fixed places looked like at 100 %, so
// that every step is computed from the classic layout and Ctrl+0 gives it back exactly,
// with no rounding left over from the steps in between.
class WindowZoom {
public:
    // The steps in percent, smallest first; the first is the classic size.
    static const std::vector<int>& Steps();

    int Percent() const { return Steps()[m_step]; }
    double Factor() const { return Percent() / 100.0; }
    // Each returns false when it changes nothing (already at the end, or at 100 %).
    bool StepIn();
    bool StepOut();
    bool Reset();

    // A length of the classic layout at the current factor.
    int Scaled(int Length) const;
    QRect Scaled(const QRect& Rect) const;
    QSize Scaled(const QSize& Size) const;

    // Remembers, in Root's own window, the controls placed inside the frames (group boxes)
    // and the size of every button's picture: the things no layout moves.
    void Remember(QWidget* Root);
    // Places them at the current factor. A caption is never made narrower than its text in
    // the current font, since text does not grow exactly in step with the factor.
    void PlaceControls() const;

private:
    struct Control {
        QPointer<QWidget> Widget;
        QRect Rect;
    };
    struct Picture {
        QPointer<QAbstractButton> Button;
        QSize Size;
    };
    int m_step = 0;
    std::vector<Control> m_controls;
    std::vector<Picture> m_pictures;
};

// A rectangle of the classic layout at Factor times its size, corners rounded each on its own
// so that neighbours that touch at 100 % still touch.
QRect ScaledRect(const QRect& Rect, double Factor);

// Shows the text of Window and of every control in it (not of the windows it owns) at
// Factor times its size at 100 %, when it is shown at Before times that size now. Each
// control is set on its own: under the application's style sheet a font set on a window
// no longer reaches the controls already in it.
void ZoomFonts(QWidget* Window, double Before, double Factor);

// A label's rectangle grown, when its text in its font needs more room, to the right and
// downwards.
QRect RoomForText(const QWidget* Widget, QRect Rect);
