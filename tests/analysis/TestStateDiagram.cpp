// SPDX-License-Identifier: MIT
#include "analysis/StateDiagram.h"

#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>

namespace {

std::vector<TInstruction> Parse(const QByteArrayList& Lines) {
    std::vector<TInstruction> Out;
    for (const QByteArray& L : Lines)
        Out.push_back(TTuringMachine::ParseInstruction(L.toStdString()));
    return Out;
}

StateDiagram Laid(const QByteArrayList& Lines, const std::string& Start = "0") {
    StateDiagram D = StateDiagram::FromInstructions(Parse(Lines), Start);
    D.Layout();
    return D;
}

QStringList LabelTexts(const StateDiagram::Edge& E) {
    QStringList Out;
    for (const StateDiagram::Label& L : E.Labels)
        Out << L.Text;
    return Out;
}

// "from->to" for every edge, by state name.
QStringList EdgeNames(const StateDiagram& D) {
    QStringList Out;
    for (const StateDiagram::Edge& E : D.Edges)
        Out << D.Nodes[static_cast<std::size_t>(E.From)].Name + QStringLiteral("->") +
                   D.Nodes[static_cast<std::size_t>(E.To)].Name;
    return Out;
}

QStringList NodeNames(const StateDiagram& D) {
    QStringList Out;
    for (const StateDiagram::Node& N : D.Nodes)
        Out << N.Name;
    return Out;
}

struct SvgContent {
    bool WellFormed = false;
    QString Error;
    QStringList Texts;
    int Circles = 0;
    QStringList Strokes; // of the paths, in order
    QStringList Titles;  // but the picture's own
};

SvgContent ReadSvg(const QByteArray& Svg) {
    SvgContent C;
    QXmlStreamReader R(Svg);
    while (!R.atEnd()) {
        R.readNext();
        if (!R.isStartElement())
            continue;
        if (R.name() == QLatin1String("text"))
            C.Texts << R.readElementText();
        else if (R.name() == QLatin1String("circle"))
            ++C.Circles;
        else if (R.name() == QLatin1String("path"))
            C.Strokes << R.attributes().value(QLatin1String("stroke")).toString();
        else if (R.name() == QLatin1String("title"))
            C.Titles << R.readElementText();
    }
    C.WellFormed = !R.hasError();
    C.Error = R.errorString();
    C.Titles.removeFirst();
    return C;
}

} // namespace

class TestStateDiagram : public QObject {
    Q_OBJECT
private slots:
    void graphFromList_data();
    void graphFromList();
    void haltingStatesAreDoubleCircles();
    void breakpointEdgesAreRed();
    void linesThatNeverRunAreGrey();
    void edgesMeetTheirStates();
    void startArrowComesFromTheLeft();
    void copiedTextsStayText_data();
    void copiedTextsStayText();
    void fullListIsLaidOut();
    void longTextsAreShortened_data();
    void longTextsAreShortened();
    void labelsOfOppositeEdgesJoinTheirArrows();
    void slowShapesAreLaidOutTheCheaperWay_data();
    void slowShapesAreLaidOutTheCheaperWay();
    void linesOfTheMachine();
    void marksInThePicture();
};

void TestStateDiagram::graphFromList_data() {
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QStringList>("nodes");
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<QList<QStringList>>("labels");

    QTest::newRow("lines between the same states share an edge, in list order")
        << QByteArrayList{"0 1 1 0 R", "0 0 1 1 R", "1 1 1 1 R", "0 1 0 1 L"}
        << QStringList{"0", "1"} << QStringList{"0->0", "0->1", "1->1"}
        << QList<QStringList>{{"1/1,R"}, {"0/1,R", "1/0,L"}, {"1/1,R"}};
    QTest::newRow("opposite directions are two edges")
        << QByteArrayList{"a 1 1 b R", "b 1 1 a L"} << QStringList{"0", "a", "b"}
        << QStringList{"a->b", "b->a"} << QList<QStringList>{{"1/1,R"}, {"1/1,L"}};
    QTest::newRow("empty states are no states, and their lines no edges")
        << QByteArrayList{" 0 1 1 0 R", "0 1 1  R", "", "*", "0 1 1 q R"}
        << QStringList{"0", "1", "q"} << QStringList{"0->q"} << QList<QStringList>{{"1/1,R"}};
    QTest::newRow("empty fields of a transition show as empty")
        << QByteArrayList{"0  1 1 0"} << QStringList{"0", "1"} << QStringList{"0->1"}
        << QList<QStringList>{{"/1,0"}};
    QTest::newRow("comments and breakpoint marks are not part of a label")
        << QByteArrayList{"*0 1 1 0 R ;loop"} << QStringList{"0"} << QStringList{"0->0"}
        << QList<QStringList>{{"1/1,R"}};
}

void TestStateDiagram::graphFromList() {
    QFETCH(QByteArrayList, lines);
    QFETCH(QStringList, nodes);
    QFETCH(QStringList, edges);
    QFETCH(QList<QStringList>, labels);

    const StateDiagram D = StateDiagram::FromInstructions(Parse(lines), "0");
    QStringList SortedNodes = NodeNames(D);
    SortedNodes.sort();
    QCOMPARE(SortedNodes, nodes);
    QCOMPARE(EdgeNames(D), edges);
    QList<QStringList> Got;
    for (const StateDiagram::Edge& E : D.Edges)
        Got << LabelTexts(E);
    QCOMPARE(Got, labels);
}

void TestStateDiagram::haltingStatesAreDoubleCircles() {
    // 2 is only ever entered; 0 and 1 have lines of their own.
    const StateDiagram D = Laid({"0 1 0 1 R", "1 1 0 0 R", "1 0 0 2 N"});
    const int Two = D.NodeOf(QStringLiteral("2"));
    QVERIFY(Two >= 0);
    QVERIFY(D.Nodes[static_cast<std::size_t>(Two)].Halting);
    QVERIFY(!D.Nodes[static_cast<std::size_t>(D.NodeOf(QStringLiteral("1")))].Halting);
    QVERIFY(!D.Nodes[static_cast<std::size_t>(D.NodeOf(QStringLiteral("0")))].Halting);
    QVERIFY(D.Dot().contains("shape=doublecircle"));
    // Three states, one of them with a second ring.
    QCOMPARE(ReadSvg(D.Svg()).Circles, 4);
}

void TestStateDiagram::breakpointEdgesAreRed() {
    const StateDiagram D = Laid({"0 1 0 1 R", "*1 1 0 0 R", "1 0 0 0 L"});
    QCOMPARE(EdgeNames(D), (QStringList{"0->1", "1->0"}));
    QVERIFY(!D.Edges[0].BreakPoint);
    QVERIFY(D.Edges[1].BreakPoint);
    const SvgContent Svg = ReadSvg(D.Svg());
    // The start arrow, then the edges in order.
    QCOMPARE(Svg.Strokes,
             (QStringList{DiagramStyle::Ink, DiagramStyle::Ink, DiagramStyle::BreakPointInk}));
    // Only the marked line of the shared edge is flagged.
    QVERIFY(D.Edges[1].Labels[0].BreakPoint);
    QVERIFY(!D.Edges[1].Labels[1].BreakPoint);
}

void TestStateDiagram::linesThatNeverRunAreGrey() {
    // Line 2 is shadowed by line 1; state 5 is never reached from 0.
    StateDiagram D = StateDiagram::FromLines(
        {"0 1 1 0 R", "0 1 0 1 L", "0 0 0 1 R", "5 1 1 5 R", "1 1 1 0 L"}, "0");
    D.Layout();
    QCOMPARE(EdgeNames(D), (QStringList{"0->0", "0->1", "5->5", "1->0"}));
    QVERIFY(!D.Edges[0].Dead);
    // One of two lines dead: the edge still runs, only that label line is grey.
    QVERIFY(!D.Edges[1].Dead);
    QVERIFY(D.Edges[1].Labels[0].Dead);
    QVERIFY(!D.Edges[1].Labels[1].Dead);
    QVERIFY(D.Edges[2].Dead);
    QVERIFY(!D.Edges[3].Dead);
    const QByteArray Svg = D.Svg();
    QCOMPARE(Svg.count(QByteArray("stroke-dasharray=\"") + DiagramStyle::DeadDashes), 1);
    QCOMPARE(Svg.count(QByteArray("fill=\"") + DiagramStyle::DeadInk + "\">"), 2);
    QVERIFY(D.Dot().contains("style=dashed"));
}

void TestStateDiagram::edgesMeetTheirStates() {
    // Laid out left to right: the machine runs from 0 through 1 to 2.
    const StateDiagram D = Laid({"0 1 1 1 R", "1 1 1 2 R", "2 0 0 0 L", "1 0 0 1 R"});
    for (const StateDiagram::Edge& E : D.Edges) {
        const StateDiagram::Node& From = D.Nodes[static_cast<std::size_t>(E.From)];
        const StateDiagram::Node& To = D.Nodes[static_cast<std::size_t>(E.To)];
        QVERIFY(!E.Path.isEmpty());
        QCOMPARE((E.Path.size() - 1) % 3, 0);
        // Edges start and end on the circles, not in a mirrored corner of the picture.
        QVERIFY2(std::abs(QLineF(E.Path.first(), From.Center).length() - From.Radius) < 3,
                 qPrintable(EdgeNames(D).join(' ')));
        QVERIFY(std::abs(QLineF(E.Tip, To.Center).length() - To.Radius) < 3);
        QVERIFY(D.Bounds.contains(E.LabelBox));
        for (const StateDiagram::Label& L : E.Labels)
            QVERIFY(E.LabelBox.contains(L.Center));
    }
    const auto X = [&](const char* Name) {
        return D.Nodes[static_cast<std::size_t>(D.NodeOf(QLatin1String(Name)))].Center.x();
    };
    QVERIFY(X("0") < X("1"));
    QVERIFY(X("1") < X("2"));
}

void TestStateDiagram::startArrowComesFromTheLeft() {
    const StateDiagram D = Laid({"a 1 1 b R", "b 1 1 a R"}, "b");
    QCOMPARE(D.StartNode, D.NodeOf(QStringLiteral("b")));
    QVERIFY(D.Nodes[static_cast<std::size_t>(D.StartNode)].Start);
    const StateDiagram::Node& Start = D.Nodes[static_cast<std::size_t>(D.StartNode)];
    QVERIFY(!D.StartPath.isEmpty());
    QVERIFY(std::abs(QLineF(D.StartTip, Start.Center).length() - Start.Radius) < 3);
    QVERIFY(D.StartPath.first().x() < Start.Center.x() - Start.Radius);
    QVERIFY(D.Dot().contains("start -> n" + QByteArray::number(D.StartNode)));

    // A start state the list never names still gets its circle: the machine stops there.
    const StateDiagram Lone = Laid({"a 1 1 b R"}, "q");
    const int Q = Lone.NodeOf(QStringLiteral("q"));
    QCOMPARE(Lone.StartNode, Q);
    QVERIFY(Lone.Nodes[static_cast<std::size_t>(Q)].Halting);

    // No start state typed: no arrow from nowhere.
    const StateDiagram None = Laid({"a 1 1 b R"}, "");
    QCOMPARE(None.StartNode, -1);
    QVERIFY(!None.Dot().contains("start"));
}

void TestStateDiagram::copiedTextsStayText_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("markup characters")
        << QByteArray("<b> &lt &#1 <i> R") << QStringList{"&lt/&#1,R", "<b>", "<i>"};
    QTest::newRow("quotes") << QByteArray("\"q\" ' \" \"q\" R") << QStringList{"'/\",R", "\"q\""};
    QTest::newRow("a backslash at the end of a name")
        << QByteArray("q\\ 1 \\n q\\ \\") << QStringList{"1/\\n,\\", "q\\"};
    QTest::newRow("Graphviz's own escapes are plain text")
        << QByteArray("\\N 1 1 \\G \\l") << QStringList{"1/1,\\l", "\\N", "\\G"};
    QTest::newRow("Windows-1250 letters")
        << QByteArray("\x9a\x9d 1 1 \xe8 R") << QStringList{"1/1,R", "šť", "č"};
    QTest::newRow("a control character XML cannot hold")
        << QByteArray("a\x01 1 1 a\x01 R") << QStringList{"1/1,R", "a\xef\xbf\xbd"};
}

void TestStateDiagram::copiedTextsStayText() {
    QFETCH(QByteArray, line);
    QFETCH(QStringList, texts);
    // No start arrow: the start state would add a text of its own.
    const StateDiagram D = Laid({line}, "");
    const SvgContent Svg = ReadSvg(D.Svg());
    QVERIFY2(Svg.WellFormed, qPrintable(Svg.Error));
    QCOMPARE(Svg.Texts, texts);
    // The element for a page is the same picture without the XML declaration.
    QVERIFY(D.Svg().endsWith(D.SvgElement().toUtf8()));
    QVERIFY(D.SvgElement().startsWith(QLatin1String("<svg ")));
}

void TestStateDiagram::fullListIsLaidOut() {
    // 255 lines, as many as the machine takes: 64 states, each reading four symbols,
    // with forward, backward and self edges and some lines sharing an edge.
    QByteArrayList Lines;
    for (int I = 0; Lines.size() < 255; ++I) {
        const int S = I / 4, Sym = I % 4;
        const int Next = Sym == 0 ? S + 1 : Sym == 1 ? S / 2 : Sym == 2 ? S : S + 1;
        Lines << QByteArray::number(S) + ' ' + QByteArray::number(Sym) + " 1 " +
                     QByteArray::number(Next) + (Sym % 2 ? " L" : " R");
    }
    const StateDiagram D = Laid(Lines);
    QCOMPARE(D.Nodes.size(), std::size_t(65));
    std::size_t Labels = 0;
    for (const StateDiagram::Edge& E : D.Edges) {
        Labels += E.Labels.size();
        QVERIFY(!E.Path.isEmpty());
        for (const QPointF& P : E.Path)
            QVERIFY(D.Bounds.adjusted(-1, -1, 1, 1).contains(P));
    }
    QCOMPARE(Labels, std::size_t(255));
    for (const StateDiagram::Node& N : D.Nodes)
        QVERIFY(D.Bounds.contains(N.Center));
    QVERIFY(ReadSvg(D.Svg()).WellFormed);
}

void TestStateDiagram::longTextsAreShortened_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("titles");

    const QByteArray Long(3000, 'q');
    QTest::newRow("a state name of 3,000 characters")
        << QByteArray(Long + " 1 1 " + Long + " R") << QStringList{"1/1,R", "qqqqqqqqqqqqqqq\u2026"}
        << QStringList{QString::fromLatin1(Long)};
    QTest::newRow("symbols longer than the width")
        << QByteArray("s abcdefghijklmnopq 1234567890123456 s R")
        << QStringList{"abcdefghijklmno\u2026/1234567890123456,R", "s"}
        << QStringList{"abcdefghijklmnopq/1234567890123456,R"};
    // Windows-1250 has no characters outside the basic plane, but the shortening is also
    // the window's: a pair of surrogates is never cut in two.
    QTest::newRow("names of 16 characters stay whole")
        << QByteArray("0123456789abcdef 1 1 0123456789abcdef R")
        << QStringList{"1/1,R", "0123456789abcdef"} << QStringList{};
}

void TestStateDiagram::longTextsAreShortened() {
    QFETCH(QByteArray, line);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, titles);
    const StateDiagram D = Laid({line}, "");
    const SvgContent Svg = ReadSvg(D.Svg());
    QVERIFY2(Svg.WellFormed, qPrintable(Svg.Error));
    QCOMPARE(Svg.Texts, texts);
    QCOMPARE(Svg.Titles, titles);
    // The picture is as large as its shortened texts make it.
    QVERIFY2(D.Bounds.width() < 400 && D.Bounds.height() < 400,
             qPrintable(QStringLiteral("%1 x %2").arg(D.Bounds.width()).arg(D.Bounds.height())));
    QVERIFY(!D.Dot().contains(QByteArray(17, 'q')));
}

void TestStateDiagram::labelsOfOppositeEdgesJoinTheirArrows() {
    const StateDiagram D =
        Laid({"a 1 1 b R", "a 0 0 b R", "b 1 1 a L", "b 0 0 c L", "c 0 0 c R"}, "a");
    QCOMPARE(EdgeNames(D), (QStringList{"a->b", "b->a", "b->c", "c->c"}));
    const auto Distance = [](const StateDiagram::Edge& E, const QPointF& To) {
        double Nearest = 1e9;
        for (int P = 0; P + 3 < E.Path.size(); P += 3)
            for (int K = 0; K <= 200; ++K) {
                const double T = K / 200.0, U = 1 - T;
                const QPointF Q = U * U * U * E.Path[P] + 3 * U * U * T * E.Path[P + 1] +
                                  3 * U * T * T * E.Path[P + 2] + T * T * T * E.Path[P + 3];
                Nearest = std::min(Nearest, QLineF(Q, To).length());
            }
        return Nearest;
    };
    for (int I : {0, 1}) {
        const StateDiagram::Edge& E = D.Edges[static_cast<std::size_t>(I)];
        const StateDiagram::Edge& Other = D.Edges[static_cast<std::size_t>(1 - I)];
        // Every line of the label is nearer its own arrow than the other one, and no
        // label sits between the two arrows.
        for (const StateDiagram::Label& L : E.Labels)
            QVERIFY(Distance(E, L.Center) < Distance(Other, L.Center));
        QVERIFY(Distance(E, E.LabelBox.center()) + Distance(Other, E.LabelBox.center()) >
                Distance(Other, E.Path[E.Path.size() / 2]) + 0.01);
        // The line that joins it ends on its own arrow.
        if (E.Leader.length() > 0) {
            QVERIFY(E.LabelBox.adjusted(-0.01, -0.01, 0.01, 0.01).contains(E.Leader.p1()));
            QVERIFY(Distance(E, E.Leader.p2()) < 1);
        }
    }
    // A one-way edge and a loop need no line.
    QCOMPARE(D.Edges[2].Leader.length(), 0.0);
    QCOMPARE(D.Edges[3].Leader.length(), 0.0);
    for (const StateDiagram::Node& N : D.Nodes)
        QVERIFY(D.Bounds.contains(N.Center));
    for (const StateDiagram::Edge& E : D.Edges)
        QVERIFY(D.Bounds.contains(E.LabelBox));
}

void TestStateDiagram::slowShapesAreLaidOutTheCheaperWay_data() {
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<bool>("simplified");
    const auto Line = [](int S, const char* Read, const char* Write, int Next, const char* Dir) {
        return QByteArray::number(S) + ' ' + Read + ' ' + Write + ' ' + QByteArray::number(Next) +
               ' ' + Dir;
    };
    // Each of these took Graphviz's full layout seconds to minutes.
    QByteArrayList ToZero, Back;
    for (int S = 0; S < 128 && ToZero.size() < 255; ++S) {
        ToZero << Line(S, "0", "1", S + 1, "R");
        if (ToZero.size() < 255)
            ToZero << Line(S, "1", "0", 0, "R");
    }
    for (int S = 0; S < 127; ++S)
        Back << Line(S, "0", "1", S + 1, "R") << Line(S, "1", "0", S * 37 % (S + 1), "L");
    QTest::newRow("a chain of 128 states, each also going back to the first") << ToZero << true;
    QTest::newRow("a chain with one arrow back from each state") << Back << true;
    QTest::newRow("the example's five lines")
        << QByteArrayList{"0 1 0 1 R", "0 0 0 0 R", "1 1 1 1 R", "1 0 1 2 L", "2 1 0 2 N"} << false;
}

void TestStateDiagram::slowShapesAreLaidOutTheCheaperWay() {
    QFETCH(QByteArrayList, lines);
    QFETCH(bool, simplified);
    const StateDiagram D = Laid(lines);
    QCOMPARE(D.Simplified, simplified);
    for (const StateDiagram::Node& N : D.Nodes)
        QVERIFY(D.Bounds.contains(N.Center));
    for (const StateDiagram::Edge& E : D.Edges) {
        QVERIFY(!E.Path.isEmpty());
        QVERIFY(D.Bounds.adjusted(-1, -1, 1, 1).contains(E.Tip));
    }
}

void TestStateDiagram::linesOfTheMachine() {
    const std::vector<TInstruction> L = Parse({"0 1 1 0 R", "0 0 1 1 R", "0 0 0 2 R", "1 0 1 2 L"});
    const StateDiagram D = StateDiagram::FromInstructions(L, "0");
    const auto Ran = [&](const char* Line) {
        return StateDiagram::LineOf(L, TTuringMachine::ParseInstruction(Line));
    };
    QCOMPARE(Ran("0 0 1 1 R"), 1);
    // A later line for the same state and symbol never runs.
    QCOMPARE(Ran("0 0 0 2 R"), -1);
    // After a halt the machine's record names the state "nil".
    QCOMPARE(Ran("nil 0 1 2 L"), 3);
    QCOMPARE(StateDiagram::LineOf(L, TInstruction()), -1);
    QCOMPARE(EdgeNames(D)[D.EdgeOfLine(1)], QStringLiteral("0->1"));
    QCOMPARE(EdgeNames(D)[D.EdgeOfLine(2)], QStringLiteral("0->2"));
    QCOMPARE(D.EdgeOfLine(7), -1);
}

void TestStateDiagram::marksInThePicture() {
    const StateDiagram D = Laid({"0 1 1 0 R", "0 0 1 1 R", "0 1 0 1 L", "1 1 1 1 N"});
    DiagramMarks Marks;
    Marks.Node = D.NodeOf(QStringLiteral("1"));
    Marks.LastLine = 1;
    Marks.LastEdge = D.EdgeOfLine(1);
    Marks.SelectedLine = 3;
    const QByteArray Svg = D.Svg(Marks);
    const auto Count = [&](const QByteArray& What) { return Svg.count(What); };
    QCOMPARE(Count(QByteArray("fill=\"") + DiagramStyle::CurrentFill), 1);
    QCOMPARE(Count(QByteArray("stroke=\"") + DiagramStyle::LastStepInk), 2); // path and head
    // The shared edge 0->1 was taken by line 1: only its label line is coloured.
    QCOMPARE(Count(QByteArray("fill=\"") + DiagramStyle::LastStepInk + "\">0/1,R<"), 1);
    QCOMPARE(Count(QByteArray("fill=\"") + DiagramStyle::Ink + "\">1/0,L<"), 1);
    QCOMPARE(Count(QByteArray("fill=\"") + DiagramStyle::SelectedFill), 1);
    // The plain picture carries none of it.
    const QByteArray Plain = D.Svg();
    QVERIFY(!Plain.contains(DiagramStyle::CurrentFill));
    QVERIFY(!Plain.contains(DiagramStyle::LastStepInk));
    QVERIFY(!Plain.contains(DiagramStyle::SelectedFill));
}

QTEST_GUILESS_MAIN(TestStateDiagram)
#include "TestStateDiagram.moc"
