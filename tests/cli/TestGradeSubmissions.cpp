// SPDX-License-Identifier: MIT
// vendax-cli grade --dir over a class's submissions as Moodle's "Download all submissions"
// gives them: a folder per student or the flat prefix, on disk or in the downloaded zip,
// its names in UTF-8 or a Windows code page; one row per student in every output; the
// same verdicts whichever way a program comes in; and archives that are hostile.
#include "ZipFixture.h"
#include "cli/FolderSnapshot.h"
#include "cli/GradeCall.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"
#include "grading/ArchiveNames.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray Sum =
    "0 1 1 0 R ;\r\n0 0 1 1 R ;\r\n1 1 1 1 R ;\r\n1 0 0 2 L ;\r\n2 1 0 3 N ;\r\n";
// The addition without its last line: it halts one unit too many.
const QByteArray WrongSum = "0 1 1 0 R ;\r\n0 0 1 1 R ;\r\n1 1 1 1 R ;\r\n1 0 0 2 L ;\r\n";

// A class of four: a right program, a wrong one, two programs of which the wrong one comes
// first by name, and a text file with an online text instead of a program.
struct Submitted {
    QString Prefix;
    QString Name;
    QByteArray Data;
};
const QList<Submitted> Class{
    {"Ján Novák_101_assignsubmission_file_", "sucet.tur", Sum},
    {"Eva Malá_102_assignsubmission_file_", "eva.tur", WrongSum},
    {"Peter Žiak_103_assignsubmission_file_", "b.tur", Sum},
    {"Peter Žiak_103_assignsubmission_file_", "a.tur", WrongSum},
    {"Zuzana Nová_104_assignsubmission_file_", "riesenie.txt", Sum},
    {"Zuzana Nová_104_assignsubmission_onlinetext_", "onlinetext.html", "<p>Riešenie</p>"},
};

const QStringList ClassLines{
    "Eva Malá: FAIL 1: „3 5“: očakávané units=8, výsledok units=9",
    "Eva Malá: FAIL 2: „1 1“: očakávané units=2, výsledok units=3",
    "Eva Malá: 0 passed, 2 failed",
    "Ján Novák: ok 1: „3 5“",
    "Ján Novák: ok 2: „1 1“",
    "Ján Novák: 2 passed, 0 failed",
    "Peter Žiak: v odovzdaní sú viaceré programy (a.tur, b.tur), overuje sa a.tur: prvý podľa "
    "názvu",
    "Peter Žiak: rovnaký program ako Eva Malá",
    "Peter Žiak: FAIL 1: „3 5“: očakávané units=8, výsledok units=9",
    "Peter Žiak: FAIL 2: „1 1“: očakávané units=2, výsledok units=3",
    "Peter Žiak: 0 passed, 2 failed",
    "Zuzana Nová: žiadny program: v odovzdaní nie je súbor *.tur (je v ňom riesenie.txt); "
    "odovzdanie assignsubmission_onlinetext sa neoveruje",
    "Zuzana Nová: FAIL 1: „3 5“: žiadny program",
    "Zuzana Nová: FAIL 2: „1 1“: žiadny program",
    "Zuzana Nová: 0 passed, 2 failed",
    "2 passed, 6 failed",
};

// The DOS code page 852 back from text, by the table the program reads it with.
QByteArray ToCp852(const QString& Text) {
    static const QHash<QChar, char> Back = [] {
        QHash<QChar, char> H;
        for (int B = 0x80; B < 0x100; ++B)
            H.insert(ArchiveNames::FromCp852(QByteArray(1, static_cast<char>(B)))[0],
                     static_cast<char>(B));
        return H;
    }();
    QByteArray Out;
    for (const QChar C : Text)
        Out += C.unicode() < 0x80 ? static_cast<char>(C.unicode()) : Back.value(C, '?');
    return Out;
}

// The JSON objects of a run without the keys that name where the program came from.
QList<QJsonObject> Verdicts(const Call& C) {
    QList<QJsonObject> Out;
    for (const QString& Line : C.Out) {
        QJsonObject O = QJsonDocument::fromJson(Line.toUtf8()).object();
        for (const char* Key :
             {"program", "program_bytes", "student", "participant", "submission", "note"})
            O.remove(QLatin1String(Key));
        Out << O;
    }
    return Out;
}

} // namespace

class TestGradeSubmissions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void layouts_data();
    void layouts();
    void everyOutputSaysIt();
    void sameProgramSameVerdicts();
    void hostileArchives_data();
    void hostileArchives();

private:
    // The class laid out as Layout says, under Name; returns what --dir takes.
    QString Lay(const QString& Name, const QString& Layout);
    QTemporaryDir m_dir;
};

void TestGradeSubmissions::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    Write(QStringLiteral("c.tsk"), "3 5 => halt units=8\r\n1 1 => halt units=2\r\n");
}

QString TestGradeSubmissions::Lay(const QString& Name, const QString& Layout) {
    const bool Flat = Layout.contains(QLatin1String("flat"));
    if (!Layout.startsWith(QLatin1String("zip"))) {
        for (const Submitted& S : Class) {
            const QString Path = Name + QLatin1Char('/') + S.Prefix +
                                 (Flat ? QString() : QStringLiteral("/")) + S.Name;
            QDir().mkpath(QFileInfo(Path).path());
            Write(Path, S.Data);
        }
        return Name;
    }
    QList<ZipEntry> Entries;
    for (const Submitted& S : Class) {
        QString Entry = S.Prefix + (Flat ? QString() : QStringLiteral("/")) + S.Name;
        if (Layout.contains(QLatin1String("inside a folder")))
            Entry = QStringLiteral("odovzdania/") + Entry;
        QByteArray Bytes = Entry.toUtf8();
        ZipEntry::Kind How = ZipEntry::Utf8Flag;
        if (Layout.contains(QLatin1String("852"))) {
            Bytes = ToCp852(Entry);
            How = ZipEntry::NoFlag;
        } else if (Layout.contains(QLatin1String("1250"))) {
            Bytes = Cp1250::FromUnicode(Entry);
            How = ZipEntry::NoFlag;
        } else if (Layout.contains(QLatin1String("without the flag"))) {
            How = ZipEntry::NoFlag;
        }
        Entries.append({Bytes, S.Data, How});
    }
    const QString Path = Name + QStringLiteral(".zip");
    QString Why;
    if (!MakeZip(Path, Entries, &Why))
        qWarning("%s", qPrintable(Why));
    return Path;
}

void TestGradeSubmissions::layouts_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("err");

    QTest::newRow("a folder per student") << "folders" << QString();
    QTest::newRow("the flat prefix") << "flat" << QString();
    QTest::newRow("the zip, a folder per student") << "zip" << QString();
    QTest::newRow("the zip, flat") << "zip flat" << QString();
    QTest::newRow("the zip of the folder that holds the class")
        << "zip inside a folder" << QString();
    QTest::newRow("the zip's names UTF-8 without the flag") << "zip without the flag" << QString();
    QTest::newRow("the zip's names in the DOS code page 852")
        << "zip 852"
        << "názvy, ktoré nie sú v UTF-8, sa čítajú v kódovej stránke CP852 (DOS).";
    QTest::newRow("the zip's names in Windows-1250")
        << "zip 1250"
        << "názvy, ktoré nie sú v UTF-8, sa čítajú v kódovej stránke Windows-1250.";
}

void TestGradeSubmissions::layouts() {
    QFETCH(QString, layout);
    QFETCH(QString, err);
    const QString Dir = Lay(QStringLiteral("layout-") + QString(layout).replace(' ', '-'), layout);
    const QMap<QString, QByteArray> Before = Snapshot(m_dir.path());
    const Call C = Grade({"--dir", Dir, "c.tsk"});
    // One row per student, named by the full name, whatever the layout.
    QCOMPARE(C.Out, ClassLines);
    QCOMPARE(C.Code, 1);
    if (err.isEmpty())
        QCOMPARE(C.Err, QString());
    else
        QVERIFY2(C.Err.contains(err), qPrintable(C.Err));
    // Nothing unpacked, nothing written.
    QCOMPARE(Snapshot(m_dir.path()), Before);
}

void TestGradeSubmissions::everyOutputSaysIt() {
    const QString Zip = Lay(QStringLiteral("every"), QStringLiteral("zip"));
    const Call C = Grade({"--dir", Zip, "c.tsk", "--json", "--csv", "every.csv", "--junit",
                          "every.xml", "--html", "every.html"});
    QCOMPARE(C.Code, 1);
    const QString None = QStringLiteral("žiadny program: v odovzdaní nie je súbor *.tur (je v ňom "
                                        "riesenie.txt); odovzdanie assignsubmission_onlinetext sa "
                                        "neoveruje");
    const QString Two = QStringLiteral("v odovzdaní sú viaceré programy (a.tur, b.tur), overuje sa "
                                       "a.tur: prvý podľa názvu");
    QSet<QString> Notes;
    for (const QString& Line : C.Out) {
        const QJsonObject O = QJsonDocument::fromJson(Line.toUtf8()).object();
        if (O.value("student") == QLatin1String("Zuzana Nová")) {
            QCOMPARE(O.value("participant").toString(), QStringLiteral("104"));
            QCOMPARE(O.value("submission").toString(),
                     QStringLiteral("Zuzana Nová_104_assignsubmission_file_"));
            QCOMPARE(O.value("message").toString(), QStringLiteral("žiadny program"));
        }
        Notes << O.value("note").toString();
    }
    QCOMPARE(Notes, QSet<QString>({None, Two, QString()}));
    const QString Csv = QString::fromUtf8(ReadFileBytes(QStringLiteral("every.csv")));
    QVERIFY2(Csv.startsWith(
                 QStringLiteral("program,riadok 1: 3 5,riadok 2: 1 1,spolu,účastník,poznámka\r\n")),
             qPrintable(Csv));
    QVERIFY2(Csv.contains(QStringLiteral("Zuzana Nová,0,0,0,104,") + None + QStringLiteral("\r\n")),
             qPrintable(Csv));
    QVERIFY2(Csv.contains(QStringLiteral("Ján Novák,1,1,2,101,\r\n")), qPrintable(Csv));
    const QString Xml = QString::fromUtf8(ReadFileBytes(QStringLiteral("every.xml")));
    QVERIFY2(Xml.contains(QStringLiteral("<property name=\"note\" value=\"") + Two +
                          QStringLiteral("\"/>")),
             qPrintable(Xml));
    QVERIFY2(Xml.contains(QStringLiteral("<property name=\"participant\" value=\"104\"/>")),
             qPrintable(Xml));
    const QString Html = QString::fromUtf8(ReadFileBytes(QStringLiteral("every.html")));
    QVERIFY(Html.contains(QStringLiteral("žiadny program: v odovzdaní nie je súbor *.tur")));
    QVERIFY(Html.contains(Two));

    // The worksheet's comment tells a student without a program so, not case by case.
    Write(QStringLiteral("hodnotenie.csv"),
          "Identifier,\"Full name\",Grade,\"Last modified (grade)\",\"Feedback comments\"\n"
          "\"Participant 104\",\"Zuzana Nová\",,-,\n");
    const Call W = Grade(
        {"--dir", Zip, "c.tsk", "--worksheet", "hodnotenie.csv", "--worksheet-out", "nahrat.csv"});
    QCOMPARE(W.Code, 1);
    QCOMPARE(
        QString::fromUtf8(ReadFileBytes(QStringLiteral("nahrat.csv"))),
        QStringLiteral("Identifier,\"Full name\",Grade,\"Last modified (grade)\",\"Feedback "
                       "comments\"\n\"Participant 104\",\"Zuzana Nová\",0,-,\"V odovzdaní "
                       "nie je žiadny program (súbor .tur), nič sa neoverilo. Body: 0 z 2.\"\n"));
}

void TestGradeSubmissions::sameProgramSameVerdicts() {
    // The wrong program named as an argument, in a plain folder, in a plain zip and as a
    // student's submission in Moodle's zip.
    QVERIFY(QDir().mkpath(QStringLiteral("plain")));
    Write(QStringLiteral("plain/eva.tur"), WrongSum);
    Write(QStringLiteral("eva.tur"), WrongSum);
    QString Why;
    QVERIFY2(MakeZip(QStringLiteral("plain.zip"), {{"eva.tur", WrongSum}}, &Why), qPrintable(Why));
    QVERIFY2(MakeZip(QStringLiteral("moodle.zip"),
                     {{"Eva Malá_102_assignsubmission_file_/eva.tur", WrongSum}}, &Why),
             qPrintable(Why));
    const Call Named = Grade({"eva.tur", "c.tsk", "--json"});
    QCOMPARE(Named.Code, 1);
    QCOMPARE(Named.Out.size(), 2);
    for (const char* Dir : {"plain", "plain.zip", "moodle.zip"}) {
        const Call C = Grade({"--dir", Dir, "c.tsk", "--json"});
        QCOMPARE(C.Code, Named.Code);
        QCOMPARE(Verdicts(C), Verdicts(Named));
    }
    QCOMPARE(
        QJsonDocument::fromJson(Grade({"--dir", "plain.zip", "c.tsk", "--json"}).Out[0].toUtf8())
            .object()
            .value("program")
            .toString(),
        QStringLiteral("plain.zip/eva.tur"));
}

void TestGradeSubmissions::hostileArchives_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out"); // a line of the standard output, or empty
    QTest::addColumn<QString>("err");

    const QString Novak = QStringLiteral("h.zip/Ján Novák_101_assignsubmission_file_/");
    QTest::newRow("an archive cut in half")
        << "cut" << 66 << QString()
        << "Archív h.zip nemožno prečítať: nie je to archív zip, alebo mu chýba koniec (súbor je "
           "neúplný).";
    QTest::newRow("too many entries")
        << "many" << 65 << QString()
        << "Archív h.zip nemožno otvoriť: má 10001 položiek, najviac sa berie 10000.";
    QTest::newRow("an entry out of the archive")
        << "dotdot" << 0 << "Ján Novák: 2 passed, 0 failed"
        << "Položka " + Novak + "../../x.tur sa neoveruje: cesta vedie von z archívu (..).";
    QTest::newRow("an absolute path")
        << "absolute" << 0 << "Ján Novák: 2 passed, 0 failed"
        << "Položka h.zip//etc/x.tur sa neoveruje: je to absolútna cesta.";
    QTest::newRow("a link") << "link" << 0 << "Ján Novák: 2 passed, 0 failed"
                            << "Súbor " + Novak +
                                   "x.tur sa neoveruje: odkaz sa v odovzdaní nesleduje.";
    QTest::newRow("an encrypted program")
        << "encrypted" << 1 << "Ján Novák: žiadny program: v odovzdaní nie je súbor *.tur"
        << "Položka " + Novak + "sucet.tur sa neoveruje: je zašifrovaná.";
    QTest::newRow("a program that inflates beyond the size it declares")
        << "bomb" << 66
        << "Ján Novák: FAIL 1: „3 5“: Súbor " + Novak +
               "sucet.tur nemožno prečítať: položka archívu je dlhšia, ako archív udáva (10 B)."
        << "Súbor " + Novak +
               "sucet.tur nemožno prečítať: položka archívu je dlhšia, ako archív udáva (10 B).";
    QTest::newRow("a program larger than a program file may be, honestly declared")
        << "large" << 65
        << "Ján Novák: FAIL 1: „3 5“: Súbor " + Novak +
               "sucet.tur nemožno otvoriť: je väčší ako 256 KiB, čo je najviac pre súbor "
               "inštrukcií."
        << "Súbor " + Novak +
               "sucet.tur nemožno otvoriť: je väčší ako 256 KiB, čo je najviac pre súbor "
               "inštrukcií.";
}

void TestGradeSubmissions::hostileArchives() {
    QFETCH(QString, kind);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const QByteArray Folder = "Ján Novák_101_assignsubmission_file_/";
    QByteArray Program = Sum;
    if (kind == QLatin1String("bomb") || kind == QLatin1String("large"))
        Program = Sum + QByteArray(1024 * 1024, ' ');
    QList<ZipEntry> Entries{
        {Folder + "sucet.tur", Program,
         kind == QLatin1String("encrypted") ? ZipEntry::Encrypted : ZipEntry::Utf8Flag}};
    if (kind == QLatin1String("dotdot"))
        Entries.append({Folder + "../../x.tur", Sum});
    else if (kind == QLatin1String("absolute"))
        Entries.append({"/etc/x.tur", Sum});
    else if (kind == QLatin1String("link"))
        Entries.append({Folder + "x.tur", "../../../etc/passwd", ZipEntry::Link});
    else if (kind == QLatin1String("many"))
        for (int I = 0; I < 10000; ++I)
            Entries.append({Folder + QByteArray::number(I) + ".txt", QByteArray()});
    if (kind == QLatin1String("encrypted") && !zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        QSKIP("this libzip cannot encrypt");
    QString Why;
    QVERIFY2(MakeZip(QStringLiteral("h.zip"), Entries, &Why), qPrintable(Why));
    QByteArray Bytes = ReadFileBytes(QStringLiteral("h.zip"));
    if (kind == QLatin1String("cut"))
        Bytes.truncate(Bytes.size() / 2);
    else if (kind == QLatin1String("bomb"))
        QVERIFY(DeclareSize(Bytes, Folder + "sucet.tur", 10));
    WriteFileAtomically(QStringLiteral("h.zip"), Bytes);

    const QMap<QString, QByteArray> Before = Snapshot(m_dir.path());
    const Call C = Grade({"--dir", "h.zip", "c.tsk"});
    QVERIFY2(C.Code == code, qPrintable(QString::number(C.Code) + QLatin1Char(' ') + C.Err));
    if (out.isEmpty())
        QVERIFY2(C.Out.isEmpty(), qPrintable(C.Out.join('\n')));
    else
        QVERIFY2(C.Out.contains(out), qPrintable(C.Out.join('\n')));
    QVERIFY2(C.Err.contains(err), qPrintable(C.Err));
    // Never anything written: no entry unpacked, not even for a moment.
    QCOMPARE(Snapshot(m_dir.path()), Before);
}

QTEST_GUILESS_MAIN(TestGradeSubmissions)
#include "TestGradeSubmissions.moc"
