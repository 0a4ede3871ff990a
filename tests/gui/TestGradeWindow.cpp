// The graded tests in the window: the examples in the file dialogs' side bar.
#include "ExamplesPlace.h"
#include "FormTestSuite.h"
#include "GuiPort.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QUrl>
#include <QtTest>

namespace {

// The texts the side bar shows, in order.
QStringList Places(QFileDialog* Dialog) {
    auto* Sidebar = Dialog->findChild<QListView*>(QStringLiteral("sidebar"));
    if (!Sidebar || !Sidebar->model())
        return {};
    QStringList Names;
    for (int Row = 0; Row < Sidebar->model()->rowCount(); ++Row)
        Names << Sidebar->model()->index(Row, 0).data().toString();
    return Names;
}

} // namespace

class TestGradeWindow : public QObject {
    Q_OBJECT
private slots:
    void examplesAreAPlaceInEveryFileDialog();
};

void TestGradeWindow::examplesAreAPlaceInEveryFileDialog() {
    // Built from this tree and not installed: the source tree's examples.
    const QString Folder = ExamplesPlace::Folder();
    QVERIFY(!Folder.isEmpty());
    QVERIFY(QFileInfo::exists(Folder + QStringLiteral("/sucet.tsk")));
    const QUrl Url = QUrl::fromLocalFile(Folder);

    GuiPort Port(nullptr);
    TfrmTestSuite Suite;
    const QList<QFileDialog*> Dialogs{Port.cdlOpen(), Port.cdlSave(), Port.cdlSave2(),
                                      Suite.findChild<QFileDialog*>(QStringLiteral("cdlOpen"))};
    for (QFileDialog* Dialog : Dialogs) {
        QVERIFY(Dialog);
        QVERIFY2(Dialog->sidebarUrls().contains(Url), qPrintable(Dialog->objectName()));
        QVERIFY2(Places(Dialog).contains(QStringLiteral("Príklady")),
                 qPrintable(Places(Dialog).join(QLatin1Char(','))));
        // The places the dialog offered before are still there.
        QVERIFY(Dialog->sidebarUrls().size() >= 2);
    }
    // The name stays when the side bar names its places again.
    QFileDialog* Open = Port.cdlOpen();
    Open->setDirectory(Folder);
    Open->show();
    QTest::qWait(200);
    QVERIFY(Places(Open).contains(QStringLiteral("Príklady")));
    Open->hide();
    delete Port.cdlOpen();
    delete Port.cdlSave();
    delete Port.cdlSave2();
}

QTEST_MAIN(TestGradeWindow)
#include "TestGradeWindow.moc"
