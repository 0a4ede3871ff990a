// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayList>
#include <QtCore/qnamespace.h>

#include <functional>

class QWidget;
class Workbench;

// What a window beside the main one may ask of the main window, and no more: its
// workbench, its commands and its run keys. The main window implements it; the side
// windows and the table that makes them know only this.
class SideWindowHost {
public:
    virtual Workbench& Bench() = 0;
    // The main window itself: the side windows' parent, and the window they go beside.
    virtual QWidget* HostWindow() = 0;
    // Runs Fn through the main window's error handling.
    virtual void Command(const std::function<void()>& Fn) = 0;
    // Closes a cell editor left open, so that it does not write its old text over what a
    // command is about to put into the grid.
    virtual void FinishCellEdit() = 0;
    // Opens the instruction editor on the list's selected line, as an edit that can be
    // undone.
    virtual void EditSelectedInstruction() = 0;
    // Puts Lines in place of the program list, as one edit that can be undone.
    virtual void ReplaceProgram(const QByteArrayList& Lines) = 0;
    // A run key (F6, F7, F8, F9, Ctrl+F2) released in a side window: it acts as in the main
    // window.
    virtual void FormKeyUp(int Key, Qt::KeyboardModifiers Shift) = 0;

protected:
    ~SideWindowHost() = default;
};
