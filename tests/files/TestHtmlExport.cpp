// SPDX-License-Identifier: MIT
#include "analysis/PageDiagram.h"
#include "files/AppInfo.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"
#include "files/HtmlExport.h"

#include <QXmlStreamReader>
#include <QtTest>

#include <string>
#include <vector>

namespace {

// A grid written as rows of cells joined by "|"; a short row reads as empty cells.
class Grid {
public:
    Grid(const QByteArrayList& Rows, int Columns) : m_columns(Columns) {
        for (const QByteArray& Row : Rows) {
            std::vector<std::string> Cells;
            if (!Row.isEmpty())
                for (const QByteArray& Cell : Row.split('|'))
                    Cells.push_back(Cell.toStdString());
            m_rows.push_back(Cells);
        }
    }

    GridView View() const {
        GridView V;
        V.Rows = static_cast<int>(m_rows.size());
        V.Columns = m_columns;
        V.Cell = [this](int Col, int Row) -> const std::string& {
            const auto& Cells = m_rows.at(static_cast<std::size_t>(Row));
            return static_cast<std::size_t>(Col) < Cells.size()
                       ? Cells[static_cast<std::size_t>(Col)]
                       : m_empty;
        };
        return V;
    }

private:
    std::vector<std::vector<std::string>> m_rows;
    int m_columns;
    std::string m_empty;
};

const QString Title = QString::fromUtf8(AppInfo::Title);
const QString When = QStringLiteral("13.11.2003 12:34:56");
const QByteArray Footer = "<hr>Vygenerovan\xe9 aplik\xe1"
                          "ciou Vendax 2: Quorbit (verzia 13.11.2003), 13.11.2003 12:34:56";

ExportOptions Options(const QString& Caption, bool IL, bool Band) {
    ExportOptions O;
    O.Caption = Caption;
    O.ExportIL = IL;
    O.ExportBand = Band;
    return O;
}

QByteArrayList LinesOf(const QByteArray& Document) {
    QByteArrayList Lines = Document.split('\n');
    // Every line, the last one too, ends in CR LF: the split leaves one empty piece.
    if (Lines.isEmpty() || !Lines.last().isEmpty())
        return {"<document does not end with a line end>"};
    Lines.removeLast();
    for (QByteArray& Line : Lines) {
        if (!Line.endsWith('\r'))
            return {"<line without CR: " + Line + ">"};
        Line.chop(1);
    }
    return Lines;
}

// The trace table's lines, from its opening line to "</table>".
QByteArrayList TraceLines(const Grid& G) {
    const QByteArrayList All =
        LinesOf(HtmlExport::Document({}, G.View(), Options({}, false, true), Title, When));
    const qsizetype Open = All.indexOf("<table border=1 cellpadding=0 cellspacing=0>");
    const qsizetype Close = All.indexOf("</table>", Open);
    if (Open < 0 || Close < 0)
        return {};
    return All.mid(Open + 1, Close - Open - 1);
}

} // namespace

class TestHtmlExport : public QObject {
    Q_OBJECT
private slots:
    void escape_data();
    void escape();
    void lastUsedColumn_data();
    void lastUsedColumn();

    void smallRunMatchesSavedPage();
    void heading_data();
    void heading();
    void bothBoxesCleared();
    void emptyList();
    void instructionRow_data();
    void instructionRow();
    void traceTable_data();
    void traceTable();
    void diagramBeforeInstructions();
    void pictureUnderTheTrace();
    void diagramTextsEscaped();
};

void TestHtmlExport::escape_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("escaped");

    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("plain text") << QByteArray("0 1 R") << QByteArray("0 1 R");
    QTest::newRow("ampersand") << QByteArray("a&b") << QByteArray("a&amp;b");
    QTest::newRow("less than") << QByteArray("<") << QByteArray("&lt;");
    QTest::newRow("greater than") << QByteArray(">") << QByteArray("&gt;");
    QTest::newRow("double quote") << QByteArray("\"") << QByteArray("&quot;");
    QTest::newRow("single quote stays") << QByteArray("'") << QByteArray("'");
    QTest::newRow("an entity is escaped again") << QByteArray("&amp;") << QByteArray("&amp;amp;");
    QTest::newRow("a tag shows as text")
        << QByteArray("<b>\"x\"</b>") << QByteArray("&lt;b&gt;&quot;x&quot;&lt;/b&gt;");
    QTest::newRow("Windows-1250 letters stay")
        << QByteArray("\x9a\xe8\xfd") << QByteArray("\x9a\xe8\xfd");
    QTest::newRow("byte 0 stays") << QByteArray("a\0<", 3) << QByteArray("a\0&lt;", 6);
}

void TestHtmlExport::escape() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, escaped);
    QCOMPARE(HtmlExport::Escape(text.toStdString()), escaped);
}

void TestHtmlExport::lastUsedColumn_data() {
    QTest::addColumn<QByteArrayList>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("last");

    QTest::newRow("no 1 anywhere shows column 0")
        << QByteArrayList{"0|0|0|0", "|0^||", ""} << 4 << 0;
    QTest::newRow("one past the rightmost 1") << QByteArrayList{"0|1|0|0", "|0^||", ""} << 4 << 2;
    QTest::newRow("1 in the last column") << QByteArrayList{"0|0|0|1", "0^|||", ""} << 4 << 3;
    QTest::newRow("state 1 in a head row") << QByteArrayList{"0|0|0|0|0", "||1^||", ""} << 5 << 3;
    QTest::newRow("state 10 in a head row") << QByteArrayList{"0|0|0|0|0", "|10^|||", ""} << 5 << 2;
    QTest::newRow("a 1 inside a longer symbol") << QByteArrayList{"0|a1b|0|0"} << 4 << 2;
    QTest::newRow("a 1 in a later trace row")
        << QByteArrayList{"0|0|0|0|0", "|0^", "0|0|0|1|0", "|||0^", ""} << 5 << 4;
    QTest::newRow("cells beyond the shown columns do not count")
        << QByteArrayList{"0|0|1"} << 2 << 0;
    QTest::newRow("one column holding 1") << QByteArrayList{"1"} << 1 << 0;
    QTest::newRow("columns but no rows") << QByteArrayList{} << 5 << 0;
    QTest::newRow("no columns") << QByteArrayList{"1|1", ""} << 0 << -1;
}

void TestHtmlExport::lastUsedColumn() {
    QFETCH(QByteArrayList, rows);
    QFETCH(int, columns);
    QFETCH(int, last);
    QCOMPARE(HtmlExport::LastUsedColumn(Grid(rows, columns).View()), last);
}

// A short run: add a unit behind two, then halt. The page was written out by hand.
void TestHtmlExport::smallRunMatchesSavedPage() {
    const QByteArrayList Program{"*0 1 1 0 R ;presko\xe8 <jednotky> & cho\xef",
                                 "0 0 1 q N ;nap\xed\x9a \"1\""};
    const Grid Trace({"0|1|1|0|0|0|0", "|0^",   //
                      "0|1|1|0|0|0|0", "||0^",  //
                      "0|1|1|0|0|0|0", "|||0^", //
                      "0|1|1|1|0|0|0", "|||q^", //
                      "0|1|1|1|0|0|0", "|||nil^", ""},
                     7);
    const QByteArray Page = HtmlExport::Document(
        Program, Trace.View(), Options(QStringLiteral("n+1 > n"), true, true), Title, When);
    const QByteArray Expected = ReadFileBytes(QStringLiteral(FIXTURES "/small_run.htm"));
    QCOMPARE(LinesOf(Page), LinesOf(Expected)); // shows the first line that differs
    QCOMPARE(Page, Expected);
}

void TestHtmlExport::heading_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("heading");

    QTest::newRow("no description: one blank")
        << QString() << QByteArray("<h1>Turingov stroj </h1>");
    QTest::newRow("description: two blanks and a dash")
        << QStringLiteral("súčet")
        << QByteArray("<h1>Turingov stroj  - s\xfa\xe8"
                      "et</h1>");
    QTest::newRow("a blank description is a description")
        << QStringLiteral(" ") << QByteArray("<h1>Turingov stroj  -  </h1>");
    QTest::newRow("markup in the description is shown")
        << QStringLiteral("2^x < 3 & \"y\"")
        << QByteArray("<h1>Turingov stroj  - 2^x &lt; 3 &amp; &quot;y&quot;</h1>");
    QTest::newRow("a character outside the code page")
        << QStringLiteral("x → y") << QByteArray("<h1>Turingov stroj  - x ? y</h1>");
}

void TestHtmlExport::heading() {
    QFETCH(QString, caption);
    QFETCH(QByteArray, heading);

    const QByteArrayList Lines = LinesOf(
        HtmlExport::Document({}, Grid({}, 0).View(), Options(caption, false, false), Title, When));
    QCOMPARE(Lines.value(1), heading);
}

void TestHtmlExport::bothBoxesCleared() {
    const Grid Trace({"0|1|1", "|0^", ""}, 3);
    const QByteArray Page = HtmlExport::Document(
        {"0 1 1 0 R"}, Trace.View(), Options(QStringLiteral("x"), false, false), Title, When);
    QCOMPARE(Page, "<html><body><font face=Courier>\r\n"
                   "<h1>Turingov stroj  - x</h1>\r\n"
                   "<br>\r\n" +
                       Footer + "\r\n</font></body></html>\r\n");
}

void TestHtmlExport::emptyList() {
    const QByteArrayList Lines = LinesOf(
        HtmlExport::Document({}, Grid({}, 0).View(), Options({}, true, false), Title, When));
    QCOMPARE(Lines, (QByteArrayList{"<html><body><font face=Courier>", "<h1>Turingov stroj </h1>",
                                    "<table border=0 cellpadding=0 cellspacing=0>", "</table>",
                                    "<br>", Footer, "</font></body></html>"}));
}

void TestHtmlExport::instructionRow_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("row");

    const auto Row = [](const QByteArray& State, const QByteArray& Read, const QByteArray& Write,
                        const QByteArray& Next, const QByteArray& Dir, const QByteArray& Comment) {
        return "<tr><td width=35>q<sub>" + State + "</sub></td><td width=35>" + Read +
               "</td><td width=35>" + Write + "</td><td width=35>q<sub>" + Next +
               "</sub> </td><td width=35>" + Dir + "</td><td>" + Comment + "</td></tr>";
    };
    QTest::newRow("plain line") << QByteArray("0 1 1 0 R") << Row("0", "1", "1", "0", "R", "");
    QTest::newRow("the breakpoint mark is not shown")
        << QByteArray("*0 1 1 0 R") << Row("0", "1", "1", "0", "R", "");
    QTest::newRow("comment trimmed, without its semicolon")
        << QByteArray("q 0 0 q L ;  koniec ") << Row("q", "0", "0", "q", "L", "koniec");
    QTest::newRow("fewer than five fields") << QByteArray("0 1") << Row("0", "1", "", "", "", "");
    QTest::newRow("empty line") << QByteArray() << Row("", "", "", "", "", "");
    QTest::newRow("symbols and states that look like markup")
        << QByteArray("<q> & \">\" a&b R ;x<y")
        << Row("&lt;q&gt;", "&amp;", "&quot;&gt;&quot;", "a&amp;b", "R", "x&lt;y");
    QTest::newRow("Windows-1250 comment") << QByteArray("0 0 0 0 N ;\x9e\xe1"
                                                        "ba")
                                          << Row("0", "0", "0", "0", "N",
                                                 "\x9e\xe1"
                                                 "ba");
}

void TestHtmlExport::instructionRow() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, row);

    const QByteArrayList Lines = LinesOf(HtmlExport::Document(
        {line, line}, Grid({}, 0).View(), Options({}, true, false), Title, When));
    // All rows stand on the table's closing line.
    QCOMPARE(Lines.value(3), row + row + "</table>");
}

void TestHtmlExport::traceTable_data() {
    QTest::addColumn<QByteArrayList>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QByteArrayList>("trace");

    QTest::newRow("head beyond the last used column is not shown")
        << QByteArrayList{"1|0|0|0", "|||0^", ""} << 4
        << QByteArrayList{"<tr>", "<td>", "1</td>", "<td>", "0</td>", "</tr>",
                          "<tr>", "<td>", "</td>",  "<td>", "</td>",  "</tr>"};
    QTest::newRow("the subscript drops the last character, wherever the ^ stands")
        << QByteArrayList{"1|0", "a^b|1^"} << 2 << QByteArrayList{"<tr>",
                                                                  "<td bgcolor=yellow>",
                                                                  "1<sub>a^</sub></td>",
                                                                  "<td bgcolor=yellow>",
                                                                  "0<sub>1</sub></td>",
                                                                  "</tr>"};
    QTest::newRow("a lone ^ gives an empty subscript")
        << QByteArrayList{"1", "^"} << 1
        << QByteArrayList{"<tr>", "<td bgcolor=yellow>", "1<sub></sub></td>", "</tr>"};
    QTest::newRow("grid texts are escaped") << QByteArrayList{"<|&|1", "|q\"&^"} << 3
                                            << QByteArrayList{"<tr>",
                                                              "<td>",
                                                              "&lt;</td>",
                                                              "<td bgcolor=yellow>",
                                                              "&amp;<sub>q&quot;&amp;</sub></td>",
                                                              "<td>",
                                                              "1</td>",
                                                              "</tr>"};
    QTest::newRow("a grid without columns gives empty rows")
        << QByteArrayList{"1", "0^", ""} << 0 << QByteArrayList{"<tr>", "</tr>", "<tr>", "</tr>"};
    QTest::newRow("a grid without rows gives no rows") << QByteArrayList{} << 5 << QByteArrayList{};
}

void TestHtmlExport::traceTable() {
    QFETCH(QByteArrayList, rows);
    QFETCH(int, columns);
    QFETCH(QByteArrayList, trace);
    QCOMPARE(TraceLines(Grid(rows, columns)), trace);
}

void TestHtmlExport::diagramBeforeInstructions() {
    const QByteArrayList Program = {"0 1 1 0 R", "0 0 1 1 N"};
    const QByteArray Svg = HtmlExport::DiagramElement(Program, "0");
    QVERIFY(Svg.startsWith("<svg "));
    const Grid G({"1|1"}, 3);
    ExportOptions On = Options({}, true, true);
    const QByteArray Plain = HtmlExport::Document(Program, G.View(), On, Title, When);
    const QByteArray With = HtmlExport::Document(Program, G.View(), On, Title, When, Svg);
    // The heading, the picture and a break, then the page as it was.
    const qsizetype After = Plain.indexOf("</h1>\r\n") + 7;
    QCOMPARE(With, Plain.left(After) + Svg + "<br>\r\n" + Plain.mid(After));
    QVERIFY(With.indexOf("<svg ") < With.indexOf("<table"));
    // Every line of the page still ends in CR LF (else the first line names the fault).
    QCOMPARE(LinesOf(With).first(), QByteArray("<html><body><font face=Courier>"));

    // The option off: the page of before, byte for byte, whatever picture is at hand.
    ExportOptions Off = On;
    Off.ExportDiagram = false;
    QCOMPARE(HtmlExport::Document(Program, G.View(), Off, Title, When, Svg), Plain);
}

void TestHtmlExport::pictureUnderTheTrace() {
    const QByteArrayList Program = {"0 1 1 0 R"};
    const Grid G({"1|0^", "1|0^"}, 3);
    const QByteArray Svg = "<svg a>\r\n</svg>\r\n";
    ExportOptions On = Options({}, true, true);
    On.ExportDiagram = false;
    const QByteArray Plain = HtmlExport::Document(Program, G.View(), On, Title, When);
    const QByteArray With = HtmlExport::Document(Program, G.View(), On, Title, When, {}, Svg);
    // After the trace table, a break and the picture, then the footer as before.
    const qsizetype After = Plain.indexOf("</table>\r\n<hr>") + 10;
    QCOMPARE(With, Plain.left(After) + "<br>\r\n" + Svg + Plain.mid(After));
    // The option off: the page of before, byte for byte.
    ExportOptions Off = On;
    Off.ExportPicture = false;
    QCOMPARE(HtmlExport::Document(Program, G.View(), Off, Title, When, {}, Svg), Plain);
}

void TestHtmlExport::diagramTextsEscaped() {
    // Markup, an ampersand and Windows-1250 letters in states and symbols.
    const QByteArray Svg = HtmlExport::DiagramElement({"<q> & \"x\" \x9a\xe8> R"}, "<q>");
    QVERIFY(!Svg.isEmpty());
    QVERIFY(Svg.contains(">&lt;q&gt;</text>"));
    QVERIFY(Svg.contains(">\x9a\xe8&gt;</text>"));
    QVERIFY(Svg.contains(">&amp;/&quot;x&quot;,R</text>"));
    QVERIFY(!Svg.contains("<q>"));
    QVERIFY(!Svg.contains("<?xml"));
    // Parsed back as the page's code page, it is well-formed XML.
    QXmlStreamReader R(Cp1250::ToUnicode(Svg));
    while (!R.atEnd())
        R.readNext();
    QVERIFY2(!R.hasError(), qPrintable(R.errorString()));
}

QTEST_GUILESS_MAIN(TestHtmlExport)
#include "TestHtmlExport.moc"
