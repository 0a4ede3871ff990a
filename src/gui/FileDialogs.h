// SPDX-License-Identifier: MIT
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QWidget;

// Every file dialog of the program is made here, so they all look and behave alike: Qt's own
// dialog rather than the desktop's, the examples in the side bar as "Príklady", columns wide
// enough for their Slovak texts, and nothing remembered between runs.
namespace FileDialogs {

// A dialog made once and kept by its owner. Name: its object name; Suffix: added to a name
// typed without one.
QFileDialog* Make(QWidget* Owner, const QString& Name, const QString& Title,
                  const QStringList& Filters, const QString& Suffix, QFileDialog::AcceptMode Mode);

// Asks once for the name of a file to write, offering Suggested (a bare name: in the folder
// the dialogs were last in). Empty when the person cancels.
QString AskSaveName(QWidget* Owner, const QString& Name, const QString& Title,
                    const QString& Suggested, const QString& Filter, const QString& Suffix);

} // namespace FileDialogs
