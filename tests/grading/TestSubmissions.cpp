// SPDX-License-Identifier: MIT
// A class's submissions as the learning system names them: the names split, the code page
// of an archive's names, which program of a student is graded, and archives that are
// outside input (paths out of the archive, links, encryption, sizes that lie, too many
// entries, an archive cut short).
#include "ZipFixture.h"
#include "files/FileFormats.h"
#include "grading/ArchiveNames.h"
#include "grading/SubmissionArchive.h"
#include "grading/SubmissionLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using SubmissionLayout::Item;

namespace {

const QByteArray Sum =
    "0 1 1 0 R ;\r\n0 0 1 1 R ;\r\n1 1 1 1 R ;\r\n1 0 0 2 L ;\r\n2 1 0 3 N ;\r\n";

QList<Item> Files(const QStringList& Paths) {
    QList<Item> Items;
    for (const QString& P : Paths) {
        Item I;
        I.Path = P;
        if (P.endsWith(QLatin1Char('/'))) {
            I.Path.chop(1);
            I.What = Item::Folder;
        } else if (P.startsWith(QLatin1String("link:"))) {
            I.Path = P.mid(5);
            I.What = Item::Link;
        }
        Items << I;
    }
    return Items;
}

// "Shown|program|note" for each row.
QStringList Rows(const SubmissionLayout::Listing& L) {
    QStringList Out;
    for (const SubmissionLayout::Row& R : L.Rows)
        Out << R.Shown + QLatin1Char('|') + R.Program + QLatin1Char('|') + R.Note;
    return Out;
}

} // namespace

class TestSubmissions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void names_data();
    void names();
    void whichProgram_data();
    void whichProgram();
    void codePages_data();
    void codePages();
    void theDosTableIsUnicodes();
    void hostileArchives_data();
    void hostileArchives();
    void programsTogetherHaveALimit();

private:
    QTemporaryDir m_dir;
};

void TestSubmissions::initTestCase() {
    QVERIFY(m_dir.isValid());
}

void TestSubmissions::names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("split"); // full name|participant|plugin|folder|rest; empty: none

    QTest::newRow("a student's folder")
        << "Ján Novák_12345_assignsubmission_file_"
        << "Ján Novák|12345|file|Ján Novák_12345_assignsubmission_file_|";
    QTest::newRow("a student's folder as Moodle 4.1 and later name it")
        << "Ján Novák_12345_assignsubmission_file"
        << "Ján Novák|12345|file|Ján Novák_12345_assignsubmission_file|";
    QTest::newRow("a flat file keeps its own name after the prefix")
        << "Ján Novák_12345_assignsubmission_file_sucet_v2.tur"
        << "Ján Novák|12345|file|Ján Novák_12345_assignsubmission_file_|sucet_v2.tur";
    QTest::newRow("a team's name before the student's")
        << "Skupina A-Eva Malá_7_assignsubmission_file_"
        << "Skupina A-Eva Malá|7|file|Skupina A-Eva Malá_7_assignsubmission_file_|";
    QTest::newRow("digits in the name")
        << "Peter 2_31_assignsubmission_onlinetext_"
        << "Peter 2|31|onlinetext|Peter 2_31_assignsubmission_onlinetext_|";
    QTest::newRow("a program of its own") << "novak.tur"
                                          << "";
    QTest::newRow("no number") << "Ján Novák_x_assignsubmission_file_"
                               << "";
    QTest::newRow("no name") << "_12345_assignsubmission_file_"
                             << "";
}

void TestSubmissions::names() {
    QFETCH(QString, name);
    QFETCH(QString, split);
    const std::optional<SubmissionLayout::Prefix> P = SubmissionLayout::ParseName(name);
    QCOMPARE(P.has_value(), !split.isEmpty());
    if (P)
        QCOMPARE(QStringList({P->FullName, P->Participant, P->Plugin, P->Folder, P->Rest})
                     .join(QLatin1Char('|')),
                 split);
}

void TestSubmissions::whichProgram_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("notes");

    const QString Novak = QStringLiteral("Ján Novák_12_assignsubmission_file_");
    QTest::newRow("the only program")
        << QStringList{Novak + "/", Novak + "/novak.tur", Novak + "/report.pdf"}
        << QStringList{"Ján Novák|d/" + Novak + "/novak.tur|"} << QStringList{};
    QTest::newRow("a folder as Moodle 4.1 and later name it")
        << QStringList{"Ján Novák_12_assignsubmission_file/novak.tur"}
        << QStringList{"Ján Novák|d/Ján Novák_12_assignsubmission_file/novak.tur|"}
        << QStringList{};
    QTest::newRow("no program, and what there is instead")
        << QStringList{Novak + "/novak.txt", Novak + "/novak.pdf"}
        << QStringList{"Ján Novák||žiadny program: v odovzdaní nie je súbor *.tur (je v ňom "
                       "novak.pdf, novak.txt)"}
        << QStringList{};
    QTest::newRow("of two programs the first by name")
        << QStringList{Novak + "/b.tur", Novak + "/A.tur"}
        << QStringList{"Ján Novák|d/" + Novak +
                       "/A.tur|v odovzdaní sú viaceré programy (A.tur, "
                       "b.tur), overuje sa A.tur: prvý podľa názvu"}
        << QStringList{};
    QTest::newRow("a subfolder's program after the folder's own")
        << QStringList{Novak + "/a/a.tur", Novak + "/z.tur"}
        << QStringList{"Ján Novák|d/" + Novak +
                       "/z.tur|v odovzdaní sú viaceré programy (a/a.tur, "
                       "z.tur), overuje sa z.tur: prvý podľa názvu, súbory priamo v odovzdaní "
                       "pred súbormi v podpriečinkoch"}
        << QStringList{};
    QTest::newRow("a program in a subfolder alone")
        << QStringList{Novak + "/riesenie/stroj.TUR"}
        << QStringList{"Ján Novák|d/" + Novak + "/riesenie/stroj.TUR|"} << QStringList{};
    QTest::newRow("the flat form, two students")
        << QStringList{"Eva Malá_3_assignsubmission_file_eva.tur", Novak + "novak.tur"}
        << QStringList{"Eva Malá|d/Eva Malá_3_assignsubmission_file_eva.tur|",
                       "Ján Novák|d/" + Novak + "novak.tur|"}
        << QStringList{};
    QTest::newRow("online text only")
        << QStringList{"Ján Novák_12_assignsubmission_onlinetext_/onlinetext.html"}
        << QStringList{"Ján Novák||žiadny program: v odovzdaní nie je súbor *.tur; odovzdanie "
                       "assignsubmission_onlinetext sa neoveruje"}
        << QStringList{};
    QTest::newRow("online text beside a program")
        << QStringList{"Ján Novák_12_assignsubmission_onlinetext_/onlinetext.html",
                       Novak + "/novak.tur"}
        << QStringList{"Ján Novák|d/" + Novak +
                       "/novak.tur|odovzdanie assignsubmission_onlinetext "
                       "sa neoveruje"}
        << QStringList{};
    QTest::newRow("two students of one name")
        << QStringList{Novak + "/a.tur", "Ján Novák_13_assignsubmission_file_/b.tur"}
        << QStringList{"Ján Novák (12)|d/" + Novak + "/a.tur|",
                       "Ján Novák (13)|d/Ján Novák_13_assignsubmission_file_/b.tur|"}
        << QStringList{};
    QTest::newRow("one participant number under two names")
        << QStringList{Novak + "/a.tur", "Eva Malá_12_assignsubmission_file_/b.tur"}
        << QStringList{"Ján Novák|d/" + Novak +
                       "/a.tur|v odovzdaní sú viaceré programy (a.tur, b.tur), overuje sa a.tur: "
                       "prvý podľa názvu"}
        << QStringList{"Účastník 12 má v odovzdaniach dve mená, Ján Novák a Eva Malá: overuje sa "
                       "ako jeden študent."};
    // The teacher's own files beside the submissions (the worksheet) pass without a word.
    QTest::newRow("what is no submission, hidden files and links")
        << QStringList{"vzor.tur",           "hodnotenie.csv",  "__MACOSX/",
                       "__MACOSX/x/._a.tur", Novak + "/.a.tur", "link:" + Novak + "/b.tur",
                       Novak + "/c.tur"}
        << QStringList{"Ján Novák|d/" + Novak + "/c.tur|"}
        << QStringList{"d/vzor.tur sa neoveruje: názov nemá tvar odovzdania z Moodle "
                       "(Meno_číslo_assignsubmission_file_).",
                       "d/__MACOSX sa neoveruje: názov nemá tvar odovzdania z Moodle "
                       "(Meno_číslo_assignsubmission_file_).",
                       "Súbor d/" + Novak +
                           "/.a.tur sa neoveruje: názov sa začína bodkou (skrytý súbor).",
                       "Súbor d/" + Novak + "/b.tur sa neoveruje: odkaz sa v odovzdaní nesleduje."};
}

void TestSubmissions::whichProgram() {
    QFETCH(QStringList, items);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, notes);
    const QList<Item> Items = Files(items);
    QVERIFY(SubmissionLayout::IsMoodle(Items));
    const SubmissionLayout::Listing L = SubmissionLayout::Moodle(QStringLiteral("d"), Items);
    QCOMPARE(Rows(L), rows);
    QCOMPARE(L.Notes, notes);
    // Feedback goes back under the prefix of the student's files, where there are any.
    for (const SubmissionLayout::Row& R : L.Rows) {
        const QString Prefix = R.Who.FullName + QLatin1Char('_') + R.Who.Participant +
                               QStringLiteral("_assignsubmission_");
        QVERIFY(R.Who.Folder.startsWith(Prefix));
        // (Moodle 4.1 and later end a folder's name without the last "_".)
        if (!R.Program.isEmpty())
            QVERIFY2(R.Who.Folder == Prefix + QStringLiteral("file_") ||
                         R.Who.Folder == Prefix + QStringLiteral("file"),
                     qPrintable(R.Who.Folder));
    }
}

void TestSubmissions::codePages_data() {
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("noted"); // a note says which code page was used

    const QString Stastny = QStringLiteral("Šťastný Ján_5_assignsubmission_file_");
    QTest::newRow("UTF-8 with the flag")
        << Stastny.toUtf8() << int(ZipEntry::Utf8Flag) << Stastny << false;
    QTest::newRow("UTF-8 without the flag")
        << Stastny.toUtf8() << int(ZipEntry::NoFlag) << Stastny << false;
    QTest::newRow("the DOS code page 852 of Windows' compressed folders")
        << QByteArray("\xe6\x9c"
                      "astn\xec J\xa0n_5_assignsubmission_file_")
        << int(ZipEntry::NoFlag) << Stastny << true;
    QTest::newRow("Windows-1250 of older archivers")
        << QByteArray("\x8a\x9d"
                      "astn\xfd J\xe1n_5_assignsubmission_file_")
        << int(ZipEntry::NoFlag) << Stastny << true;
}

void TestSubmissions::codePages() {
    QFETCH(QByteArray, raw);
    QFETCH(int, how);
    QFETCH(QString, name);
    QFETCH(bool, noted);
    const QString Path =
        m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".zip");
    QString Why;
    QVERIFY2(MakeZip(Path, {{raw + "/x.tur", Sum, static_cast<ZipEntry::Kind>(how)}}, &Why),
             qPrintable(Why));
    SubmissionArchive A(Path);
    QCOMPARE(A.Items().size(), 1);
    QCOMPARE(A.Items()[0].Path, name + QStringLiteral("/x.tur"));
    QCOMPARE(A.Notes().size(), noted ? 1 : 0);
}

void TestSubmissions::theDosTableIsUnicodes() {
    // A few rows of Unicode's table of code page 852, the letters of a Slovak name among
    // them, and the one where ICU's table differs.
    QCOMPARE(ArchiveNames::FromCp852("\xe6\xe7\x9b\x9c\xa6\xa7\x95\x96\xd5\xe5\xa0\xb5\xaa"),
             QStringLiteral("ŠšŤťŽžĽľŇňáÁ¬"));
    QCOMPARE(ArchiveNames::FromCp852("\xfc\xfd\x85\xde\xd8\xb7\xff"),
             QStringLiteral("ŘřůŮěĚ") + QChar(0x00A0));
}

void TestSubmissions::hostileArchives_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected"); // a left-out reason, or the text of what is thrown
    QTest::addColumn<int>("reason");       // -1 nothing thrown, else FileError::Kind

    QTest::newRow("a path out of the archive") << "dotdot"
                                               << "cesta vedie von z archívu (..)" << -1;
    QTest::newRow("an absolute path") << "absolute"
                                      << "je to absolútna cesta" << -1;
    QTest::newRow("a Windows drive") << "drive"
                                     << "je to absolútna cesta" << -1;
    QTest::newRow("an encrypted entry") << "encrypted"
                                        << "je zašifrovaná" << -1;
    QTest::newRow("an entry that inflates beyond what it declares")
        << "bomb"
        << "položka archívu je dlhšia, ako archív udáva" << int(FileError::Unreadable);
    QTest::newRow("an entry that declares four gigabytes") << "huge"
                                                           << "" << -1;
    QTest::newRow("too many entries")
        << "many"
        << "má 10001 položiek, najviac sa berie 10000" << int(FileError::TooLarge);
    // Few entries, but names long enough to make the directory libzip would keep large.
    QTest::newRow("a directory larger than the limit")
        << "directory"
        << "jeho zoznam položiek má viac ako 16 MiB" << int(FileError::TooLarge);
    // libzip refuses an archive whose name says UTF-8 and is not.
    QTest::newRow("a name flagged UTF-8 that is not")
        << "badflag"
        << "archív je poškodený alebo neúplný" << int(FileError::Unreadable);
    QTest::newRow("an archive cut in half")
        << "cut"
        << "nie je to archív zip, alebo mu chýba koniec" << int(FileError::Unreadable);
}

void TestSubmissions::hostileArchives() {
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QFETCH(int, reason);
    const QString Path = m_dir.filePath(kind + QStringLiteral(".zip"));
    const QByteArray Folder = "Ján Novák_12_assignsubmission_file_/";
    QList<ZipEntry> Entries;
    QByteArray Name = Folder + "novak.tur";
    QByteArray Data = Sum;
    if (kind == QLatin1String("dotdot"))
        Name = Folder + "../../novak.tur";
    else if (kind == QLatin1String("absolute"))
        Name = "/tmp/" + Folder + "novak.tur";
    else if (kind == QLatin1String("badflag"))
        Name = "\xe6\x9c"
               "astn\xec.tur";
    else if (kind == QLatin1String("drive"))
        Name = "C:\\" + Folder + "novak.tur";
    else if (kind == QLatin1String("bomb") || kind == QLatin1String("huge"))
        Data = QByteArray(8 * 1024 * 1024, '0');
    Entries.append({Name, Data,
                    kind == QLatin1String("encrypted") ? ZipEntry::Encrypted : ZipEntry::Utf8Flag});
    if (kind == QLatin1String("directory"))
        for (int I = 0; I < 300; ++I)
            Entries.append({Folder + QByteArray(60000, 'x') + QByteArray::number(I), QByteArray(),
                            ZipEntry::Utf8Flag});
    if (kind == QLatin1String("many"))
        for (int I = 0; I < SubmissionArchive::MaxEntries; ++I)
            Entries.append(
                {Folder + QByteArray::number(I) + ".txt", QByteArray(), ZipEntry::Utf8Flag});
    QString Why;
    if (kind == QLatin1String("encrypted") && !zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        QSKIP("this libzip cannot encrypt");
    QVERIFY2(MakeZip(Path, Entries, &Why), qPrintable(Why));
    QByteArray Bytes = ReadFileBytes(Path);
    if (kind == QLatin1String("bomb"))
        QVERIFY(DeclareSize(Bytes, Name, 100));
    else if (kind == QLatin1String("huge"))
        QVERIFY(DeclareSize(Bytes, Name, 0xFFFFFFF0u));
    else if (kind == QLatin1String("cut"))
        Bytes.truncate(Bytes.size() / 2);
    else if (kind == QLatin1String("badflag"))
        QVERIFY(SetUtf8Flag(Bytes, Name, true));
    WriteFileAtomically(Path, Bytes);

    try {
        SubmissionArchive A(Path);
        const Item& I = A.Items().first();
        if (I.LeftOut.isEmpty()) {
            const QByteArray Program = A.ReadProgram(I.Index, I.Path);
            // Never more than the reader looks at, whatever the entry declares.
            QVERIFY(Program.size() <= InstructionFile::BytesNeeded + 1);
        }
        QCOMPARE(reason, -1);
        QCOMPARE(I.LeftOut, expected);
    } catch (const FileError& E) {
        QVERIFY2(reason != -1, qPrintable(E.Text()));
        QCOMPARE(int(E.Reason()), reason);
        QVERIFY2(E.Text().contains(expected), qPrintable(E.Text()));
    }
}

void TestSubmissions::programsTogetherHaveALimit() {
    // Each entry small when packed, each read as far as a program's reader looks: together
    // past the archive's limit, which refuses the archive rather than grading part of it.
    QList<ZipEntry> Entries;
    const QByteArray Large(InstructionFile::BytesNeeded + 1, ' ');
    const qint64 Count = SubmissionArchive::MaxTotalBytes / Large.size() + 1;
    for (qint64 I = 0; I < Count; ++I)
        Entries.append({"S_" + QByteArray::number(I) + "_assignsubmission_file_/s.tur", Large});
    const QString Path = m_dir.filePath(QStringLiteral("together.zip"));
    QString Why;
    QVERIFY2(MakeZip(Path, Entries, &Why), qPrintable(Why));
    SubmissionArchive A(Path);
    qint64 Read = 0;
    try {
        for (const Item& I : A.Items())
            Read += A.ReadProgram(I.Index, I.Path).size();
        QFAIL("the limit was not kept");
    } catch (const FileError& E) {
        QCOMPARE(E.Reason(), FileError::TooLarge);
        QVERIFY2(E.Text().contains(QStringLiteral("majú spolu viac ako 64 MiB")),
                 qPrintable(E.Text()));
    }
    QVERIFY(Read <= SubmissionArchive::MaxTotalBytes);
}

QTEST_GUILESS_MAIN(TestSubmissions)
#include "TestSubmissions.moc"
