// SPDX-License-Identifier: MIT
// The baseline of bench/startup.sh: a minimal Qt Widgets main window (a menu bar, a table, a
// list, a few controls and a status line) in the same style and font machinery as the
// workbench, centred and shown the same way, reporting the same figures.
#include "gui/StartupReport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTableWidget>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    App.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QMainWindow Window;
    Window.setWindowTitle(QStringLiteral("Minimal window"));
    QMenu* File = Window.menuBar()->addMenu(QStringLiteral("&File"));
    File->addAction(QStringLiteral("&Open..."));
    File->addAction(QStringLiteral("&Save"));
    File->addSeparator();
    File->addAction(QStringLiteral("E&xit"), &App, &QApplication::quit);
    Window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));

    auto* Central = new QWidget;
    auto* Rows = new QVBoxLayout(Central);
    auto* Table = new QTableWidget(4, 40);
    for (int Column = 0; Column < Table->columnCount(); ++Column)
        Table->setItem(1, Column, new QTableWidgetItem(QStringLiteral("0")));
    Rows->addWidget(Table);
    auto* Bottom = new QHBoxLayout;
    auto* List = new QListWidget;
    for (int Line = 0; Line < 20; ++Line)
        List->addItem(QStringLiteral("%1 0 1 R %2").arg(Line).arg(Line + 1));
    Bottom->addWidget(List);
    auto* Controls = new QVBoxLayout;
    Controls->addWidget(new QLineEdit);
    Controls->addWidget(new QSpinBox);
    Controls->addWidget(new QPushButton(QStringLiteral("Run")));
    Controls->addWidget(new QPushButton(QStringLiteral("Step")));
    Controls->addStretch();
    Bottom->addLayout(Controls);
    Rows->addLayout(Bottom);
    Window.setCentralWidget(Central);
    Window.statusBar()->showMessage(QStringLiteral("Ready"));
    Window.resize(630, 327);

    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        QRect Frame = Window.frameGeometry();
        Frame.moveCenter(Screen->availableGeometry().center());
        Window.move(Frame.topLeft());
    }
    Window.show();
    StartupReport::WhenShown(&Window);
    return App.exec();
}
