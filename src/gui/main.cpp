#include "AppInfo.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    QMainWindow W;
    W.setWindowTitle(QString::fromUtf8(AppInfo::MainCaption));
    W.show();
    return App.exec();
}
