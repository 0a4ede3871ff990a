// SPDX-License-Identifier: MIT
// Files named from outside the window (the command line, a file manager) open as the
// window's own commands open them.
#include "WindowFixture.h"
#include "gui/MainWindow.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// A program in Windows-1250 with CR LF, as the window saves it.
const QByteArray Program = QByteArrayLiteral("0 1 1 0 R ;presko\xe8 prv\xfa skupinu\r\n"
                                             "0 0 1 1 R ;vypl\xf2 medzeru\r\n"
                                             "*1 1 1 1 R\r\n");
const QStringList ProgramShown = {QStringLiteral("0 1 1 0 R ;preskoč prvú skupinu"),
                                  QStringLiteral("0 0 1 1 R ;vyplň medzeru"),
                                  QStringLiteral("*1 1 1 1 R")};

// Answers every modal window while it lives: a file dialog is given Path and accepted, a
// message box is recorded and closed.
class Answerer : public QObject {
public:
    explicit Answerer(const QString& Path) : m_path(Path) {
        connect(&m_timer, &QTimer::timeout, this, &Answerer::Look);
        m_timer.start(5);
    }
    QStringList Boxes;

private:
    void Look() {
        QWidget* W = QApplication::activeModalWidget();
        if (auto* Dialog = qobject_cast<QFileDialog*>(W)) {
            Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(m_path);
            QMetaObject::invokeMethod(Dialog, "accept");
        } else if (auto* Box = qobject_cast<QMessageBox*>(W)) {
            // The program the fixture typed is not worth keeping: the boxes recorded are
            // the ones the command itself shows.
            if (Box->text() == QStringLiteral("Uložiť zmeny v programe?")) {
                for (QAbstractButton* B : Box->buttons())
                    if (B->text().remove(QLatin1Char('&')) == QStringLiteral("Neuložiť"))
                        B->click();
                return;
            }
            Boxes << Box->text();
            Box->accept();
        }
    }
    QString m_path;
    QTimer m_timer;
};

struct Window : WindowFixture {
    void Press(const char* Name) {
        Form->Press(Form->findChild<QToolButton*>(QString::fromLatin1(Name)));
    }
    // A program that has run two steps, so that a Reset shows: it clears the trace.
    void RunTwoSteps() {
        Form->Bench().List().SetLines({QByteArrayLiteral("0 0 1 0 R")});
        Press("cmdDebug");
        Press("cmdDebug");
    }
    // What the list view shows, not what the model holds.
    QStringList Shown() const {
        QStringList Lines;
        const QAbstractItemModel* Model = Form->lstIL()->model();
        for (int R = 0; R < Model->rowCount(); ++R)
            Lines << Model->index(R, 0).data().toString();
        return Lines;
    }
    QString Row(int R) const {
        QString Text;
        for (int C = 0; C < Form->Bench().Grid().ColumnCount(); ++C)
            Text += QString::fromStdString(Form->Bench().Grid().Cell(C, R)) + QLatin1Char('|');
        return Text;
    }
};

} // namespace

class TestOpenFiles : public QObject {
    Q_OBJECT
private slots:
    void opensAsTheWindowsCommand_data();
    void opensAsTheWindowsCommand();
    void refusesAKindItDoesNotOpenAndGoesOn();
    void gradedTestsRunOnTheProgramBeforeThem();
};

void TestOpenFiles::opensAsTheWindowsCommand_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: no such file
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("resets");
    QTest::addColumn<int>("errorBoxes");

    QTest::newRow("a program") << "sucet.tur" << Program << QByteArray("cmdILLoad") << true << 0;
    QTest::newRow("a program named in capitals, as from an old archive")
        << "SUCET.TUR" << Program << QByteArray("cmdILLoad") << true << 0;
    QTest::newRow("a program with a Slovak name")
        << "súčet.tur" << Program << QByteArray("cmdILLoad") << true << 0;
    QTest::newRow("a missing program: the error box, the list kept, no Reset")
        << "chyba.tur" << QByteArray() << QByteArray("cmdILLoad") << false << 1;
    QTest::newRow("a program of more lines than the machine holds")
        << "dlhy.tur" << QByteArray("0 0 0 0 N\r\n").repeated(256) << QByteArray("cmdILLoad")
        << false << 1;
    QTest::newRow("a tape") << "páska.bnd" << QByteArray("0110111") << QByteArray("cmdBandLoad")
                            << true << 0;
    QTest::newRow("a tape longer than the tape")
        << "dlha.bnd" << QByteArray(300, '1') << QByteArray("cmdBandLoad") << true << 0;
    QTest::newRow("a missing tape: a status line, no Reset")
        << "chyba.bnd" << QByteArray() << QByteArray("cmdBandLoad") << false << 0;
}

void TestOpenFiles::opensAsTheWindowsCommand() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, command);
    QFETCH(bool, resets);
    QFETCH(int, errorBoxes);

    QTemporaryDir Dir;
    const QString Path = Dir.filePath(name);
    if (!content.isEmpty()) {
        QFile F(Path);
        QVERIFY(F.open(QIODevice::WriteOnly));
        F.write(content);
    }

    // The same file through the window's own button and its file dialog...
    Window ByCommand;
    ByCommand.RunTwoSteps();
    QStringList CommandBoxes;
    {
        Answerer Answers(Path);
        ByCommand.Press(command.constData());
        CommandBoxes = Answers.Boxes;
    }

    // ...and named from outside.
    Window FromOutside;
    FromOutside.RunTwoSteps();
    QVERIFY(!FromOutside.Row(2).remove(QLatin1Char('|')).isEmpty());
    Answerer Answers(QString{});
    FromOutside.Form->OpenFiles({Path});

    QCOMPARE(Answers.Boxes, CommandBoxes);
    QCOMPARE(Answers.Boxes.size(), errorBoxes);
    QCOMPARE(FromOutside.Memo(), ByCommand.Memo());
    QCOMPARE(FromOutside.Shown(), ByCommand.Shown());
    for (int R = 0; R < 6; ++R)
        QCOMPARE(FromOutside.Row(R), ByCommand.Row(R));
    QCOMPARE(FromOutside.Row(2).remove(QLatin1Char('|')).isEmpty(), resets);
    if (command == "cmdILLoad" && errorBoxes == 0)
        QCOMPARE(FromOutside.Shown(), ProgramShown);
    if (errorBoxes > 0)
        QVERIFY(Answers.Boxes.first().contains(name));
    QVERIFY(FromOutside.Form->isVisible());
}

void TestOpenFiles::refusesAKindItDoesNotOpenAndGoesOn() {
    QTemporaryDir Dir;
    const QString Notes = Dir.filePath(QStringLiteral("poznamky.txt"));
    const QString Bare = Dir.filePath(QStringLiteral("sucet"));
    const QString Good = Dir.filePath(QStringLiteral("sucet.tur"));
    for (const QString& P : {Notes, Bare, Good}) {
        QFile F(P);
        QVERIFY(F.open(QIODevice::WriteOnly));
        F.write(Program);
    }
    Window W;
    Answerer Answers(QString{});
    W.Form->OpenFiles({Notes, Bare, Good});

    const QString Refused = QStringLiteral("Súbor %1 nemožno otvoriť: Vendax otvára len súbory "
                                           "*.tur, *.bnd a *.tsk.");
    QCOMPARE(Answers.Boxes, QStringList({Refused.arg(Notes), Refused.arg(Bare)}));
    // The refused files leave nothing behind; the file after them still opens.
    QCOMPARE(W.Shown(), ProgramShown);
    QCOMPARE(W.Memo().filter(QStringLiteral("otvorený")),
             QStringList{QStringLiteral("Súbor %1 otvorený.").arg(Good)});
    QVERIFY(W.Form->isVisible());
}

void TestOpenFiles::gradedTestsRunOnTheProgramBeforeThem() {
    QTemporaryDir Dir;
    const QString Program = Dir.filePath(QStringLiteral("sucet.tur"));
    const QString Cases = Dir.filePath(QStringLiteral("sucet.tsk"));
    QVERIFY(QFile::copy(QStringLiteral(EXAMPLES "/sucet.tur"), Program));
    QVERIFY(QFile::copy(QStringLiteral(EXAMPLES "/sucet.tsk"), Cases));
    Window W;
    Answerer Answers(QString{});
    W.Form->OpenFiles({Program, Cases});
    QVERIFY(Answers.Boxes.isEmpty());
    // One summary line, and the results window open with every case passed.
    const QStringList Summary = W.Memo().filter(QStringLiteral("Skúška sucet.tsk: Prešlo"));
    QCOMPARE(Summary.size(), 1);
    const QRegularExpression AllPassed(QStringLiteral("Prešlo (\\d+) z \\1 prípadov"));
    QVERIFY2(AllPassed.match(Summary.first()).hasMatch(), qPrintable(Summary.first()));
    QWidget* Results = nullptr;
    for (QWidget* Top : QApplication::topLevelWidgets())
        if (Top->isVisible() && Top->windowTitle() == QStringLiteral("Výsledky skúšky"))
            Results = Top;
    QVERIFY(Results);
}

QTEST_MAIN(TestOpenFiles)
#include "TestOpenFiles.moc"
