// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QWidget;

// Where an error that a command does not handle ends up: a message box with the error's
// text, captioned with the application title.
void ShowError(QWidget* Parent, const QString& Text);

// The question before unsaved work goes: Text, a button that keeps the work (Keep, the
// default), one that drops it (Drop) and "Zrušiť" (Escape). The box and its buttons carry
// the object names BoxName, KeepName, "cmdDropChanges" and "cmdCancelChanges".
enum class KeepAnswer { Keep, Drop, Cancel };
KeepAnswer AskBeforeDropping(QWidget* Parent, const QString& BoxName, const QString& Text,
                             const QString& Keep, const QString& KeepName, const QString& Drop);
