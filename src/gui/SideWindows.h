// SPDX-License-Identifier: MIT
#pragma once

#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QMenu;
class SideWindowHost;
class TfrmGradeResults;
class TfrmHelp;

// The windows beside the main one (the state diagram, the picture of the run, the guide,
// the results of a graded test, the program as text), each an entry of one table: how it
// is made and wired to the main window, and the menu items and keys that open it. The main
// window knows none of them by name; it hands over its pop-up menus and asks for a window
// when a file of its kind is opened.
class SideWindows {
public:
    // The main window's pop-up menus that side windows add items to.
    enum class Menu { None, Program, Tape };

    // A menu item or a key of the whole main window. Each item goes before the main window's
    // own item named Before (at the end of its menu when there is none), with a separator
    // of its own ahead of it when Separator names one.
    struct Item {
        const char* Name;
        const char* Text; // UTF-8, translated in the context "SideWindows" where shown
        Menu In;
        const char* Before;
        const char* Separator;
        QKeySequence Key;
        std::function<void(SideWindows&)> Choose;
    };
    struct Entry {
        const char* Name; // the window's object name
        // Makes the window as a child of the main window and wires it to it.
        std::function<QWidget*(SideWindowHost&)> Make;
        std::vector<Item> Items;
    };
    static const std::vector<Entry>& Table();

    explicit SideWindows(SideWindowHost& Host);

    // Puts every entry's items into the menus and its keys onto the main window. A choice
    // closes a cell editor left open and runs through the main window's error handling, as
    // the main window's own items do.
    void AddItems(QMenu& ProgramMenu, QMenu& TapeMenu);

    // The window of the entry Name, made when first asked for, then shown and hidden.
    QWidget* Window(const char* Name);
    TfrmHelp* Help();
    TfrmGradeResults* GradeResults();

    // Does what the item Name does when chosen, for a way to it from elsewhere.
    void Choose(const char* Name);

    // Grades the window's program with the graded tests of Path and shows the results.
    void GradeCaseFile(const QString& Path);

    SideWindowHost& Host() { return m_host; }

    // Shows every window's text at Factor times its own size, the ones made later too, so
    // that they follow the main window's zoom; their pictures keep their own zoom keys.
    void SetZoom(double Factor);

private:
    void Zoom(const std::string& Name, double Before);

    SideWindowHost& m_host;
    std::map<std::string, QPointer<QWidget>> m_made;
    // Each window's size at 100 %, and what the last zoom set it to: a size the person
    // changed since then counts from then on.
    struct ZoomedSize {
        QSize Classic, Set;
    };
    std::map<std::string, ZoomedSize> m_sizes;
    double m_zoom = 1;
};
