// SPDX-License-Identifier: MIT
#include "gui/ControlFactory.h"

#include "gui/Accessibility.h"
#include "gui/AppStyle.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace ControlFactory {

QToolButton* SpeedButton(const char* Name, const QString& Hint, const QString& Icon, int IconSize) {
    auto* B = new QToolButton;
    B->setObjectName(QString::fromLatin1(Name));
    B->setToolTip(Hint);
    B->setAccessibleName(Hint);
    Accessibility::MarkHintIsName(B);
    B->setAutoRaise(true);
    // Reachable with Tab and pressed with Space, so the keyboard can do what the mouse does.
    B->setFocusPolicy(Qt::TabFocus);
    B->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (!Icon.isEmpty())
        B->setIcon(QIcon(QStringLiteral(":/icons/") + Icon));
    B->setIconSize(QSize(IconSize, IconSize));
    return B;
}

QLabel* Caption(const char* Name, const QString& Text) {
    auto* L = new QLabel(Text);
    L->setObjectName(QString::fromLatin1(Name));
    // Labels that sit on a group's frame line paint over it, as the classic ones do.
    L->setAutoFillBackground(true);
    L->adjustSize();
    return L;
}

QFrame* Bevel(const char* Name) {
    auto* F = new QFrame;
    F->setObjectName(QString::fromLatin1(Name));
    F->setFrameShape(QFrame::VLine);
    F->setFrameShadow(QFrame::Sunken);
    return F;
}

QLineEdit* Edit(const char* Name, const QString& Text, const QString& Hint) {
    auto* E = new QLineEdit(Text);
    E->setObjectName(QString::fromLatin1(Name));
    // The hint describes the box; its name is its caption's, through the caption's buddy.
    E->setToolTip(Hint);
    E->setTextMargins(0, 0, 0, 0);
    // The style sheet that draws the thin border would hide Fusion's focus frame: the
    // border thickens in the focus colour instead.
    E->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #7A7A7A; padding: 0px; "
                                    "background: white; } QLineEdit:focus { border: 2px solid "
                                    "%1; }")
                         .arg(AppStyle::FocusColour.name()));
    return E;
}

QPixmap Picture(const QString& Icon, int Size) {
    return QIcon(QStringLiteral(":/icons/") + Icon).pixmap(QSize(Size, Size));
}

void PlaceIn(QWidget* Parent, QWidget* Child, QRect Rect) {
    Child->setParent(Parent);
    Child->setGeometry(Rect);
}

void PlaceIn(QWidget* Parent, QWidget* Child, QPoint At) {
    Child->setParent(Parent);
    Child->move(At);
}

} // namespace ControlFactory
