// SPDX-License-Identifier: MIT
#include "gui/SideWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>

SideWindow::SideWindow(QWidget* Parent) : QWidget(Parent, Qt::Window) {}

void SideWindow::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(Event);
}

void SideWindow::keyReleaseEvent(QKeyEvent* Event) {
    const int Key = Event->key();
    const bool RunKey = Key == Qt::Key_F6 || Key == Qt::Key_F7 || Key == Qt::Key_F8 ||
                        Key == Qt::Key_F9 ||
                        (Key == Qt::Key_F2 && (Event->modifiers() & Qt::ControlModifier));
    if (RunKey && !Event->isAutoRepeat() && OnRunKey) {
        OnRunKey(Key, Event->modifiers());
        return;
    }
    QWidget::keyReleaseEvent(Event);
}

QString AskPicturePath(QWidget* Owner, const QString& Title, const QString& ProgramPath,
                       const QString& Kind, bool Png) {
    const QString Ext = Png ? QStringLiteral("png") : QStringLiteral("svg");
    const QFileInfo Program(ProgramPath);
    const QString Suggested =
        ProgramPath.isEmpty()
            ? Kind + QLatin1Char('.') + Ext
            : Program.dir().filePath(Program.completeBaseName() + QLatin1Char('-') + Kind +
                                     QLatin1Char('.') + Ext);
    QString Path = QFileDialog::getSaveFileName(
        Owner, Title, Suggested,
        Png ? QStringLiteral("Obrázok PNG (*.png)") : QStringLiteral("Obrázok SVG (*.svg)"));
    if (!Path.isEmpty() && !Path.endsWith(QLatin1Char('.') + Ext, Qt::CaseInsensitive))
        Path += QLatin1Char('.') + Ext;
    return Path;
}
