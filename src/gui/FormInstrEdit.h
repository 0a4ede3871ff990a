// SPDX-License-Identifier: MIT
#pragma once

#include "kernel/TuringMachine.h"
#include "workbench/WorkbenchPort.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The instruction editor. Its six boxes stay in step with the caller's instruction
// while the dialog is open, so the buttons only have to close it with their result.
class TfrmInstrEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInstrEdit(QWidget* Parent = nullptr);

    // Shows the editor modally over Instr, which it edits in place. Returns 1 (OK),
    // 2 (Storno, Esc, close box) or 6 (Pridať ďalšiu).
    EditorResult Execute(bool AddMode, TInstruction& Instr);

    // Add mode shows "Pridať ďalšiu" and makes it the default button; edit mode hides
    // it and makes OK the default.
    void SetAddMode(bool AddMode);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FormShow();
    void WriteField(std::string TInstruction::*Field, const QString& Text);
    void txtIDChange(const QString& Text);
    void txtReadChange(const QString& Text);
    void txtWriteChange(const QString& Text);
    void txtNextChange(const QString& Text);
    void txtDirectionChange(const QString& Text);
    void txtCommentChange(const QString& Text);
    bool txtIDKeyDown(QLineEdit* Box, int Key);
    void cmdOKClick();

    // The instruction being edited; set only while Execute runs.
    TInstruction* m_instr = nullptr;

    QGroupBox* fraInstr;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QLineEdit *txtID, *txtRead, *txtWrite, *txtNext, *txtDirection, *txtComment;
    QPushButton *cmdOK, *cmdCancel, *cmdOKNext;
};
