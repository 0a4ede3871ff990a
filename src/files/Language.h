// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

// The language the window and the command line speak. Slovak is the language the texts
// are written in, so it needs no translation; English comes from the translations built
// into the program, one per library, under :/i18n.
namespace Language {

enum class Lang { Slovak, English };

// "sk" and "en".
QString Code(Lang L);
// The language a code names, in any case and with blanks around it; nothing for a code it
// does not know.
std::optional<Lang> FromCode(const QString& Code);

// The language VENDAX_LANG asks for. Nothing when it is unset or empty, and nothing with
// *Unknown set to the value when it names no language this program speaks.
std::optional<Lang> FromEnvironment(QString* Unknown = nullptr);

// Makes every text that goes through Qt's translation from now on speak L: Slovak removes
// the English translations again. Needs a QCoreApplication; call it before the first text
// is made, since texts made earlier keep their language.
void Use(Lang L);
Lang Current();

// The window's own choice, kept from one start to the next in a file of its own (Qt's
// settings are kept nowhere, so that the file dialogs remember nothing). Nothing when no
// choice was saved or the file cannot be read.
QString SavedChoicePath();
std::optional<Lang> Saved();
// False when the file could not be written.
bool Save(Lang L);

} // namespace Language
