// SPDX-License-Identifier: MIT
#pragma once

#include "files/HtmlExport.h"
#include "kernel/TuringMachine.h"

#include <QString>

// Everything the workbench needs from a person or from the desktop. The window answers
// with real dialogs; tests and the command line answer with scripted or fixed replies.
struct TestSuiteOptions {
    QString FileName;
    bool ConfirmEachInput = false;
    bool DumpBand = true;
};

enum class FileKind { Instructions = 1, Tape = 2 };

// Results of the instruction editor.
enum class EditorResult { Ok = 1, Cancel = 2, AddNext = 6 };

class WorkbenchPort {
public:
    virtual ~WorkbenchPort() = default;

    virtual void PlaySound(const QString& Name) = 0;
    virtual void WarningBox(const QString& Caption, const QString& Text) = 0;
    // Yes answers true.
    virtual bool QuestionBox(const QString& Caption, const QString& Text) = 0;
    virtual void ProcessEvents() = 0;
    virtual void SetBusyCursor(bool Busy) = 0;

    // The instruction editor, shown modally; it edits Instr in place and returns an
    // EditorResult.
    virtual EditorResult ShowInstrEditor(bool AddMode, TInstruction& Instr) = 0;
    // The units prompt; Text holds the last answer and receives the new one.
    virtual bool ShowPrompt(const QString& Caption, const QString& Prompt, QString& Text) = 0;

    // The shared open and save dialogs; an empty result means cancelled.
    virtual QString OpenFileName(FileKind Kind) = 0;
    virtual QString SaveFileName(FileKind Kind) = 0;

    virtual bool ShowExportOptions(ExportOptions& Options) = 0;
    virtual QString ExportFileName() = 0;
    // Opens a written page with the desktop's default program; false when that failed.
    virtual bool OpenDocument(const QString& Path) = 0;
    virtual void InfoBeep() = 0;

    virtual bool ShowTestSuite(TestSuiteOptions& Options) = 0;
};

// A port that answers like a person who confirms nothing and hears nothing: the command
// line's, and the base of scripted test ports.
class QuietPort : public WorkbenchPort {
public:
    void PlaySound(const QString&) override {}
    void WarningBox(const QString&, const QString&) override {}
    bool QuestionBox(const QString&, const QString&) override { return false; }
    void ProcessEvents() override {}
    void SetBusyCursor(bool) override {}
    EditorResult ShowInstrEditor(bool, TInstruction&) override { return EditorResult::Cancel; }
    bool ShowPrompt(const QString&, const QString&, QString&) override { return false; }
    QString OpenFileName(FileKind) override { return {}; }
    QString SaveFileName(FileKind) override { return {}; }
    bool ShowExportOptions(ExportOptions&) override { return false; }
    QString ExportFileName() override { return {}; }
    bool OpenDocument(const QString&) override { return false; }
    void InfoBeep() override {}
    bool ShowTestSuite(TestSuiteOptions&) override { return false; }
};
