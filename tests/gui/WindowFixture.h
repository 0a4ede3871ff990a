// SPDX-License-Identifier: MIT
#pragma once

#include "gui/FormInstrEdit.h"
#include "gui/MainWindow.h"
#include "gui/MainWindowFactory.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// The main window as the program makes it, with all its dialogs, shown and active: what
// every window test starts from. A test's own fixture derives from it and adds its helpers.
struct WindowFixture {
    std::unique_ptr<TForm1> Form = MakeMainWindow();
    TfrmInstrEdit* const InstrEdit = Form->findChild<TfrmInstrEdit*>();

    // BeforeShow: what the test sets in the window before it is first shown.
    explicit WindowFixture(const std::function<void(TForm1&)>& BeforeShow = {}) {
        if (BeforeShow)
            BeforeShow(*Form);
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
        QApplication::processEvents();
    }

    template <typename T> T* Child(const char* Name) const {
        return Form->findChild<T*>(QString::fromLatin1(Name));
    }
    // The memo's lines, oldest first.
    QStringList Memo() const { return Form->txtStatus()->toPlainText().split(QLatin1Char('\n')); }
};

// Answers the next modal window that opens, from inside its own event loop. Gives up
// after a while, so a window that never opens fails its test instead of another one.
inline void WhenModal(std::function<void(QWidget*)> Answer, int Tries = 200) {
    QTimer::singleShot(5, [Answer, Tries] {
        QWidget* W = QApplication::activeModalWidget();
        if (!W) {
            if (Tries > 0)
                WhenModal(Answer, Tries - 1);
            return;
        }
        Answer(W);
    });
}

// A key released where the user's keyboard sends it: to the focused control.
inline void Release(QWidget* Window, Qt::Key Key, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
    QWidget* Target = QApplication::focusWidget();
    QTest::keyRelease(Target && Target->window() == Window ? Target : Window, Key, Mods);
}
