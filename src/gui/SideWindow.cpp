// SPDX-License-Identifier: MIT
#include "gui/SideWindow.h"

#include "gui/FileDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>

#include <algorithm>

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
        Act("actZoomIn", tr("Zväčšiť"),
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
            &SideWindow::ZoomIn);
    m_actZoomOut = Act("actZoomOut", tr("Zmenšiť"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                       &SideWindow::ZoomOut);
    m_actFit = Act("actFit", tr("Prispôsobiť oknu"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
                   &SideWindow::FitToWindow);
    const auto Png = [&] {
        return Act("actSavePng", tr("Uložiť obrázok PNG..."), {QKeySequence(Qt::CTRL | Qt::Key_S)},
                   &SideWindow::SavePng);
    };
    const auto Svg = [&] {
        return Act("actSaveSvg", tr("Uložiť obrázok SVG..."),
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
        Png ? QCoreApplication::translate("SideWindow", "Obrázok PNG (*.png)")
            : QCoreApplication::translate("SideWindow", "Obrázok SVG (*.svg)"),
        Ext);
    if (!Path.isEmpty() && !Path.endsWith(QLatin1Char('.') + Ext, Qt::CaseInsensitive))
        Path += QLatin1Char('.') + Ext;
    return Path;
}

QPoint BesidePosition(const QRect& Main, const QSize& Side, const QRect& Screen) {
    const auto Clamp = [](int At, int Length, int Low, int High) {
        return std::max(Low, std::min(At, High - Length + 1));
    };
    const int Top = Clamp(Main.top(), Side.height(), Screen.top(), Screen.bottom());
    if (Main.right() + Side.width() <= Screen.right())
        return {Main.right() + 1, Top};
    if (Main.left() - Side.width() >= Screen.left())
        return {Main.left() - Side.width(), Top};
    // The least covered lies where an edge meets the main window's or the screen's; the
    // first of equal ones is the nearest to the places above.
    const int Xs[] = {Main.right() + 1, Main.left() - Side.width(),
                      Screen.right() - Side.width() + 1, Screen.left()};
    const int Ys[] = {Main.top(), Main.bottom() + 1, Main.top() - Side.height(),
                      Screen.bottom() - Side.height() + 1, Screen.top()};
    QPoint Best;
    qint64 Least = -1;
    for (const int X : Xs) {
        for (const int Y : Ys) {
            const QRect At(QPoint(Clamp(X, Side.width(), Screen.left(), Screen.right()),
                                  Clamp(Y, Side.height(), Screen.top(), Screen.bottom())),
                           Side);
            const QRect Covered = At.intersected(Main);
            const qint64 Area = Covered.isEmpty() ? 0 : qint64(Covered.width()) * Covered.height();
            if (Least < 0 || Area < Least) {
                Least = Area;
                Best = At.topLeft();
            }
        }
    }
    return Best;
}

void ShowBeside(QWidget* Side, const QWidget* Main) {
    // A window that was moved, by this or by the person, keeps its place.
    if (Main && !Side->testAttribute(Qt::WA_Moved)) {
        const QRect MainFrame = Main->frameGeometry();
        // Its own frame is not known before it shows; the main window's is the best guess.
        const QSize Frame = Side->size() + MainFrame.size() - Main->size();
        const QScreen* Screen = Main->screen();
        if (Screen)
            Side->move(BesidePosition(MainFrame, Frame, Screen->availableGeometry()));
    }
    Side->show();
    Side->raise();
    Side->activateWindow();
}
