// SPDX-License-Identifier: MIT
// vendax-cli run --picture, run as a separate process: the picture is of the run that run
// reports, which goes on unchanged; PNG and SVG as other programs read them; the errors.
#include "cli/CliProcess.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

using Result = CliResult;

// Adds two groups of units: fills the gap, then takes one unit off the end.
const QByteArray Sum = "0 1 1 0 R\r\n0 0 1 1 R\r\n1 1 1 1 R\r\n1 0 0 2 L\r\n2 1 0 3 N\r\n";
// Shuttles between two cells for ever.
const QByteArray Shuttle = "0 0 0 1 R\r\n1 0 0 0 L\r\n";

} // namespace

class TestCliPicture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pictureOfTheRunReported_data();
    void pictureOfTheRunReported();
    void longRunSharesRows();
    void failures_data();
    void failures();

private:
    Result Cli(const QStringList& Args);
    QByteArray Read(const QString& Name);
    QTemporaryDir m_dir;
};

Result TestCliPicture::Cli(const QStringList& Args) {
    return RunCli(m_dir.path(), Args);
}

QByteArray TestCliPicture::Read(const QString& Name) {
    return ReadFile(m_dir.filePath(Name));
}

void TestCliPicture::initTestCase() {
    QVERIFY(m_dir.isValid());
    for (const auto& [Name, Bytes] :
         {std::pair{"sum.tur", Sum}, std::pair{"shuttle.tur", Shuttle}}) {
        QFile F(m_dir.filePath(QLatin1String(Name)));
        QVERIFY(F.open(QIODevice::WriteOnly));
        F.write(Bytes);
    }
}

void TestCliPicture::pictureOfTheRunReported_data() {
    QTest::addColumn<QStringList>("Args");
    QTest::addColumn<QString>("File");
    QTest::addColumn<int>("Steps");
    const QStringList Halts{QStringLiteral("run"), QStringLiteral("sum.tur"),
                            QStringLiteral("--input"), QStringLiteral("3 2"),
                            QStringLiteral("--json")};
    QTest::newRow("a halting run as PNG") << Halts << "sum.png" << 8;
    QTest::newRow("a halting run as SVG") << Halts << "sum.svg" << 8;
    QTest::newRow("a run to its limit in the window's range, with its trace")
        << QStringList{QStringLiteral("run"), QStringLiteral("shuttle.tur"),
                       QStringLiteral("--limit"), QStringLiteral("7"), QStringLiteral("--trace")}
        << "shuttle.PNG" << 7;
}

void TestCliPicture::pictureOfTheRunReported() {
    QFETCH(QStringList, Args);
    QFETCH(QString, File);
    QFETCH(int, Steps);
    const Result Plain = Cli(Args);
    const Result Pictured = Cli(Args + QStringList{QStringLiteral("--picture"), File});
    QCOMPARE(Pictured.Code, Plain.Code);
    QCOMPARE(Pictured.Out, Plain.Out);
    QCOMPARE(Pictured.Err, QByteArray());

    const QByteArray Bytes = Read(File);
    const QString Title = QStringLiteral("Obraz behu %1: %2 krokov").arg(Args[1]).arg(Steps);
    if (File.endsWith(QLatin1String(".svg"))) {
        QXmlStreamReader R(Bytes);
        QStringList Texts;
        while (!R.atEnd()) {
            R.readNext();
            if (R.isStartElement() && R.name() == QLatin1String("text"))
                Texts << R.readElementText();
        }
        QVERIFY2(!R.hasError(), qPrintable(R.errorString()));
        QCOMPARE(Texts.value(0), Title);
        QVERIFY(Texts.contains(QStringLiteral("Symboly:")));
        return;
    }
    QImage Image;
    QVERIFY(Image.loadFromData(Bytes, "PNG"));
    QCOMPARE(Image.text(QStringLiteral("Title")), Title);
    // One row a step, the start included, each as high as the picture's rows are.
    QCOMPARE(Image.height() % (Steps + 1), 0);
}

// Ten million steps, the longest the benchmark makes, fill at most 2,000 rows.
void TestCliPicture::longRunSharesRows() {
    const Result R =
        Cli({QStringLiteral("run"), QStringLiteral("shuttle.tur"), QStringLiteral("--limit"),
             QStringLiteral("10000000"), QStringLiteral("--picture"), QStringLiteral("long.png")});
    QCOMPARE(R.Code, 1);
    QImage Image;
    QVERIFY(Image.loadFromData(Read(QStringLiteral("long.png")), "PNG"));
    QVERIFY2(Image.height() >= 1000 && Image.height() <= 2001,
             qPrintable(QString::number(Image.height())));
    QCOMPARE(Image.text(QStringLiteral("Title")),
             QStringLiteral("Obraz behu shuttle.tur: 10000000 krokov, 8192 krokov na riadok "
                            "(riadok ukazuje posledný z nich)"));
}

void TestCliPicture::failures_data() {
    QTest::addColumn<QStringList>("Args");
    QTest::addColumn<int>("Code");
    QTest::addColumn<QString>("Err");
    QTest::newRow("a file that is neither PNG nor SVG")
        << QStringList{QStringLiteral("run"), QStringLiteral("sum.tur"),
                       QStringLiteral("--picture"), QStringLiteral("run.gif")}
        << 64
        << "vendax-cli: voľba --picture potrebuje súbor s príponou .png alebo .svg, nie „run.gif“";
    QTest::newRow("the suite draws no picture")
        << QStringList{QStringLiteral("suite"), QStringLiteral("sum.tur"), QStringLiteral("x.tst"),
                       QStringLiteral("--picture"), QStringLiteral("run.png")}
        << 64 << "vendax-cli: príkaz suite nepozná voľbu --picture";
    QTest::newRow("a folder that does not exist")
        << QStringList{QStringLiteral("run"), QStringLiteral("sum.tur"),
                       QStringLiteral("--picture"), QStringLiteral("no/such/folder/run.png")}
        << 73 << "no/such/folder/run.png";
}

void TestCliPicture::failures() {
    QFETCH(QStringList, Args);
    QFETCH(int, Code);
    QFETCH(QString, Err);
    const Result R = Cli(Args);
    QCOMPARE(R.Code, Code);
    QVERIFY2(QString::fromUtf8(R.Err).contains(Err), R.Err.constData());
}

QTEST_GUILESS_MAIN(TestCliPicture)
#include "TestCliPicture.moc"
