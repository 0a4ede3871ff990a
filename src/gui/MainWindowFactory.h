// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class TForm1;

// The main window with the dialogs it asks through: the About window, the instruction
// editor, the prompt, the export options and the test suite, each made once and kept
// hidden until a command shows it. The program starts with this window and the window
// tests test this one, so that a dialog left out here is missed by both.
std::unique_ptr<TForm1> MakeMainWindow();
