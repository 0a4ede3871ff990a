// SPDX-License-Identifier: MIT
#include "InEnglish.h"
#include "ScriptedPort.h"
#include "StatusLines.h"

#include "files/Language.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// Writes three units from cell 1 and halts in state 2 over a "0" on cell 4.
const QByteArrayList ThreeUnits{"0 0 1 1 R ;", "1 0 1 3 R ;", "3 0 1 2 R ;"};
// The second instruction carries the breakpoint mark.
const QByteArrayList MarkedSecond{"0 0 1 1 R ;", "*1 0 1 2 R ;", "2 0 1 3 R ;"};
// Steps left off cell 0 at once when the head starts there.
const QByteArrayList StepsLeft{"0 0 1 0 L ;"};
// The list a new workbench holds: it stands still, which the run proves.
const QByteArrayList StandsStill{"0 0 0 0 N"};

// Switches the whole process to English for one test and back to Slovak after it, even
// when the test fails half way.

} // namespace

// The workbench's status lines, box texts and the grid's names in English; Slovak comes
// back unchanged once the language is switched back.
class TestWorkbenchEnglish : public QObject {
    Q_OBJECT
private slots:
    void startLine();
    void statusLines_data();
    void statusLines();
    void firstStateWarning();
    void wrongUnitsAndRewind();
    void gridNames_data();
    void gridNames();
    void slovakAgainAfterEnglish();
};

void TestWorkbenchEnglish::startLine() {
    InEnglish English;
    StartedWorkbench B;
    QCOMPARE(B.W.Log().Lines().first(),
             QStringLiteral("Vendax 2: Quorbit (version 13.11.2003) Daemon started."));
}

void TestWorkbenchEnglish::statusLines_data() {
    QTest::addColumn<QByteArrayList>("program");
    QTest::addColumn<int>("head");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("logged");

    const QString Go = QStringLiteral(">Turing machine started (automatic mode).");
    const QString Manual = QStringLiteral(">Turing machine started stepping (by hand).");
    const QString Timed = QStringLiteral(">Turing machine started stepping (on a timer).");
    // clang-format off
    QTest::newRow("halt") << ThreeUnits << 1 << "F9" << QStringList{Go,
        "The machine halted. Units on the tape: 3 (no instruction for state 2 and input symbol 0)"};
    QTest::newRow("breakpoint") << MarkedSecond << 1 << "F8"
        << QStringList{Manual, "Paused at a breakpoint."};
    QTest::newRow("off the tape") << StepsLeft << 0 << "F7 tick"
        << QStringList{Timed, "The Turing machine fell off the tape to the left."};
    QTest::newRow("no halt, with its proof") << StandsStill << 1 << "F9" << QStringList{Go,
        "The Turing machine will probably not halt...",
        "Proof: the configuration after step 1 equals the one after step 0; the machine never "
        "halts."};
    // clang-format on
}

void TestWorkbenchEnglish::statusLines() {
    QFETCH(QByteArrayList, program);
    QFETCH(int, head);
    QFETCH(QString, keys);
    QFETCH(QStringList, logged);
    InEnglish English;
    StartedWorkbench B;
    B.SetProgram(program);
    B.W.SetHeadPos(head);
    B.W.TogglePause(true);
    const int Mark = B.LogMark();

    B.Press(keys);
    QCOMPARE(B.LogSince(Mark), logged);
}

void TestWorkbenchEnglish::firstStateWarning() {
    InEnglish English;
    StartedWorkbench B;
    B.W.SetStartState(QStringLiteral("q"));
    B.W.Go();
    QCOMPARE(B.Port.Warnings.size(), 1);
    QCOMPARE(B.Port.Warnings[0].Caption, QStringLiteral("Warning"));
    QCOMPARE(B.Port.Warnings[0].Text,
             QStringLiteral("The first state has no instruction.\nThere is no point in running "
                            "the Turing machine."));
}

// A typed count that is no number, and a step back: what the person typed comes back as
// typed, the rest is English.
void TestWorkbenchEnglish::wrongUnitsAndRewind() {
    InEnglish English;
    StartedWorkbench B;
    B.SetProgram(ThreeUnits);
    const int Mark = B.LogMark();
    QVERIFY_THROWS_EXCEPTION(EConvertError, B.W.InsertUnits(QStringLiteral("3 päť")));
    B.Press(QStringLiteral("F8 F8"));
    B.W.StepBack();
    const QStringList Logged = B.LogSince(Mark);
    QCOMPARE(Logged.first(), QStringLiteral("Error: Cannot convert päť to a number."));
    QCOMPARE(Logged.last(), QStringLiteral("Machine rewound to step 1."));
    for (const QString& Line : Logged.mid(1))
        QVERIFY2(!Line.contains(SlovakLetter()), qPrintable(Line));
}

void TestWorkbenchEnglish::gridNames_data() {
    QTest::addColumn<int>("section");
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QString>("name");

    QTest::newRow("a column") << 4 << Qt::Horizontal << "cell 4";
    QTest::newRow("the input tape") << 0 << Qt::Vertical << "input tape";
    QTest::newRow("the head on the input") << 1 << Qt::Vertical << "head on the input tape";
    QTest::newRow("a step's tape") << 2 << Qt::Vertical << "step 1, tape";
    QTest::newRow("a step's head") << 5 << Qt::Vertical << "step 2, head";
}

void TestWorkbenchEnglish::gridNames() {
    QFETCH(int, section);
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QString, name);
    InEnglish English;
    StartedWorkbench B;
    QCOMPARE(B.W.Grid().headerData(section, orientation, Qt::AccessibleTextRole).toString(), name);
}

// The same process speaks Slovak again, byte for byte, once English is taken back.
void TestWorkbenchEnglish::slovakAgainAfterEnglish() {
    {
        InEnglish English;
        StartedWorkbench B;
        B.W.Go();
    }
    StartedWorkbench B;
    const int Mark = B.LogMark();
    B.W.Go();
    QCOMPARE(B.LogSince(Mark), QStringList({StatusLines::StartGo, StatusLines::NoHalt,
                                            StatusLines::ProofStandsStill}));
    QCOMPARE(B.W.Grid().headerData(3, Qt::Vertical, Qt::AccessibleTextRole).toString(),
             QStringLiteral("krok 1, hlava"));
}

QTEST_GUILESS_MAIN(TestWorkbenchEnglish)
#include "TestWorkbenchEnglish.moc"
