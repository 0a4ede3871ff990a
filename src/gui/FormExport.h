// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

struct ExportOptions;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Options of the HTML export. The dialog lives for the whole run, so the description
// and the check boxes keep the user's last choices.
class TfrmExport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExport(QWidget* Parent = nullptr);

    // Shows the dialog modally; on OK copies its controls into Options and returns true.
    // Otherwise Options is left alone.
    bool Execute(ExportOptions& Options);

private:
    QGroupBox* fraExportMain;
    QLabel* Label1;
    QLineEdit* txtCaption;
    QGroupBox* GroupBox1;
    QCheckBox* chkExportIL;
    QCheckBox* chkExportBand;
    QCheckBox* chkExportDiagram;
    QCheckBox* chkExportPicture;
    QCheckBox* chkShowInBrowser;
    QLabel* Label2;
    QPushButton* BitBtn1;
    QPushButton* cmdCancel;
};
