// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QWidget;

// Where an error that a command does not handle ends up: a message box with the error's
// text, captioned with the application title.
void ShowError(QWidget* Parent, const QString& Text);
