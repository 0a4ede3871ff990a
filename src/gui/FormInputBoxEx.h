// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

// A one-line prompt whose dialog grows with the prompt above the answer box. The
// caller sets the caption with setWindowTitle.
class TInputBoxEx : public QDialog {
    Q_OBJECT
public:
    explicit TInputBoxEx(QWidget* Parent = nullptr);

    void SetPrompt(const QString& Text);

    // Shows the prompt modally with Text in the answer box; true when closed with OK.
    // Text receives what the box holds when the dialog closes, also after Storno, since
    // the box keeps its text between showings.
    bool Execute(QString& Text);

    // Caption bar and borders of the dialog the prompt was first laid out on: the height
    // rule below counts the whole window, and this turns it into the client height.
    static constexpr int FrameHeight = 33;

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

public slots:
    void done(int Result) override;

private:
    void FormShow();

    QLabel* lblPrompt;
    QLineEdit* txtInput;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    // The control that had the focus when the dialog last closed.
    QPointer<QWidget> m_lastFocus;
};
