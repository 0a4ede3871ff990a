// SPDX-License-Identifier: MIT
#include "gui/GuiPort.h"

#include "files/AppInfo.h"
#include "gui/FileDialogs.h"
#include "gui/FormExport.h"
#include "gui/FormInputBoxEx.h"
#include "gui/FormInstrEdit.h"
#include "gui/FormTestSuite.h"
#include "gui/SoundPlayer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>

namespace {

// Answers the program's requests for dialogs, messages, sounds and the busy cursor with Qt
// widgets. The three file dialogs are made when first asked for and then kept; each run sets the
// filter, clears the name, shows the dialog and returns an absolute path, or an empty string on
// cancel. The other dialogs come in through SetDialogs, and until then requests for them answer as
// if the user had cancelled. RunFileDialog picks filters by their position, so the order of the
// entries in the text below matters, in translations too.
QString FilterA() {
    return QCoreApplication::translate(
        "GuiPort", "Súbor inštrukcií (*.tur);;Súbor pásky (*.bnd);;Všetky súbory (*.*)");
}
QString FilterB() {
    return QCoreApplication::translate("GuiPort", "HTML súbory (*.htm);;Všetky súbory (*.*)");
}

QFileDialog* MakeDialog(QWidget* Owner, const QString& Objectname, const QString& Filter,
                        QFileDialog::AcceptMode Mode) {
    // The filter text is split at the double semicolons, so the position of an entry there becomes
    // its index in nameFilters().
    auto* Dialog = FileDialogs::Make(Owner, Objectname, QString(),
                                     Filter.split(QStringLiteral(";;")), QString(), Mode);
    // The open dialog accepts a name that does not exist; the save dialogs replace a
    // file without asking, as the commands expect.
    Dialog->setFileMode(QFileDialog::AnyFile);
    Dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    return Dialog;
}

// Every dialog opens with an empty name, so Enter cannot overwrite the last export or
// load a program as a tape. selectFile() ignores an empty name, so the name box itself
// is cleared; the folder stays where the user left it.
void ClearFileName(QFileDialog* Dialog) {
    // Looks for the name box by the object name Qt's own file dialog gives it. If there is no such
    // child, nothing is cleared.
    if (auto* Name = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        Name->clear();
}

} // namespace

GuiPort::GuiPort(QWidget* Owner) : m_owner(Owner) {}

QFileDialog* GuiPort::cdlOpen() {
    if (!m_open)
        m_open = MakeDialog(m_owner, QStringLiteral("cdlOpen"), FilterA(), QFileDialog::AcceptOpen);
    return m_open;
}

QFileDialog* GuiPort::cdlSave() {
    if (!m_save)
        m_save = MakeDialog(m_owner, QStringLiteral("cdlSave"), FilterA(), QFileDialog::AcceptSave);
    return m_save;
}

QFileDialog* GuiPort::cdlSave2() {
    if (!m_save2) {
        m_save2 =
            MakeDialog(m_owner, QStringLiteral("cdlSave2"), FilterB(), QFileDialog::AcceptSave);
        // Added to a name typed without an extension. The other two dialogs get theirs in
        // RunFileDialog, as it depends on the kind of file.
        m_save2->setDefaultSuffix(QStringLiteral("html"));
    }
    return m_save2;
}

GuiPort::~GuiPort() = default;

// The pointers are only stored and the destructor deletes none of them, so the dialogs must
// outlive their use here. Null is allowed for each.
void GuiPort::SetDialogs(TfrmInstrEdit* InstrEdit, TInputBoxEx* InputBox, TfrmExport* Export,
                         TfrmTestSuite* TestSuite) {
    m_instrEdit = InstrEdit;
    m_inputBox = InputBox;
    m_export = Export;
    m_testSuite = TestSuite;
}

void GuiPort::PlaySound(const QString& Name) {
    PlayWaveResource(Name);
}

void GuiPort::WarningBox(const QString& Caption, const QString& Text) {
    QMessageBox::warning(m_owner, Caption, Text, QMessageBox::Ok);
}

bool GuiPort::QuestionBox(const QString& Caption, const QString& Text) {
    // Closing the box without an answer counts as No, since only Yes gives true.
    return QMessageBox::question(m_owner, Caption, Text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void GuiPort::ProcessEvents() {
    QCoreApplication::processEvents();
}

void GuiPort::SetBusyCursor(bool Busy) {
    // Qt keeps override cursors on a stack, so each call with true needs one with false; two calls
    // with true and one with false leave the wait cursor on.
    if (Busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

EditorResult GuiPort::ShowInstrEditor(bool AddMode, TInstruction& Instr) {
    return m_instrEdit ? m_instrEdit->Execute(AddMode, Instr) : EditorResult::Cancel;
}

bool GuiPort::ShowPrompt(const QString& Caption, const QString& Prompt, QString& Text) {
    if (!m_inputBox)
        return false;
    // The same input box serves every prompt, so its text and caption are set before each run.
    m_inputBox->SetPrompt(Prompt);
    m_inputBox->setWindowTitle(Caption);
    return m_inputBox->Execute(Text);
}

QString GuiPort::RunFileDialog(QFileDialog* Dialog, FileKind Kind) {
    const QStringList Filters = Dialog->nameFilters();
    // Matches the order in FilterA: instructions first, tape second.
    const int Entry = Kind == FileKind::Instructions ? 0 : 1;
    if (Entry < Filters.size())
        Dialog->selectNameFilter(Filters[Entry]);
    // Set on each run because one dialog serves both kinds; otherwise a tape saved after a program
    // could get the program's extension.
    Dialog->setDefaultSuffix(Kind == FileKind::Instructions ? QStringLiteral("tur")
                                                            : QStringLiteral("bnd"));
    ClearFileName(Dialog);
    const bool Accepted = Dialog->exec() == QDialog::Accepted && !Dialog->selectedFiles().isEmpty();
    // The path must be taken before the name is cleared below, because selectedFiles() follows the
    // name box.
    const QString Path =
        Accepted ? QFileInfo(Dialog->selectedFiles().constFirst()).absoluteFilePath() : QString();
    // Cleared again after the run, so the name does not linger in the kept dialog.
    ClearFileName(Dialog);
    return Path;
}

QString GuiPort::OpenFileName(FileKind Kind) {
    return RunFileDialog(cdlOpen(), Kind);
}
QString GuiPort::SaveFileName(FileKind Kind) {
    return RunFileDialog(cdlSave(), Kind);
}

bool GuiPort::ShowExportOptions(ExportOptions& Options) {
    // Without an export dialog the answer is false, the same as a cancel, and Options is left
    // alone.
    return m_export && m_export->Execute(Options);
}

QString GuiPort::ExportFileName() {
    QFileDialog* Dialog = cdlSave2();
    // value(0) gives an empty string for an empty list, where an index would fail.
    Dialog->selectNameFilter(Dialog->nameFilters().value(0));
    ClearFileName(Dialog);
    const bool Accepted = Dialog->exec() == QDialog::Accepted && !Dialog->selectedFiles().isEmpty();
    const QString Path =
        Accepted ? QFileInfo(Dialog->selectedFiles().constFirst()).absoluteFilePath() : QString();
    ClearFileName(Dialog);
    return Path;
}

bool GuiPort::OpenDocument(const QString& Path) {
    // fromLocalFile turns the path into a proper URL, so a "#" or "%" in a file name is not read
    // as URL syntax. The result tells whether the desktop took the request, not whether the
    // document was shown.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(Path));
}

void GuiPort::InfoBeep() {
    QApplication::beep();
}

bool GuiPort::ShowTestSuite(TestSuiteOptions& Options) {
    return m_testSuite && m_testSuite->Execute(Options);
}
