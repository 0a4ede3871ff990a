// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QString>

class QWidget;

// A picture made of parts that a screen reader should read one by one (the states and arrows
// of the diagram, the rows of the picture of a run): the widget that draws it implements
// this, and its accessible interface then has a list item for every part, the current one
// focused while the widget has the focus.
class PictureItems {
public:
    virtual int ItemCount() const = 0;
    // What a screen reader says for the part, in the program's words.
    virtual QString ItemName(int Item) const = 0;
    // Where the part is, in the widget's coordinates.
    virtual QRect ItemRect(int Item) const = 0;
    // The part the keys move, -1 for none.
    virtual int CurrentItem() const = 0;
    virtual void SetCurrentItem(int Item) = 0;
    // What Enter does on the part.
    virtual void ActivateItem(int Item) = 0;
    // Changes whenever the parts are made anew, so that a screen reader never keeps a part
    // of an older picture under the same number.
    virtual int Generation() const = 0;

protected:
    ~PictureItems() = default;
};

namespace PictureAccessible {
// Makes Qt's accessibility read View, a widget that implements PictureItems, with its parts.
// Called once View is made.
void Install(QWidget* View);
// The current part of View (a widget that implements PictureItems) has changed: a screen
// reader is told, as a focus change while View has the focus, as a selection otherwise.
void CurrentChanged(QWidget* View);
// The part's name has changed without it moving (the machine came into a state).
void NameChanged(QWidget* View, int Item);
} // namespace PictureAccessible
