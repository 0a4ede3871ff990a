// SPDX-License-Identifier: MIT
#pragma once

#include "grading/GradedTests.h"
#include "grading/ReferenceGrading.h"

#include <QDialog>

#include <functional>

class QFileDialog;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

// "Výsledky skúšky": the graded cases of the window's program, passing rows green and
// failing rows red. It stays open beside the main window; a double click or Enter on a
// row asks the main window to set that case up, so it can be stepped through.
class TfrmGradeResults : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGradeResults(QWidget* Parent = nullptr);

    // Fills the table and shows the window, without taking it from the main window if it
    // was already open. Program names the graded program in the saved CSV.
    void ShowResults(const GradedTests::Session& Results, const QString& FileName,
                     const QString& Program = QString());
    // The same for the window's program compared with a model solution: the expected
    // column holds what the model gave.
    void ShowComparison(const ReferenceGrading::Comparison& C, const QString& Program = QString());

    // The case file to grade, from an open dialog; empty when cancelled.
    QString AskCaseFile();
    // What "Porovnať so vzorovým riešením..." compares with: false when cancelled.
    struct ReferenceQuestion {
        QString Model;
        QString Inputs;
        QString Compare = QStringLiteral("tape");
    };
    bool AskReference(ReferenceQuestion& Q);
    // The file dialogs, replaceable by tests.
    std::function<QString(QFileDialog&)> RunOpenDialog;
    std::function<QString(QFileDialog&)> RunSaveDialog;
    std::function<bool(QDialog&)> RunReferenceDialog;

    QTableView* tblResults() const { return m_table; }

signals:
    // The person picked a case: its input, to be put on the main window's tape.
    void CaseChosen(const QString& Input);

private:
    static constexpr int ResultColumn = 4;
    void cmdSaveCsvClick();
    void Fill(const QList<GradedTests::CaseResult>& Results, const QString& Summary, bool FileLines,
              const QString& Folder, const QString& Program);
    void ShowDetail(int Row);
    // Each file dialog opens in the case file's folder with no name typed.
    void PrepareDialog(QFileDialog& Dialog) const;

    QLabel* m_summary = nullptr;
    QLabel* m_detail = nullptr;
    QString m_folder;
    QString m_program;
    bool m_fileLines = true;
    ReferenceQuestion m_lastReference;
    QTableView* m_table = nullptr;
    QStandardItemModel* m_model = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
    QFileDialog* m_openDialog = nullptr;
    QFileDialog* m_saveDialog = nullptr;
    QFileDialog* m_modelDialog = nullptr;
    QList<GradedTests::CaseResult> m_results;
};
