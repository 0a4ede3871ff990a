// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

// The machine, its files and its page all speak Windows-1250. Text crosses into Unicode
// only where a person sees it or types it.
namespace Cp1250 {

QString ToUnicode(const QByteArray& Bytes);
QString ToUnicode(const std::string& Bytes);
QChar ToUnicode(char Byte);
// Appends the text in UTF-8 without a detour through UTF-16: the command line prints
// millions of tape rows.
void AppendUtf8(QByteArray& Out, const std::string& Bytes);

// A character the code page cannot hold becomes "?". (Qt's own encoder would write the
// substitute byte 26, which ends a tape file.)
QByteArray FromUnicode(const QString& Text);
std::string ToStd(const QString& Text);

} // namespace Cp1250
