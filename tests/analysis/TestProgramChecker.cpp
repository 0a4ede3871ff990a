// SPDX-License-Identifier: MIT
#include "analysis/ProgramChecker.h"
#include "files/FileFormats.h"

#include <QtTest>

namespace {

QString Fixture(const char* Name) {
    return QStringLiteral(FIXTURES "/") + QLatin1String(Name);
}

// "line kind" for each finding, in order: what a row expects.
QStringList Summary(const QVector<CheckFinding>& Findings) {
    QStringList Out;
    for (const CheckFinding& F : Findings)
        Out << QStringLiteral("%1 %2").arg(F.Line).arg(CheckFinding::KindName(F.What));
    return Out;
}

} // namespace

class TestProgramChecker : public QObject {
    Q_OBJECT
private slots:
    void Kinds_data();
    void Kinds();
    void PlantedFaultsSpeakSlovak();
    void MemoLines_data();
    void MemoLines();
};

void TestProgramChecker::Kinds_data() {
    QTest::addColumn<QByteArrayList>("Lines");
    QTest::addColumn<QByteArray>("Start");
    QTest::addColumn<QStringList>("Expected");
    QTest::addColumn<bool>("Warns");

    QTest::newRow("one of each planted fault")
        << InstructionFile::Read(Fixture("check_faults.tur")) << QByteArray("0")
        << QStringList{"2 direction", "3 shadowed",    "4 blank-state", "5 fields",
                       "6 fields",    "7 unreachable", "0 halts"}
        << true;
    QTest::newRow("a clean program only tells where it halts")
        << QByteArrayList{"0 1 1 0 R ;skip units", "0 0 1 k N"} << QByteArray("0")
        << QStringList{"0 halts"} << false;
    QTest::newRow("a program that never halts has nothing to say")
        << QByteArrayList{"0 0 0 0 N"} << QByteArray("0") << QStringList{} << false;
    QTest::newRow("a start state without a line leaves reachability alone")
        << QByteArrayList{"0 0 0 0 N", "1 0 0 0 N"} << QByteArray("q") << QStringList{"0 no-start"}
        << true;
    QTest::newRow("start states and symbols are compared byte for byte")
        << QByteArrayList{"q 0 0 q N", "Q 0 0 q N", "q 00 0 q N"} << QByteArray("q")
        << QStringList{"2 unreachable"} << true;
    QTest::newRow("the printed form's blank before the comment is no sixth field")
        << QByteArrayList{"0 0 1 0 R ;", "0 1 1 0 L  ; two blanks", "0 x x 0 N "} << QByteArray("0")
        << QStringList{} << false;
    QTest::newRow("text after the direction is a sixth field")
        << QByteArrayList{"0 0 1 0 R ignored words ;comment"} << QByteArray("0")
        << QStringList{"1 fields"} << true;
    QTest::newRow("empty lines and a lone mark have no fields")
        << QByteArrayList{"0 0 0 0 N", "", "*"} << QByteArray("0")
        << QStringList{"2 fields", "3 fields"} << true;
    QTest::newRow("two blanks between fields shift them into the direction")
        << QByteArrayList{"0  0 0 0 N"} << QByteArray("0") << QStringList{"1 fields", "1 direction"}
        << true;
    QTest::newRow("lower case, arrows and the empty move all stay")
        << QByteArrayList{"0 0 0 0 l", "0 1 1 0 <", "0 x x 0 "} << QByteArray("0")
        << QStringList{"1 direction", "2 direction", "3 direction"} << true;
    QTest::newRow("a breakpoint mark before a blank still empties the state")
        << QByteArrayList{"0 0 0 0 N", "* 0 1 1 0 R"} << QByteArray("0")
        << QStringList{"2 blank-state"} << true;
    QTest::newRow("a breakpoint mark alone changes nothing")
        << QByteArrayList{"*0 0 0 0 N"} << QByteArray("0") << QStringList{} << false;
    QTest::newRow("a shadowed line leads nowhere")
        << QByteArrayList{"0 0 0 0 N", "0 0 1 1 R", "1 0 0 1 N"} << QByteArray("0")
        << QStringList{"2 shadowed", "3 unreachable"} << true;
    QTest::newRow("the same pair under another state is no shadow")
        << QByteArrayList{"0 0 0 1 R", "1 0 0 0 L"} << QByteArray("0") << QStringList{} << false;
    QTest::newRow("the empty start state runs the first blank line for a symbol and follows it")
        << QByteArrayList{" 0 1 a R", " 0 0 c R", "a 0 1 b N", "c 0 0 c N"} << QByteArray()
        << QStringList{"1 blank-state", "2 blank-state", "4 unreachable", "0 halts"} << true;
    QTest::newRow("an empty next state halts too")
        << QByteArrayList{"0 0 0 2 R", "0 1 1  R", "2 0 0 0 N"} << QByteArray("0")
        << QStringList{"0 halts"} << false;
}

void TestProgramChecker::Kinds() {
    QFETCH(QByteArrayList, Lines);
    QFETCH(QByteArray, Start);
    QFETCH(QStringList, Expected);
    QFETCH(bool, Warns);

    const QVector<CheckFinding> Findings = CheckProgram(Lines, Start.toStdString());
    QCOMPARE(Summary(Findings), Expected);
    QCOMPARE(HasWarnings(Findings), Warns);
}

// What a student reads: each sentence names its line, and the ones that point at another
// line or state name those too.
void TestProgramChecker::PlantedFaultsSpeakSlovak() {
    const QVector<CheckFinding> Findings =
        CheckProgram(InstructionFile::Read(Fixture("check_faults.tur")), "0");
    QStringList Texts;
    for (const CheckFinding& F : Findings)
        Texts << F.Text;
    const QStringList Expected{
        "Riadok 2 má smer „r“, ktorý nie je L, R ani N: hlava ostane stáť.",
        "Riadok 3 sa nikdy nevykoná: riadok 2 má rovnaký stav 1 a symbol 0.",
        "Riadok 4 začína medzerou, takže jeho stav je prázdny: stroj, ktorý naň príde, sa "
        "zastaví, a riadok sa nikdy nevykoná.",
        "Riadok 5 má len 4 z piatich polí (stav, čítaný symbol, zapisovaný symbol, nový stav, "
        "smer); chýbajúce polia sú prázdne.",
        "Riadok 6 má viac ako päť polí: všetko za smerom stroj ignoruje. Poznámka patrí za „;“.",
        "Riadok 7 sa nikdy nevykoná: do stavu 5 sa z počiatočného stavu 0 nedá dostať.",
        "Stroj sa zastaví, keď príde do stavu 9: ten nemá žiadny riadok.",
    };
    QCOMPARE(Texts, Expected);

    const QVector<CheckFinding> Several = CheckProgram({"0 0 0 a R", "0 1 1  R", "0 x x b N"}, "0");
    QCOMPARE(Several.last().Text,
             QStringLiteral("Stroj sa zastaví, keď príde do niektorého zo stavov a, (prázdny), "
                            "b: tie nemajú žiadny riadok."));
    QCOMPARE(CheckProgram({"0 0 0 0 N"}, "").first().Text,
             QStringLiteral("Počiatočný stav (prázdny) nemá žiadny riadok: stroj nemá čím "
                            "začať."));
    // A blank would vanish among the sentence's spaces: the state stands in quotes.
    QCOMPARE(CheckProgram({"0 0 0 0 N"}, " ").first().Text,
             QStringLiteral("Počiatočný stav „ “ nemá žiadny riadok: stroj nemá čím začať."));
    QCOMPARE(CheckProgram({"0 0 0 0 N"}, " 0").first().Text,
             QStringLiteral("Počiatočný stav „ 0“ nemá žiadny riadok: stroj nemá čím začať."));
    // A line of nothing but a comment is not an empty line.
    QCOMPARE(CheckProgram({";komentar", "0 0 0 0 N"}, "0").first().Text,
             QStringLiteral("Riadok 1 obsahuje len komentár."));
    QCOMPARE(CheckProgram({"*;komentar", "0 0 0 0 N"}, "0").first().Text,
             QStringLiteral("Riadok 1 obsahuje len komentár."));
}

void TestProgramChecker::MemoLines_data() {
    QTest::addColumn<QByteArrayList>("Lines");
    QTest::addColumn<QStringList>("Expected");

    QTest::newRow("nothing to say")
        << QByteArrayList{"0 0 0 0 N"} << QStringList{"Kontrola: program je v poriadku."};
    QTest::newRow("where it halts is no fault")
        << QByteArrayList{"0 0 1 k R"}
        << QStringList{"Kontrola: program je v poriadku.",
                       "Kontrola: Stroj sa zastaví, keď príde do stavu k: ten nemá žiadny "
                       "riadok."};
    QTest::newRow("a fault, then where it halts")
        << QByteArrayList{"0 0 1 k r"}
        << QStringList{"Kontrola: Riadok 1 má smer „r“, ktorý nie je L, R ani N: hlava ostane "
                       "stáť.",
                       "Kontrola: Stroj sa zastaví, keď príde do stavu k: ten nemá žiadny "
                       "riadok."};
}

void TestProgramChecker::MemoLines() {
    QFETCH(QByteArrayList, Lines);
    QFETCH(QStringList, Expected);
    QCOMPARE(CheckMemoLines(CheckProgram(Lines, "0")), Expected);
}

QTEST_GUILESS_MAIN(TestProgramChecker)
#include "TestProgramChecker.moc"
