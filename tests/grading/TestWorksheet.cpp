// SPDX-License-Identifier: MIT
// The offline grading worksheet: read as the learning system writes it, and written back
// with only the grade and feedback cells of the graded rows changed.
#include "files/Cp1250.h"
#include "grading/Worksheet.h"

#include <QtTest>

using Worksheet::Entry;

namespace {

// The header as the learning system writes it in English (quoted where a blank is, as
// PHP's fputcsv quotes).
const QByteArray Header = "Identifier,\"Full name\",\"Email address\",Status,Grade,\"Maximum "
                          "grade\",\"Last modified (grade)\",\"Feedback comments\"";

QByteArray Row(const QByteArray& Number, const QByteArray& Name, const QByteArray& Grade = "",
               const QByteArray& Feedback = "") {
    return "\"Participant " + Number + "\"," + Name + ",x@example.sk,\"Submitted for grading\"," +
           Grade + ",10.00,-," + Feedback;
}

QByteArray Lines(const QList<QByteArray>& Rows, const QByteArray& End = "\n") {
    QByteArray Out;
    for (const QByteArray& R : Rows)
        Out += R + End;
    return Out;
}

Entry Graded(const QString& Number, const QString& Grade, const QString& Feedback) {
    return Entry{Number, QStringLiteral("Študent %1").arg(Number), Grade, Feedback};
}

} // namespace

Q_DECLARE_METATYPE(Worksheet::Entry)

class TestWorksheet : public QObject {
    Q_OBJECT
private slots:
    void filled_data();
    void filled();
    void refused_data();
    void refused();
    void otherLanguages();
    void fieldBytes_data();
    void fieldBytes();
};

void TestWorksheet::filled_data() {
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QStringList>("notes");

    const QList<Entry> Two{Graded("101", "7.5", "Prešli všetky prípady (6 z 6)."),
                           Graded("103", "0", "Prešlo 0 z 6 prípadov.")};
    QTest::newRow("graded rows get their cells, a row without a submission stays")
        << Lines({Header, Row("101", "\"Ján Novák\""), Row("102", "\"Eva Malá\"", "3.00", "Dobre"),
                  Row("103", "\"Ivan Veľký\"")})
        << Two
        << Lines({Header, Row("101", "\"Ján Novák\"", "7.5", "Prešli všetky prípady (6 z 6)."),
                  Row("102", "\"Eva Malá\"", "3.00", "Dobre"),
                  Row("103", "\"Ivan Veľký\"", "0", "Prešlo 0 z 6 prípadov.")})
        << QStringList{};
    QTest::newRow("a grade and a comment already there are replaced")
        << Lines({Header, Row("101", "Ján", "5.00", "\"Staré, prepísané\"")})
        << QList<Entry>{Graded("101", "7.5", "Nové")}
        << Lines({Header, Row("101", "Ján", "7.5", "Nové")}) << QStringList{};
    QTest::newRow("CR-only line ends stay")
        << Lines({Header, Row("101", "Ján"), Row("102", "Eva")}, "\r")
        << QList<Entry>{Graded("102", "1", "ok")}
        << Lines({Header, Row("101", "Ján"), Row("102", "Eva", "1", "ok")}, "\r") << QStringList{};
    QTest::newRow("a byte-order mark and CR LF stay")
        << "\xEF\xBB\xBF" + Lines({Header, Row("101", "Ján")}, "\r\n")
        << QList<Entry>{Graded("101", "2", "ok")}
        << "\xEF\xBB\xBF" + Lines({Header, Row("101", "Ján", "2", "ok")}, "\r\n") << QStringList{};
    QTest::newRow("a name with quotes, a comma and a line break stays, the row is found")
        << Lines({Header, Row("101", "\"Novák, \"\"Jano\"\"\nml.\""), Row("102", "Eva")})
        << QList<Entry>{Graded("101", "3", "ok"), Graded("102", "4", "tiež")}
        << Lines({Header, Row("101", "\"Novák, \"\"Jano\"\"\nml.\"", "3", "ok"),
                  Row("102", "Eva", "4", "tiež")})
        << QStringList{};
    QTest::newRow("a name a spreadsheet would compute is the learning system's, it stays")
        << Lines({Header, Row("101", "\"=HYPERLINK(\"\"x\"\")\""), Row("102", "@Eva")})
        << QList<Entry>{Graded("101", "1", "ok"), Graded("102", "1", "ok")}
        << Lines({Header, Row("101", "\"=HYPERLINK(\"\"x\"\")\"", "1", "ok"),
                  Row("102", "@Eva", "1", "ok")})
        << QStringList{};
    QTest::newRow("a comment with a comma or a quote is quoted, one for a formula gets '")
        << Lines({Header, Row("101", "Ján"), Row("102", "Eva")})
        << QList<Entry>{Graded("101", "1", "Prešlo 1 z 2, \"ok\""), Graded("102", "1", "=1+1")}
        << Lines({Header, Row("101", "Ján", "1", "\"Prešlo 1 z 2, \"\"ok\"\"\""),
                  Row("102", "Eva", "1", "'=1+1")})
        << QStringList{};
    QByteArray Semi = Lines({Header, Row("101", "Ján")});
    Semi.replace(',', ';');
    QByteArray SemiOut = Lines({Header, Row("101", "Ján", "7.5", "\"a; b, c\"")});
    SemiOut.replace(",", ";").replace("\"a; b; c\"", "\"a; b, c\"");
    QTest::newRow("a semicolon between the fields, as a spreadsheet saves it")
        << Semi << QList<Entry>{Graded("101", "7.5", "a; b, c")} << SemiOut << QStringList{};
    QTest::newRow("Windows-1250 stays Windows-1250")
        << Lines({Header, Row("101", Cp1250::FromUnicode(QStringLiteral("Šťastný")))})
        << QList<Entry>{Graded("101", "1", QStringLiteral("Prešlo „1 1“"))}
        << Lines({Header, Row("101", Cp1250::FromUnicode(QStringLiteral("Šťastný")), "1",
                              Cp1250::FromUnicode(QStringLiteral("Prešlo „1 1“")))})
        << QStringList{};
    QTest::newRow("the last row without a line end, a blank line between rows")
        << Lines({Header, Row("101", "Ján"), ""}) + Row("102", "Eva")
        << QList<Entry>{Graded("102", "1", "ok")}
        << Lines({Header, Row("101", "Ján"), ""}) + Row("102", "Eva", "1", "ok") << QStringList{};
    QTest::newRow("a student graded but not in the worksheet is a note, nothing changes")
        << Lines({Header, Row("101", "Ján")})
        << QList<Entry>{Graded("999", "1", "ok"), Entry{QString(), "x.tur", "1", "ok"}}
        << Lines({Header, Row("101", "Ján")})
        << QStringList{"Účastník 999 (Študent 999) nie je v hárku hodnotenie.csv; jeho body sa "
                       "nezapíšu.",
                       "x.tur nemá číslo účastníka z Moodlu, do hárku hodnotenie.csv sa jeho body "
                       "nezapíšu."};
}

void TestWorksheet::filled() {
    QFETCH(QByteArray, sheet);
    QFETCH(QList<Entry>, entries);
    QFETCH(QByteArray, expected);
    QFETCH(QStringList, notes);
    const Worksheet::Sheet S = Worksheet::Parse(sheet, QStringLiteral("hodnotenie.csv"), {});
    const Worksheet::Filled F = Worksheet::Fill(S, entries);
    QCOMPARE(F.Bytes, expected);
    QCOMPARE(F.Notes, notes);
}

void TestWorksheet::refused_data() {
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("message");

    QTest::newRow("cut in half inside a quoted name")
        << Header + "\n" + Row("101", "Ján") + "\n" + "\"Participant 102\",\"Eva Ma" << QString()
        << "hodnotenie.csv:3: úvodzovky otvorené v tomto riadku sa nikde nezatvárajú; hárok je "
           "asi neúplný";
    QTest::newRow("cut in half inside a row")
        << Header + "\n" + Row("101", "Ján") + "\n" + "\"Participant 102\",Eva" << QString()
        << "hodnotenie.csv:3: riadok má iný počet polí (2) ako hlavička (8); Moodle by taký "
           "hárok neprijal";
    QTest::newRow("a participant twice")
        << Lines({Header, Row("101", "Ján"), Row("102", "Eva"), Row("101", "Ján")}) << QString()
        << "hodnotenie.csv:4: účastník 101 je v hárku druhý raz (prvý raz v riadku 2); nevedno, "
           "ktorý riadok je jeho";
    QTest::newRow("no feedback column")
        << Lines({"Identifier,Grade", "\"Participant 101\","}) << QString()
        << "Hárok hodnotenie.csv: chýba stĺpec „Feedback comments“ (v inom jazyku ho pomenujte "
           "voľbou --feedback-column NÁZOV; v Moodli musí byť zapnutý komentár spätnej väzby); "
           "stĺpce hárku sú „Identifier“, „Grade“";
    QTest::newRow("a grade column named but not there")
        << Lines({Header, Row("101", "Ján")}) << QStringLiteral("Hodnotenie")
        << "Hárok hodnotenie.csv: chýba stĺpec „Hodnotenie“; stĺpce hárku sú";
    QTest::newRow("no identifier in any column")
        << Lines({"Name,Grade,\"Feedback comments\"", "Ján,,"}) << QString()
        << "Hárok hodnotenie.csv: chýba stĺpec identifikátora účastníka („Identifier“";
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFEI\0d\0", 6) << QString()
                            << "Hárok hodnotenie.csv: je v kódovaní UTF-16";
    QTest::newRow("empty") << QByteArray() << QString() << "Hárok hodnotenie.csv: je prázdny";
}

void TestWorksheet::refused() {
    QFETCH(QByteArray, sheet);
    QFETCH(QString, grade);
    QFETCH(QString, message);
    try {
        Worksheet::Parse(sheet, QStringLiteral("hodnotenie.csv"), {grade, QString()});
        QFAIL("parsed");
    } catch (const Worksheet::WorksheetError& E) {
        QVERIFY2(E.Text().startsWith(message), qPrintable(E.Text()));
    }
}

void TestWorksheet::otherLanguages() {
    // Headers in a language the program does not know are named by the teacher; the
    // identifier's column is known by its values, the same words and a number.
    const QByteArray Sheet = Lines({"ID,\"Vollständiger Name\",Bewertung,Kommentar",
                                    "Teilnehmer/in101,Jan,,", "Teilnehmer/in102,Eva,,"});
    const Worksheet::Sheet S = Worksheet::Parse(
        Sheet, QStringLiteral("h.csv"), {QStringLiteral("Bewertung"), QStringLiteral("Kommentar")});
    QCOMPARE(S.Identifier, 0);
    const Worksheet::Filled F = Worksheet::Fill(S, {Graded("102", "2", "ok")});
    QCOMPARE(F.Bytes, Lines({"ID,\"Vollständiger Name\",Bewertung,Kommentar",
                             "Teilnehmer/in101,Jan,,", "Teilnehmer/in102,Eva,2,ok"}));
}

void TestWorksheet::fieldBytes_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray Comma = Lines({Header, Row("1", "a")});
    QByteArray Semicolon = Comma;
    Semicolon.replace(',', ';');
    const QByteArray Cp = Lines({Header, Row("1", Cp1250::FromUnicode(QStringLiteral("Šťastný")))});
    QTest::newRow("plain") << "7.5" << Comma << QByteArray("7.5");
    QTest::newRow("a comma is quoted") << "a, b" << Comma << QByteArray("\"a, b\"");
    QTest::newRow("a comma between semicolons is not") << "a, b" << Semicolon << QByteArray("a, b");
    QTest::newRow("a semicolon between semicolons is")
        << "a; b" << Semicolon << QByteArray("\"a; b\"");
    QTest::newRow("a quote is doubled") << "a \"b\"" << Comma << QByteArray("\"a \"\"b\"\"\"");
    QTest::newRow("a line break is quoted") << "a\nb" << Comma << QByteArray("\"a\nb\"");
    QTest::newRow("= first") << "=1+1" << Comma << QByteArray("'=1+1");
    QTest::newRow("+ first") << "+1" << Comma << QByteArray("'+1");
    QTest::newRow("- first") << "-1" << Comma << QByteArray("'-1");
    QTest::newRow("@ first") << "@SUM(A1)" << Comma << QByteArray("'@SUM(A1)");
    QTest::newRow("a tab first") << "\t=1" << Comma << QByteArray("'\t=1");
    QTest::newRow("UTF-8") << "Šťastný" << Comma << QByteArray("Šťastný");
    QTest::newRow("Windows-1250") << "Šťastný „1“" << Cp
                                  << Cp1250::FromUnicode(QStringLiteral("Šťastný „1“"));
}

void TestWorksheet::fieldBytes() {
    QFETCH(QString, value);
    QFETCH(QByteArray, sheet);
    QFETCH(QByteArray, bytes);
    const Worksheet::Sheet S = Worksheet::Parse(sheet, QStringLiteral("h.csv"), {});
    QCOMPARE(Worksheet::FieldBytes(value, S), bytes);
}

QTEST_GUILESS_MAIN(TestWorksheet)
#include "TestWorksheet.moc"
