// SPDX-License-Identifier: MIT
#include "gui/FormTestSuite.h"

#include "gui/AppStyle.h"
#include "gui/DeferredIcon.h"
#include "gui/FileDialogs.h"

#include "workbench/WorkbenchPort.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

// Builds a fixed-size modal dialog that asks for a test-suite file and two options, and hands the
// answers over only on OK. The browse button fills the name box from a file dialog made at its
// first use. OK goes through the accept override, which keeps the dialog open while the name is
// blank, so Execute copies the controls only after that check has passed. File dialog and warning
// are called through replaceable functions, set here before any button can use them.
TfrmTestSuite::TfrmTestSuite(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmTestSuite"));
    setWindowTitle(tr("Testovacia sada"));
    AppStyle::SetUpFixedDialog(this, 294, 177);

    grpFileName = new QGroupBox(tr("Súbor testovacej sady"), this);
    grpFileName->setObjectName(QStringLiteral("grpFileName"));
    grpFileName->setGeometry(8, 8, 278, 52);

    txtFileName = new QLineEdit(grpFileName);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setGeometry(10, 22, 226, 21);

    Button1 = new QPushButton(QStringLiteral("..."), grpFileName);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(242, 21, 26, 23);

    grpTestOptions = new QGroupBox(tr("Možnosti testovania"), this);
    grpTestOptions->setObjectName(QStringLiteral("grpTestOptions"));
    grpTestOptions->setGeometry(8, 66, 278, 64);

    chkConfirmEachInput =
        new QCheckBox(tr("Upozorniť pred každým spustením stroja"), grpTestOptions);
    chkConfirmEachInput->setObjectName(QStringLiteral("chkConfirmEachInput"));
    chkConfirmEachInput->setGeometry(10, 20, 258, 17);

    chkDumpBand = new QCheckBox(tr("Vypísať obsah pásky po zastavení sa stroja"), grpTestOptions);
    chkDumpBand->setObjectName(QStringLiteral("chkDumpBand"));
    chkDumpBand->setGeometry(10, 40, 258, 17);
    chkDumpBand->setChecked(true);

    cmdOK = new QPushButton(tr("&OK"), this);
    DeferredIcon::SetStandardIcon(cmdOK, QStyle::SP_DialogOkButton);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(132, 142, 73, 25);
    cmdOK->setDefault(true);

    cmdCancel = new QPushButton(tr("&Storno"), this);
    DeferredIcon::SetStandardIcon(cmdCancel, QStyle::SP_DialogCancelButton);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(213, 142, 73, 25);

    setTabOrder(txtFileName, Button1);
    setTabOrder(Button1, chkConfirmEachInput);
    setTabOrder(chkConfirmEachInput, chkDumpBand);
    setTabOrder(chkDumpBand, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    RunOpenDialog = [](QFileDialog& Dialog) -> QString {
        // An accepted dialog with no selected file counts as cancelled, which also keeps
        // constFirst from being called on an empty list.
        if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
            return {};
        return Dialog.selectedFiles().constFirst();
    };
    ShowWarning = [this](const QString& Caption, const QString& Text) {
        QMessageBox::warning(this, Caption, Text);
    };

    connect(Button1, &QPushButton::clicked, this, &TfrmTestSuite::Button1Click);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmTestSuite::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &TfrmTestSuite::reject);
}

bool TfrmTestSuite::Execute(TestSuiteOptions& Options) {
    // Blocks until the dialog closes. The controls are not reset first, so they open with what the
    // last call left, even after a cancel.
    if (exec() != QDialog::Accepted)
        return false;
    Options.FileName = txtFileName->text();
    Options.ConfirmEachInput = chkConfirmEachInput->isChecked();
    Options.DumpBand = chkDumpBand->isChecked();
    return true;
}

QFileDialog* TfrmTestSuite::cdlOpen() {
    if (!m_open) {
        m_open =
            FileDialogs::Make(this, QStringLiteral("cdlOpen"), tr("Otvoriť súbor testovacej sady"),
                              {tr("Súbory testovacích sád (*.tst)"), tr("Textové súbory (*.txt)"),
                               tr("Všetky súbory (*.*)")},
                              QStringLiteral("txt"), QFileDialog::AcceptOpen);
        // A name that does not exist yet is accepted; opening it is the suite's business.
        m_open->setFileMode(QFileDialog::AnyFile);
    }
    return m_open;
}

void TfrmTestSuite::Button1Click() {
    QFileDialog* Dialog = cdlOpen();
    // Each click goes back to the first filter, whichever one was picked last time; the folder is
    // not touched.
    Dialog->selectNameFilter(Dialog->nameFilters().constFirst());
    const QString Chosen = RunOpenDialog(*Dialog);
    // A cancelled choice leaves the typed name as it was.
    if (!Chosen.isEmpty())
        txtFileName->setText(Chosen);
}

bool TfrmTestSuite::FormCloseQuery() {
    // Characters up to code 32, that is spaces, tabs and other control characters, count as blank.
    // An empty name never enters the loop and stays blank; a space and a tab are refused, while a
    // space followed by "a" passes and keeps its space. A no-break space, code 160, is not blank
    // here.
    bool Blank = true;
    for (const QChar C : txtFileName->text())
        Blank = Blank && C.unicode() <= 32;
    if (!Blank)
        return true;
    ShowWarning(tr("Chyba"), tr("Vyplňte, prosím, názov súboru!"));
    return false;
}

// Refusing means not calling the base method: exec goes on running and the user can correct the
// name.
void TfrmTestSuite::accept() {
    if (FormCloseQuery())
        QDialog::accept();
}
