// SPDX-License-Identifier: MIT
// vendax-cli diagram, run as a separate process: the three formats, the start state and
// the exit statuses.
#include "cli/CliProcess.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>

namespace {

using Result = CliResult;

// The example's program: the sum of two groups of units.
const QByteArray Sum = "0 1 1 0 R ;skip the first group\r\n"
                       "0 0 1 1 R ;fill the gap\r\n"
                       "1 1 1 1 R\r\n"
                       "1 0 0 2 L\r\n"
                       "2 1 0 3 N\r\n";

// Collects the contents of the text elements in document order; WellFormed must not be null. The
// loop also ends on broken XML, as atEnd() is true after an error, so texts found up to then are
// returned and the flag has to be checked. A child element inside a text element counts as an
// error too, by the default of readElementText().
QStringList SvgTexts(const QByteArray& Svg, bool* WellFormed) {
    QStringList Texts;
    QXmlStreamReader R(Svg);
    while (!R.atEnd()) {
        R.readNext();
        if (R.isStartElement() && R.name() == QLatin1String("text"))
            Texts << R.readElementText();
    }
    *WellFormed = !R.hasError();
    return Texts;
}

} // namespace

// Each test calls the program through Cli() with bare file names, then reads what it left in m_dir
// through Read(). initTestCase has to run first, since it writes sum.tur, which most tests draw,
// and big.tur, which is refused. Tests that need another program write it themselves under a name
// of their own, so they do not disturb the shared ones.
class TestCliDiagram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void formats_data();
    void formats();
    void startState();
    void failures_data();
    void failures();
    void failedWriteKeepsTheOldFile();
    void exportDiagramOption();
    void picturesAreBounded_data();
    void picturesAreBounded();
    void pngIsTheSvgsPicture_data();
    void pngIsTheSvgsPicture();

private:
    Result Cli(const QStringList& Args);
    QByteArray Read(const QString& Name);
    QTemporaryDir m_dir;
};

// Runs with m_dir as the folder, which is why the tests can pass names like "sum.tur" and find the
// output beside it.
Result TestCliDiagram::Cli(const QStringList& Args) {
    return RunCli(m_dir.path(), Args);
}

QByteArray TestCliDiagram::Read(const QString& Name) {
    return ReadFile(m_dir.filePath(Name));
}

void TestCliDiagram::initTestCase() {
    QVERIFY(m_dir.isValid());
    QFile F(m_dir.filePath(QStringLiteral("sum.tur")));
    QVERIFY(F.open(QIODevice::WriteOnly));
    F.write(Sum);
    F.close();
    QFile Big(m_dir.filePath(QStringLiteral("big.tur")));
    QVERIFY(Big.open(QIODevice::WriteOnly));
    // 256 lines are too many for the machine, which failures_data expects to be answered with 65.
    // The file is closed when Big goes out of scope.
    for (int I = 0; I < 256; ++I)
        Big.write("0 1 1 0 R\r\n");
}

void TestCliDiagram::formats_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("svg") << "d.svg";
    QTest::newRow("png") << "d.png";
    QTest::newRow("dot") << "d.dot";
    // The format is taken from the extension whatever its case, so this row must give the same SVG
    // as "d.svg".
    QTest::newRow("the extension in capitals") << "D.SVG";
}

void TestCliDiagram::formats() {
    QFETCH(QString, file);
    const Result R = Cli({"diagram", "sum.tur", "--output", file});
    QCOMPARE(R.Code, 0);
    QCOMPARE(R.Out, QByteArray());
    QCOMPARE(R.Err, QByteArray());
    const QByteArray Bytes = Read(file);
    // Lowered here as well, so that "D.SVG" is checked as an SVG and does not fall through to the
    // DOT checks.
    const QString Ext = file.section(QLatin1Char('.'), -1).toLower();
    if (Ext == QLatin1String("svg")) {
        bool WellFormed = false;
        QStringList Texts = SvgTexts(Bytes, &WellFormed);
        QVERIFY(WellFormed);
        // Sorted because the order in which the drawing lists its texts is of no interest. Nine
        // are left: the states 0 to 3, with 3 drawn although it has no line, and one label for
        // each of the five lines. "1/1,R" is there twice, from states 0 and 1.
        Texts.sort();
        QCOMPARE(Texts,
                 (QStringList{"0", "0/0,L", "0/1,R", "1", "1/0,N", "1/1,R", "1/1,R", "2", "3"}));
    } else if (Ext == QLatin1String("png")) {
        const QImage Image = QImage::fromData(Bytes, "PNG");
        QVERIFY(!Image.isNull());
        // Left to right: four states in a row are wider than high.
        QVERIFY(Image.width() > 2 * Image.height());
        // Black lines on white paper, not an empty picture.
        int Dark = 0;
        // Each comparison adds 0 or 1, so Dark is the number of dark pixels.
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X)
                Dark += qGray(Image.pixel(X, Y)) < 100;
        QVERIFY(Dark > 500);
    } else {
        QVERIFY(Bytes.startsWith("digraph "));
        QVERIFY(Bytes.contains("rankdir=LR"));
        // The file holds a backslash and the letter n here, which is DOT's own line break, not a
        // real one.
        QVERIFY(Bytes.contains("label=\"0/1,R\\n\""));
        QVERIFY(Bytes.contains("shape=doublecircle"));
    }
}

void TestCliDiagram::startState() {
    QCOMPARE(Cli({"diagram", "sum.tur", "--output=s.dot", "--start", "1"}).Code, 0);
    const QByteArray Dot = Read(QStringLiteral("s.dot"));
    // The start arrow goes into the state named 1, whichever node number it has.
    const qsizetype Arrow = Dot.indexOf("start -> n");
    QVERIFY(Arrow >= 0);
    // "start -> " is 9 characters long, so the cut begins at the node's name and ends before the
    // next space: "start -> n4 [" gives "n4". That name is then looked up with the label 1.
    const QByteArray Node = Dot.mid(Arrow + 9).split(' ').first();
    QVERIFY(Dot.contains("  " + Node + " [label=\"1\\n\"]"));
}

// 64 is a wrong call, 65 a program the machine cannot hold, 66 a program that cannot be read and
// 73 an output that cannot be created, as in the sysexits convention.
void TestCliDiagram::failures_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");

    QTest::newRow("no output") << QStringList{"diagram", "sum.tur"} << 64
                               << "diagram potrebuje --output SÚBOR";
    // The value of --output must not be taken for the program, even though it is the only file
    // name given.
    QTest::newRow("no program") << QStringList{"diagram", "--output", "d.svg"} << 64
                                << "chýba súbor inštrukcií";
    QTest::newRow("unknown format")
        << QStringList{"diagram", "sum.tur", "--output", "d.pdf"} << 64 << "nie „d.pdf“";
    QTest::newRow("an option of another command")
        << QStringList{"diagram", "sum.tur", "--output", "d.svg", "--limit", "5"} << 64
        << "nepozná voľbu --limit";
    QTest::newRow("missing program")
        << QStringList{"diagram", "none.tur", "--output", "d.svg"} << 66 << "none.tur";
    QTest::newRow("more lines than the machine holds")
        << QStringList{"diagram", "big.tur", "--output", "d.svg"} << 65 << "big.tur";
    // The missing folder is not created for the caller; the write fails with 73.
    QTest::newRow("folder that does not exist")
        << QStringList{"diagram", "sum.tur", "--output", "no/d.svg"} << 73 << "d.svg";
}

void TestCliDiagram::failures() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, err);
    const Result R = Cli(args);
    QCOMPARE(R.Code, code);
    QVERIFY2(QString::fromUtf8(R.Err).contains(err), R.Err.constData());
    // Errors go to standard error alone, as standard output may be carrying a document.
    QCOMPARE(R.Out, QByteArray());
}

void TestCliDiagram::failedWriteKeepsTheOldFile() {
    // A folder named like the picture cannot be replaced: 73, and nothing half-written.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("taken.svg")));
    const Result R = Cli({"diagram", "sum.tur", "--output", "taken.svg"});
    QCOMPARE(R.Code, 73);
    // The folder must still be a folder: a failed replacement may not remove what was there.
    QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("taken.svg"))).isDir());

    QFile Old(m_dir.filePath(QStringLiteral("old.svg")));
    QVERIFY(Old.open(QIODevice::WriteOnly));
    Old.write("old picture");
    Old.close();
    // The program cannot be read: the old picture stays as it was.
    QCOMPARE(Cli({"diagram", "none.tur", "--output", "old.svg"}).Code, 66);
    // Holds as long as the program is read before the output file is touched; opening the output
    // first would empty the old picture.
    QCOMPARE(Read(QStringLiteral("old.svg")), QByteArray("old picture"));
}

void TestCliDiagram::exportDiagramOption() {
    // The page carries the diagram before the instruction table unless told not to.
    QCOMPARE(Cli({"export", "sum.tur", "--input", "1", "--output", "with.html"}).Code, 0);
    const QByteArray With = Read(QStringLiteral("with.html"));
    // Has to come before the comparison of positions, because indexOf() gives -1 for a page
    // without a drawing, and -1 would pass as "before the table".
    QVERIFY(With.contains("<svg "));
    QVERIFY(With.indexOf("<svg ") < With.indexOf("<table"));
    QVERIFY(With.contains(">0/1,R</text>"));

    // With "-" as the output the page goes to standard output, so it is read from Out and not from
    // a file.
    const Result Without =
        Cli({"export", "sum.tur", "--input", "1", "--no-diagram", "--output", "-"});
    QCOMPARE(Without.Code, 0);
    // The label of an arrow is searched for, not "<svg", since the page still has the run's
    // picture as its other drawing.
    QVERIFY(!Without.Out.contains(">0/1,R</text>"));
    QVERIFY(Without.Out.contains("<table"));
    // The run's picture is the page's other drawing; without both, no drawing at all.
    const Result Bare =
        Cli({"export", "sum.tur", "--input", "1", "--no-diagram", "--no-picture", "--output", "-"});
    QCOMPARE(Bare.Code, 0);
    QVERIFY(!Bare.Out.contains("<svg"));
    QVERIFY(Bare.Out.contains("<table"));
    // Only the export takes the option.
    QCOMPARE(Cli({"run", "sum.tur", "--no-diagram"}).Code, 64);
}

void TestCliDiagram::picturesAreBounded_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<int>("widest");
    QTest::addColumn<QByteArray>("title");

    // Once 1.1 GB of memory for its PNG, and 35,000 points square for the page.
    const QByteArray Long(260000, 'q');
    // The name must be shortened in the drawing to stay within 800 pixels, while the title row
    // value demands it whole in the SVG.
    QTest::newRow("a state name of 260,000 characters")
        << QByteArray(Long + " 1 1 x R\r\n") << 800 << Long;
    // 128 states in a row, each also going back to the first: a picture wider than
    // MaxSide at two pixels a point, drawn smaller.
    QByteArray Chain;
    // State S goes on to S + 1 on a 0 and back to state 0 on a 1; for S = 0 that is "0 0 1 1 R"
    // and "0 1 0 0 R". The last round names state 127, which gets no lines, making 128 states from
    // 254 lines. That still fits the machine, where 256 lines are refused.
    for (int S = 0; S < 127; ++S)
        Chain += QByteArray::number(S) + " 0 1 " + QByteArray::number(S + 1) + " R\r\n" +
                 QByteArray::number(S) + " 1 0 0 R\r\n";
    QTest::newRow("a chain of 128 states") << Chain << 16384 << QByteArray();
}

void TestCliDiagram::picturesAreBounded() {
    QFETCH(QByteArray, program);
    QFETCH(int, widest);
    QFETCH(QByteArray, title);
    QFile F(m_dir.filePath(QStringLiteral("bounded.tur")));
    QVERIFY(F.open(QIODevice::WriteOnly));
    F.write(program);
    F.close();
    const Result R = Cli({"diagram", "bounded.tur", "--output", "bounded.png"});
    QCOMPARE(R.Code, 0);
    QCOMPARE(R.Err, QByteArray());
    const QImage Image = QImage::fromData(Read(QStringLiteral("bounded.png")), "PNG");
    QVERIFY(!Image.isNull());
    QVERIFY2(Image.width() <= widest && Image.height() <= widest,
             qPrintable(QStringLiteral("%1 x %2").arg(Image.width()).arg(Image.height())));
    // The area is bounded as well as the sides: a picture 16384 pixels wide may be at most 1024
    // high.
    QVERIFY(qint64(Image.width()) * Image.height() <= 4096LL * 4096);
    if (!title.isEmpty()) {
        // The SVG keeps the whole name as the state's title.
        QCOMPARE(Cli({"diagram", "bounded.tur", "--output", "bounded.svg"}).Code, 0);
        QVERIFY(Read(QStringLiteral("bounded.svg")).contains("<title>" + title + "</title>"));
    }
}

void TestCliDiagram::pngIsTheSvgsPicture_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<bool>("red");
    QTest::newRow("ink on paper") << Sum << false;
    // The star joins the first line of the program, "*0 1 1 0 R", and marks it as a breakpoint.
    QTest::newRow("a breakpoint stays red") << QByteArray("*" + Sum) << true;
}

// The PNG is the SVG drawn at two pixels a point, whole pixels, colours kept; a picture
// without colour is stored grey.
void TestCliDiagram::pngIsTheSvgsPicture() {
    QFETCH(QByteArray, program);
    QFETCH(bool, red);
    QFile F(m_dir.filePath(QStringLiteral("picture.tur")));
    QVERIFY(F.open(QIODevice::WriteOnly));
    F.write(program);
    F.close();
    QCOMPARE(Cli({"diagram", "picture.tur", "--output", "picture.svg"}).Code, 0);
    QCOMPARE(Cli({"diagram", "picture.tur", "--output", "picture.png"}).Code, 0);
    QXmlStreamReader Svg(Read(QStringLiteral("picture.svg")));
    QVERIFY(Svg.readNextStartElement());
    // Reads a size from the root element, on which Svg must still stand. A size not given in
    // points yields -1, which no image size can match, so the comparison below fails. Both returns
    // have to be double for the lambda's type to be deduced.
    const auto Points = [&](const char* Name) {
        QString Text = Svg.attributes().value(QLatin1String(Name)).toString();
        if (!Text.endsWith(QLatin1String("pt")))
            return -1.0;
        Text.chop(2);
        return Text.toDouble();
    };
    const QImage Png = QImage::fromData(Read(QStringLiteral("picture.png")), "PNG");
    // Two pixels a point, rounded down: 100.3pt gives 200.6 and so 200 pixels.
    QCOMPARE(Png.size(),
             QSize(int(std::floor(2 * Points("width"))), int(std::floor(2 * Points("height")))));
    int Red = 0;
    for (int Y = 0; Y < Png.height(); ++Y)
        for (int X = 0; X < Png.width(); ++X) {
            const QRgb P = Png.pixel(X, Y);
            // Grey pixels have three equal channels and can never pass, whatever their brightness,
            // so smoothed black lines are not counted as red.
            Red += qRed(P) > 150 && qGreen(P) < 80 && qBlue(P) < 80;
        }
    QCOMPARE(Red > 0, red);
    // A PNG stored as 8-bit grey is loaded in this format, so the format of the image tells how
    // the file was written.
    QCOMPARE(Png.format() == QImage::Format_Grayscale8, !red);
}

// QImage can be decoded without a GUI application, so a main without one is enough and the tests
// need no display.
QTEST_GUILESS_MAIN(TestCliDiagram)
#include "TestCliDiagram.moc"
