// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

// The product window: slogans, quotations, the product text and the release history.
// It is opened without blocking the workbench and only hidden when dismissed.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* Parent = nullptr);

    // Shows the window without blocking; when it is already open, brings it forward.
    void Open();

    // The message the right button finds on "So Be It!", unscrambled.
    static QString HiddenMessage();
    static QString ProductText();
    static QString HistoryText();

    // Shows a plain message box with an OK button. Tests replace it to answer without
    // a person.
    std::function<void(const QString& Caption, const QString& Text)> ShowMessage;

signals:
    // The link to the guide, or F1 here.
    void HelpRequested();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void cmdOKClick();
    void cmdOKMouseUp(Qt::MouseButton Button);
    // "Jazyk / Language": the language of the next start, kept with Language::Save.
    void BuildLanguageItem();
    void cmbLanguageChange(int Index);

    QFrame* Bevel1;
    QLabel *Label1, *Label8, *Label9, *Label10;
    QLabel* Image1;
    QFrame* Shape1;
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QTextEdit* Memo1;
    QPlainTextEdit* txtHistory;
    QPushButton* cmdOK;
    QLabel* Image2;
    QLabel* lblHelp;
    QLabel* lblLanguage;
    QComboBox* cmbLanguage;
    QLabel* lblLanguageNote;
};
