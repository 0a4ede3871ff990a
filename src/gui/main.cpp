// SPDX-License-Identifier: MIT
#include "files/AppInfo.h"
#include "files/FileFormats.h"
#include "files/Language.h"
#include "files/ProgramRecovery.h"
#include "gui/AppStyle.h"
#include "gui/ErrorBox.h"
#include "gui/FirstPaint.h"
#include "gui/MainWindow.h"
#include "gui/MainWindowFactory.h"
#include "gui/SoundPlayer.h"
#include "gui/StartLanguage.h"
#include "gui/StartupReport.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

// Commands report their own errors through the main window; this catches whatever
// escapes an event handler anyway, so the program goes on instead of ending.
class VendaxApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* Receiver, QEvent* Event) override {
        try {
            return QApplication::notify(Receiver, Event);
        } catch (const std::exception& E) {
            ShowError(activeWindow(), ErrorText(E));
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    VendaxApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vendax"));
    // Lets a Wayland desktop find the program's desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vendax"));
    App.setWindowIcon(QIcon(QStringLiteral(":/icons/vendax.svg")));
    AppStyle::Apply(App);
    // Before any window is made: their texts are made in the language chosen here.
    QString Warning;
    const Language::Lang Lang = StartLanguage(&Warning);
    if (!Warning.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(Warning));
    Language::Use(Lang);
    AppStyle::UseQtLanguage(App, Lang);

    const std::unique_ptr<TForm1> Form1 = MakeMainWindow();
    if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
        QRect Frame = Form1->frameGeometry();
        Frame.moveCenter(Screen->availableGeometry().center());
        Form1->move(Frame.topLeft());
    }
    Form1->KeepUnsavedProgramIn(ProgramRecovery::DefaultFolder());
    Form1->show();
    // Connecting to the sound server can wait on it; the window need not.
    FirstPaint::After(Form1.get(), OpenSoundOutput);
    // Registered last, so that it reports before the sound output opens.
    StartupReport::WhenShown(Form1.get());
    // A program that a crash or a kill kept from being saved is offered back first, before
    // any file named here replaces it (and asks about it).
    Form1->OfferUnsavedProgram();
    // Files named on the command line, or by a file manager through the desktop entry,
    // open in the shown window, so that an error box has a window to stand over. Qt has
    // taken its own options (-platform, -style…) out of the list already.
    Form1->OpenFiles(QCoreApplication::arguments().mid(1));
    return App.exec();
}
