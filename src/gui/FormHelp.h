// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QTextBrowser;

// "Pomocník": the short guide to the window, beside it and not modal (F1).
class TfrmHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget* Parent = nullptr);
    void Open();
    QTextBrowser* Browser() const { return m_browser; }

    // Where the guide is: compiled into the program, so it is there wherever the program is;
    // in the language the program speaks.
    static QUrl GuideUrl();

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    QTextBrowser* m_browser = nullptr;
};
