// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <functional>

struct TestSuiteOptions;
class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Asks for a test-suite file and how to run it. The dialog lives for the whole run, so
// the name and the check boxes keep the user's last choices.
class TfrmTestSuite : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTestSuite(QWidget* Parent = nullptr);

    // Shows the dialog modally; on OK copies its controls into Options (the file name as
    // typed, not trimmed) and returns true. Otherwise Options is left alone.
    bool Execute(TestSuiteOptions& Options);

    // Runs the prepared open dialog and returns the chosen file, or an empty string when
    // the user cancelled. Tests replace it to answer without a person.
    std::function<QString(QFileDialog& Dialog)> RunOpenDialog;
    // Shows a warning box owned by this dialog.
    std::function<void(const QString& Caption, const QString& Text)> ShowWarning;

    // The open dialog of the "..." button, made when first asked for (a file dialog sets up a
    // file-system model and a worker thread) and then kept for the whole run, like the rest
    // of the dialog, so that it reopens in the folder the last suite came from.
    QFileDialog* cdlOpen();

public slots:
    void accept() override;

private:
    void Button1Click();
    // Whether OK may close the dialog; warns when it may not.
    bool FormCloseQuery();

    QGroupBox* grpFileName;
    QLineEdit* txtFileName;
    QPushButton* Button1;
    QGroupBox* grpTestOptions;
    QCheckBox* chkConfirmEachInput;
    QCheckBox* chkDumpBand;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QFileDialog* m_open = nullptr;
};
