// SPDX-License-Identifier: MIT
// The program's file dialogs, all of them: the examples as "Príklady" in the side bar, nothing
// read from or written to the settings Qt's dialogs share between programs, Slovak texts and
// dates, and columns wide enough for them.
#include "gui/AppStyle.h"
#include "gui/FormGradeResults.h"
#include "gui/FormTestSuite.h"
#include "gui/GuiPort.h"
#include "gui/SideWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The user's configuration folder of this test, with what other Qt programs left in their
// shared settings: a side bar with another build's examples, a history, a last folder.
QTemporaryDir* ConfigHome = nullptr;
QTemporaryDir* Foreign = nullptr;

QString SharedSettingsFile() {
    return ConfigHome->filePath(QStringLiteral("QtProject.conf"));
}

QByteArray ReadAll(const QString& Path) {
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

QStringList Places(QFileDialog& Dialog) {
    auto* Sidebar = Dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    QStringList Names;
    for (int Row = 0; Sidebar && Sidebar->model() && Row < Sidebar->model()->rowCount(); ++Row)
        Names << Sidebar->model()->index(Row, 0).data().toString();
    return Names;
}

// Shows one of the program's dialogs as its command does and hands it to Look while it is
// open; the dialog is then cancelled and goes as its owner lets it go.
using Look = std::function<void(QFileDialog&)>;
using Opener = std::function<void(const Look&)>;

void WhileModal(const Look& L) {
    QTimer::singleShot(0, [L] {
        QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
        auto* Dialog = static_cast<QFileDialog*>(QApplication::activeModalWidget());
        L(*Dialog);
        Dialog->reject();
    });
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogsKeepNothingOfOtherPrograms_data();
    void dialogsKeepNothingOfOtherPrograms();
    void detailsAreSlovakAndWholeInTheirColumns();
};

void TestFileDialogs::initTestCase() {
    AppStyle::Apply(*qApp);
    QVERIFY(QDir(Foreign->path()).mkdir(QStringLiteral("examples")));
    const QByteArray Url = QUrl::fromLocalFile(Foreign->path()).toEncoded();
    QFile Shared(SharedSettingsFile());
    QVERIFY(Shared.open(QIODevice::WriteOnly));
    Shared.write("[FileDialog]\n"
                 "history=" +
                 Url +
                 "\n"
                 "lastVisited=" +
                 Url +
                 "\n"
                 "shortcuts=file:, " +
                 Url +
                 "/examples\n"
                 "viewMode=List\n");
}

void TestFileDialogs::dialogsKeepNothingOfOtherPrograms_data() {
    QTest::addColumn<Opener>("open");
    // GuiPort's dialogs are kept, as the window keeps them, until the port goes.
    const auto PortDialog = [](QFileDialog* (GuiPort::*Make)()) {
        return Opener([Make](const Look& L) {
            GuiPort Port(nullptr);
            L(*(Port.*Make)());
            delete (Port.*Make)();
        });
    };
    QTest::newRow("Otvoriť súbor inštrukcií") << PortDialog(&GuiPort::cdlOpen);
    QTest::newRow("Uložiť inštrukcie") << PortDialog(&GuiPort::cdlSave);
    QTest::newRow("Exportovať do HTML") << PortDialog(&GuiPort::cdlSave2);
    QTest::newRow("testovacia sada") << Opener([](const Look& L) {
        TfrmTestSuite Suite;
        L(*Suite.cdlOpen());
    });
    QTest::newRow("súbor skúšky") << Opener([](const Look& L) {
        QWidget Main;
        auto* Results = new TfrmGradeResults(&Main);
        Results->RunOpenDialog = [&](QFileDialog& D) {
            L(D);
            return QString();
        };
        Results->AskCaseFile();
    });
    QTest::newRow("obrázok diagramu alebo behu") << Opener([](const Look& L) {
        WhileModal(L);
        AskPicturePath(nullptr, QStringLiteral("Uložiť diagram stavov"), QString(),
                       QStringLiteral("diagram"), true);
    });
}

void TestFileDialogs::dialogsKeepNothingOfOtherPrograms() {
    QFETCH(Opener, open);
    const QByteArray Before = ReadAll(SharedSettingsFile());
    bool Looked = false;
    open([&](QFileDialog& Dialog) {
        Looked = true;
        QVERIFY2(Places(Dialog).contains(QStringLiteral("Príklady")),
                 qPrintable(Places(Dialog).join(QLatin1Char(','))));
        QVERIFY2(!Places(Dialog).contains(QStringLiteral("examples")),
                 qPrintable(Places(Dialog).join(QLatin1Char(','))));
        QVERIFY(!Dialog.history().contains(Foreign->path()));
        QVERIFY(Dialog.directory().absolutePath() != Foreign->path());
        QCOMPARE(Dialog.viewMode(), QFileDialog::Detail);
    });
    QVERIFY(Looked);
    // Gone, it wrote nothing back, and nothing else appeared beside the shared file.
    QCOMPARE(ReadAll(SharedSettingsFile()), Before);
    QCOMPARE(QDir(ConfigHome->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("QtProject.conf")});
}

void TestFileDialogs::detailsAreSlovakAndWholeInTheirColumns() {
    if (!AppStyle::InstallQtTranslations(*qApp))
        QSKIP("Qt's Slovak translations (qt6-translations-l10n) are not installed");
    QTemporaryDir Dir;
    QVERIFY(QDir(Dir.path()).mkdir(QStringLiteral("priecinok")));
    const QString Picture = Dir.filePath(QStringLiteral("obraz.png"));
    {
        QFile F(Picture);
        QVERIFY(F.open(QIODevice::WriteOnly));
        QImage(4, 4, QImage::Format_RGB32).save(&F, "PNG");
    }
    const QDateTime May(QDate(2024, 5, 9), QTime(14, 7));
    {
        QFile F(Picture);
        QVERIFY(F.open(QIODevice::ReadWrite));
        QVERIFY(F.setFileTime(May, QFileDevice::FileModificationTime));
    }

    GuiPort Port(nullptr);
    QFileDialog* Dialog = Port.cdlOpen();
    Dialog->setDirectory(Dir.path());
    Dialog->selectNameFilter(Dialog->nameFilters().constLast());
    Dialog->show();
    auto* Tree = Dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* Model = Dialog->findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model"));
    QVERIFY(Tree && Model);
    QTRY_COMPARE(Model->rowCount(Model->index(Dir.path())), 2);
    const QModelIndex Folder = Model->index(Dir.filePath(QStringLiteral("priecinok")));
    const QModelIndex File = Model->index(Picture);

    // The kind of a folder, the columns' names and the date: Slovak.
    QCOMPARE(Folder.siblingAtColumn(2).data().toString(), QStringLiteral("Priečinok"));
    QStringList Headers;
    for (int Column = 0; Column < 4; ++Column)
        Headers << Model->headerData(Column, Qt::Horizontal).toString();
    QCOMPARE(Headers, QStringList({QStringLiteral("Názov"), QStringLiteral("Veľkosť"),
                                   QStringLiteral("Typ"), QStringLiteral("Dátum úpravy")}));
    // The size and the date as the view shows them.
    const QModelIndex Shown = Tree->model()->index(File.row(), 3, Tree->rootIndex());
    QCOMPARE(Shown.data().toString(), QStringLiteral("9. 5. 2024 14:07"));
    QVERIFY2(Shown.siblingAtColumn(1).data().toString().contains(QStringLiteral(" bajt")),
             qPrintable(Shown.siblingAtColumn(1).data().toString()));

    // No column cuts what it shows, nor its name. (The view's widest cell, asked of it as an
    // item view: the tree keeps the question to itself.)
    const QAbstractItemView* View = Tree;
    QTRY_VERIFY(Tree->columnWidth(2) >= View->sizeHintForColumn(2));
    for (int Column = 1; Column < 4; ++Column) {
        QVERIFY2(Tree->columnWidth(Column) >= View->sizeHintForColumn(Column),
                 qPrintable(Headers[Column]));
        QVERIFY2(Tree->columnWidth(Column) >= Tree->header()->sectionSizeHint(Column),
                 qPrintable(Headers[Column]));
    }
    Dialog->hide();
    delete Port.cdlOpen();
}

// The user's configuration folder is the test's own before Qt first looks for it.
int main(int argc, char** argv) {
    QTemporaryDir Config;
    QTemporaryDir Other;
    ConfigHome = &Config;
    Foreign = &Other;
    qputenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit());
    QApplication App(argc, argv);
    TestFileDialogs Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "TestFileDialogs.moc"
