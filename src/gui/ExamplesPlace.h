// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QFileDialog;

// The folder of example programs, shown in every file dialog's side bar as "Príklady".
namespace ExamplesPlace {

// The installed examples beside the program (share/vendax/examples), or those of the
// source tree the program was built from; empty when neither is there.
QString Folder();

// Adds the folder to the dialog's side bar under its Slovak name. Nothing happens when
// there is no folder.
void AddTo(QFileDialog* Dialog);

} // namespace ExamplesPlace
