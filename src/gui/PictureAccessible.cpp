// SPDX-License-Identifier: MIT
#include "gui/PictureAccessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// One part of a picture. It is no object of its own: it reads its widget each time it is
// asked, and stops being valid when the widget makes its parts anew.
class PictureItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PictureItemAccessible(QWidget* View, PictureItems* Items, int Index)
        : m_view(View), m_items(Items), m_index(Index), m_generation(Items->Generation()) {}

    int Index() const { return m_index; }

    bool isValid() const override {
        return m_view && m_items->Generation() == m_generation && m_index < m_items->ItemCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return m_view ? QAccessible::queryAccessibleInterface(m_view) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text Kind) const override {
        return Kind == QAccessible::Name && isValid() ? m_items->ItemName(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect R = m_items->ItemRect(m_index);
        return QRect(m_view->mapToGlobal(R.topLeft()), R.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State S;
        if (!isValid()) {
            S.invalid = true;
            return S;
        }
        const bool Current = m_items->CurrentItem() == m_index;
        S.focusable = true;
        S.selectable = true;
        S.selected = Current;
        S.focused = Current && m_view->hasFocus();
        S.offscreen = !m_view->rect().intersects(m_items->ItemRect(m_index));
        return S;
    }
    void* interface_cast(QAccessible::InterfaceType Type) override {
        return Type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& Name) override {
        if (!isValid())
            return;
        if (Name == setFocusAction()) {
            m_view->setFocus(Qt::OtherFocusReason);
            m_items->SetCurrentItem(m_index);
        } else if (Name == pressAction()) {
            m_items->SetCurrentItem(m_index);
            m_items->ActivateItem(m_index);
        }
    }
    QStringList keyBindingsForAction(const QString& Name) const override {
        return Name == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList();
    }

private:
    QPointer<QWidget> m_view;
    PictureItems* m_items;
    int m_index;
    int m_generation;
};

// The picture: a list whose items are its parts, made as a screen reader asks for them
// (a long run has thousands of rows) and kept under one number while the parts stay.
class PictureViewAccessible : public QAccessibleWidget {
public:
    PictureViewAccessible(QWidget* View, PictureItems* Items)
        : QAccessibleWidget(View, QAccessible::List), m_items(Items) {}
    ~PictureViewAccessible() override { Forget(); }

    int childCount() const override { return m_items->ItemCount(); }
    QAccessibleInterface* child(int Index) const override {
        if (Index < 0 || Index >= childCount())
            return nullptr;
        if (m_generation != m_items->Generation()) {
            Forget();
            m_generation = m_items->Generation();
        }
        if (const QAccessible::Id Id = m_children.value(Index))
            return QAccessible::accessibleInterface(Id);
        auto* Child = new PictureItemAccessible(widget(), m_items, Index);
        m_children.insert(Index, QAccessible::registerAccessibleInterface(Child));
        return Child;
    }
    int indexOfChild(const QAccessibleInterface* Child) const override {
        const auto* Item = dynamic_cast<const PictureItemAccessible*>(Child);
        return Item && Item->isValid() && Child->parent() == this ? Item->Index() : -1;
    }
    QAccessibleInterface* childAt(int X, int Y) const override {
        const QPoint P = widget()->mapFromGlobal(QPoint(X, Y));
        // The current part first: it is the one drawn on top.
        const int Current = m_items->CurrentItem();
        if (Current >= 0 && Current < childCount() && m_items->ItemRect(Current).contains(P))
            return child(Current);
        for (int I = 0; I < childCount(); ++I)
            if (m_items->ItemRect(I).contains(P))
                return child(I);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const int Current = m_items->CurrentItem();
        return widget()->hasFocus() && Current >= 0 ? child(Current) : nullptr;
    }

private:
    void Forget() const {
        for (const QAccessible::Id Id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(Id);
        m_children.clear();
    }

    PictureItems* m_items;
    mutable QHash<int, QAccessible::Id> m_children;
    mutable int m_generation = 0;
};

QAccessibleInterface* Factory(const QString&, QObject* Object) {
    auto* View = qobject_cast<QWidget*>(Object);
    auto* Items = dynamic_cast<PictureItems*>(Object);
    return View && Items ? new PictureViewAccessible(View, Items) : nullptr;
}

void Tell(QWidget* View, int Item, QAccessible::Event Type) {
    QAccessibleInterface* Picture = QAccessible::queryAccessibleInterface(View);
    QAccessibleInterface* Part = Picture ? Picture->child(Item) : nullptr;
    if (!Part)
        return;
    QAccessibleEvent Event(Part, Type);
    QAccessible::updateAccessibility(&Event);
}

} // namespace

namespace PictureAccessible {

void Install(QWidget* View) {
    // Qt keeps a factory once however often it is installed.
    QAccessible::installFactory(Factory);
    // An interface Qt made for the widget while it was being made would stay in its cache.
    QAccessibleInterface* Old = QAccessible::queryAccessibleInterface(View);
    if (Old && !dynamic_cast<PictureViewAccessible*>(Old))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Old));
}

void CurrentChanged(QWidget* View) {
    auto* Items = dynamic_cast<PictureItems*>(View);
    if (!Items || Items->CurrentItem() < 0)
        return;
    Tell(View, Items->CurrentItem(),
         View->hasFocus() ? QAccessible::Focus : QAccessible::Selection);
}

void NameChanged(QWidget* View, int Item) {
    Tell(View, Item, QAccessible::NameChanged);
}

} // namespace PictureAccessible
