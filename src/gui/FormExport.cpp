// SPDX-License-Identifier: MIT
#include "gui/FormExport.h"

#include "gui/AppStyle.h"

#include "workbench/WorkbenchPort.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

TfrmExport::TfrmExport(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(tr("Exportovať do HTML"));
    AppStyle::SetUpFixedDialog(this, 282, 225);

    fraExportMain = new QGroupBox(tr("Možnosti exportu"), this);
    fraExportMain->setObjectName(QStringLiteral("fraExportMain"));
    // Taller by a row for the picture of the run, inside the dialog's own size.
    fraExportMain->setGeometry(8, 8, 266, 182);

    Label1 = new QLabel(tr("Popis stroja:"), fraExportMain);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(10, 24, 64, 19);

    txtCaption = new QLineEdit(fraExportMain);
    txtCaption->setObjectName(QStringLiteral("txtCaption"));
    txtCaption->setGeometry(78, 24, 178, 19);
    txtCaption->setToolTip(tr("Krátky popis funkcie stroja (pr.: súčin, 2^x, súčet)"));
    // Named by its caption, not by the group; the hint describes it.
    Label1->setBuddy(txtCaption);

    GroupBox1 = new QGroupBox(tr("Exportovať"), fraExportMain);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(10, 50, 246, 79);

    chkExportIL = new QCheckBox(tr("Inštrukcie"), GroupBox1);
    chkExportIL->setObjectName(QStringLiteral("chkExportIL"));
    // The diagram shares the instructions' row: the dialog keeps its size.
    chkExportIL->setGeometry(10, 18, 110, 17);
    chkExportIL->setChecked(true);

    chkExportDiagram = new QCheckBox(tr("Diagram stavov"), GroupBox1);
    chkExportDiagram->setObjectName(QStringLiteral("chkExportDiagram"));
    chkExportDiagram->setGeometry(126, 18, 110, 17);
    chkExportDiagram->setChecked(true);

    chkExportBand = new QCheckBox(tr("Priebeh spracovanie inštrukcií"), GroupBox1);
    chkExportBand->setObjectName(QStringLiteral("chkExportBand"));
    chkExportBand->setGeometry(10, 37, 226, 17);
    chkExportBand->setChecked(true);

    chkExportPicture = new QCheckBox(tr("Obraz behu pod priebehom"), GroupBox1);
    chkExportPicture->setObjectName(QStringLiteral("chkExportPicture"));
    chkExportPicture->setGeometry(10, 56, 226, 17);
    chkExportPicture->setChecked(true);

    chkShowInBrowser = new QCheckBox(tr("Zobraziť exportovaný stroj v prehliadači"), fraExportMain);
    chkShowInBrowser->setObjectName(QStringLiteral("chkShowInBrowser"));
    chkShowInBrowser->setGeometry(10, 133, 246, 17);
    chkShowInBrowser->setChecked(true);

    Label2 = new QLabel(tr("Pozn.: Po stlačení tlačidla OK sa zobrazí dialógové okno "
                           "pre zadanie názvu súboru."),
                        fraExportMain);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setGeometry(10, 152, 246, 28);
    AppStyle::FillBackground(Label2, AppStyle::TipBackground);

    BitBtn1 = new QPushButton(tr("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(120, 193, 73, 25);
    BitBtn1->setDefault(true);

    cmdCancel = new QPushButton(tr("Storno"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(201, 193, 73, 25);

    setTabOrder(txtCaption, chkExportIL);
    setTabOrder(chkExportIL, chkExportDiagram);
    setTabOrder(chkExportDiagram, chkExportBand);
    setTabOrder(chkExportBand, chkExportPicture);
    setTabOrder(chkExportPicture, chkShowInBrowser);
    setTabOrder(chkShowInBrowser, BitBtn1);
    setTabOrder(BitBtn1, cmdCancel);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmExport::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &TfrmExport::reject);
}

bool TfrmExport::Execute(ExportOptions& Options) {
    if (exec() != QDialog::Accepted)
        return false;
    Options.Caption = txtCaption->text();
    Options.ExportIL = chkExportIL->isChecked();
    Options.ExportBand = chkExportBand->isChecked();
    Options.ShowInBrowser = chkShowInBrowser->isChecked();
    Options.ExportDiagram = chkExportDiagram->isChecked();
    Options.ExportPicture = chkExportPicture->isChecked();
    return true;
}
