// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;

// A window beside the main one that watches the run (the state diagram, the picture of the
// run): Esc closes it, and the run keys released in it act as in the main window, so that
// a run can be driven from where it is watched.
class SideWindow : public QWidget {
    // Its own texts are its own, not QWidget's, for the windows that derive from it alike.
    Q_DECLARE_TR_FUNCTIONS(SideWindow)

public:
    explicit SideWindow(QWidget* Parent);

    // Set by the main window: F6, F7, F8, F9 and Ctrl+F2, released here.
    std::function<void(int Key, Qt::KeyboardModifiers Modifiers)> OnRunKey;

    // What every picture beside the main window does: zoom, fit, save.
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    virtual void FitToWindow() = 0;
    virtual void SavePng() = 0;
    virtual void SaveSvg() = 0;

protected:
    // The actions of the functions above with their keys (Ctrl+plus, Ctrl+minus, Ctrl+0,
    // Ctrl+S for PNG, Ctrl+Shift+S for SVG), the file the window rather writes first; and
    // the same as items of a pop-up menu.
    void AddPictureActions(bool SvgFirst);
    void AddPictureItems(QMenu& Menu) const;

    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;

private:
    QAction* m_actZoomIn = nullptr;
    QAction* m_actZoomOut = nullptr;
    QAction* m_actFit = nullptr;
    QAction* m_actSave[2] = {}; // in the order of the menu
};

// The save dialog of a picture, PNG or SVG: it offers "PROGRAM-Kind.png" beside the program
// (just "Kind.png" for a program never saved), and adds the extension to a name without
// one. Empty when the person cancels.
QString AskPicturePath(QWidget* Owner, const QString& Title, const QString& ProgramPath,
                       const QString& Kind, bool Png);

// Where a window whose frame is Side goes beside the main window's frame Main on the screen's
// free area Screen (the top left corner of its frame): to the right of the main window when
// it fits there, else to the left, else wherever it covers least of the main window; level
// with its top as far as the screen allows.
QPoint BesidePosition(const QRect& Main, const QSize& Side, const QRect& Screen);

// Shows a window that sits beside Main, raised and active. The first time it goes beside
// Main, so that it does not open over the tape where nothing else decides; later it stays
// where the person left it.
void ShowBeside(QWidget* Side, const QWidget* Main);
