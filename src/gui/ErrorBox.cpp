// SPDX-License-Identifier: MIT
#include "gui/ErrorBox.h"

#include "files/AppInfo.h"

#include <QMessageBox>

void ShowError(QWidget* Parent, const QString& Text) {
    QMessageBox Box(QMessageBox::Critical, QString::fromUtf8(AppInfo::Title), Text, QMessageBox::Ok,
                    Parent);
    Box.setObjectName(QStringLiteral("ErrorBox"));
    Box.exec();
}
