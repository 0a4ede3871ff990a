// SPDX-License-Identifier: MIT
#include "gui/MainWindowFactory.h"

#include "gui/FormAbout.h"
#include "gui/FormExport.h"
#include "gui/FormInputBoxEx.h"
#include "gui/FormInstrEdit.h"
#include "gui/FormTestSuite.h"
#include "gui/GuiPort.h"
#include "gui/MainWindow.h"

std::unique_ptr<TForm1> MakeMainWindow() {
    // The main window first, so that it is the application's main window; then the other
    // windows, its children, each once.
    auto Form1 = std::make_unique<TForm1>();
    auto* frmAbout = new TfrmAbout(Form1.get());
    auto* frmInstrEdit = new TfrmInstrEdit(Form1.get());
    auto* frmExport = new TfrmExport(Form1.get());
    auto* InputBoxEx = new TInputBoxEx(Form1.get());
    auto* frmTestSuite = new TfrmTestSuite(Form1.get());
    Form1->SetAbout(frmAbout);
    Form1->Port().SetDialogs(frmInstrEdit, InputBoxEx, frmExport, frmTestSuite);
    return Form1;
}
