// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <functional>

// A window beside the main one that watches the run (the state diagram, the picture of the
// run): Esc closes it, and the run keys released in it act as in the main window, so that
// a run can be driven from where it is watched.
class SideWindow : public QWidget {
public:
    explicit SideWindow(QWidget* Parent);

    // Set by the main window: F6, F7, F8, F9 and Ctrl+F2, released here.
    std::function<void(int Key, Qt::KeyboardModifiers Modifiers)> OnRunKey;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
};

// The save dialog of a picture, PNG or SVG: it offers "PROGRAM-Kind.png" beside the program
// (just "Kind.png" for a program never saved), and adds the extension to a name without
// one. Empty when the person cancels.
QString AskPicturePath(QWidget* Owner, const QString& Title, const QString& ProgramPath,
                       const QString& Kind, bool Png);
