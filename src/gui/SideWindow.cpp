// SPDX-License-Identifier: MIT
#include "gui/SideWindow.h"

#include "gui/FileDialogs.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>

SideWindow::SideWindow(QWidget* Parent) : QWidget(Parent, Qt::Window) {}

void SideWindow::AddPictureActions(bool SvgFirst) {
    const auto Act = [this](const char* Name, const QString& Text, const QList<QKeySequence>& Keys,
                            void (SideWindow::*Handler)()) {
        auto* A = new QAction(Text, this);
        A->setObjectName(QString::fromLatin1(Name));
        A->setShortcuts(Keys);
        A->setShortcutContext(Qt::WindowShortcut);
        // Called when triggered, so the window's own function runs.
        connect(A, &QAction::triggered, this, [this, Handler] { (this->*Handler)(); });
        addAction(A);
        return A;
    };
    m_actZoomIn =
        Act("actZoomIn", QStringLiteral("Zväčšiť"),
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
            &SideWindow::ZoomIn);
    m_actZoomOut = Act("actZoomOut", QStringLiteral("Zmenšiť"),
                       {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &SideWindow::ZoomOut);
    m_actFit = Act("actFit", QStringLiteral("Prispôsobiť oknu"),
                   {QKeySequence(Qt::CTRL | Qt::Key_0)}, &SideWindow::FitToWindow);
    const auto Png = [&] {
        return Act("actSavePng", QStringLiteral("Uložiť obrázok PNG..."),
                   {QKeySequence(Qt::CTRL | Qt::Key_S)}, &SideWindow::SavePng);
    };
    const auto Svg = [&] {
        return Act("actSaveSvg", QStringLiteral("Uložiť obrázok SVG..."),
                   {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, &SideWindow::SaveSvg);
    };
    if (SvgFirst) {
        m_actSave[0] = Svg();
        m_actSave[1] = Png();
    } else {
        m_actSave[0] = Png();
        m_actSave[1] = Svg();
    }
}

void SideWindow::AddPictureItems(QMenu& Menu) const {
    Menu.addAction(m_actZoomIn);
    Menu.addAction(m_actZoomOut);
    Menu.addAction(m_actFit);
    Menu.addSeparator();
    Menu.addAction(m_actSave[0]);
    Menu.addAction(m_actSave[1]);
}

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
    QString Path = FileDialogs::AskSaveName(
        Owner, QStringLiteral("cdlSavePicture"), Title, Suggested,
        Png ? QStringLiteral("Obrázok PNG (*.png)") : QStringLiteral("Obrázok SVG (*.svg)"), Ext);
    if (!Path.isEmpty() && !Path.endsWith(QLatin1Char('.') + Ext, Qt::CaseInsensitive))
        Path += QLatin1Char('.') + Ext;
    return Path;
}
