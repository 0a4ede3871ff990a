// SPDX-License-Identifier: MIT
// Points: numbers as a teacher writes them, sums, and the grade scaled to the maximum.
#include "grading/Points.h"

#include <QtTest>

class TestPoints : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void scaled_data();
    void scaled();
    void scoreOfAClass();
};

void TestPoints::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("hundredths"); // -1: refused
    QTest::addColumn<QString>("shown");

    QTest::newRow("whole") << "3" << qint64(300) << "3";
    QTest::newRow("zero") << "0" << qint64(0) << "0";
    QTest::newRow("a half with a point") << "0.5" << qint64(50) << "0.5";
    QTest::newRow("a half with a comma") << "0,5" << qint64(50) << "0.5";
    QTest::newRow("two decimals") << "12.25" << qint64(1225) << "12.25";
    QTest::newRow("a trailing zero is dropped when shown") << "1.50" << qint64(150) << "1.5";
    QTest::newRow("the most") << "1000000" << qint64(100000000) << "1000000";
    QTest::newRow("beyond the most") << "1000000.01" << qint64(-1) << "";
    QTest::newRow("far beyond") << "99999999999999999999" << qint64(-1) << "";
    QTest::newRow("a third decimal") << "0.125" << qint64(-1) << "";
    QTest::newRow("negative") << "-1" << qint64(-1) << "";
    QTest::newRow("a plus sign") << "+1" << qint64(-1) << "";
    QTest::newRow("no digit before the point") << ".5" << qint64(-1) << "";
    QTest::newRow("no digit after the point") << "5." << qint64(-1) << "";
    QTest::newRow("two separators") << "1.2.3" << qint64(-1) << "";
    QTest::newRow("an exponent") << "1e2" << qint64(-1) << "";
    QTest::newRow("a blank") << "1 " << qint64(-1) << "";
    QTest::newRow("empty") << "" << qint64(-1) << "";
}

void TestPoints::parse() {
    QFETCH(QString, text);
    QFETCH(qint64, hundredths);
    QFETCH(QString, shown);
    qint64 Got = -1;
    const bool Ok = Points::Parse(text, &Got);
    QCOMPARE(Ok, hundredths >= 0);
    if (Ok) {
        QCOMPARE(Got, hundredths);
        QCOMPARE(Points::Text(Got), shown);
    }
}

void TestPoints::scaled_data() {
    QTest::addColumn<qint64>("earned");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<QString>("grade"); // with a decimal comma, as the text shows it

    QTest::newRow("all of it") << qint64(600) << qint64(600) << qint64(2000) << "20";
    QTest::newRow("none") << qint64(0) << qint64(600) << qint64(2000) << "0";
    QTest::newRow("two thirds round up") << qint64(200) << qint64(300) << qint64(1000) << "6,67";
    QTest::newRow("one third rounds down") << qint64(100) << qint64(300) << qint64(1000) << "3,33";
    QTest::newRow("a half of a hundredth rounds up")
        << qint64(100) << qint64(800) << qint64(100) << "0,13";
    QTest::newRow("halves of points") << qint64(750) << qint64(1000) << qint64(2000) << "15";
    QTest::newRow("a total of nothing scales to nothing")
        << qint64(0) << qint64(0) << qint64(1000) << "0";
    QTest::newRow("the largest class without overflow")
        << qint64(100000) * 100000000 << qint64(100000) * 100000000 << qint64(100000000)
        << "1000000";
}

void TestPoints::scaled() {
    QFETCH(qint64, earned);
    QFETCH(qint64, total);
    QFETCH(qint64, max);
    QFETCH(QString, grade);
    QCOMPARE(Points::Text(Points::Scaled(earned, total, max), QLatin1Char(',')), grade);
}

void TestPoints::scoreOfAClass() {
    // Cases without points are worth one each; the passed ones count.
    QList<GradedTests::Case> Cases(4);
    Cases[0].Points = 200;
    Cases[2].Points = 50;
    QList<GradedTests::CaseResult> Results(4);
    Results[0].Pass = true;
    Results[2].Pass = true;
    const Points::Score S = Points::ScoreOf(Cases, Results, {true, 1000});
    QCOMPARE(S.Earned, qint64(250));
    QCOMPARE(S.Total, qint64(450));
    QCOMPARE(Points::ScoreText(S), QStringLiteral("Body: 2,5 z 4,5, hodnotenie 5,56 z 10"));
    QCOMPARE(S.Mark(), qint64(556));
    QCOMPARE(Points::ScoreText(Points::ScoreOf(Cases, Results, {true, {}})),
             QStringLiteral("Body: 2,5 z 4,5"));
}

QTEST_GUILESS_MAIN(TestPoints)
#include "TestPoints.moc"
