// SPDX-License-Identifier: MIT
#include "gui/FormGradeResults.h"

#include "files/FileFormats.h"
#include "gui/AppStyle.h"
#include "gui/ErrorBox.h"
#include "gui/FileDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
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
    auto* Dialog = FileDialogs::Make(Owner, Name, Title, Filters, Suffix, Mode);
    Dialog->setFileMode(Mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    return Dialog;
}

} // namespace

TfrmGradeResults::TfrmGradeResults(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmGradeResults"));
    setWindowTitle(tr("Výsledky skúšky"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    setFont(AppStyle::DialogFont());
    AppStyle::FillBackground(this, AppStyle::WindowBackground);
    resize(640, 340);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    m_summary->setAccessibleName(tr("Súhrn skúšky"));
    // A hint quotes the program, whose text is never markup.
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setWordWrap(true);

    m_model = new QStandardItemModel(0, 6, this);
    m_model->setHorizontalHeaderLabels(
        {tr("Prípad"), tr("Riadok"), tr("Vstup"), tr("Očakávané"), tr("Výsledok"), tr("Kroky")});
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("tblResults"));
    m_table->setAccessibleName(tr("Prípady skúšky"));
    m_table->setAccessibleDescription(tr("Dvojklik alebo Enter pripraví prípad v hlavnom okne."));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setSectionResizeMode(ResultColumn, QHeaderView::Stretch);
    m_table->setWordWrap(false);

    // A failure's text is often longer than its cell: the current case's whole text.
    m_detail = new QLabel(this);
    m_detail->setObjectName(QStringLiteral("lblDetail"));
    m_detail->setAccessibleName(tr("Podrobnosti prípadu"));
    m_detail->setWordWrap(true);
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_detail->setTextFormat(Qt::PlainText);

    m_save = new QPushButton(tr("&Uložiť ako CSV..."), this);
    m_save->setObjectName(QStringLiteral("cmdSaveCsv"));
    m_close = new QPushButton(tr("&Zavrieť"), this);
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
    Layout->addWidget(m_detail);
    Layout->addLayout(Buttons);

    setTabOrder(m_table, m_save);
    setTabOrder(m_save, m_close);

    // A double click, or Enter on the current row.
    connect(m_table, &QAbstractItemView::activated, this, [this](const QModelIndex& Index) {
        if (Index.isValid() && Index.row() < m_results.size())
            emit CaseChosen(m_results[Index.row()].Input);
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& Current) { ShowDetail(Current.row()); });
    connect(m_save, &QPushButton::clicked, this, &TfrmGradeResults::cmdSaveCsvClick);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);

    RunOpenDialog = RunDialog;
    RunSaveDialog = RunDialog;
    RunReferenceDialog = [](QDialog& D) { return D.exec() == QDialog::Accepted; };
}

void TfrmGradeResults::PrepareDialog(QFileDialog& Dialog) const {
    if (!m_folder.isEmpty())
        Dialog.setDirectory(m_folder);
    Dialog.selectFile(QString());
}

QString TfrmGradeResults::AskCaseFile() {
    if (!m_openDialog)
        m_openDialog = MakeDialog(parentWidget(), QStringLiteral("cdlOpenGradedTest"),
                                  tr("Otvoriť súbor skúšky"),
                                  {tr("Súbory skúšok (*.tsk)"), tr("Všetky súbory (*.*)")},
                                  QStringLiteral("tsk"), QFileDialog::AcceptOpen);
    PrepareDialog(*m_openDialog);
    return RunOpenDialog(*m_openDialog);
}

bool TfrmGradeResults::AskReference(ReferenceQuestion& Q) {
    QDialog D(parentWidget());
    D.setObjectName(QStringLiteral("frmReference"));
    D.setWindowTitle(tr("Porovnať so vzorovým riešením"));
    D.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    D.setFont(AppStyle::DialogFont());
    AppStyle::FillBackground(&D, AppStyle::WindowBackground);

    auto* Model = new QLineEdit(m_lastReference.Model, &D);
    Model->setObjectName(QStringLiteral("txtModel"));
    Model->setAccessibleName(tr("Vzorové riešenie"));
    auto* PickModel = new QPushButton(tr("V&ybrať..."), &D);
    PickModel->setObjectName(QStringLiteral("cmdModel"));
    PickModel->setAccessibleName(tr("Vybrať vzorové riešenie"));
    auto* Inputs = new QLineEdit(m_lastReference.Inputs, &D);
    Inputs->setObjectName(QStringLiteral("txtInputs"));
    Inputs->setAccessibleName(tr("Vstupy"));
    Inputs->setPlaceholderText(QStringLiteral("words:ab:0..8"));
    auto* PickInputs = new QPushButton(tr("Súbor s&kúšky..."), &D);
    PickInputs->setObjectName(QStringLiteral("cmdInputsFile"));
    PickInputs->setAccessibleName(tr("Vybrať súbor skúšky so vstupmi"));
    auto* Hint = new QLabel(tr("Súbor skúšky alebo generátor: „0..6 0..6“ (každá "
                               "dvojica), „1..20“, „words:ab:0..8“ (a = 1 "
                               "jednotka, b = 2 jednotky)."),
                            &D);
    Hint->setWordWrap(true);
    auto* Compare = new QComboBox(&D);
    Compare->setObjectName(QStringLiteral("cboCompare"));
    Compare->setAccessibleName(tr("Čo porovnať"));
    Compare->setEditable(true);
    Compare->addItems({QStringLiteral("tape"), QStringLiteral("units"), QStringLiteral("outcome"),
                       QStringLiteral("state"), QStringLiteral("state,tape")});
    Compare->setCurrentText(m_lastReference.Compare);
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &D);
    Buttons->button(QDialogButtonBox::Ok)->setText(tr("&Porovnať"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(tr("&Zrušiť"));

    auto* ModelRow = new QHBoxLayout;
    ModelRow->addWidget(Model, 1);
    ModelRow->addWidget(PickModel);
    auto* InputsRow = new QHBoxLayout;
    InputsRow->addWidget(Inputs, 1);
    InputsRow->addWidget(PickInputs);
    auto* Form = new QFormLayout;
    auto* ModelLabel = new QLabel(tr("&Vzorové riešenie:"), &D);
    ModelLabel->setBuddy(Model);
    auto* InputsLabel = new QLabel(tr("V&stupy:"), &D);
    InputsLabel->setBuddy(Inputs);
    auto* CompareLabel = new QLabel(tr("P&orovnať:"), &D);
    CompareLabel->setBuddy(Compare);
    Form->addRow(ModelLabel, ModelRow);
    Form->addRow(InputsLabel, InputsRow);
    Form->addRow(QString(), Hint);
    Form->addRow(CompareLabel, Compare);
    auto* Layout = new QVBoxLayout(&D);
    Layout->addLayout(Form);
    Layout->addWidget(Buttons);
    D.resize(520, D.sizeHint().height());

    auto Ready = [=] {
        Buttons->button(QDialogButtonBox::Ok)
            ->setEnabled(!Model->text().trimmed().isEmpty() && !Inputs->text().trimmed().isEmpty());
    };
    Ready();
    connect(Model, &QLineEdit::textChanged, &D, Ready);
    connect(Inputs, &QLineEdit::textChanged, &D, Ready);
    connect(Buttons, &QDialogButtonBox::accepted, &D, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, &D, &QDialog::reject);
    connect(PickModel, &QPushButton::clicked, &D, [&] {
        if (!m_modelDialog)
            m_modelDialog = MakeDialog(parentWidget(), QStringLiteral("cdlOpenModel"),
                                       tr("Otvoriť vzorové riešenie"),
                                       {tr("Súbory inštrukcií (*.tur)"), tr("Všetky súbory (*.*)")},
                                       QStringLiteral("tur"), QFileDialog::AcceptOpen);
        PrepareDialog(*m_modelDialog);
        const QString Path = RunOpenDialog(*m_modelDialog);
        if (!Path.isEmpty())
            Model->setText(Path);
    });
    connect(PickInputs, &QPushButton::clicked, &D, [&] {
        const QString Path = AskCaseFile();
        if (!Path.isEmpty())
            Inputs->setText(Path);
    });

    if (!RunReferenceDialog(D))
        return false;
    Q.Model = Model->text().trimmed();
    Q.Inputs = Inputs->text().trimmed();
    Q.Compare = Compare->currentText().trimmed();
    m_lastReference = Q;
    return true;
}

void TfrmGradeResults::ShowResults(const GradedTests::Session& Results, const QString& FileName,
                                   const QString& Program) {
    // What the check finds in a program that failed, as hints under the count.
    QString Summary = QStringLiteral("%1: %2").arg(ShownFileName(QFileInfo(FileName).fileName()),
                                                   Results.Summary());
    for (const QString& Hint : Results.Hints)
        Summary += QLatin1Char('\n') + tr("Kontrola: ") + Hint;
    Fill(Results.Results, Summary, true, QFileInfo(FileName).absolutePath(), Program);
}

void TfrmGradeResults::ShowComparison(const ReferenceGrading::Comparison& C,
                                      const QString& Program) {
    const bool FromFile = !ReferenceGrading::IsGenerator(C.P.InputsName);
    QString Summary =
        tr("Vzor %1, vstupy %2: %3")
            .arg(ShownFileName(QFileInfo(C.P.ModelName).fileName()),
                 FromFile ? ShownFileName(QFileInfo(C.P.InputsName).fileName()) : C.P.InputsName,
                 ReferenceGrading::VerdictText(C.P, C.Results, C.V));
    for (const ReferenceGrading::Skipped& S : C.P.Left)
        Summary += QLatin1Char('\n') + ReferenceGrading::SkippedText(C.P, S);
    if (!C.Hint.isEmpty())
        Summary += QLatin1Char('\n') + tr("Kontrola: ") + C.Hint;
    Fill(C.Results, Summary, FromFile,
         QFileInfo(FromFile ? C.P.InputsName : C.P.ModelName).absolutePath(), Program);
    // The case that tells the programs apart first.
    if (C.V.Smallest >= 0)
        m_table->selectionModel()->setCurrentIndex(m_model->index(C.V.Smallest, 0),
                                                   QItemSelectionModel::NoUpdate);
}

void TfrmGradeResults::Fill(const QList<GradedTests::CaseResult>& Results, const QString& Summary,
                            bool FileLines, const QString& Folder, const QString& Program) {
    m_results = Results;
    m_fileLines = FileLines;
    m_folder = Folder;
    m_program = Program;
    m_summary->setText(Summary);
    m_model->removeRows(0, m_model->rowCount());
    for (qsizetype I = 0; I < m_results.size(); ++I) {
        const GradedTests::CaseResult& R = m_results[I];
        QList<QStandardItem*> Row{
            new QStandardItem(QString::number(I + 1)),
            new QStandardItem(FileLines ? QString::number(R.Line) : QString()),
            new QStandardItem(R.Input),
            new QStandardItem(R.Expected),
            new QStandardItem(GradedTests::ResultText(R)),
            new QStandardItem(R.Ran ? QString::number(R.Steps) : QString())};
        for (QStandardItem* Item : Row) {
            Item->setBackground(R.Pass ? PassFill : FailFill);
            Item->setForeground(R.Pass ? PassText : FailText);
            Item->setToolTip(GradedTests::ResultText(R));
        }
        Row[0]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Row[1]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Row[5]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_model->appendRow(Row);
    }
    // Shown before it is sized: a hidden column keeps the width it had.
    m_table->setColumnHidden(1, !FileLines);
    for (int C : {0, 1, 2, 3, 5})
        m_table->resizeColumnToContents(C);
    // The keyboard starts on the first case; nothing is selected, so every row shows its
    // colour.
    m_detail->clear();
    if (m_model->rowCount() > 0)
        m_table->selectionModel()->setCurrentIndex(m_model->index(0, 0),
                                                   QItemSelectionModel::NoUpdate);
    show();
    raise();
    activateWindow();
    m_table->setFocus();
}

void TfrmGradeResults::ShowDetail(int Row) {
    if (Row < 0 || Row >= m_results.size()) {
        m_detail->clear();
        return;
    }
    const GradedTests::CaseResult& R = m_results[Row];
    const QString Where = m_fileLines ? tr("Prípad %1 (riadok %2)").arg(Row + 1).arg(R.Line)
                                      : tr("Prípad %1").arg(Row + 1);
    m_detail->setText(tr("%1: „%2“ – %3").arg(Where, R.Input, GradedTests::ResultText(R)));
}

void TfrmGradeResults::cmdSaveCsvClick() {
    if (!m_saveDialog)
        m_saveDialog = MakeDialog(this, QStringLiteral("cdlSaveCsv"), tr("Uložiť výsledky skúšky"),
                                  {tr("Súbory CSV (*.csv)"), tr("Všetky súbory (*.*)")},
                                  QStringLiteral("csv"), QFileDialog::AcceptSave);
    PrepareDialog(*m_saveDialog);
    const QString Path = RunSaveDialog(*m_saveDialog);
    if (Path.isEmpty())
        return;
    try {
        WriteFileAtomically(Path, GradedTests::ResultsCsv(m_results, m_program));
    } catch (const FileError& E) {
        ShowError(this, E.Text());
    }
}
