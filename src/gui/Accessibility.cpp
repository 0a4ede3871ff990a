// SPDX-License-Identifier: MIT
#include "gui/Accessibility.h"

#include "gui/UpDown.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QEvent>
#include <QFocusFrame>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>

namespace {

constexpr char SpinnerProperty[] = "vendaxSpinner";
constexpr char MinimumProperty[] = "vendaxMinimum";
constexpr char MaximumProperty[] = "vendaxMaximum";
constexpr char HintIsNameProperty[] = "vendaxHintIsName";

// A top-level plain QWidget is a "client" to Qt, which the desktop's bus shows as a
// filler: a screen reader would not announce the main window or a window beside it.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* W) : QAccessibleWidget(W, QAccessible::Window) {}
};

// The number boxes: the text box is the whole control to the keyboard (Up and Down step
// it), so it is the spin button, with the spinner's steps as its actions.
class SpinBoxAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinBoxAccessible(QLineEdit* Box) : QAccessibleWidget(Box, QAccessible::SpinBox) {}

    QLineEdit* Box() const { return static_cast<QLineEdit*>(widget()); }
    UpDown* Spinner() const {
        return qobject_cast<UpDown*>(Box()->property(SpinnerProperty).value<QObject*>());
    }

    void* interface_cast(QAccessible::InterfaceType Type) override {
        if (Type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    QString text(QAccessible::Text T) const override {
        if (T == QAccessible::Value)
            return Box()->text();
        return QAccessibleWidget::text(T);
    }

    QAccessible::State state() const override {
        QAccessible::State S = QAccessibleWidget::state();
        S.editable = !Box()->isReadOnly();
        S.readOnly = Box()->isReadOnly();
        return S;
    }

    QVariant currentValue() const override {
        bool Number = false;
        const int Value = Box()->text().trimmed().toInt(&Number);
        return Number ? QVariant(Value) : QVariant();
    }
    void setCurrentValue(const QVariant& Value) override {
        // As typed: the box's own handlers take it to the workbench.
        Box()->setText(QString::number(Value.toInt()));
        emit Box()->textEdited(Box()->text());
    }
    QVariant maximumValue() const override { return Box()->property(MaximumProperty); }
    QVariant minimumValue() const override { return Box()->property(MinimumProperty); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override {
        QStringList Names = QAccessibleWidget::actionNames();
        if (Spinner())
            Names << increaseAction() << decreaseAction();
        return Names;
    }
    void doAction(const QString& Name) override {
        if (UpDown* S = Spinner(); S && (Name == increaseAction() || Name == decreaseAction())) {
            emit S->Step(Name == increaseAction() ? 1 : -1);
            return;
        }
        QAccessibleWidget::doAction(Name);
    }
};

// A picture button: Qt names it by its accessible name and describes it by its tooltip,
// which here are the same words, spoken twice.
class HintButtonAccessible : public QAccessibleWidget {
public:
    explicit HintButtonAccessible(QAbstractButton* B) : QAccessibleWidget(B, QAccessible::Button) {}

    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text T) const override {
        if (T == QAccessible::Name) {
            const QString Name = widget()->accessibleName();
            return Name.isEmpty() ? widget()->toolTip() : Name;
        }
        if (T == QAccessible::Description) {
            const QString Description = QAccessibleWidget::text(T);
            return Description == text(QAccessible::Name) ? QString() : Description;
        }
        return QAccessibleWidget::text(T);
    }

    QAccessible::State state() const override {
        QAccessible::State S = QAccessibleWidget::state();
        if (Button()->isCheckable()) {
            S.checkable = true;
            S.checked = Button()->isChecked();
        }
        S.pressed = Button()->isDown();
        return S;
    }

    QStringList actionNames() const override {
        QStringList Names;
        if (widget()->isEnabled())
            Names << (Button()->isCheckable() ? toggleAction() : pressAction());
        return Names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& Name) override {
        if (!widget()->isEnabled())
            return;
        if (Name == pressAction() || Name == toggleAction())
            Button()->click();
        else
            QAccessibleWidget::doAction(Name);
    }
};

QAccessibleInterface* Factory(const QString& ClassName, QObject* Object) {
    auto* W = qobject_cast<QWidget*>(Object);
    if (!W)
        return nullptr;
    if (ClassName == QLatin1String("QWidget") && W->isWindow() && !qobject_cast<QDialog*>(W))
        return new WindowAccessible(W);
    if (ClassName == QLatin1String("QLineEdit") && W->property(MinimumProperty).isValid())
        return new SpinBoxAccessible(static_cast<QLineEdit*>(W));
    if (W->property(HintIsNameProperty).toBool())
        if (auto* B = qobject_cast<QAbstractButton*>(W))
            return new HintButtonAccessible(B);
    return nullptr;
}

// Qt's focus frame, a ring just outside the control that follows it while it has the focus:
// the control's own frame and content stay where they are.
class FocusFrame : public QObject {
public:
    explicit FocusFrame(QFrame* Frame) : QObject(Frame) { Frame->installEventFilter(this); }

    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::FocusIn) {
            if (!m_ring)
                m_ring = new QFocusFrame(static_cast<QWidget*>(Watched));
            m_ring->setWidget(static_cast<QWidget*>(Watched));
        } else if (Event->type() == QEvent::FocusOut && m_ring) {
            m_ring->setWidget(nullptr);
        }
        return false;
    }

private:
    QPointer<QFocusFrame> m_ring;
};

// Qt keeps the first interface it made for a control; one made before the control was
// marked (a name or hint set while a tool listens) gives way to the program's own.
template <typename Own> void Renew(QWidget* W) {
    QAccessibleInterface* I = QAccessible::queryAccessibleInterface(W);
    if (I && !dynamic_cast<Own*>(I)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(I));
        QAccessible::queryAccessibleInterface(W);
    }
}

} // namespace

namespace Accessibility {

void Install() {
    static bool Installed = false;
    if (Installed)
        return;
    Installed = true;
    QAccessible::installFactory(&Factory);
}

void MarkSpinBox(QLineEdit* Box, UpDown* Spinner, int Min, int Max) {
    Install();
    Box->setProperty(SpinnerProperty, QVariant::fromValue<QObject*>(Spinner));
    Box->setProperty(MinimumProperty, Min);
    Box->setProperty(MaximumProperty, Max);
    Renew<SpinBoxAccessible>(Box);
}

void MarkHintIsName(QAbstractButton* Button) {
    Install();
    Button->setProperty(HintIsNameProperty, true);
    Renew<HintButtonAccessible>(Button);
}

void ShowFocusOnFrame(QFrame* Frame) {
    new FocusFrame(Frame);
}

} // namespace Accessibility
