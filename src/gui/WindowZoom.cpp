// SPDX-License-Identifier: MIT
#include "gui/WindowZoom.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>

#include <cmath>

const std::vector<int>& WindowZoom::Steps() {
    // Small steps where a person looks for the size that just fits, larger ones beyond
    // twice the size, where a step of a quarter barely shows on a projector.
    static const std::vector<int> Percents = {100, 125, 150, 175, 200, 250, 300};
    return Percents;
}

bool WindowZoom::StepIn() {
    if (m_step + 1 >= static_cast<int>(Steps().size()))
        return false;
    ++m_step;
    return true;
}

bool WindowZoom::StepOut() {
    if (m_step == 0)
        return false;
    --m_step;
    return true;
}

bool WindowZoom::Reset() {
    if (m_step == 0)
        return false;
    m_step = 0;
    return true;
}

int WindowZoom::Scaled(int Length) const {
    return static_cast<int>(std::lround(Length * Factor()));
}

QRect WindowZoom::Scaled(const QRect& Rect) const {
    return ScaledRect(Rect, Factor());
}

QSize WindowZoom::Scaled(const QSize& Size) const {
    return {Scaled(Size.width()), Scaled(Size.height())};
}

void WindowZoom::Remember(QWidget* Root) {
    QWidget* Window = Root->window();
    for (QGroupBox* Frame : Root->findChildren<QGroupBox*>()) {
        if (Frame->window() != Window)
            continue;
        for (QWidget* W : Frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            m_controls.push_back({W, W->geometry()});
    }
    for (QAbstractButton* B : Root->findChildren<QAbstractButton*>())
        if (B->window() == Window && !B->icon().isNull())
            m_pictures.push_back({B, B->iconSize()});
}

void WindowZoom::PlaceControls() const {
    for (const Picture& P : m_pictures)
        if (P.Button)
            P.Button->setIconSize(Scaled(P.Size));
    for (const Control& C : m_controls)
        if (C.Widget)
            C.Widget->setGeometry(m_step == 0 ? C.Rect : RoomForText(C.Widget, Scaled(C.Rect)));
}

QRect ScaledRect(const QRect& Rect, double Factor) {
    const auto S = [Factor](int V) { return static_cast<int>(std::lround(V * Factor)); };
    const QPoint TopLeft(S(Rect.left()), S(Rect.top()));
    const QPoint End(S(Rect.left() + Rect.width()), S(Rect.top() + Rect.height()));
    return {TopLeft, QSize(End.x() - TopLeft.x(), End.y() - TopLeft.y())};
}

QRect RoomForText(const QWidget* Widget, QRect Rect) {
    const auto* Label = qobject_cast<const QLabel*>(Widget);
    if (!Label || Label->text().isEmpty())
        return Rect;
    Rect.setSize(Rect.size().expandedTo(Label->sizeHint()));
    return Rect;
}

void ZoomFonts(QWidget* Window, double Before, double Factor) {
    // Each control's size at 100 %, taken when it is first zoomed: a control made while the
    // window was zoomed took the zoomed size from its parent.
    static const char* const Classic = "classicFontSize";
    QList<QWidget*> Widgets = Window->findChildren<QWidget*>();
    Widgets.prepend(Window);
    for (QWidget* W : Widgets) {
        if (W->window() != Window)
            continue;
        QFont Font = W->font();
        const bool Points = Font.pointSizeF() > 0;
        QVariant Size = W->property(Classic);
        if (!Size.isValid()) {
            Size = (Points ? Font.pointSizeF() : Font.pixelSize()) / Before;
            W->setProperty(Classic, Size);
        }
        if (Points)
            Font.setPointSizeF(Size.toDouble() * Factor);
        else
            Font.setPixelSize(static_cast<int>(std::lround(Size.toDouble() * Factor)));
        W->setFont(Font);
    }
}
