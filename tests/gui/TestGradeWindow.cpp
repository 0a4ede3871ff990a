// SPDX-License-Identifier: MIT
// The graded tests in the window: the menu item, "Výsledky skúšky" with its colours,
// keys and CSV, a case set up from it, and the examples in the file dialogs' side bar.
#include "gui/AppStyle.h"
#include "gui/ExamplesPlace.h"
#include "gui/FormGradeResults.h"
#include "gui/FormTestSuite.h"
#include "gui/GuiPort.h"
#include "gui/MainWindow.h"
#include "workbench/Cp1250.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <functional>
#include <memory>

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

// Answers the next modal window from inside its own loop; gives up after a while.
void WhenModal(std::function<void(QWidget*)> Answer, int Tries = 200) {
    QTimer::singleShot(5, [Answer, Tries] {
        QWidget* W = QApplication::activeModalWidget();
        if (!W) {
            if (Tries > 0)
                WhenModal(Answer, Tries - 1);
            return;
        }
        Answer(W);
    });
}

// The addition: of the cases below it passes the first and the third.
const QByteArrayList Sum{"0 1 1 0 R ;", "0 0 1 1 R ;", "1 1 1 1 R ;", "1 0 0 2 L ;", "2 1 0 3 N ;"};

struct Window {
    std::unique_ptr<TForm1> Form = std::make_unique<TForm1>();
    QTemporaryDir Dir;
    QString Cases = Dir.filePath(QStringLiteral("skuska.tsk"));

    Window() {
        Form->Port().SetDialogs(nullptr, nullptr, nullptr, new TfrmTestSuite(Form.get()));
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
        Form->Bench().List().SetLines(Sum);
        Form->Bench().Reset();
        WriteCases("# sucet\r\n3 5 => halt units=8\r\n1 1 => units=3\r\n0 2 => units=2 "
                   "steps<=5\r\n");
        Form->frmGradeResults()->RunOpenDialog = [this](QFileDialog&) { return Cases; };
    }
    void WriteCases(const QByteArray& Bytes) {
        QFile F(Cases);
        QVERIFY(F.open(QIODevice::WriteOnly));
        F.write(Bytes);
    }
    QAction* Item() const {
        auto* Menu = Form->findChild<QMenu*>(QStringLiteral("msgrdPaska"));
        return Menu ? Menu->findChild<QAction*>(QStringLiteral("mnuGradedTest")) : nullptr;
    }
    QStringList Memo() const { return Form->txtStatus()->toPlainText().split(QLatin1Char('\n')); }
    TfrmGradeResults* Results() const { return Form->frmGradeResults(); }
    QString Row0(int Count) const {
        QString Out;
        for (int C = 0; C < Count; ++C)
            Out += Cp1250::ToUnicode(Form->Bench().Grid().Cell(C, 0));
        return Out;
    }
};

} // namespace

class TestGradeWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppStyle::Apply(*qApp); }
    void itemComesLastInTheTapeMenu();
    void resultsShowGreenAndRedRows();
    void doubleClickOrEnterSetsTheCaseUp();
    void resultsSaveAsCsv();
    void aWrongCaseFileShowsTheErrorBox();
    void keyboardAndNames();
    void examplesAreAPlaceInEveryFileDialog();
};

void TestGradeWindow::itemComesLastInTheTapeMenu() {
    Window W;
    auto* Menu = W.Form->findChild<QMenu*>(QStringLiteral("msgrdPaska"));
    QVERIFY(Menu);
    const QList<QAction*> Items = Menu->actions();
    // The items of stepping back came later and stand after it, behind a separator.
    const auto* Graded = Menu->findChild<QAction*>(QStringLiteral("mnuGradedTest"));
    const int At = static_cast<int>(Items.indexOf(const_cast<QAction*>(Graded)));
    QVERIFY(At > 0);
    QCOMPARE(Graded->text(), QStringLiteral("Otvoriť skúšku..."));
    QCOMPARE(Items[At - 1]->text(), QStringLiteral("Otvoriť testovaciu sadu..."));
    for (int I = At + 1; I < Items.size(); ++I)
        QVERIFY(Items[I]->isSeparator() || Items[I]->objectName() == QLatin1String("mnuStepBack") ||
                Items[I]->objectName() == QLatin1String("mnuRewind"));
}

void TestGradeWindow::resultsShowGreenAndRedRows() {
    Window W;
    const QStringList Before = W.Memo();
    const QString Tape = W.Row0(12);
    W.Item()->trigger();

    TfrmGradeResults* R = W.Results();
    QVERIFY(R->isVisible());
    QVERIFY(!R->isModal());
    QCOMPARE(R->windowTitle(), QStringLiteral("Výsledky skúšky"));
    QCOMPARE(R->findChild<QLabel*>(QStringLiteral("lblSummary"))->text(),
             QStringLiteral("skuska.tsk: Prešlo 2 z 3 prípadov"));
    QAbstractItemModel* M = R->tblResults()->model();
    QCOMPARE(M->rowCount(), 3);
    QStringList Header;
    for (int C = 0; C < M->columnCount(); ++C)
        Header << M->headerData(C, Qt::Horizontal).toString();
    QCOMPARE(Header, QStringList({"Prípad", "Vstup", "Očakávané", "Výsledok", "Kroky"}));
    QCOMPARE(M->index(1, 0).data().toString(), QStringLiteral("3"));
    QCOMPARE(M->index(1, 1).data().toString(), QStringLiteral("1 1"));
    QCOMPARE(M->index(1, 3).data().toString(),
             QStringLiteral("FAIL: očakávané units=3, výsledok units=2"));
    QCOMPARE(M->index(0, 3).data().toString(), QStringLiteral("ok, halt"));
    QCOMPARE(M->index(0, 4).data().toString(), QStringLiteral("11"));
    // Green for a case that passed, red for one that failed, in every column.
    for (int C = 0; C < M->columnCount(); ++C) {
        const QColor Pass = M->index(0, C).data(Qt::BackgroundRole).value<QBrush>().color();
        const QColor Fail = M->index(1, C).data(Qt::BackgroundRole).value<QBrush>().color();
        QVERIFY2(Pass.green() > Pass.red(), qPrintable(Pass.name()));
        QVERIFY2(Fail.red() > Fail.green(), qPrintable(Fail.name()));
    }
    // One line in the memo, however many cases; the window's tape is as it was.
    QCOMPARE(W.Memo(), Before + QStringList{"Skúška skuska.tsk: Prešlo 2 z 3 prípadov."});
    QCOMPARE(W.Row0(12), Tape);
    QVERIFY(W.Form->isVisible());
}

void TestGradeWindow::doubleClickOrEnterSetsTheCaseUp() {
    Window W;
    // The person's typed tape is not the graded input.
    W.Form->Bench().Grid().EditCell(7, 0, "1");
    W.Item()->trigger();
    QTableView* Table = W.Results()->tblResults();
    QVERIFY(QTest::qWaitForWindowExposed(W.Results()));

    const QRect Cell = Table->visualRect(Table->model()->index(0, 1));
    // A double click begins with a click.
    QTest::mouseClick(Table->viewport(), Qt::LeftButton, {}, Cell.center());
    QTest::mouseDClick(Table->viewport(), Qt::LeftButton, {}, Cell.center());
    QCOMPARE(W.Row0(12), QStringLiteral("011101111100"));
    QCOMPARE(W.Form->Bench().HeadPos(), 1);
    QVERIFY(W.Form->Bench().NeedsInit());

    // Enter on the current row does the same.
    Table->setCurrentIndex(Table->model()->index(2, 0));
    Table->setFocus();
    QTest::keyClick(Table, Qt::Key_Return);
    QCOMPARE(W.Row0(12), QStringLiteral("001100000000"));

    // The case is ready to step through: F8 makes the first step of that input.
    W.Form->activateWindow();
    W.Form->FormKeyUp(Qt::Key_F8, Qt::NoModifier);
    QCOMPARE(W.Form->Bench().Machine()->ExecutedCount, 1);

    // A Reset afterwards brings back what the person typed.
    W.Form->Bench().Reset();
    QCOMPARE(W.Row0(12), QStringLiteral("000000010000"));
}

void TestGradeWindow::resultsSaveAsCsv() {
    Window W;
    W.Item()->trigger();
    const QString Csv = W.Dir.filePath(QStringLiteral("vysledky.csv"));
    W.Results()->RunSaveDialog = [&](QFileDialog& D) {
        [&] { QCOMPARE(D.defaultSuffix(), QStringLiteral("csv")); }();
        return Csv;
    };
    W.Results()->findChild<QPushButton*>(QStringLiteral("cmdSaveCsv"))->click();
    QFile F(Csv);
    QVERIFY(F.open(QIODevice::ReadOnly));
    const QStringList Lines = QString::fromUtf8(F.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(Lines.size(), 5);
    QCOMPARE(Lines[0], QStringLiteral("prípad,vstup,očakávané,výsledok,kroky,prešiel"));
    QCOMPARE(Lines[2], QStringLiteral("3,1 1,units=3,\"FAIL: očakávané units=3, výsledok "
                                      "units=2\",5,0"));
}

void TestGradeWindow::aWrongCaseFileShowsTheErrorBox() {
    Window W;
    W.WriteCases("3 5 => halt\r\n1 1 => jednotky=2\r\n");
    const QStringList Before = W.Memo();
    QString Text;
    WhenModal([&](QWidget* D) {
        auto* Box = qobject_cast<QMessageBox*>(D);
        if (Box) {
            Text = Box->text();
            Box->accept();
        }
    });
    W.Item()->trigger();
    QTRY_VERIFY(!Text.isEmpty());
    QVERIFY2(Text.startsWith(W.Dir.path()) || Text.contains(QStringLiteral("skuska.tsk:2:")),
             qPrintable(Text));
    QVERIFY(Text.contains(QStringLiteral("skuska.tsk:2: neznámy výraz „jednotky=2“")));
    // Nothing was graded: no line in the memo, no results window.
    QCOMPARE(W.Memo(), Before);
    QVERIFY(!W.Results()->isVisible());
}

void TestGradeWindow::keyboardAndNames() {
    Window W;
    W.Item()->trigger();
    TfrmGradeResults* R = W.Results();
    QVERIFY(QTest::qWaitForWindowActive(R));
    QTableView* Table = R->tblResults();
    auto* Save = R->findChild<QPushButton*>(QStringLiteral("cmdSaveCsv"));
    auto* Close = R->findChild<QPushButton*>(QStringLiteral("cmdClose"));
    QCOMPARE(Save->text(), QStringLiteral("&Uložiť ako CSV..."));
    QCOMPARE(Close->text(), QStringLiteral("&Zavrieť"));
    QVERIFY(!Table->accessibleName().isEmpty());
    QVERIFY(!R->findChild<QLabel*>(QStringLiteral("lblSummary"))->accessibleName().isEmpty());
    // The table has the focus first; Tab goes on to the buttons.
    QTRY_COMPARE(QApplication::focusWidget(), Table);
    QTest::keyClick(Table, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Save);
    QTest::keyClick(Save, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Close);
    // Esc closes it.
    QTest::keyClick(Close, Qt::Key_Escape);
    QVERIFY(!R->isVisible());
}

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
    // Another copy of the examples that Qt remembered from another build goes; the
    // person's own places stay.
    QTemporaryDir Other;
    QVERIFY(QDir(Other.path()).mkdir(QStringLiteral("examples")));
    const QString OtherExamples = Other.filePath(QStringLiteral("examples"));
    QVERIFY(QFile::copy(Folder + QStringLiteral("/sucet.tsk"),
                        OtherExamples + QStringLiteral("/sucet.tsk")));
    QFileDialog Remembered;
    Remembered.setOption(QFileDialog::DontUseNativeDialog, true);
    const QUrl Home = QUrl::fromLocalFile(QDir::homePath());
    Remembered.setSidebarUrls({Home, QUrl::fromLocalFile(OtherExamples)});
    ExamplesPlace::AddTo(&Remembered);
    QCOMPARE(Remembered.sidebarUrls(), QList<QUrl>({Home, Url}));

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
