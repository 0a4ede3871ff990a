// SPDX-License-Identifier: MIT
// vendax-cli grade with points and the learning system's grading worksheet, in-process.
#include "cli/GradeCall.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Examples = QStringLiteral(EXAMPLES);

// The addition without its last line: it halts, one unit too many.
const QByteArray WrongSum = "0 1 1 0 R ;\r\n0 0 1 1 R ;\r\n1 1 1 1 R ;\r\n1 0 0 2 L ;\r\n";

// Named as the learning system names a submission's files.
const QString Jan = QStringLiteral("Ján Novák_101_assignsubmission_file_sucet.tur");
const QString Eva = QStringLiteral("Eva Malá_102_assignsubmission_file_zly.tur");

// A worksheet as the learning system gives it in English, with a byte-order mark and CR LF
// (as a spreadsheet saves it again): Eva's name holds a comma, quotes and a line break,
// and a student who handed nothing in has a name a spreadsheet would compute.
QByteArray Worksheet(const QByteArray& Grade101 = "", const QByteArray& Feedback101 = "",
                     const QByteArray& Grade102 = "", const QByteArray& Feedback102 = "") {
    return "\xEF\xBB\xBFIdentifier,\"Full name\",\"Email address\",Status,Grade,\"Maximum "
           "grade\",\"Grade can be changed\",\"Last modified (submission)\",\"Last modified "
           "(grade)\",\"Feedback comments\"\r\n"
           "\"Participant 101\",\"Ján Novák\",jan@example.sk,\"Submitted for grading\"," +
           Grade101 + ",10.00,Yes,\"Monday, 9 December 2024, 10:00 AM\",-," + Feedback101 +
           "\r\n"
           "\"Participant 102\",\"Malá, \"\"Evka\"\"\r\nml.\",eva@example.sk,\"Submitted for "
           "grading\"," +
           Grade102 + ",10.00,Yes,\"Monday, 9 December 2024, 11:00 AM\",-," + Feedback102 +
           "\r\n"
           "\"Participant 103\",\"=HYPERLINK(\"\"x\"\")\",ivan@example.sk,\"No submission\",,10.00,"
           "Yes,-,-,\r\n";
}

QByteArray Contents(const QString& Path) {
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("(none)");
}

} // namespace

class TestCliPoints : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void withoutPointsNothingChanges();
    void pointsInEveryReport();
    void scaled_data();
    void scaled();
    void worksheetFilledIn();
    void worksheetNotes();
    void lookAlikesStayWithTheTeacher();
    void refusedWritesNothing_data();
    void refusedWritesNothing();

private:
    QTemporaryDir m_dir;
};

void TestCliPoints::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(QFile::copy(Examples + QStringLiteral("/sucet.tur"), Jan));
    Write(Eva, WrongSum);
    QVERIFY(QFile::copy(Examples + QStringLiteral("/sucet.tur"), QStringLiteral("sucet.tur")));
    QVERIFY(QFile::copy(Examples + QStringLiteral("/sucet.tsk"), QStringLiteral("sucet.tsk")));
    QVERIFY(
        QFile::copy(Examples + QStringLiteral("/palindrom.tur"), QStringLiteral("palindrom.tur")));
    // 3.5 points: Eva's program passes only the half-point case.
    Write(QStringLiteral("body.tsk"),
          "3 5 => halt units=8 points=2\r\n1 1 => halt points=0,5\r\n=> halt units=0\r\n");
    Write(QStringLiteral("nula.tsk"), "3 5 => halt points=0\r\n");
    Write(QStringLiteral("hodnotenie.csv"), Worksheet());
    // Cut inside Eva's quoted name, which begins on line 3.
    Write(QStringLiteral("polovica.csv"), Worksheet().left(Worksheet().indexOf("Malá") + 3));
    Write(QStringLiteral("dvakrat.csv"), Worksheet() + "\"Participant 101\",x,y,z,,,,,,\r\n");
    Write(QStringLiteral("bez-komentara.csv"), "Identifier,Grade\r\n\"Participant 101\",\r\n");
}

void TestCliPoints::withoutPointsNothingChanges() {
    // A case file without points and no new option: the reports are the ones they were.
    const Call C = Grade({"sucet.tur", "sucet.tsk", "--json"});
    QCOMPARE(C.Code, 0);
    QCOMPARE(C.Out.size(), 6);
    for (const QString& Line : C.Out)
        QVERIFY2(!Line.contains(QStringLiteral("points")), qPrintable(Line));
    const Call T = Grade({"sucet.tur", "sucet.tsk"});
    QCOMPARE(T.Out.last(), QStringLiteral("6 passed, 0 failed"));
}

void TestCliPoints::pointsInEveryReport() {
    const Call C =
        Grade({Eva, Jan, "body.tsk", "--csv", "r.csv", "--junit", "r.xml", "--html", "r.html"});
    QCOMPARE(C.Code, 1);
    QVERIFY(C.Out.contains(Eva + QStringLiteral(": 1 passed, 2 failed")));
    QVERIFY(C.Out.contains(Eva + QStringLiteral(": Body: 0,5 z 3,5")));
    QVERIFY(C.Out.contains(Jan + QStringLiteral(": Body: 3,5 z 3,5")));
    QCOMPARE(C.Out.last(), QStringLiteral("4 passed, 2 failed"));

    // Named as Moodle names a submission, a program given by name is its student's too.
    QCOMPARE(
        QString::fromUtf8(Contents("r.csv")),
        QStringLiteral(
            "program,riadok 1: 3 5,riadok 2: 1 1,riadok 3: ,spolu,body,účastník,poznámka\r\n") +
            Eva + QStringLiteral(",0,1,0,1,0.5,102,\r\n") + Jan +
            QStringLiteral(",1,1,1,3,3.5,101,\r\n"));
    const QString Xml = QString::fromUtf8(Contents("r.xml"));
    QVERIFY2(Xml.contains(QStringLiteral("<property name=\"points\" value=\"0.5\"/>")) &&
                 Xml.contains(QStringLiteral("<property name=\"max_points\" value=\"3.5\"/>")),
             qPrintable(Xml));
    const QString Html = QString::fromUtf8(Contents("r.html"));
    QVERIFY(Html.contains(QStringLiteral("data-score=\"50\"")));
    QVERIFY(Html.contains(QStringLiteral("<td class=\"score\">3,5 / 3,5</td>")));
    QVERIFY(Html.contains(QStringLiteral("(body: 0,5)")));

    const Call J = Grade({Eva, "body.tsk", "--json"});
    QCOMPARE(J.Out.size(), 4);
    const QJsonObject Program = QJsonDocument::fromJson(J.Out[0].toUtf8()).object();
    QCOMPARE(Program.value("program").toString(), Eva);
    QCOMPARE(Program.value("points").toDouble(), 0.5);
    QCOMPARE(Program.value("max_points").toDouble(), 3.5);
    QVERIFY(!Program.contains("line"));
    QCOMPARE(QJsonDocument::fromJson(J.Out[1].toUtf8()).object().value("points").toDouble(), 2.0);
    QCOMPARE(QJsonDocument::fromJson(J.Out[3].toUtf8()).object().value("points").toDouble(), 1.0);
}

void TestCliPoints::scaled_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("out");

    QTest::newRow("a case file's points scaled to 10, rounded to two decimals")
        << QStringList{Eva, Jan, "body.tsk", "--max-grade", "10"}
        << QStringList{Eva + ": Body: 0,5 z 3,5, hodnotenie 1,43 z 10",
                       Jan + ": Body: 3,5 z 3,5, hodnotenie 10 z 10"};
    QTest::newRow("no points in the file: a point a case, scaled")
        << QStringList{"sucet.tur", "sucet.tsk", "--max-grade=20"}
        << QStringList{"6 passed, 0 failed", "Body: 6 z 6, hodnotenie 20 z 20"};
    QTest::newRow("a half point per input against a model")
        << QStringList{"sucet.tur", "--reference",        "palindrom.tur",
                       "--inputs",  "words:ab:0..2",      "--compare",
                       "state",     "--points-per-input", "0.5"}
        << QStringList{"FAIL: inak ako vzor na", "Body: "};
    QTest::newRow("the model's own answer on every input, at 0,25 points each")
        << QStringList{"palindrom.tur", "--reference",   "palindrom.tur",
                       "--inputs",      "words:ab:0..2", "--points-per-input",
                       "0,25",          "--max-grade",   "5"}
        << QStringList{"ok: ako vzor na všetkých 7 vstupoch",
                       "Body: 1,75 z 1,75, hodnotenie 5 z 5"};
}

void TestCliPoints::scaled() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, out);
    const Call C = Grade(args);
    QVERIFY2(C.Code == 0 || C.Code == 1, qPrintable(C.Err));
    qsizetype From = 0;
    for (const QString& Wanted : out) {
        qsizetype At = From;
        while (At < C.Out.size() && !C.Out[At].startsWith(Wanted))
            ++At;
        QVERIFY2(At < C.Out.size(),
                 qPrintable(QStringLiteral("missing „%1“ in:\n%2").arg(Wanted, C.Out.join('\n'))));
        From = At + 1;
    }
}

void TestCliPoints::worksheetFilledIn() {
    QFile::remove(QStringLiteral("nahrat.csv"));
    const Call C = Grade(
        {Jan, Eva, "body.tsk", "--worksheet", "hodnotenie.csv", "--worksheet-out", "nahrat.csv"});
    QCOMPARE(C.Code, 1);
    QCOMPARE(C.Err, QString());
    // Only the two cells of the graded rows; the decimal point Moodle reads in every
    // language; the comments quoted where they hold a comma.
    QCOMPARE(Contents("nahrat.csv"),
             Worksheet("3.5", "\"Prešli všetky prípady (3 z 3). Body: 3,5 z 3,5.\"", "0.5",
                       "\"Prešlo 1 z 3 prípadov. Prvý neúspešný prípad (riadok 1, vstup „3 5“): "
                       "očakávané units=8, výsledok units=9. Body: 0,5 z 3,5.\""));
    QCOMPARE(Contents("hodnotenie.csv"), Worksheet());

    // Scaled, the grade column holds the grade; against a model the comment names the
    // smallest input that tells the program from the model.
    const Call M = Grade({Jan, "--reference", "palindrom.tur", "--inputs", "words:a:0..1",
                          "--compare", "state", "--max-grade", "10", "--worksheet",
                          "hodnotenie.csv", "--worksheet-out", "nahrat.csv"});
    QCOMPARE(M.Code, 1);
    QVERIFY2(
        Contents("nahrat.csv")
            .contains("\"Participant 101\",\"Ján Novák\",jan@example.sk,\"Submitted for "
                      "grading\",0,10.00,Yes,\"Monday, 9 December 2024, 10:00 AM\",-,"
                      "\"Program skončil inak ako vzor na 2 z 2 vstupov; najmenší „“: vzor "
                      "halt state=A, program halt state=3. Body: 0 z 2, hodnotenie 0 z 10.\"\r\n"),
        Contents("nahrat.csv").constData());
}

void TestCliPoints::worksheetNotes() {
    // A program with no participant number, and one of a participant the worksheet does not
    // list: said on stderr; the status is the grading's.
    QVERIFY(QDir().mkpath(QStringLiteral("Ivan Veľký_104_assignsubmission_file_")));
    QVERIFY(QFile::copy(QStringLiteral("sucet.tur"),
                        QStringLiteral("Ivan Veľký_104_assignsubmission_file_/sucet.tur")));
    const Call C =
        Grade({"sucet.tur", "Ivan Veľký_104_assignsubmission_file_/sucet.tur", "sucet.tsk",
               "--worksheet", "hodnotenie.csv", "--worksheet-out", "nahrat.csv"});
    QCOMPARE(C.Code, 0);
    QCOMPARE(C.Err, QStringLiteral("sucet.tur nemá číslo účastníka z Moodlu, do hárku "
                                   "hodnotenie.csv sa jeho body nezapíšu.\n"
                                   "Účastník 104 (Ivan Veľký) nie je v hárku hodnotenie.csv; "
                                   "jeho body sa nezapíšu.\n"));
    QCOMPARE(Contents("nahrat.csv"), Worksheet());
}

void TestCliPoints::lookAlikesStayWithTheTeacher() {
    // Eva handed in Ján's program: the teacher reads so, the students' comments do not.
    const QString Copy = QStringLiteral("Eva Malá_102_assignsubmission_file_kopia.tur");
    QVERIFY(QFile::copy(Jan, Copy));
    const Call C = Grade(
        {Jan, Copy, "body.tsk", "--worksheet", "hodnotenie.csv", "--worksheet-out", "nahrat.csv"});
    QFile::remove(Copy);
    QCOMPARE(C.Code, 0);
    QVERIFY(C.Out.contains(Copy + QStringLiteral(": rovnaký program ako ") + Jan));
    const QByteArray Sheet = Contents("nahrat.csv");
    QVERIFY2(!Sheet.contains("rovnak") && !Sheet.contains("Novák_101"), Sheet.constData());
    QVERIFY(Sheet.contains(",3.5,10.00,Yes,\"Monday, 9 December 2024, 11:00 AM\",-,\"Prešli "
                           "všetky prípady (3 z 3). Body: 3,5 z 3,5.\""));
}

void TestCliPoints::refusedWritesNothing_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");

    const QStringList Run{Jan, Eva, "body.tsk", "--csv", "out-r.csv"};
    QTest::newRow("a worksheet cut in half")
        << Run + QStringList{"--worksheet", "polovica.csv", "--worksheet-out", "out.csv"} << 65
        << "polovica.csv:3: úvodzovky otvorené v tomto riadku sa nikde nezatvárajú";
    QTest::newRow("a participant twice")
        << Run + QStringList{"--worksheet", "dvakrat.csv", "--worksheet-out", "out.csv"} << 65
        << "dvakrat.csv:6: účastník 101 je v hárku druhý raz (prvý raz v riadku 2)";
    QTest::newRow("no feedback column")
        << Run + QStringList{"--worksheet", "bez-komentara.csv", "--worksheet-out", "out.csv"} << 65
        << "Hárok bez-komentara.csv: chýba stĺpec „Feedback comments“";
    QTest::newRow("a grade column named but not there")
        << Run + QStringList{"--worksheet", "hodnotenie.csv", "--worksheet-out",
                             "out.csv",     "--grade-column", "Známka"}
        << 65 << "Hárok hodnotenie.csv: chýba stĺpec „Známka“; stĺpce hárku sú „Identifier“";
    QTest::newRow("no worksheet there")
        << Run + QStringList{"--worksheet", "niet.csv", "--worksheet-out", "out.csv"} << 66
        << "niet.csv";
    QTest::newRow("the copy over the worksheet")
        << Run + QStringList{"--worksheet", "hodnotenie.csv", "--worksheet-out", "./hodnotenie.csv"}
        << 64 << "hárok --worksheet-out ./hodnotenie.csv by prepísal vstupný súbor hodnotenie.csv";
    QTest::newRow("the copy over a program")
        << Run + QStringList{"--worksheet", "hodnotenie.csv", "--worksheet-out", Jan} << 64
        << "by prepísal vstupný súbor " + Jan;
    QTest::newRow("a report over the worksheet")
        << QStringList{Jan,           "body.tsk",       "--csv",           "hodnotenie.csv",
                       "--worksheet", "hodnotenie.csv", "--worksheet-out", "out.csv"}
        << 64 << "správa --csv hodnotenie.csv by prepísala vstupný súbor hodnotenie.csv";
    QTest::newRow("a worksheet without its copy")
        << Run + QStringList{"--worksheet", "hodnotenie.csv"} << 64
        << "--worksheet a --worksheet-out patria k sebe";
    QTest::newRow("a column named without a worksheet")
        << Run + QStringList{"--feedback-column", "Komentár"} << 64
        << "--grade-column a --feedback-column patria k --worksheet";
    QTest::newRow("points per input without a model")
        << Run + QStringList{"--points-per-input", "2"} << 64
        << "--points-per-input patrí k --reference";
    QTest::newRow("a maximum grade of nothing") << Run + QStringList{"--max-grade", "0"} << 64
                                                << "--max-grade potrebuje počet bodov väčší ako 0";
    QTest::newRow("points that are no number")
        << QStringList{"sucet.tur",          "--reference", "palindrom.tur", "--inputs", "1..2",
                       "--points-per-input", "-1",          "--csv",         "out-r.csv"}
        << 64 << "--points-per-input potrebuje počet bodov 0 alebo väčší";
    QTest::newRow("every case worth nothing, scaled")
        << QStringList{Jan, "nula.tsk", "--max-grade", "10", "--csv", "out-r.csv"} << 65
        << "nula.tsk: všetky prípady majú 0 bodov";
}

void TestCliPoints::refusedWritesNothing() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, err);
    const Call C = Grade(args);
    QCOMPARE(C.Code, code);
    QVERIFY2(C.Err.contains(err), qPrintable(C.Err));
    QVERIFY(!QFile::exists(QStringLiteral("out.csv")));
    QVERIFY(!QFile::exists(QStringLiteral("out-r.csv")));
    QCOMPARE(Contents("hodnotenie.csv"), Worksheet());
}

QTEST_GUILESS_MAIN(TestCliPoints)
#include "TestCliPoints.moc"
