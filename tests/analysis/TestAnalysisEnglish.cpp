// SPDX-License-Identifier: MIT
#include "InEnglish.h"
#include "analysis/ProgramChecker.h"
#include "analysis/RunPicture.h"
#include "analysis/StateDiagram.h"
#include "files/FileFormats.h"
#include "files/Language.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

QString Fixture(const char* Name) {
    return QStringLiteral(FIXTURES "/") + QLatin1String(Name);
}

} // namespace

// The checker's findings, the picture of a run and the state diagram in English.
class TestAnalysisEnglish : public QObject {
    Q_OBJECT
private slots:
    void findings_data();
    void findings();
    void plantedFaultsHaveNoSlovakLeft();
    void memoLineNumber_data();
    void memoLineNumber();
    void runPicture();
    void diagram();
};

void TestAnalysisEnglish::findings_data() {
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QStringList>("memo");

    // clang-format off
    QTest::newRow("in order, and where it halts")
        << QByteArrayList{"0 0 1 k R"} << QByteArray("0") << QStringList{
            "Check: the program is in order.",
            "Check: The machine halts when it reaches state k: it has no line."};
    QTest::newRow("a start state without a line, named when empty")
        << QByteArrayList{"0 0 0 0 N"} << QByteArray() << QStringList{
            "Check: Start state (empty) has no line: the machine has nothing to start with."};
    QTest::newRow("a blank start state stands in quotes")
        << QByteArrayList{"0 0 0 0 N"} << QByteArray(" ") << QStringList{
            "Check: Start state “ ” has no line: the machine has nothing to start with."};
    QTest::newRow("a comment alone, then several halting states")
        << QByteArrayList{";komentar", "0 0 0 a R", "0 1 1  R", "0 x x b N"} << QByteArray("0")
        << QStringList{
            "Check: Line 1 holds only a comment.",
            "Check: The machine halts when it reaches any of states a, (empty), b: they have "
            "no line."};
    QTest::newRow("an empty line, and the blank state that runs first")
        << QByteArrayList{"", " 0 1 q R"} << QByteArray() << QStringList{
            "Check: Line 1 is empty: it lacks all five fields (state, symbol read, symbol "
            "written, next state, direction).",
            "Check: Line 2 starts with a blank, so its state is empty: it runs only as the "
            "first step of a run from the empty state; a machine that reaches the empty state "
            "later halts.",
            "Check: The machine halts when it reaches any of states (empty), q: they have no "
            "line."};
    QTest::newRow("no direction")
        << QByteArrayList{"0 0 1 0  "} << QByteArray("0") << QStringList{
            "Check: Line 1 has no direction: the head stays put."};
    // clang-format on
}

void TestAnalysisEnglish::findings() {
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArray, start);
    QFETCH(QStringList, memo);
    InEnglish English;
    QCOMPARE(CheckMemoLines(CheckProgram(lines, start.toStdString())), memo);
}

// One finding of each kind: nothing Slovak remains but the program's own text ("zaciatok",
// "navyse" and the states are plain ASCII there).
void TestAnalysisEnglish::plantedFaultsHaveNoSlovakLeft() {
    InEnglish English;
    const QStringList Memo =
        CheckMemoLines(CheckProgram(InstructionFile::Read(Fixture("check_faults.tur")), "0"));
    QCOMPARE(Memo.size(), 7);
    QCOMPARE(Memo[0],
             QStringLiteral("Check: Line 2 has direction “r”, which is not L, R or N: the head "
                            "stays put."));
    QCOMPARE(Memo[1],
             QStringLiteral("Check: Line 3 never runs: line 2 has the same state 1 and symbol 0."));
    QCOMPARE(Memo[5], QStringLiteral("Check: Line 7 never runs: state 5 cannot be reached from "
                                     "start state 0."));
    for (const QString& Line : Memo)
        QVERIFY2(!Line.contains(SlovakLetter()), qPrintable(Line));
}

// A memo line leads back to the line it is about in the language it was written in.
void TestAnalysisEnglish::memoLineNumber_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<int>("finding");
    QTest::addColumn<int>("number");

    const QByteArrayList Faults{"0 0 1 1 R", "0 0 1 1 L", "1 0 1 0 r"};
    QTest::newRow("English, a shadowed line") << true << Faults << 0 << 2;
    QTest::newRow("English, a bad direction") << true << Faults << 1 << 3;
    QTest::newRow("English, the program in order") << true << QByteArrayList{"0 0 0 0 N"} << 0 << 0;
    QTest::newRow("Slovak, a bad direction") << false << Faults << 1 << 3;
}

void TestAnalysisEnglish::memoLineNumber() {
    QFETCH(bool, english);
    QFETCH(QByteArrayList, lines);
    QFETCH(int, finding);
    QFETCH(int, number);
    Language::Use(english ? Language::Lang::English : Language::Lang::Slovak);
    const QStringList Memo = CheckMemoLines(CheckProgram(lines, "0"));
    Language::Use(Language::Lang::Slovak);
    QCOMPARE(CheckMemoLineNumber(Memo.value(finding)), english ? 0 : number);
    Language::Use(english ? Language::Lang::English : Language::Lang::Slovak);
    QCOMPARE(CheckMemoLineNumber(Memo.value(finding)), number);
    Language::Use(Language::Lang::Slovak);
}

void TestAnalysisEnglish::runPicture() {
    InEnglish English;
    RunPicture P(2);
    TBand Band;
    P.Start(Band, 1, "0");
    for (int K = 0; K < 5; ++K) {
        Band[static_cast<std::size_t>(K + 1)] = "1";
        P.AddStep(Band, K + 2, K < 4 ? "0" : "");
    }
    const QString Title = P.Title(QStringLiteral("súčet.tur"));
    QCOMPARE(Title, QStringLiteral("Picture of the run súčet.tur: 5 steps, 4 steps a row (a row "
                                   "shows the last of them)"));
    QCOMPARE(P.Title(QString()).left(28), QStringLiteral("Picture of the run: 5 steps,"));
    const QString Svg = QString::fromUtf8(P.Svg(P.Title(QString())));
    for (const QString& Text : {QStringLiteral(">Symbols:<"), QStringLiteral(">States:<"),
                                QStringLiteral(">head<"), QStringLiteral(">(empty)<")})
        QVERIFY2(Svg.contains(Text), qPrintable(Text));
    QVERIFY2(!Svg.contains(SlovakLetter()), qPrintable(Svg));
    QCOMPARE(RunPicture::ColourName(0xE69F00), QStringLiteral("orange"));
    QCOMPARE(RunPicture::ColourName(0x00FF00), QStringLiteral("green"));
    // The PNG's title says which language it is in.
    QVERIFY(P.Png(Title).contains(QByteArray("Title\0\0\0en\0\0", 12)));
}

// The diagram's SVG title, and a message of the drawing library, which brings its own
// translation with it when it is loaded after the language was chosen.
void TestAnalysisEnglish::diagram() {
    InEnglish English;
    StateDiagram D = StateDiagram::FromLines({"0 0 1 1 R", "1 0 1 2 L"}, "0");
    D.Layout();
    QVERIFY(D.Svg().contains("<title>State diagram</title>"));
    QString Why;
    const DiagramDrawing* Drawing = DiagramLibrary::Get(&Why);
    QVERIFY2(Drawing, qPrintable(Why));
    // No QGuiApplication here, so the library refuses to draw a PNG and says why.
    QVERIFY(Drawing->Png(D, DiagramMarks(), &Why).isEmpty());
    QCOMPARE(Why, QStringLiteral("Internal error of the program: a PNG picture needs "
                                 "QGuiApplication."));
}

QTEST_GUILESS_MAIN(TestAnalysisEnglish)
#include "TestAnalysisEnglish.moc"
