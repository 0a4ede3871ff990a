// SPDX-License-Identifier: MIT
#pragma once

#include "workbench/GradedTests.h"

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
    // was already open.
    void ShowResults(const GradedTests::Session& Results, const QString& FileName);

    // The case file to grade, from an open dialog; empty when cancelled.
    QString AskCaseFile();
    // The file dialogs, replaceable by tests.
    std::function<QString(QFileDialog&)> RunOpenDialog;
    std::function<QString(QFileDialog&)> RunSaveDialog;

    QTableView* tblResults() const { return m_table; }

signals:
    // The person picked a case: its input, to be put on the main window's tape.
    void CaseChosen(const QString& Input);

private:
    void cmdSaveCsvClick();

    QLabel* m_summary = nullptr;
    QTableView* m_table = nullptr;
    QStandardItemModel* m_model = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
    QFileDialog* m_openDialog = nullptr;
    QFileDialog* m_saveDialog = nullptr;
    QList<GradedTests::CaseResult> m_results;
};
