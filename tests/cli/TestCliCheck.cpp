// vendax-cli check, and the cycle proof of vendax-cli run: what a teacher's script sees.
#include "CliCheck.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString Fixture(const char* Name) {
    return QStringLiteral(FIXTURES "/") + QLatin1String(Name);
}

struct Result {
    int Code = -1;
    QStringList Out;
    QString Err;
};

Result CheckInProcess(const QStringList& Args) {
    QBuffer Out, Err;
    Out.open(QIODevice::WriteOnly);
    Err.open(QIODevice::WriteOnly);
    Result R;
    R.Code = Cli::Check(Args, Out, Err);
    R.Out = QString::fromUtf8(Out.data()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    R.Err = QString::fromUtf8(Err.data());
    return R;
}

} // namespace

class TestCliCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void findings_data();
    void findings();
    void json();
    void refused_data();
    void refused();
    void theProgramDispatches();

private:
    QTemporaryDir m_dir;
    QString Write(const char* Name, const QByteArray& Bytes);
};

QString TestCliCheck::Write(const char* Name, const QByteArray& Bytes) {
    const QString Path = m_dir.filePath(QLatin1String(Name));
    QFile F(Path);
    if (!F.open(QIODevice::WriteOnly) || F.write(Bytes) != Bytes.size())
        qFatal("cannot write %s", Name);
    return Path;
}

void TestCliCheck::initTestCase() {
    QVERIFY(m_dir.isValid());
    Write("clean.tur", "0 1 1 0 R\r\n0 0 1 k N\r\n");
    Write("loop.tur", "0 0 0 0 N\r\n");
    // "č" in Windows-1250: the start state is typed in UTF-8 and compared in the code page.
    Write("cp1250.tur", "\xe8 0 0 \xe8 N\r\n");
    QByteArray Long;
    for (int I = 0; I < 256; ++I)
        Long += "0 0 0 0 N\r\n";
    Write("long.tur", Long);
}

void TestCliCheck::findings_data() {
    QTest::addColumn<QStringList>("Args");
    QTest::addColumn<QStringList>("Expected");
    QTest::addColumn<int>("Code");

    const QString Faults = Fixture("check_faults.tur");
    QTest::newRow("one of each planted fault")
        << QStringList{Faults}
        << QStringList{"riadok 2: direction: Riadok 2 má smer „r“, ktorý nie je L, R ani N: hlava "
                       "ostane stáť.",
                       "riadok 3: shadowed: Riadok 3 sa nikdy nevykoná: riadok 2 má rovnaký stav 1 "
                       "a "
                       "symbol 0.",
                       "riadok 4: blank-state: Riadok 4 začína medzerou, takže jeho stav je "
                       "prázdny: "
                       "stroj, ktorý naň príde, sa zastaví, a riadok sa nikdy nevykoná.",
                       "riadok 5: fields: Riadok 5 má len 4 z piatich polí (stav, čítaný symbol, "
                       "zapisovaný symbol, nový stav, smer); chýbajúce polia sú prázdne.",
                       "riadok 6: fields: Riadok 6 má viac ako päť polí: všetko za smerom stroj "
                       "ignoruje. Poznámka patrí za „;“.",
                       "riadok 7: unreachable: Riadok 7 sa nikdy nevykoná: do stavu 5 sa z "
                       "počiatočného stavu 0 nedá dostať.",
                       "program: halts: Stroj sa zastaví, keď príde do stavu 9: ten nemá žiadny "
                       "riadok."}
        << 1;
    QTest::newRow("information alone is no warning")
        << QStringList{m_dir.filePath("clean.tur")}
        << QStringList{"program: halts: Stroj sa zastaví, keď príde do stavu k: ten nemá "
                       "žiadny riadok."}
        << 0;
    QTest::newRow("nothing to say prints nothing")
        << QStringList{m_dir.filePath("loop.tur")} << QStringList{} << 0;
    QTest::newRow("a start state without a line")
        << QStringList{m_dir.filePath("loop.tur"), "--start", "q"}
        << QStringList{"program: no-start: Počiatočný stav q nemá žiadny riadok: stroj nemá "
                       "čím začať."}
        << 1;
    QTest::newRow("the start state as --start=STATE, before the file")
        << QStringList{"--start=q", m_dir.filePath("loop.tur")}
        << QStringList{"program: no-start: Počiatočný stav q nemá žiadny riadok: stroj nemá "
                       "čím začať."}
        << 1;
    QTest::newRow("a start state outside ASCII in the program's code page")
        << QStringList{m_dir.filePath("cp1250.tur"), "--start", "č"} << QStringList{} << 0;
}

void TestCliCheck::findings() {
    QFETCH(QStringList, Args);
    QFETCH(QStringList, Expected);
    QFETCH(int, Code);
    const Result R = CheckInProcess(Args);
    QCOMPARE(R.Out, Expected);
    QCOMPARE(R.Err, QString());
    QCOMPARE(R.Code, Code);
}

void TestCliCheck::json() {
    const Result R = CheckInProcess({Fixture("check_faults.tur"), "--json"});
    QCOMPARE(R.Code, 1);
    QCOMPARE(R.Out.size(), 1);
    const QJsonArray Findings =
        QJsonDocument::fromJson(R.Out.first().toUtf8()).object().value("findings").toArray();
    QStringList Where;
    for (const QJsonValue& V : Findings)
        Where << QStringLiteral("%1 %2").arg(V["line"].toInt()).arg(V["kind"].toString());
    QCOMPARE(Where, (QStringList{"2 direction", "3 shadowed", "4 blank-state", "5 fields",
                                 "6 fields", "7 unreachable", "0 halts"}));
    QCOMPARE(Findings.at(1)["text"].toString(),
             QStringLiteral("Riadok 3 sa nikdy nevykoná: riadok 2 má rovnaký stav 1 a symbol 0."));

    const Result Clean = CheckInProcess({m_dir.filePath("loop.tur"), "--json"});
    QCOMPARE(Clean.Out, QStringList{"{\"findings\":[]}"});
    QCOMPARE(Clean.Code, 0);
}

void TestCliCheck::refused_data() {
    QTest::addColumn<QStringList>("Args");
    QTest::addColumn<int>("Code");
    QTest::addColumn<QString>("Says");

    QTest::newRow("no program") << QStringList{"--json"} << 64 << "chýba súbor inštrukcií";
    QTest::newRow("two programs") << QStringList{m_dir.filePath("loop.tur"), "b.tur"} << 64
                                  << "nadbytočný argument „b.tur“";
    QTest::newRow("an option of run") << QStringList{m_dir.filePath("loop.tur"), "--limit", "5"}
                                      << 64 << "príkaz check nepozná voľbu --limit";
    QTest::newRow("--start without its value") << QStringList{m_dir.filePath("loop.tur"), "--start"}
                                               << 64 << "voľba --start potrebuje hodnotu";
    QTest::newRow("a program that is not there")
        << QStringList{m_dir.filePath("missing.tur")} << 66 << "missing.tur";
    QTest::newRow("a folder") << QStringList{m_dir.path()} << 66 << m_dir.path();
    QTest::newRow("more lines than the machine holds")
        << QStringList{m_dir.filePath("long.tur")} << 65 << "long.tur";
}

void TestCliCheck::refused() {
    QFETCH(QStringList, Args);
    QFETCH(int, Code);
    QFETCH(QString, Says);
    const Result R = CheckInProcess(Args);
    QCOMPARE(R.Code, Code);
    QCOMPARE(R.Out, QStringList());
    QVERIFY2(R.Err.contains(Says), qPrintable(R.Err));
}

// The built program hands "check" to the checker and names it in its usage.
void TestCliCheck::theProgramDispatches() {
    QProcess P;
    P.start(QStringLiteral(VENDAX_CLI), {"check", Fixture("check_faults.tur")});
    QVERIFY(P.waitForFinished(30000));
    QCOMPARE(P.exitCode(), 1);
    const QStringList Lines =
        QString::fromUtf8(P.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(Lines.size(), 7);
    QCOMPARE(Lines.first(), QStringLiteral("riadok 2: direction: Riadok 2 má smer „r“, ktorý "
                                           "nie je L, R ani N: hlava ostane stáť."));

    P.start(QStringLiteral(VENDAX_CLI), {"--help"});
    QVERIFY(P.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(P.readAllStandardOutput())
                .contains(QStringLiteral("vendax-cli check STROJ.tur [--start STAV] [--json]")));
}

QTEST_GUILESS_MAIN(TestCliCheck)
#include "TestCliCheck.moc"
