// SPDX-License-Identifier: MIT
// vendax-cli grade against a model solution, look-alike programs and the class overview
// page, called in-process.
#include "cli/CliGrade.h"
#include "cli/GradeCall.h"
#include "files/FileFormats.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Examples = QStringLiteral(EXAMPLES);
constexpr int ExitUsageCode = 64;

} // namespace

class TestCliReference : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void calls_data();
    void calls();
    void jsonVerdicts();
    void lookAlikesInCaseFileGrading();
    void htmlReport();
    void namesInTheCommandLine();

private:
    QTemporaryDir m_dir;
};

void TestCliReference::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    for (const char* Name : {"anna.tur", "boris.tur", "cyril.tur"})
        QVERIFY(QFile::copy(Examples + QStringLiteral("/trieda/") + QLatin1String(Name),
                            QLatin1String(Name)));
    QVERIFY(QFile::copy(Examples + QStringLiteral("/palindrom.tur"), QStringLiteral("vzor.tur")));
    QVERIFY(QFile::copy(Examples + QStringLiteral("/palindrom.tsk"), QStringLiteral("p.tsk")));
    QVERIFY(QDir().mkdir(QStringLiteral("trieda")));
    for (const char* Name : {"anna.tur", "boris.tur"})
        QVERIFY(QFile::copy(QLatin1String(Name), QStringLiteral("trieda/") + QLatin1String(Name)));
    QFile Loop(QStringLiteral("loop.tur"));
    QVERIFY(Loop.open(QIODevice::WriteOnly));
    Loop.write("0 0 0 0 N ;\r\n0 1 1 0 N ;\r\n0 x x 0 N ;\r\n");
    // Anna's program with its two halting states, A and N, swapped: it answers every word
    // the other way round.
    QFile Anna(QStringLiteral("anna.tur"));
    QVERIFY(Anna.open(QIODevice::ReadOnly));
    QByteArray Swapped = Anna.readAll();
    Swapped.replace(" A N ;", " Q N ;").replace(" N N ;", " A N ;").replace(" Q N ;", " N N ;");
    Write(QStringLiteral("prehodeny.tur"), Swapped);
    Write(QStringLiteral("vpravo.tur"), "0 0 0 0 R ;\r\n0 1 1 0 R ;\r\n");
    // A byte-order mark and an input whose last unit would fall on cell 255.
    Write(QStringLiteral("orezany.tsk"), "\xEF\xBB\xBF"
                                         "1 2 1 => halt\r\n" +
                                             QStringList(128, "1").join(' ').toLatin1() +
                                             " => halt\r\n");
}

void TestCliReference::calls_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QString>("err");

    const QStringList Class{"anna.tur", "boris.tur", "cyril.tur"};
    QTest::newRow("a class over words, compared by the state")
        << (Class + QStringList{"--reference", "vzor.tur", "--inputs", "words:ab:0..8", "--compare",
                                "state"})
        << 1
        << QStringList{"anna.tur: ok: ako vzor na všetkých 511 vstupoch",
                       "boris.tur: FAIL: inak ako vzor na 15 z 511 vstupov; najmenší „ba“ (2 1): "
                       "vzor halt state=N, program halt state=A",
                       "cyril.tur: rovnaký program ako anna.tur",
                       "cyril.tur: ok: ako vzor na všetkých 511 vstupoch", "1518 passed, 15 failed"}
        << QString();
    QTest::newRow("the case file's inputs, its terms kept")
        << QStringList{"anna.tur", "--reference", "vzor.tur", "--inputs",
                       "p.tsk",    "--compare",   "state"}
        << 0 << QStringList{"ok: ako vzor na všetkých 21 vstupoch"} << QString();
    QTest::newRow("the case file's notes are said as when grading by it")
        << QStringList{"anna.tur", "--reference", "vzor.tur", "--inputs", "orezany.tsk"} << 0
        << QStringList{"vzor.tur: vstup „" + QStringList(128, "1").join(' ') +
                           "“ vynechaný: vzor sa nezastavil: hlava prišla na pravý koniec pásky "
                           "(políčko 254)",
                       "ok: ako vzor na všetkých 1 vstupoch"}
        << "Na začiatku súboru orezany.tsk bola vynechaná značka poradia bajtov UTF-8 (BOM).\n"
           "orezany.tsk:2: vstup sa nezmestí na pásku (jednotky od políčka 1 najviac po políčko "
           "254); stroj dostane len jeho začiatok.\n";
    QTest::newRow("a model that never halts leaves every input out")
        << QStringList{"anna.tur", "--reference", "loop.tur", "--inputs", "0..1", "--limit", "20"}
        << 65
        << QStringList{"loop.tur: vstup „0“ vynechaný: vzor sa nezastavil: dôkaz: konfigurácia "
                       "po kroku 1 sa zhoduje s konfiguráciou po kroku 0, stroj sa nikdy "
                       "nezastaví",
                       "loop.tur: vstup „1“ vynechaný: vzor sa nezastavil: dôkaz: konfigurácia "
                       "po kroku 1 sa zhoduje s konfiguráciou po kroku 0, stroj sa nikdy "
                       "nezastaví"}
        << "loop.tur: vzor nedal výsledok na žiadnom vstupe\n";
    QTest::newRow("a student that loops differs on the smallest input")
        << QStringList{"loop.tur",  "--reference", "vzor.tur", "--inputs", "1..3 1..2",
                       "--compare", "outcome",     "--limit",  "50"}
        << 1
        << QStringList{"FAIL: inak ako vzor na 6 z 6 vstupov; najmenší „1 1“: vzor halt, program "
                       "nohalt"}
        << QString();
    QTest::newRow("a class folder against a model")
        << QStringList{"--dir",    "trieda",        "--reference", "vzor.tur",
                       "--inputs", "words:ab:0..2", "--compare",   "state"}
        << 1
        << QStringList{"trieda/anna.tur: ok: ako vzor na všetkých 7 vstupoch",
                       "trieda/boris.tur: FAIL: inak ako vzor na 1 z 7 vstupov; najmenší „ba“ "
                       "(2 1): vzor halt state=N, program halt state=A",
                       "13 passed, 1 failed"}
        << QString();
    QTest::newRow("the page never goes over the model")
        << QStringList{"anna.tur", "--reference", "vzor.tur", "--inputs",
                       "0..1",     "--html",      "vzor.tur"}
        << 64 << QStringList{}
        << "vendax-cli: správa --html vzor.tur by prepísala vstupný súbor vzor.tur\n";
    QTest::newRow("inputs without a model")
        << QStringList{"anna.tur", "--inputs", "0..3"} << 64 << QStringList{}
        << "vendax-cli: --inputs a --compare patria k --reference\n";
    QTest::newRow("a model without inputs")
        << QStringList{"anna.tur", "--reference", "vzor.tur"} << 64 << QStringList{}
        << "vendax-cli: --reference potrebuje --inputs\n";
    QTest::newRow("an unknown comparison")
        << QStringList{"anna.tur", "--reference", "vzor.tur", "--inputs",
                       "0..3",     "--compare",   "steps"}
        << 64 << QStringList{}
        << "vendax-cli: neviem porovnať „steps“ (poznám tape, units, outcome a state, oddelené "
           "čiarkou)\n";
    QTest::newRow("halting states swapped, the state compared: not alike")
        << QStringList{"anna.tur", "prehodeny.tur", "--reference", "vzor.tur",
                       "--inputs", "words:ab:0..2", "--compare",   "state"}
        << 1
        << QStringList{"anna.tur: ok: ako vzor na všetkých 7 vstupoch",
                       "prehodeny.tur: FAIL: inak ako vzor na 7 z 7 vstupov; najmenší „“: vzor "
                       "halt state=A, program halt state=N",
                       "7 passed, 7 failed"}
        << QString();
    QTest::newRow("halting states swapped, the tape compared: alike")
        << QStringList{"anna.tur", "prehodeny.tur", "--reference",
                       "vzor.tur", "--inputs",      "words:ab:0..2"}
        << 0
        << QStringList{"anna.tur: ok: ako vzor na všetkých 7 vstupoch",
                       "prehodeny.tur: rovnaký program ako anna.tur",
                       "prehodeny.tur: ok: ako vzor na všetkých 7 vstupoch", "14 passed, 0 failed"}
        << QString();
    QTest::newRow("a model stopped by the tape's right end")
        << QStringList{"anna.tur", "--reference", "vpravo.tur", "--inputs", "words:ab:1"} << 65
        << QStringList{"vpravo.tur: vstup „a“ (1) vynechaný: vzor sa nezastavil: hlava prišla "
                       "na pravý koniec pásky (políčko 254)",
                       "vpravo.tur: vstup „b“ (2) vynechaný: vzor sa nezastavil: hlava prišla "
                       "na pravý koniec pásky (políčko 254)"}
        << "vpravo.tur: vzor nedal výsledok na žiadnom vstupe\n";
    QTest::newRow("an empty comparison")
        << QStringList{"anna.tur", "--reference", "vzor.tur", "--inputs", "0..3", "--compare", ""}
        << 64 << QStringList{}
        << "vendax-cli: --compare potrebuje tape, units, outcome alebo state (oddelené čiarkou), "
           "nie prázdny text\n";
    QTest::newRow("words that cannot fit on the tape")
        << QStringList{"anna.tur", "--reference", "vzor.tur", "--inputs", "words:a:0..99999"} << 64
        << QStringList{}
        << "vendax-cli: generátor „words:a:0..99999“: nie každé slovo dĺžky 99999 sa zmestí na "
           "pásku (254 políčok od políčka 1); najväčšia dĺžka, pri ktorej sa zmestí každé, je "
           "127\n";
    QTest::newRow("a count that cannot fit on the tape")
        << QStringList{"anna.tur", "--reference", "vzor.tur", "--inputs", "0..2147483647"} << 64
        << QStringList{}
        << "vendax-cli: generátor „0..2147483647“: vstup „2147483647“ sa nezmestí na pásku; "
           "zmestí sa najviac 254 políčok od políčka 1 (jednotky aj medzery medzi skupinami)\n";
    QTest::newRow("a missing model")
        << QStringList{"anna.tur", "--reference", "nie.tur", "--inputs", "0..3"} << 66
        << QStringList{} << QString();
}

void TestCliReference::calls() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QStringList, out);
    QFETCH(QString, err);
    const Call C = Grade(args);
    QCOMPARE(C.Out, out);
    if (!err.isEmpty() && code != ExitUsageCode)
        QCOMPARE(C.Err, err);
    if (code == ExitUsageCode)
        QVERIFY2(C.Err.startsWith(err.trimmed()), qPrintable(C.Err));
    QCOMPARE(C.Code, code);
}

void TestCliReference::jsonVerdicts() {
    const Call C = Grade({"boris.tur", "cyril.tur", "anna.tur", "--reference", "vzor.tur",
                          "--inputs", "words:ab:0..3", "--compare", "state", "--json"});
    QCOMPARE(C.Code, 1);
    QList<QJsonObject> Verdicts;
    int Cases = 0;
    for (const QString& Line : C.Out) {
        const QJsonObject O = QJsonDocument::fromJson(Line.toUtf8()).object();
        if (O.contains(QStringLiteral("verdict")))
            Verdicts << O;
        else
            ++Cases;
    }
    // Every input of every program, as a case file's cases would be.
    QCOMPARE(Cases, 3 * 15);
    QCOMPARE(Verdicts.size(), 3);
    QCOMPARE(Verdicts[0][QStringLiteral("differ")].toInt(), 1);
    const QJsonObject Smallest = Verdicts[0][QStringLiteral("smallest")].toObject();
    QCOMPARE(Smallest[QStringLiteral("input")].toString(), QStringLiteral("2 1"));
    QCOMPARE(Smallest[QStringLiteral("model")].toString(), QStringLiteral("halt state=N"));
    QCOMPARE(Smallest[QStringLiteral("program")].toString(), QStringLiteral("halt state=A"));
    QVERIFY(Verdicts[1][QStringLiteral("smallest")].isNull());
    QVERIFY(Verdicts[1][QStringLiteral("same_as")].isNull());
    // Named after the first of the two in the order of the arguments.
    QCOMPARE(Verdicts[2][QStringLiteral("same_as")].toString(), QStringLiteral("cyril.tur"));
}

void TestCliReference::lookAlikesInCaseFileGrading() {
    // A symbolic link and a copy are the same program as what they point to.
    QVERIFY(QFile::link(QStringLiteral("anna.tur"), QStringLiteral("link.tur")));
    QVERIFY(QFile::copy(QStringLiteral("boris.tur"), QStringLiteral("kopia.tur")));
    const Call C = Grade({"anna.tur", "boris.tur", "link.tur", "kopia.tur", "p.tsk"});
    // The palindrome's case file catches Boris's "ba".
    QCOMPARE(C.Code, 1);
    QVERIFY(C.Out.contains(QStringLiteral("link.tur: rovnaký program ako anna.tur")));
    QVERIFY(C.Out.contains(QStringLiteral("kopia.tur: rovnaký program ako boris.tur")));
    QVERIFY(!C.Out.filter(QStringLiteral("boris.tur: rovnaký")).size());
    const Call J = Grade({"anna.tur", "cyril.tur", "p.tsk", "--json"});
    const QJsonObject Last = QJsonDocument::fromJson(J.Out.constLast().toUtf8()).object();
    QCOMPARE(Last[QStringLiteral("same_as")].toString(), QStringLiteral("anna.tur"));
    QVERIFY(!QJsonDocument::fromJson(J.Out.constFirst().toUtf8())
                 .object()
                 .contains(QStringLiteral("same_as")));
    // The case file asks for the state A or N: the names of the states the runs end in
    // count, and the program with them swapped is no copy.
    const Call S = Grade({"anna.tur", "prehodeny.tur", "p.tsk"});
    QVERIFY(S.Out.contains(QStringLiteral("prehodeny.tur: 0 passed, 21 failed")));
    QVERIFY2(S.Out.filter(QStringLiteral("rovnaký")).isEmpty(), qPrintable(S.Out.join('\n')));
}

void TestCliReference::htmlReport() {
    // A name with what looks like a text's placeholder in it, and one to be escaped.
    QVERIFY(QFile::copy(QStringLiteral("boris.tur"), QStringLiteral("<b>%1%2.tur")));
    const Call C =
        Grade({"anna.tur", "boris.tur", "cyril.tur", "<b>%1%2.tur", "--reference", "vzor.tur",
               "--inputs", "words:ab:0..2", "--compare", "state", "--html", "trieda.html"});
    QCOMPARE(C.Code, 1);
    QFile F(QStringLiteral("trieda.html"));
    QVERIFY(F.open(QIODevice::ReadOnly));
    const QString Page = QString::fromUtf8(F.readAll());
    // Nothing comes from outside the page.
    for (const char* Outside : {"src=", "href=", "@import", "url("})
        QVERIFY2(!Page.contains(QLatin1String(Outside)), Outside);
    QVERIFY(Page.contains(QStringLiteral("data-name=\"boris.tur\" data-score=\"6\"")));
    QVERIFY(Page.contains(QStringLiteral("data-name=\"&lt;b&gt;%1%2.tur\" data-score=\"6\" "
                                         "data-order=\"3\"")));
    QVERIFY(Page.contains(QStringLiteral("rovnaký program ako anna.tur")));
    QVERIFY(Page.contains(QStringLiteral(
        "vendax-cli grade anna.tur boris.tur cyril.tur '&lt;b&gt;%1%2.tur' --reference "
        "vzor.tur --inputs words:ab:0..2 --compare state --html trieda.html")));
    QVERIFY(Page.contains(QStringLiteral("<dd id=\"cases\">words:ab:0..2</dd>")));
    // The words as words: "ba" is case 6, its groups on hover.
    QVERIFY(Page.contains(
        QStringLiteral("<th title=\"vstup 6: „ba“ (2 1) =&gt; halt state=N\">6<small>ba</small>")));
}

void TestCliReference::namesInTheCommandLine() {
    // A name from an old archive in Windows-1250: the command line shows it as the table.
    const QString Name = FileNameFromBytes("\x8a\x9d"
                                           "astn\xfd.tur");
    QFile Anna(QStringLiteral("anna.tur"));
    QVERIFY(Anna.open(QIODevice::ReadOnly));
    WriteFileAtomically(Name, Anna.readAll());
    const Call C =
        Grade({Name, "--reference", "vzor.tur", "--inputs", "0..1", "--html", "mena.html"});
    QCOMPARE(C.Code, 0);
    QFile F(QStringLiteral("mena.html"));
    QVERIFY(F.open(QIODevice::ReadOnly));
    const QString Page = QString::fromUtf8(F.readAll());
    QVERIFY(Page.contains(QStringLiteral("<td class=\"name\">Šťastný.tur</td>")));
    QVERIFY2(Page.contains(QStringLiteral("<dd id=\"command\">vendax-cli grade 'Šťastný.tur' "
                                          "--reference vzor.tur --inputs 0..1 --html "
                                          "mena.html</dd>")),
             qPrintable(Page.section(QStringLiteral("<dd id=\"command\">"), 1).left(120)));
}

QTEST_GUILESS_MAIN(TestCliReference)
#include "TestCliReference.moc"
