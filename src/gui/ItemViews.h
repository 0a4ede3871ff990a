// SPDX-License-Identifier: MIT
#pragma once

#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QTableView>

#include <functional>

// A view with a pop-up menu: a right click opens the menu without moving the cursor, and
// the menu key or Shift+F10 opens it at the current item, so the keyboard reaches what
// the mouse does. The menu itself hangs on customContextMenuRequested (viewport
// coordinates).
template <typename View> class PopupMenuView : public View {
public:
    using View::View;

protected:
    void mousePressEvent(QMouseEvent* Event) override {
        if (Event->button() == Qt::RightButton || !AcceptsPress(Event->position().toPoint())) {
            Event->accept();
            return;
        }
        View::mousePressEvent(Event);
    }

    void keyPressEvent(QKeyEvent* Event) override {
        const bool MenuKey =
            Event->key() == Qt::Key_Menu ||
            (Event->key() == Qt::Key_F10 && Event->modifiers() == Qt::ShiftModifier);
        if (!MenuKey) {
            View::keyPressEvent(Event);
            return;
        }
        const QRect Item = this->visualRect(this->currentIndex());
        emit this->customContextMenuRequested(Item.isValid() ? Item.center() : QPoint(0, 0));
        Event->accept();
    }

    // Whether a left or middle press at this viewport point goes to the view.
    virtual bool AcceptsPress(const QPoint&) const { return true; }
};

// The tape grid's view.
class TapeView : public PopupMenuView<QTableView> {
public:
    using PopupMenuView::PopupMenuView;
};

// The instruction list's view.
class ListView : public PopupMenuView<QListView> {
public:
    using PopupMenuView::PopupMenuView;

    // Enter and F2 on a line: what the pop-up menu's "Upraviť" does, the keys a list of
    // editable lines answers everywhere else. Ctrl+F2 stays the window's Reset.
    std::function<void()> EditKey;

protected:
    void keyPressEvent(QKeyEvent* Event) override {
        const Qt::KeyboardModifiers Mods = Event->modifiers() & ~Qt::KeypadModifier;
        const bool Edit = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter ||
                          Event->key() == Qt::Key_F2;
        if (Edit && Mods == Qt::NoModifier && EditKey && currentIndex().isValid()) {
            Event->accept();
            EditKey();
            return;
        }
        PopupMenuView::keyPressEvent(Event);
    }

    // A click below the last line would clear the highlight while the workbench still
    // has its line selected, and commands would act on a line nobody sees.
    bool AcceptsPress(const QPoint& At) const override { return indexAt(At).isValid(); }
};
