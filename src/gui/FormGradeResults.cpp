// SPDX-License-Identifier: MIT
#include "gui/FormGradeResults.h"

#include "gui/AppStyle.h"
#include "gui/ExamplesPlace.h"
#include "gui/MainWindow.h"
#include "workbench/FileFormats.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Light fills with dark text, readable on every screen; the result column also says
// ok or FAIL, so the colour is never the only sign.
const QColor PassFill{0xC6, 0xEF, 0xCE};
const QColor PassText{0x00, 0x61, 0x00};
const QColor FailFill{0xFF, 0xC7, 0xCE};
const QColor FailText{0x9C, 0x00, 0x06};

QString RunDialog(QFileDialog& Dialog) {
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return {};
    return QFileInfo(Dialog.selectedFiles().constFirst()).absoluteFilePath();
}

QFileDialog* MakeDialog(QWidget* Owner, const QString& Name, const QString& Title,
                        const QStringList& Filters, const QString& Suffix,
                        QFileDialog::AcceptMode Mode) {
    auto* Dialog = new QFileDialog(Owner, Title);
    Dialog->setObjectName(Name);
    Dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    Dialog->setAcceptMode(Mode);
    Dialog->setFileMode(Mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    Dialog->setNameFilters(Filters);
    Dialog->setDefaultSuffix(Suffix);
    ExamplesPlace::AddTo(Dialog);
    return Dialog;
}

} // namespace

TfrmGradeResults::TfrmGradeResults(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmGradeResults"));
    setWindowTitle(QStringLiteral("Výsledky skúšky"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    setFont(AppStyle::DialogFont());
    AppStyle::FillBackground(this, AppStyle::WindowBackground);
    resize(640, 340);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    m_summary->setAccessibleName(QStringLiteral("Súhrn skúšky"));
    // A hint quotes the program, whose text is never markup.
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setWordWrap(true);

    m_model = new QStandardItemModel(0, 5, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Prípad"), QStringLiteral("Vstup"),
                                        QStringLiteral("Očakávané"), QStringLiteral("Výsledok"),
                                        QStringLiteral("Kroky")});
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("tblResults"));
    m_table->setAccessibleName(QStringLiteral("Prípady skúšky"));
    m_table->setAccessibleDescription(
        QStringLiteral("Dvojklik alebo Enter pripraví prípad v hlavnom okne."));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    m_table->setWordWrap(false);

    m_save = new QPushButton(QStringLiteral("&Uložiť ako CSV..."), this);
    m_save->setObjectName(QStringLiteral("cmdSaveCsv"));
    m_close = new QPushButton(QStringLiteral("&Zavrieť"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_save->setAutoDefault(false);
    m_close->setAutoDefault(false);

    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(m_save);
    Buttons->addWidget(m_close);
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(m_summary);
    Layout->addWidget(m_table, 1);
    Layout->addLayout(Buttons);

    setTabOrder(m_table, m_save);
    setTabOrder(m_save, m_close);

    // A double click, or Enter on the current row.
    connect(m_table, &QAbstractItemView::activated, this, [this](const QModelIndex& Index) {
        if (Index.isValid() && Index.row() < m_results.size())
            emit CaseChosen(m_results[Index.row()].Input);
    });
    connect(m_save, &QPushButton::clicked, this, &TfrmGradeResults::cmdSaveCsvClick);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);

    RunOpenDialog = RunDialog;
    RunSaveDialog = RunDialog;
}

QString TfrmGradeResults::AskCaseFile() {
    if (!m_openDialog)
        m_openDialog = MakeDialog(
            parentWidget(), QStringLiteral("cdlOpenGradedTest"),
            QStringLiteral("Otvoriť súbor skúšky"),
            {QStringLiteral("Súbory skúšok (*.tsk)"), QStringLiteral("Všetky súbory (*.*)")},
            QStringLiteral("tsk"), QFileDialog::AcceptOpen);
    return RunOpenDialog(*m_openDialog);
}

void TfrmGradeResults::ShowResults(const GradedTests::Session& Results, const QString& FileName) {
    m_results = Results.Results;
    // What the check finds in a program that failed, as hints under the count.
    QString Summary = QStringLiteral("%1: %2").arg(ShownFileName(QFileInfo(FileName).fileName()),
                                                   Results.Summary());
    for (const QString& Hint : Results.Hints)
        Summary += QStringLiteral("\nKontrola: ") + Hint;
    m_summary->setText(Summary);
    m_model->removeRows(0, m_model->rowCount());
    for (const GradedTests::CaseResult& R : m_results) {
        QList<QStandardItem*> Row{new QStandardItem(QString::number(R.Line)),
                                  new QStandardItem(R.Input), new QStandardItem(R.Expected),
                                  new QStandardItem(GradedTests::ResultText(R)),
                                  new QStandardItem(R.Ran ? QString::number(R.Steps) : QString())};
        for (QStandardItem* Item : Row) {
            Item->setBackground(R.Pass ? PassFill : FailFill);
            Item->setForeground(R.Pass ? PassText : FailText);
            Item->setToolTip(GradedTests::ResultText(R));
        }
        Row[0]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Row[4]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_model->appendRow(Row);
    }
    m_table->resizeColumnToContents(0);
    m_table->resizeColumnToContents(1);
    m_table->resizeColumnToContents(2);
    m_table->resizeColumnToContents(4);
    // The keyboard starts on the first case; nothing is selected, so every row shows its
    // colour.
    if (m_model->rowCount() > 0)
        m_table->selectionModel()->setCurrentIndex(m_model->index(0, 0),
                                                   QItemSelectionModel::NoUpdate);
    show();
    raise();
    activateWindow();
    m_table->setFocus();
}

void TfrmGradeResults::cmdSaveCsvClick() {
    if (!m_saveDialog)
        m_saveDialog = MakeDialog(
            this, QStringLiteral("cdlSaveCsv"), QStringLiteral("Uložiť výsledky skúšky"),
            {QStringLiteral("Súbory CSV (*.csv)"), QStringLiteral("Všetky súbory (*.*)")},
            QStringLiteral("csv"), QFileDialog::AcceptSave);
    const QString Path = RunSaveDialog(*m_saveDialog);
    if (Path.isEmpty())
        return;
    try {
        WriteFileAtomically(Path, GradedTests::ResultsCsv(m_results));
    } catch (const FileError& E) {
        TForm1::ShowError(this, E.Text());
    }
}
