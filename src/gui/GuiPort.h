// SPDX-License-Identifier: MIT
#pragma once

#include "workbench/WorkbenchPort.h"

#include <QPointer>

class QFileDialog;
class QWidget;
class TfrmInstrEdit;
class TInputBoxEx;
class TfrmExport;
class TfrmTestSuite;

// The workbench's questions answered by real dialogs on the desktop.
class GuiPort : public WorkbenchPort {
public:
    explicit GuiPort(QWidget* Owner);
    ~GuiPort() override;

    // The dialogs are created after the main window, in the program's start-up order.
    void SetDialogs(TfrmInstrEdit* InstrEdit, TInputBoxEx* InputBox, TfrmExport* Export,
                    TfrmTestSuite* TestSuite);

    void PlaySound(const QString& Name) override;
    void WarningBox(const QString& Caption, const QString& Text) override;
    bool QuestionBox(const QString& Caption, const QString& Text) override;
    void ProcessEvents() override;
    void SetBusyCursor(bool Busy) override;
    EditorResult ShowInstrEditor(bool AddMode, TInstruction& Instr) override;
    bool ShowPrompt(const QString& Caption, const QString& Prompt, QString& Text) override;
    QString OpenFileName(FileKind Kind) override;
    QString SaveFileName(FileKind Kind) override;
    bool ShowExportOptions(ExportOptions& Options) override;
    QString ExportFileName() override;
    bool OpenDocument(const QString& Path) override;
    void InfoBeep() override;
    bool ShowTestSuite(TestSuiteOptions& Options) override;

    // The file dialogs are made when first used: building one costs more than the rest
    // of the start-up together.
    QFileDialog* cdlOpen();
    QFileDialog* cdlSave();
    QFileDialog* cdlSave2();

private:
    QString RunFileDialog(QFileDialog* Dialog, FileKind Kind);

    QWidget* m_owner;
    QFileDialog* m_open = nullptr;
    QFileDialog* m_save = nullptr;
    QFileDialog* m_save2 = nullptr;
    QPointer<TfrmInstrEdit> m_instrEdit;
    QPointer<TInputBoxEx> m_inputBox;
    QPointer<TfrmExport> m_export;
    QPointer<TfrmTestSuite> m_testSuite;
};
