// SPDX-License-Identifier: MIT
// What a student reads in the learning system's feedback comments.
#include "grading/StudentSummary.h"

#include <QtTest>

using GradedTests::CaseResult;

namespace {

CaseResult Passed(int Line, const QString& Input) {
    CaseResult R;
    R.Line = Line;
    R.Input = Input;
    R.Pass = R.Ran = true;
    R.Outcome = TRunOutcome::Halt;
    return R;
}

CaseResult Failed(int Line, const QString& Input, const QString& Tape) {
    CaseResult R = Passed(Line, Input);
    R.Pass = false;
    R.Tape = Tape;
    R.Failed << GradedTests::Term{GradedTests::Term::Tape, QStringLiteral("tape=011"),
                                  QStringLiteral("011"), 0};
    return R;
}

} // namespace

class TestStudentSummary : public QObject {
    Q_OBJECT
private slots:
    void feedback_data();
    void feedback();
};

void TestStudentSummary::feedback_data() {
    QTest::addColumn<QList<CaseResult>>("results");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("text");

    QTest::newRow("every case passed")
        << QList<CaseResult>{Passed(2, "3 5"), Passed(3, "1 1")} << QString()
        << "Prešli všetky prípady (2 z 2). Body: 1 z 2.";
    QTest::newRow("the first that failed, with what was expected and what happened")
        << QList<CaseResult>{Passed(2, "3 5"), Failed(3, "1 1", "0111"), Failed(5, "2", "0")}
        << QString()
        << "Prešlo 1 z 3 prípadov. Prvý neúspešný prípad (riadok 3, vstup „1 1“): očakávané "
           "tape=011, výsledok tape=0111. Body: 1 z 2.";
    QTest::newRow("a tape with markup, a quote and a backslash is written as HTML shows it")
        << QList<CaseResult>{Failed(2, "1", "0<b>\\\"&")} << QString()
        << "Prešlo 0 z 1 prípadov. Prvý neúspešný prípad (riadok 2, vstup „1“): očakávané "
           "tape=011, výsledok tape=0&lt;b&gt;\\&quot;&amp;. Body: 1 z 2.";
    QTest::newRow("a line break in an input stays in one line")
        << QList<CaseResult>{Failed(2, "1\n2", "0")} << QString()
        << "Prešlo 0 z 1 prípadov. Prvý neúspešný prípad (riadok 2, vstup „1 2“): očakávané "
           "tape=011, výsledok tape=0. Body: 1 z 2.";
    QTest::newRow("a program that could not be read says why")
        << QList<CaseResult>{} << "Súbor x.tur nemožno otvoriť: neexistuje"
        << "Program sa nedal overiť: Súbor x.tur nemožno otvoriť: neexistuje. Body: 1 z 2.";
}

void TestStudentSummary::feedback() {
    QFETCH(QList<CaseResult>, results);
    QFETCH(QString, error);
    QFETCH(QString, text);
    StudentSummary::Graded G;
    G.Results = results;
    G.Error = error;
    G.Score.Earned = 100;
    G.Score.Total = 200;
    const QString Got = StudentSummary::Feedback(G);
    QCOMPARE(Got, text);
    QVERIFY(!Got.contains(QLatin1Char('"')));
}

QTEST_GUILESS_MAIN(TestStudentSummary)
#include "TestStudentSummary.moc"
