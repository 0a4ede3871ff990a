// SPDX-License-Identifier: MIT
#include "kernel/TuringMachine.h"

#include <QtTest>

// Checks, row by row, how one line of text becomes an instruction record and how such a record is
// printed again, together with the two text helpers for splitting at a separator and cutting off a
// comment. Qt Test calls each test slot once for every row that the slot of the same name with
// "_data" added has supplied, and the two share nothing but the column names. The metatype
// declarations let these types travel through the test columns. The last test joins both
// directions by printing a record and parsing the result.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(TStringArray)

namespace {
// Puts quotes around each piece so that empty ones stay visible in a failure message: {"a", "",
// "b"} shows as 'a', '', 'b'.
QString Show(const TStringArray& Pieces) {
    QStringList Out;
    for (const auto& P : Pieces)
        Out << QString::fromStdString("'" + P + "'");
    return Out.join(", ");
}
} // namespace

Q_DECLARE_METATYPE(TInstruction)

class TestInstructionLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void splitText_data();
    void splitText();
    void extractComment_data();
    void extractComment();
    void printedFormParsesBack_data();
    void printedFormParsesBack();
};

void TestInstructionLine::parse_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArrayList>("fields"); // state, read, write, next, direction, comment
    QTest::addColumn<bool>("breakpoint");
    QTest::addColumn<QByteArray>("printed");

    QTest::newRow("plain line") << QByteArray("0 1 1 0 R")
                                << QByteArrayList{"0", "1", "1", "0", "R", ""} << false
                                << QByteArray("0 1 1 0 R ;");
    // The star sets the flag and is dropped from the state; the printed form has no place for it.
    QTest::newRow("breakpoint and comment") << QByteArray("*0 1 1 0 R ; move right")
                                            << QByteArrayList{"0", "1", "1", "0", "R", "move right"}
                                            << true << QByteArray("0 1 1 0 R ;move right");
    QTest::newRow("second star stays in the state")
        << QByteArray("**0 1 1 0 R") << QByteArrayList{"*0", "1", "1", "0", "R", ""} << true
        << QByteArray("*0 1 1 0 R ;");
    QTest::newRow("words after the fifth field are ignored")
        << QByteArray("0 1 1 0 R extra words") << QByteArrayList{"0", "1", "1", "0", "R", ""}
        << false << QByteArray("0 1 1 0 R ;");
    // Split at single blanks this gives "0", "", "1", "1", "0", "R": six pieces, of which the
    // first five fill the fields. "R" is lost and "0" ends up as the direction.
    QTest::newRow("two blanks shift the fields")
        << QByteArray("0  1 1 0 R") << QByteArrayList{"0", "", "1", "1", "0", ""} << false
        << QByteArray("0  1 1 0 ;");
    QTest::newRow("a leading blank shifts the fields")
        << QByteArray(" 0 1 1 0 R") << QByteArrayList{"", "0", "1", "1", "0", ""} << false
        << QByteArray(" 0 1 1 0 ;");
    QTest::newRow("a tab is no separator")
        << QByteArray("0\t1 1 0 R x") << QByteArrayList{"0\t1", "1", "0", "R", "x", ""} << false
        << QByteArray("0\t1 1 0 R x ;");
    QTest::newRow("only the first semicolon counts")
        << QByteArray("0 1 1 0 R ;a;b") << QByteArrayList{"0", "1", "1", "0", "R", "a;b"} << false
        << QByteArray("0 1 1 0 R ;a;b");
    // The comment is cut off before the fields are split, so only "0 " is split, into "0" and one
    // empty piece. In print, four separators and the blank before ";" make five blanks in a row.
    QTest::newRow("semicolon inside a field cuts the line")
        << QByteArray("0 ; 1 0 R") << QByteArrayList{"0", "", "", "", "", "1 0 R"} << false
        << QByteArray("0     ;1 0 R");
    QTest::newRow("fewer than five fields leave the rest empty")
        << QByteArray("0 1 1 0") << QByteArrayList{"0", "1", "1", "0", "", ""} << false
        << QByteArray("0 1 1 0  ;");
    QTest::newRow("empty line") << QByteArray("") << QByteArrayList{"", "", "", "", "", ""} << false
                                << QByteArray("     ;");
    QTest::newRow("a lone star") << QByteArray("*") << QByteArrayList{"", "", "", "", "", ""}
                                 << true << QByteArray("     ;");
    QTest::newRow("comment trimmed of control characters")
        << QByteArray("0 0 0 0 N ;\t note \r") << QByteArrayList{"0", "0", "0", "0", "N", "note"}
        << false << QByteArray("0 0 0 0 N ;note");
    QTest::newRow("initial line") << QByteArray("0 0 0 0 N")
                                  << QByteArrayList{"0", "0", "0", "0", "N", ""} << false
                                  << QByteArray("0 0 0 0 N ;");
    // Where char is signed, \xa0 is negative, so a trim that took every value up to the blank
    // would eat it. The "x" after \xa0 ends the escape because it is no hexadecimal digit; a
    // letter from a to f would be read into it.
    QTest::newRow("upper half bytes are not trimmed")
        << QByteArray("q\xe1 1 1 0 L ;\xa0x\xa0")
        << QByteArrayList{"q\xe1", "1", "1", "0", "L", "\xa0x\xa0"} << false
        << QByteArray("q\xe1 1 1 0 L ;\xa0x\xa0");
}

void TestInstructionLine::parse() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArrayList, fields);
    QFETCH(bool, breakpoint);
    QFETCH(QByteArray, printed);

    const TInstruction I = TTuringMachine::ParseInstruction(line.toStdString());
    // Same order as the entries of the "fields" column, so that one comparison covers all six.
    const QByteArrayList Got{
        QByteArray::fromStdString(I.StateId),     QByteArray::fromStdString(I.ReadSymbol),
        QByteArray::fromStdString(I.WriteSymbol), QByteArray::fromStdString(I.NextStateId),
        QByteArray::fromStdString(I.Direction),   QByteArray::fromStdString(I.Comment)};
    QCOMPARE(Got, fields);
    QCOMPARE(I.IsBreakPoint, breakpoint);
    QCOMPARE(QByteArray::fromStdString(TTuringMachine::InstructionToText(I)), printed);
}

// By these rows n separators give n + 1 pieces, none of them dropped for being empty.
void TestInstructionLine::splitText_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<TStringArray>("pieces");
    // The literals are wrapped because a bare one would be stored as a QString, which does not fit
    // the column's type.
    QTest::newRow("two pieces") << std::string("a b") << TStringArray{"a", "b"};
    QTest::newRow("doubled separator gives an empty piece")
        << std::string("a  b") << TStringArray{"a", "", "b"};
    QTest::newRow("leading separator") << std::string(" a") << TStringArray{"", "a"};
    QTest::newRow("trailing separator") << std::string("a ") << TStringArray{"a", ""};
    QTest::newRow("empty text is one empty piece") << std::string() << TStringArray{""};
    QTest::newRow("only separators") << std::string("  ") << TStringArray{"", "", ""};
}

void TestInstructionLine::splitText() {
    QFETCH(std::string, text);
    QFETCH(TStringArray, pieces);
    const TStringArray Got = SplitText(text, ' ');
    QVERIFY2(Got == pieces, qPrintable(Show(Got)));
}

// "rest" is what the call leaves in the text it was given: blanks before the separator stay, while
// the comment loses those around it.
void TestInstructionLine::extractComment_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("rest");
    QTest::addColumn<std::string>("comment");
    QTest::newRow("no separator") << std::string("a b ") << std::string("a b ") << std::string();
    QTest::newRow("text before the separator is untouched")
        << std::string(" a ; c ") << std::string(" a ") << std::string("c");
    QTest::newRow("separator at the end") << std::string("x;") << std::string("x") << std::string();
    QTest::newRow("first separator only")
        << std::string(";;a") << std::string() << std::string(";a");
}

void TestInstructionLine::extractComment() {
    QFETCH(std::string, text);
    QFETCH(std::string, rest);
    QFETCH(std::string, comment);
    // Starts out filled, so the row without a separator also proves that an old comment is
    // cleared.
    std::string Comment = "stale";
    ExtractComment(text, ';', Comment);
    QCOMPARE(QString::fromStdString(text), QString::fromStdString(rest));
    QCOMPARE(QString::fromStdString(Comment), QString::fromStdString(comment));
}

// The printed form parses back to the same record (flag cleared) whenever no field holds
// a blank or ";", the state does not begin with "*" and the comment is trimmed.
void TestInstructionLine::printedFormParsesBack_data() {
    QTest::addColumn<TInstruction>("record");
    QTest::newRow("a breakpoint line") << TInstruction{"0", "0", "0", "0", "N", "", true};
    // Prints as "q1 a b q10 L ;a comment; with ;". The first semicolon is the printed one, so
    // those in the comment survive.
    QTest::newRow("a comment with separators")
        << TInstruction{"q1", "a", "b", "q10", "L", "a comment; with ;", false};
    QTest::newRow("all fields empty") << TInstruction{"", "", "", "", "", "", false};
    QTest::newRow("empty fields between full ones")
        << TInstruction{"s", "", "x", "", "R", "x", true};
}

void TestInstructionLine::printedFormParsesBack() {
    QFETCH(TInstruction, record);
    TInstruction Expected = record;
    // The star is not printed, so even a record with the flag set comes back without it.
    Expected.IsBreakPoint = false;
    QVERIFY(TTuringMachine::ParseInstruction(TTuringMachine::InstructionToText(record)) ==
            Expected);
}

// Makes a main without an application object, as no event loop is needed. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestInstructionLine)
#include "TestInstructionLine.moc"
