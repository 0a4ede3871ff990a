// SPDX-License-Identifier: MIT
// The graded tests in the window: the menu item, "Výsledky skúšky" with its colours,
// keys and CSV, a case set up from it, and the examples in the file dialogs' side bar.
#include "WindowFixture.h"
#include "files/Cp1250.h"
#include "gui/AppStyle.h"
#include "gui/ExamplesPlace.h"
#include "gui/FormGradeResults.h"
#include "gui/FormTestSuite.h"
#include "gui/GuiPort.h"
#include "gui/MainWindow.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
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

// The addition: of the cases below it passes the first and the third.
const QByteArrayList Sum{"0 1 1 0 R ;", "0 0 1 1 R ;", "1 1 1 1 R ;", "1 0 0 2 L ;", "2 1 0 3 N ;"};

struct Window : WindowFixture {
    QTemporaryDir Dir;
    QString Cases = Dir.filePath(QStringLiteral("skuska.tsk"));

    Window() {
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
    void detailLineAndDialogsInTheCasesFolder();
    void compareWithAModel();
    void aWrongCaseFileShowsTheErrorBox();
    void keyboardAndNames();
    void examplesAreAPlaceInEveryFileDialog();
    void breakpointsAreRunThroughUnlessACaseExpectsOne_data();
    void breakpointsAreRunThroughUnlessACaseExpectsOne();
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
                Items[I]->objectName() == QLatin1String("mnuRewind") ||
                Items[I]->objectName() == QLatin1String("mnuRunPicture"));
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
    QCOMPARE(Header, QStringList({"Prípad", "Riadok", "Vstup", "Očakávané", "Výsledok", "Kroky"}));
    // The case's number, then its line in the file.
    QCOMPARE(M->index(1, 0).data().toString(), QStringLiteral("2"));
    QCOMPARE(M->index(1, 1).data().toString(), QStringLiteral("3"));
    QCOMPARE(M->index(1, 2).data().toString(), QStringLiteral("1 1"));
    QCOMPARE(M->index(1, 4).data().toString(),
             QStringLiteral("FAIL: očakávané units=3, výsledok units=2"));
    QCOMPARE(M->index(0, 4).data().toString(), QStringLiteral("ok, halt"));
    QCOMPARE(M->index(0, 5).data().toString(), QStringLiteral("11"));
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
    // The program comes from a file, whose name the rows carry.
    const QString Program = W.Dir.filePath(QStringLiteral("sucet.tur"));
    W.Form->Bench().List().SetLines(Sum);
    W.Form->Bench().SaveInstructionFile(Program);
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
    QCOMPARE(Lines[0],
             QStringLiteral("program,prípad,riadok,vstup,očakávané,výsledok,kroky,prešiel"));
    QCOMPARE(Lines[2], QStringLiteral("sucet.tur,2,3,1 1,units=3,\"FAIL: očakávané units=3, "
                                      "výsledok units=2\",5,0"));
}

void TestGradeWindow::detailLineAndDialogsInTheCasesFolder() {
    Window W;
    W.WriteCases("3 5 => halt units=8 tape=011111111 state=3 head=9 steps<=11\r\n"
                 "1 1 => units=3 tape=0111 state=9 head=4 steps<=2\r\n");
    W.Item()->trigger();
    TfrmGradeResults* R = W.Results();
    QTableView* Table = R->tblResults();
    auto* Detail = R->findChild<QLabel*>(QStringLiteral("lblDetail"));
    QVERIFY(Detail);
    QVERIFY(!Detail->accessibleName().isEmpty());
    Table->setCurrentIndex(Table->model()->index(1, 0));
    const QString Whole = QStringLiteral("FAIL: očakávané units=3 tape=0111 state=9 head=4 "
                                         "steps<=2, výsledok units=2 tape=011 state=3 head=3 "
                                         "steps=5");
    QCOMPARE(Detail->text(), QStringLiteral("Prípad 2 (riadok 2): „1 1“ – ") + Whole);
    QCOMPARE(Table->model()->index(1, 2).data(Qt::ToolTipRole).toString(), Whole);

    // Both dialogs open where the case file is, with no name typed.
    QTemporaryDir Elsewhere;
    QVERIFY(QDir::setCurrent(Elsewhere.path()));
    QString OpenFolder, OpenName = QStringLiteral("?"), SaveFolder, SaveName = QStringLiteral("?");
    auto NameBox = [](QFileDialog& D) {
        auto* Box = D.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        return Box ? Box->text() : QStringLiteral("?");
    };
    R->RunOpenDialog = [&](QFileDialog& D) {
        OpenFolder = D.directory().absolutePath();
        OpenName = NameBox(D);
        return QString();
    };
    R->RunSaveDialog = [&](QFileDialog& D) {
        SaveFolder = D.directory().absolutePath();
        SaveName = NameBox(D);
        return QString();
    };
    W.Item()->trigger();
    R->findChild<QPushButton*>(QStringLiteral("cmdSaveCsv"))->click();
    const QString Folder = QFileInfo(W.Cases).absolutePath();
    QCOMPARE(OpenFolder, Folder);
    QCOMPARE(OpenName, QString());
    QCOMPARE(SaveFolder, Folder);
    QCOMPARE(SaveName, QString());
}

void TestGradeWindow::compareWithAModel() {
    Window W;
    auto* Menu = W.Form->findChild<QMenu*>(QStringLiteral("mlstIL"));
    QVERIFY(Menu);
    QAction* Item = Menu->findChild<QAction*>(QStringLiteral("mnuCompareWithModel"));
    QVERIFY(Item);
    QCOMPARE(Item->text(), QStringLiteral("Porovnať so vzorovým riešením..."));
    // After every item the list's menu had before it (undo and redo came later still).
    const QList<QAction*> Items = Menu->actions();
    QVERIFY(Items.indexOf(Item) >
            Items.indexOf(Menu->findChild<QAction*>(QStringLiteral("actCheckProgram"))));

    // The window's program is the student's: wrong when "ba" is all that is left.
    W.Form->Bench().OpenInstructionFile(QStringLiteral(EXAMPLES "/trieda/boris.tur"));
    const QStringList Before = W.Memo();
    TfrmGradeResults* R = W.Results();
    QStringList Names;
    R->RunReferenceDialog = [&](QDialog& D) {
        for (const char* Name :
             {"txtModel", "cmdModel", "txtInputs", "cmdInputsFile", "cboCompare"}) {
            auto* Child = D.findChild<QWidget*>(QLatin1String(Name));
            if (!Child || Child->accessibleName().isEmpty())
                Names << QLatin1String(Name);
        }
        D.findChild<QLineEdit*>(QStringLiteral("txtModel"))
            ->setText(QStringLiteral(EXAMPLES "/palindrom.tur"));
        D.findChild<QLineEdit*>(QStringLiteral("txtInputs"))
            ->setText(QStringLiteral("words:ab:0..3"));
        D.findChild<QComboBox*>(QStringLiteral("cboCompare"))
            ->setCurrentText(QStringLiteral("state"));
        return true;
    };
    Item->trigger();
    QVERIFY2(Names.isEmpty(), qPrintable(Names.join(QLatin1Char(','))));
    QVERIFY(R->isVisible());
    QAbstractItemModel* M = R->tblResults()->model();
    QCOMPARE(M->rowCount(), 15);
    const QString Verdict =
        QStringLiteral("inak ako vzor na 1 z 15 vstupov; najmenší „ba“ (2 1): vzor halt "
                       "state=N, program halt state=A");
    QCOMPARE(R->findChild<QLabel*>(QStringLiteral("lblSummary"))->text(),
             QStringLiteral("Vzor palindrom.tur, vstupy words:ab:0..3: ") + Verdict);
    // Generated inputs have no line: that column is hidden. The smallest difference is the
    // current row.
    QVERIFY(R->tblResults()->isColumnHidden(1));
    QCOMPARE(R->tblResults()->currentIndex().row(), 5);
    QCOMPARE(M->index(5, 2).data().toString(), QStringLiteral("2 1"));
    QCOMPARE(M->index(5, 3).data().toString(), QStringLiteral("halt state=N"));
    QCOMPARE(W.Memo(), Before + QStringList{QStringLiteral("Porovnanie so vzorom palindrom.tur: ") +
                                            Verdict + QLatin1Char('.')});

    // The row sets its input up, as a case file's row does.
    R->tblResults()->setFocus();
    QTest::keyClick(R->tblResults(), Qt::Key_Return);
    QCOMPARE(W.Row0(5), QStringLiteral("01101"));

    // A generator it cannot read ends in the error box, with nothing graded.
    R->hide();
    QString Text;
    R->RunReferenceDialog = [](QDialog& D) {
        D.findChild<QLineEdit*>(QStringLiteral("txtInputs"))->setText(QStringLiteral("5..2"));
        return true;
    };
    WhenModal([&](QWidget* D) {
        if (auto* Box = qobject_cast<QMessageBox*>(D)) {
            Text = Box->text();
            Box->accept();
        }
    });
    Item->trigger();
    QTRY_COMPARE(Text, QStringLiteral("rozsah „5..2“ je prázdny"));
    QVERIFY(!R->isVisible());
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
                                      Suite.cdlOpen()};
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

void TestGradeWindow::breakpointsAreRunThroughUnlessACaseExpectsOne_data() {
    QTest::addColumn<QByteArray>("cases");
    QTest::addColumn<QString>("summary");
    const QString Hint = QStringLiteral("\nKontrola: Riadok 3 má bod prerušenia; overovanie ho "
                                        "prechádza, ako by tam nebol (v hotovom programe ho "
                                        "zrušte).");
    // With the breakpoint gone the addition passes the first case and the third.
    QTest::newRow("run through, and said")
        << QByteArray("3 5 => halt units=8\r\n1 1 => units=3\r\n0 2 => units=2 steps<=5\r\n")
        << QStringLiteral("skuska.tsk: Prešlo 2 z 3 prípadov") + Hint;
    QTest::newRow("a case that expects one stops there")
        << QByteArray("3 5 => breakpoint units=9\r\n1 1 => halt units=2\r\n")
        << QStringLiteral("skuska.tsk: Prešlo 1 z 2 prípadov");
}

// A breakpoint left in the window's program fails no case it answers right, and the results
// say it is there.
void TestGradeWindow::breakpointsAreRunThroughUnlessACaseExpectsOne() {
    QFETCH(QByteArray, cases);
    QFETCH(QString, summary);
    Window W;
    QByteArrayList Marked = Sum;
    Marked[2].prepend('*');
    W.Form->Bench().List().SetLines(Marked);
    W.WriteCases(cases);
    W.Item()->trigger();
    QCOMPARE(W.Results()->findChild<QLabel*>(QStringLiteral("lblSummary"))->text(), summary);
}

QTEST_MAIN(TestGradeWindow)
#include "TestGradeWindow.moc"
