// SPDX-License-Identifier: MIT
// The program as one text: what a text becomes as the list's lines, what it is refused
// for, and how a text taken in from elsewhere is put into the file's form.
#include "files/Cp1250.h"
#include "files/FileFormats.h"
#include "files/ProgramText.h"

#include <QDir>
#include <QtTest>

class TestProgramText : public QObject {
    Q_OBJECT
private slots:
    void toLines_data();
    void toLines();
    void refused_data();
    void refused();
    void everyByteComesBack();
    void examplesComeBack();
    void pasted_data();
    void pasted();
};

void TestProgramText::toLines_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QByteArrayList>("Lines");
    QTest::newRow("no text, no lines") << QString() << QByteArrayList{};
    QTest::newRow("the line end after the last line ends it")
        << QStringLiteral("0 1 1 0 R\n0 0 1 1 R\n") << QByteArrayList{"0 1 1 0 R", "0 0 1 1 R"};
    QTest::newRow("a last line without a line end is a line")
        << QStringLiteral("0 1 1 0 R\n0 0 1 1 R") << QByteArrayList{"0 1 1 0 R", "0 0 1 1 R"};
    QTest::newRow("an empty line typed after the last one stays")
        << QStringLiteral("0 1 1 0 R\n\n") << QByteArrayList{"0 1 1 0 R", ""};
    QTest::newRow("a lone line end is one empty line")
        << QStringLiteral("\n") << QByteArrayList{""};
    QTest::newRow("breakpoint, comment and diacritics in Windows-1250")
        << QStringLiteral("*0 1 1 0 R ;preskoč ďalšiu\n")
        << QByteArrayList{"*0 1 1 0 R ;presko\xe8 \xef"
                          "al\x9aiu"};
    // Typed text is what the list gets: two blanks make an empty field, a tab is part of a
    // field, as in the file.
    QTest::newRow("typed blanks and tabs stay as typed")
        << QStringLiteral(" 0  1\t1 0 R \n") << QByteArrayList{" 0  1\t1 0 R "};
    QTest::newRow("CR LF and CR end lines too")
        << QStringLiteral("a\r\nb\rc") << QByteArrayList{"a", "b", "c"};
}

void TestProgramText::toLines() {
    QFETCH(QString, Text);
    QFETCH(QByteArrayList, Lines);
    const ProgramText::Lines Got = ProgramText::ToLines(Text);
    QVERIFY2(Got.Ok, qPrintable(Got.Reason));
    QCOMPARE(Got.Bytes, Lines);
}

void TestProgramText::refused_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Line");
    QTest::addColumn<int>("Column");
    QTest::addColumn<QString>("Reason");
    QString Full;
    for (int I = 0; I < InstructionFile::MaxLines; ++I)
        Full += QStringLiteral("0 1 1 0 R\n");
    QTest::newRow("a line more than the list holds")
        << Full + QStringLiteral("0 0 0 0 N") << 256 << 0
        << QStringLiteral("Riadok 256: zoznam inštrukcií pojme najviac 255 riadkov.");
    QTest::newRow("an arrow the code page has no byte for")
        << QStringLiteral("0 1 1 0 R\n0 1 → 0 R ;ďalej\n") << 2 << 5
        << QStringLiteral("Riadok 2, 5. znak: znak „→“ (U+2192) sa do súboru programu nedá "
                          "zapísať (kódová stránka Windows-1250).");
    QTest::newRow("a character beyond the basic plane")
        << QStringLiteral("0 1 1 0 R ;hotovo 😀") << 1 << 19
        << QStringLiteral("Riadok 1, 19. znak: znak „😀“ (U+1F600) sa do súboru programu nedá "
                          "zapísať (kódová stránka Windows-1250).");
    QTest::newRow("the character 0 would end the file's text")
        << QStringLiteral("0 1 1 0 R\n\n0 1") + QChar(0) << 3 << 4
        << QStringLiteral("Riadok 3, 4. znak: znak s kódom 0 sa do súboru programu nedá "
                          "zapísať (kódová stránka Windows-1250).");
}

void TestProgramText::refused() {
    QFETCH(QString, Text);
    QFETCH(int, Line);
    QFETCH(int, Column);
    QFETCH(QString, Reason);
    // Only the 256th line of a full list is refused: 255 are taken.
    if (Line == 256)
        QVERIFY(ProgramText::ToLines(Text.left(Text.lastIndexOf(QLatin1Char('\n')))).Ok);
    const ProgramText::Lines Got = ProgramText::ToLines(Text);
    QVERIFY(!Got.Ok);
    QVERIFY(Got.Bytes.isEmpty());
    QCOMPARE(Got.Line, Line);
    QCOMPARE(Got.Column, Column);
    QCOMPARE(Got.Reason, Reason);
}

void TestProgramText::everyByteComesBack() {
    // Every byte a line of the list can hold (not the line ends, not 0) shows as a
    // character and comes back as the same byte.
    QByteArrayList Lines;
    for (int Row = 0; Row < 8; ++Row) {
        QByteArray Line;
        for (int B = Row * 32; B < Row * 32 + 32; ++B)
            if (B != 0 && B != '\r' && B != '\n')
                Line += static_cast<char>(B);
        Lines << Line;
    }
    const ProgramText::Lines Back = ProgramText::ToLines(ProgramText::FromLines(Lines));
    QVERIFY2(Back.Ok, qPrintable(Back.Reason));
    QCOMPARE(Back.Bytes, Lines);
}

void TestProgramText::examplesComeBack() {
    const QDir Examples(QStringLiteral(EXAMPLES));
    const QStringList Names = Examples.entryList({QStringLiteral("*.tur")}, QDir::Files);
    QVERIFY(!Names.isEmpty());
    for (const QString& Name : Names) {
        const QByteArrayList Lines = InstructionFile::Read(Examples.filePath(Name));
        const QString Text = ProgramText::FromLines(Lines);
        QCOMPARE(ProgramText::ToLines(Text).Bytes, Lines);
        // The file's own form is already what a paste gives.
        QCOMPARE(ProgramText::Pasted(Text), Text);
    }
}

void TestProgramText::pasted_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QString>("Pasted");
    QTest::newRow("tabs between fields")
        << QStringLiteral("0\t1\t1\t0\tR\t;preskoč\n") << QStringLiteral("0 1 1 0 R ;preskoč\n");
    QTest::newRow("runs of blanks, indentation and blanks at the end")
        << QStringLiteral("   0   1 1  0 R  \n\t1 0 0 2 L")
        << QStringLiteral("0 1 1 0 R\n1 0 0 2 L");
    QTest::newRow("no-break spaces of a web page")
        << QStringLiteral("0\u00a01\u00a0\u00a01 0\u202fR ;x") << QStringLiteral("0 1 1 0 R ;x");
    QTest::newRow("the comment stays as it came")
        << QStringLiteral("0 1 1 0 R\t\t;  dva  medzery\ta tab ")
        << QStringLiteral("0 1 1 0 R ;  dva  medzery\ta tab ");
    QTest::newRow("no blank is added before a ; that had none")
        << QStringLiteral("0  1 1 0 R;x ;y") << QStringLiteral("0 1 1 0 R;x ;y");
    QTest::newRow("a line of only a comment")
        << QStringLiteral("   ; poznámka") << QStringLiteral("; poznámka");
    QTest::newRow("the breakpoint mark stays first")
        << QStringLiteral("*0  1 1 0 R") << QStringLiteral("*0 1 1 0 R");
    QTest::newRow("blank lines at the end go, one line end stays")
        << QStringLiteral("0 1 1 0 R\r\n1 0 0 2 L\r\n\r\n \t\r\n")
        << QStringLiteral("0 1 1 0 R\n1 0 0 2 L\n");
    QTest::newRow("a blank line between lines stays")
        << QStringLiteral("0 1 1 0 R\n\n1 0 0 2 L") << QStringLiteral("0 1 1 0 R\n\n1 0 0 2 L");
    QTest::newRow("only blank lines are kept as they are")
        << QStringLiteral("\r\n\r\n") << QStringLiteral("\n\n");
    QTest::newRow("a part of a line") << QStringLiteral("1  R") << QStringLiteral("1 R");
}

void TestProgramText::pasted() {
    QFETCH(QString, Text);
    QFETCH(QString, Pasted);
    QCOMPARE(ProgramText::Pasted(Text), Pasted);
}

QTEST_APPLESS_MAIN(TestProgramText)
#include "TestProgramText.moc"
