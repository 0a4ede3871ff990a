// SPDX-License-Identifier: MIT
// The space-time picture: rows shared by several steps as a run grows, the fast run's
// recorder against the run a step at a time, the columns shown, and the files as other
// programs read them.
#include "analysis/RunPicture.h"

#include <QImage>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>

namespace {

void Load(TTuringMachine& M, const std::vector<std::string>& Lines, int32_t Head,
          const std::string& Cells = std::string()) {
    for (std::size_t I = 0; I < Lines.size(); ++I)
        M.Instructions[I] = TTuringMachine::ParseInstruction(Lines[I]);
    for (std::size_t C = 0; C < BandLength; ++C)
        M.Band[C] = C < Cells.size() ? std::string(1, Cells[C]) : std::string("0");
    M.State = "0";
    M.Head = Head;
}

// What a row says, in texts: the step, the head and its span, the state, the tape.
QString Describe(const RunPicture& P, int Row) {
    const RunPicture::Row& R = P.RowAt(Row);
    QString S = QStringLiteral("%1 h%2 [%3..%4] %5 ")
                    .arg(R.Step)
                    .arg(R.Head)
                    .arg(R.HeadMin)
                    .arg(R.HeadMax)
                    .arg(QString::fromStdString(P.States()[R.State]));
    for (const uint16_t Cell : R.Cells)
        S += QString::fromStdString(P.Symbols()[Cell]) + QLatin1Char('|');
    return S;
}

} // namespace

class TestRunPicture : public QObject {
    Q_OBJECT
private slots:
    void rowsShareStepsAsTheRunGrows_data();
    void rowsShareStepsAsTheRunGrows();
    void cuttingBackDrawsAsTheShorterRun();
    void recorderDrawsTheRunOfTheSteps_data();
    void recorderDrawsTheRunOfTheSteps();
    void columnsShownAreTheUsedOnesWithAMargin_data();
    void columnsShownAreTheUsedOnesWithAMargin();
    void pngReadsBack_data();
    void pngReadsBack();
    void svgIsWellFormedAndEscaped();
};

void TestRunPicture::rowsShareStepsAsTheRunGrows_data() {
    QTest::addColumn<int>("Steps");
    QTest::addColumn<int>("PerRow");
    QTest::newRow("no step: the start alone") << 0 << 1;
    QTest::newRow("as many steps as rows: one each") << 8 << 1;
    QTest::newRow("one step more: two to a row") << 9 << 2;
    QTest::newRow("a partly filled last row") << 17 << 4;
    QTest::newRow("a long run") << 1000 << 128;
}

// Steps that walk the head right and back over cells 3 to 9, writing the step's number
// modulo 3 where it stood: every row of a shared row must show its last step.
void TestRunPicture::rowsShareStepsAsTheRunGrows() {
    QFETCH(int, Steps);
    QFETCH(int, PerRow);
    RunPicture P(8);
    TBand Band;
    Band.fill("0");
    auto HeadAt = [](int Step) { return 3 + std::abs(Step % 12 - 6); };
    P.Start(Band, HeadAt(0), "s");
    std::vector<TBand> Tapes{Band};
    for (int K = 1; K <= Steps; ++K) {
        Band[static_cast<std::size_t>(HeadAt(K - 1))] = std::to_string(K % 3);
        P.AddStep(Band, HeadAt(K), "s" + std::to_string(K % 2));
        Tapes.push_back(Band);
    }
    QCOMPARE(P.StepsPerRow(), PerRow);
    QCOMPARE(P.Steps(), Steps);
    QVERIFY(P.RowCount() <= 9);
    for (int R = 0; R < P.RowCount(); ++R) {
        const RunPicture::Row& Row = P.RowAt(R);
        const int Last = std::min(R * PerRow, Steps);
        const int First = R == 0 ? 0 : (R - 1) * PerRow + 1;
        QCOMPARE(Row.Step, Last);
        QCOMPARE(P.RowOfStep(Last), R);
        QCOMPARE(Row.Head, HeadAt(Last));
        int Lo = HeadAt(First), Hi = Lo;
        for (int K = First; K <= Last; ++K) {
            Lo = std::min(Lo, HeadAt(K));
            Hi = std::max(Hi, HeadAt(K));
        }
        QCOMPARE(Row.HeadMin, Lo);
        QCOMPARE(Row.HeadMax, Hi);
        for (std::size_t C = 0; C < BandLength; ++C)
            QCOMPARE(P.Symbols()[Row.Cells[C]], Tapes[static_cast<std::size_t>(Last)][C]);
    }
    QCOMPARE(P.Title(QStringLiteral("x.tur")).contains(QStringLiteral("na riadok")), PerRow > 1);
}

// Going back in a run (a step back, a rewind in the window) cuts the picture; with the steps
// after the cut added again it must be the picture of the shorter run drawn from its start:
// the same rows, and the symbols and states that came in later gone from the legend.
void TestRunPicture::cuttingBackDrawsAsTheShorterRun() {
    constexpr int Steps = 70;
    std::vector<TBand> Tapes;
    std::vector<int> Heads;
    std::vector<std::string> States;
    TBand Band;
    Band.fill("0");
    for (int K = 0; K <= Steps; ++K) {
        if (K > 0)
            Band[static_cast<std::size_t>(Heads.back())] =
                K < 66 ? "s" + std::to_string(K % 11) : "t" + std::to_string(K);
        Tapes.push_back(Band);
        Heads.push_back(5 + (K * 7) % 13);
        States.push_back("q" + std::to_string(K / 4));
    }
    auto Draw = [&](int Upto) {
        RunPicture P(8);
        P.Start(Tapes[0], Heads[0], States[0]);
        for (int K = 1; K <= Upto; ++K)
            P.AddStep(Tapes[static_cast<std::size_t>(K)], Heads[static_cast<std::size_t>(K)],
                      States[static_cast<std::size_t>(K)]);
        return P;
    };
    auto Same = [](const RunPicture& A, const RunPicture& B) {
        if (A.StepsPerRow() != B.StepsPerRow() || A.RowCount() != B.RowCount() ||
            A.Symbols() != B.Symbols() || A.States() != B.States() ||
            A.FirstColumn() != B.FirstColumn() || A.LastColumn() != B.LastColumn())
            return false;
        for (int R = 0; R < A.RowCount(); ++R)
            if (Describe(A, R) != Describe(B, R))
                return false;
        return true;
    };
    const RunPicture Whole = Draw(Steps);
    int Cut = 0, Refused = 0;
    for (int Upto = 0; Upto <= Steps; ++Upto) {
        const RunPicture Fresh = Draw(Upto);
        if (!Whole.CanCutTo(Upto)) {
            ++Refused;
            QVERIFY(Fresh.StepsPerRow() != Whole.StepsPerRow());
            continue;
        }
        ++Cut;
        RunPicture P = Whole;
        const int64_t Kept = P.CutTo(Upto);
        QVERIFY(Kept <= Upto && Upto - Kept < P.StepsPerRow());
        for (int K = static_cast<int>(Kept) + 1; K <= Upto; ++K)
            P.AddStep(Tapes[static_cast<std::size_t>(K)], Heads[static_cast<std::size_t>(K)],
                      States[static_cast<std::size_t>(K)]);
        QVERIFY2(Same(P, Fresh), qPrintable(QStringLiteral("cut to %1").arg(Upto)));
        // And the cut picture goes on as the longer run's.
        for (int K = Upto + 1; K <= Steps; ++K)
            P.AddStep(Tapes[static_cast<std::size_t>(K)], Heads[static_cast<std::size_t>(K)],
                      States[static_cast<std::size_t>(K)]);
        QVERIFY2(Same(P, Whole), qPrintable(QStringLiteral("on from %1").arg(Upto)));
    }
    // Both ways were taken: cuts within the rows' size, fresh drawings below it.
    QVERIFY(Cut > 0 && Refused > 0);
}

void TestRunPicture::recorderDrawsTheRunOfTheSteps_data() {
    QTest::addColumn<QStringList>("Lines");
    QTest::addColumn<int>("Head");
    QTest::addColumn<QString>("Cells");
    QTest::addColumn<int>("Limit");
    QTest::addColumn<int>("MaxRows");
    const QStringList Sum{"0 1 1 0 R", "0 0 1 1 R", "1 1 1 1 R", "1 0 0 2 L", "2 1 0 3 N"};
    QTest::newRow("a halt") << Sum << 1 << "0111011" << 500 << 2000;
    QTest::newRow("a halt in shared rows") << Sum << 1 << "0111011" << 500 << 3;
    QTest::newRow("the limit, a symbol the table does not know on the tape")
        << QStringList{"0 0 a 1 R", "1 0 b 0 L", "0 a 0 1 R", "1 b x 0 L"} << 5 << "0000y0" << 333
        << 16;
    QTest::newRow("a loop proved early, run on to the limit")
        << QStringList{"0 0 0 1 R", "1 0 0 0 L"} << 1 << QString() << 5000 << 16;
    QTest::newRow("off the tape on the left")
        << QStringList{"0 0 ab 0 L"} << 4 << QString() << 500 << 2000;
    QTest::newRow("the first step halts")
        << QStringList{"0 0 1 5 R"} << 2 << QString() << 500 << 2000;
    QTest::newRow("nothing applies at the start")
        << QStringList{"0 1 1 0 R"} << 2 << QString() << 500 << 2000;
    QTest::newRow("no step at all") << QStringList{"0 0 1 0 R"} << 2 << QString() << 0 << 2000;
}

void TestRunPicture::recorderDrawsTheRunOfTheSteps() {
    QFETCH(QStringList, Lines);
    QFETCH(int, Head);
    QFETCH(QString, Cells);
    QFETCH(int, Limit);
    QFETCH(int, MaxRows);
    std::vector<std::string> L;
    for (const QString& Line : Lines)
        L.push_back(Line.toStdString());
    TTuringMachine Fast, Slow;
    Load(Fast, L, Head, Cells.toStdString());
    Load(Slow, L, Head, Cells.toStdString());
    Fast.MaxSteps = Slow.MaxSteps = Limit;

    RunPicture Recorded(MaxRows), Stepped(MaxRows);
    {
        RunPicture::Recorder R(Recorded, Fast);
        try {
            Fast.Run();
        } catch (const ETuringLeftOutOfBand&) {
        }
        R.Finish();
    }
    Stepped.Start(Slow.Band, Slow.Head, Slow.State);
    Slow.OnOutput = [&](TTuringMachine* M) { Stepped.AddStep(M->Band, M->Head, M->State); };
    try {
        Slow.Run();
    } catch (const ETuringLeftOutOfBand&) {
    }
    if (Slow.ExecutedCount > Stepped.Steps())
        Stepped.AddStep(Slow.Band, Slow.Head, Slow.State);

    QCOMPARE(Recorded.Steps(), Fast.ExecutedCount);
    QCOMPARE(Recorded.RowCount(), Stepped.RowCount());
    QCOMPARE(Recorded.StepsPerRow(), Stepped.StepsPerRow());
    for (int R = 0; R < Recorded.RowCount(); ++R)
        QCOMPARE(Describe(Recorded, R), Describe(Stepped, R));
}

void TestRunPicture::columnsShownAreTheUsedOnesWithAMargin_data() {
    QTest::addColumn<int>("Head");
    QTest::addColumn<int>("Inked"); // a cell holding "1" at the start, or -1
    QTest::addColumn<int>("First");
    QTest::addColumn<int>("Last");
    QTest::newRow("the head alone") << 10 << -1 << 8 << 12;
    QTest::newRow("an inked cell right of the head") << 10 << 20 << 8 << 22;
    QTest::newRow("at the left end") << 0 << -1 << 0 << 2;
    QTest::newRow("at the right end") << 254 << 100 << 98 << 254;
    QTest::newRow("the head off the tape: its nearest cell") << -1 << -1 << 0 << 2;
}

void TestRunPicture::columnsShownAreTheUsedOnesWithAMargin() {
    QFETCH(int, Head);
    QFETCH(int, Inked);
    QFETCH(int, First);
    QFETCH(int, Last);
    TBand Band;
    Band.fill("0");
    if (Inked >= 0)
        Band[static_cast<std::size_t>(Inked)] = "1";
    RunPicture P;
    P.Start(Band, Head, "0");
    QCOMPARE(P.FirstColumn(), First);
    QCOMPARE(P.LastColumn(), Last);
}

void TestRunPicture::pngReadsBack_data() {
    QTest::addColumn<int>("Symbols");
    QTest::newRow("a few symbols: a palette image") << 3;
    QTest::newRow("more colours than a palette holds: RGB") << 200;
}

// The file's pixels, read back by Qt's own PNG reader: "1" black, "0" white, the head red,
// the strip in the state's colour.
void TestRunPicture::pngReadsBack() {
    QFETCH(int, Symbols);
    TBand Band;
    Band.fill("0");
    for (int C = 0; C < Symbols; ++C)
        Band[static_cast<std::size_t>(C + 2)] = C == 0 ? "1" : "s" + std::to_string(C);
    RunPicture P;
    P.Start(Band, 5, "q");
    P.AddStep(Band, 6, "r");
    const RunPicture::Geometry G = P.FileGeometry();
    QImage Image;
    QVERIFY(Image.loadFromData(P.Png(QStringLiteral("Obraz behu č")), "PNG"));
    QCOMPARE(Image.text(QStringLiteral("Title")), QStringLiteral("Obraz behu č"));
    QCOMPARE(Image.width(), G.Left() + P.ColumnCount() * G.CellWidth);
    QCOMPARE(Image.height(), 2 * G.RowHeight);
    auto Pixel = [&](int Cell, int Row) {
        const int X = G.Left() + (Cell - P.FirstColumn()) * G.CellWidth + G.CellWidth / 2;
        return Image.pixel(X, Row * G.RowHeight + G.RowHeight / 2) & 0xFFFFFF;
    };
    QCOMPARE(Pixel(2, 0), 0x000000u);
    QCOMPARE(Pixel(0, 0), 0xFFFFFFu);
    QCOMPARE(Image.pixel(G.Left() + (6 - P.FirstColumn()) * G.CellWidth, G.RowHeight) & 0xFFFFFF,
             RunPicture::HeadColour);
    QCOMPARE(Image.pixel(0, 0) & 0xFFFFFF, P.StateColour(0));
    QCOMPARE(Image.pixel(0, G.RowHeight) & 0xFFFFFF, P.StateColour(1));
    for (int C = 1; C < Symbols; C += 37)
        QCOMPARE(Pixel(C + 2, 1),
                 P.SymbolColour(P.RowAt(1).Cells[static_cast<std::size_t>(C + 2)]));
}

void TestRunPicture::svgIsWellFormedAndEscaped() {
    TBand Band;
    Band.fill("0");
    Band[3] = "<&";
    RunPicture P;
    P.Start(Band, 3, "\x9a"); // "š" in Windows-1250
    const QString Title = QStringLiteral("Obraz behu a<b.tur: 0 krokov");
    QXmlStreamReader R(P.Svg(Title));
    QStringList Texts;
    while (!R.atEnd()) {
        R.readNext();
        if (R.isStartElement() && R.name() == QLatin1String("text"))
            Texts << R.readElementText();
    }
    QVERIFY2(!R.hasError(), qPrintable(R.errorString()));
    QCOMPARE(Texts.value(0), Title);
    QVERIFY(Texts.contains(QStringLiteral("<&")));
    QVERIFY(Texts.contains(QStringLiteral("š")));
    // The page's copy speaks Windows-1250 with CR LF and starts with the element itself.
    const QByteArray Page = P.PageElement(Title);
    QVERIFY(Page.startsWith("<svg "));
    QVERIFY(Page.contains("&lt;&amp;"));
    QVERIFY(Page.contains("\x9a"));
    QVERIFY(!Page.contains("\n<") || Page.contains("\r\n<"));
}

QTEST_GUILESS_MAIN(TestRunPicture)
#include "TestRunPicture.moc"
