// SPDX-License-Identifier: MIT
#include "gui/ErrorBox.h"

#include "files/AppInfo.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

void ShowError(QWidget* Parent, const QString& Text) {
    QMessageBox Box(QMessageBox::Critical, QCoreApplication::translate("AppInfo", AppInfo::Title),
                    Text, QMessageBox::Ok, Parent);
    Box.setObjectName(QStringLiteral("ErrorBox"));
    Box.exec();
}

KeepAnswer AskBeforeDropping(QWidget* Parent, const QString& BoxName, const QString& Text,
                             const QString& Keep, const QString& KeepName, const QString& Drop) {
    QMessageBox Box(QMessageBox::Question, QCoreApplication::translate("AppInfo", AppInfo::Title),
                    Text, QMessageBox::NoButton, Parent);
    Box.setObjectName(BoxName);
    QPushButton* KeepButton = Box.addButton(Keep, QMessageBox::AcceptRole);
    KeepButton->setObjectName(KeepName);
    QPushButton* DropButton = Box.addButton(Drop, QMessageBox::DestructiveRole);
    DropButton->setObjectName(QStringLiteral("cmdDropChanges"));
    QPushButton* Cancel =
        Box.addButton(QCoreApplication::translate("ErrorBox", "&Zrušiť"), QMessageBox::RejectRole);
    Cancel->setObjectName(QStringLiteral("cmdCancelChanges"));
    Box.setDefaultButton(KeepButton);
    Box.setEscapeButton(Cancel);
    Box.exec();
    if (Box.clickedButton() == KeepButton)
        return KeepAnswer::Keep;
    return Box.clickedButton() == DropButton ? KeepAnswer::Drop : KeepAnswer::Cancel;
}
