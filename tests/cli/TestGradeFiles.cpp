// SPDX-License-Identifier: MIT
// vendax-cli grade and the files around it: a report never lands on a file of the run or
// on a program, case, tape or suite file, and --dir takes a class folder's programs
// without a shell, so that no file name can act as an option.
#include "cli/CliGrade.h"
#include "cli/FolderSnapshot.h"
#include "cli/GradeCall.h"

#include "files/FileFormats.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

#include <zip.h>

namespace {

const QByteArray Sum =
    "0 1 1 0 R ;\r\n0 0 1 1 R ;\r\n1 1 1 1 R ;\r\n1 0 0 2 L ;\r\n2 1 0 3 N ;\r\n";
const QByteArray Cases = "3 5 => halt units=8\r\n1 1 => halt units=2\r\n";

// The programs a JSON Lines run graded, in the order printed.
QStringList ProgramsGraded(const Call& C) {
    QStringList Names;
    for (const QString& Line : C.Out) {
        const QString Name =
            QJsonDocument::fromJson(Line.toUtf8()).object().value("program").toString();
        if (Names.isEmpty() || Names.last() != Name)
            Names << Name;
    }
    return Names;
}

// The entries of a zip file, by name, with what each holds.
QMap<QString, QByteArray> ZipEntries(const QString& Path) {
    QMap<QString, QByteArray> Out;
    int Error = 0;
    zip_t* Archive = zip_open(QFile::encodeName(Path).constData(), ZIP_RDONLY, &Error);
    if (!Archive)
        return Out;
    for (zip_int64_t I = 0; I < zip_get_num_entries(Archive, 0); ++I) {
        zip_stat_t St;
        zip_stat_index(Archive, static_cast<zip_uint64_t>(I), 0, &St);
        QByteArray Bytes(static_cast<qsizetype>(St.size), '\0');
        zip_file_t* F = zip_fopen_index(Archive, static_cast<zip_uint64_t>(I), 0);
        zip_fread(F, Bytes.data(), St.size);
        zip_fclose(F);
        Out.insert(QString::fromUtf8(St.name), Bytes);
    }
    zip_discard(Archive);
    return Out;
}

} // namespace

class TestGradeFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reportsNeverReplaceTheRunsFiles_data();
    void reportsNeverReplaceTheRunsFiles();
    void aReportBesideTheInputsIsWritten();
    void folderOfAClass();
    void feedbackForAClassFolder();
    void feedbackForMoodleStudents();
    void folderAndArgumentsAlike_data();
    void folderAndArgumentsAlike();
    void folderErrors_data();
    void folderErrors();

private:
    QTemporaryDir m_dir;
};

void TestGradeFiles::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(QDir().mkpath(QStringLiteral("class/sub")));
    QVERIFY(QDir().mkpath(QStringLiteral("class/folder.tur")));
    QVERIFY(QDir().mkpath(QStringLiteral("empty")));
    Write(QStringLiteral("a.tur"), Sum);
    Write(QStringLiteral("c.tsk"), Cases);
    Write(QStringLiteral("other.tur"), Sum);
    QVERIFY(QFile::link(QStringLiteral("a.tur"), QStringLiteral("link.csv")));
    QVERIFY(::link("c.tsk", "hard.xml") == 0);

    // A class folder as students leave it: names that look like options, a name in
    // capitals, a hidden file, a subfolder, a folder named like a program, links in the
    // folder and out of it, and a file that is no program.
    for (const char* Name : {"b.tur", "a.tur", "--start=x.tur", "--junit=bob.tur", "bob.tur",
                             "UP.TUR", ".hidden.tur", "sub/deep.tur", "notes.txt"})
        Write(QStringLiteral("class/") + QLatin1String(Name), Sum);
    Write(QStringLiteral("outside.tur"), Sum);
    QVERIFY(QFile::link(QStringLiteral("a.tur"), QStringLiteral("class/same.tur")));
    QVERIFY(QFile::link(QStringLiteral("../outside.tur"), QStringLiteral("class/out.tur")));
    QVERIFY(QFile::link(QStringLiteral("sub/deep.tur"), QStringLiteral("class/deeper.tur")));
    QVERIFY(QFile::link(QStringLiteral("gone.tur"), QStringLiteral("class/broken.tur")));
}

void TestGradeFiles::reportsNeverReplaceTheRunsFiles_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");

    QTest::newRow("a report over the program")
        << QStringList{"a.tur", "c.tsk", "--csv", "a.tur"} << "by prepísala vstupný súbor a.tur";
    QTest::newRow("a report over the case file spelled with ./")
        << QStringList{"a.tur", "c.tsk", "--junit", "./c.tsk"}
        << "by prepísala vstupný súbor c.tsk";
    QTest::newRow("a report over the case file through a folder and back")
        << QStringList{"a.tur", "c.tsk", "--junit", "class/../c.tsk"}
        << "by prepísala vstupný súbor c.tsk";
    QTest::newRow("both reports on one path")
        << QStringList{"a.tur", "c.tsk", "--junit", "r.out", "--csv", "r.out"}
        << "by prepísala správu --junit";
    QTest::newRow("both reports on one path spelled two ways")
        << QStringList{"a.tur", "c.tsk", "--junit", "r.out", "--csv", "class/../r.out"}
        << "by prepísala správu --junit";
    QTest::newRow("a report through a symbolic link to the program")
        << QStringList{"a.tur", "c.tsk", "--csv", "link.csv"} << "by prepísala vstupný súbor a.tur";
    QTest::newRow("a report on a hard link of the case file")
        << QStringList{"a.tur", "c.tsk", "--junit", "hard.xml"}
        << "by prepísala vstupný súbor c.tsk";
    QTest::newRow("a report over a program that is not graded")
        << QStringList{"a.tur", "c.tsk", "--junit=other.tur"} << "nemôže mať príponu .tur";
    QTest::newRow("a report named as a tape, in capitals, not yet there")
        << QStringList{"a.tur", "c.tsk", "--csv", "new.BND"} << "nemôže mať príponu .bnd";
    QTest::newRow("a report named as a test suite")
        << QStringList{"a.tur", "c.tsk", "--csv", "r.tst"} << "nemôže mať príponu .tst";
    QTest::newRow("the feedback zip over the program")
        << QStringList{"a.tur", "c.tsk", "--feedback", "./a.tur"}
        << "správa --feedback ./a.tur by prepísala vstupný súbor a.tur";
    QTest::newRow("the feedback zip over the class page")
        << QStringList{"a.tur", "c.tsk", "--html", "r.html", "--feedback", "r.html"}
        << "správa --feedback r.html by prepísala správu --html";
    QTest::newRow("a report over a program of the class folder")
        << QStringList{"--dir",
                       "class",
                       "c.tsk",
                       "--csv",
                       "class/notes.txt",
                       "--junit",
                       "./class/../class/b.tur"}
        << "by prepísala vstupný súbor class/b.tur";
}

void TestGradeFiles::reportsNeverReplaceTheRunsFiles() {
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    const QMap<QString, QByteArray> Before = Snapshot(m_dir.path());
    const Call C = Grade(args);
    QCOMPARE(C.Code, 64);
    QVERIFY2(C.Err.contains(err), qPrintable(C.Err));
    QVERIFY2(C.Out.isEmpty(), qPrintable(C.Out.join('\n')));
    // Nothing graded, nothing written, not even a temporary file.
    QCOMPARE(Snapshot(m_dir.path()), Before);
}

void TestGradeFiles::aReportBesideTheInputsIsWritten() {
    const Call C = Grade({"a.tur", "./c.tsk", "--junit", "r.xml", "--csv", "./r.csv"});
    QCOMPARE(C.Code, 0);
    QVERIFY(QFile::exists(QStringLiteral("r.xml")));
    QVERIFY(QFile::exists(QStringLiteral("r.csv")));
    QVERIFY(QFile::remove(QStringLiteral("r.xml")));
    QVERIFY(QFile::remove(QStringLiteral("r.csv")));
}

void TestGradeFiles::folderOfAClass() {
    const QMap<QString, QByteArray> Before = Snapshot(m_dir.path());
    const Call C = Grade({"--dir", "class", "c.tsk", "--json"});
    // The folder named like a program is graded as it would be named as an argument: it
    // cannot be read, and says so.
    QCOMPARE(C.Code, 66);
    // Sorted by the bytes of the names; no hidden file, nothing from the subfolder, and no
    // link that leads out of the folder or into the subfolder.
    QCOMPARE(
        ProgramsGraded(C),
        QStringList({"class/--junit=bob.tur", "class/--start=x.tur", "class/UP.TUR", "class/a.tur",
                     "class/b.tur", "class/bob.tur", "class/folder.tur", "class/same.tur"}));
    // What is left out is said, each with its reason.
    QCOMPARE(C.Err.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({"Súbor class/.hidden.tur sa neoveruje: názov sa začína bodkou "
                          "(skrytý súbor).",
                          "Súbor class/broken.tur sa neoveruje: odkaz nevedie na žiadny súbor.",
                          "Súbor class/deeper.tur sa neoveruje: odkaz vedie do podpriečinka.",
                          "Súbor class/out.tur sa neoveruje: odkaz vedie von z priečinka.",
                          "Súbor class/folder.tur nemožno otvoriť: je to priečinok."}));
    QCOMPARE(Snapshot(m_dir.path()), Before);

    // The folder given with its slash, and a report written beside it.
    const Call Text = Grade({"--dir=class/", "c.tsk", "--csv", "class.csv"});
    QCOMPARE(Text.Code, 66);
    QCOMPARE(Text.Out.first(), QStringLiteral("class/--junit=bob.tur: ok 1: „3 5“"));
    QFile Csv(QStringLiteral("class.csv"));
    QVERIFY(Csv.open(QIODevice::ReadOnly));
    QCOMPARE(Csv.readAll().count('\n'), 9);
    QVERIFY(QFile::remove(QStringLiteral("class.csv")));
}

// Every program graded gets its page, the one that cannot be read too; none of these came
// from the learning system, and the teacher is told so.
void TestGradeFiles::feedbackForAClassFolder() {
    const Call C =
        Grade({"--dir", "class", "c.tsk", "--feedback", "feedback.zip", "--max-grade", "5"});
    QCOMPARE(C.Code, 66);
    QVERIFY2(C.Err.contains(QStringLiteral(
                 "Spätná väzba: programy mimo Moodle (8) majú stránky v priečinku mimo-moodle/ "
                 "zipu feedback.zip; Moodle ich pri nahratí preskočí.")),
             qPrintable(C.Err));
    const QMap<QString, QByteArray> Pages = ZipEntries(QStringLiteral("feedback.zip"));
    QCOMPARE(
        Pages.keys(),
        QStringList({"mimo-moodle/--junit=bob.html", "mimo-moodle/--start=x.html",
                     "mimo-moodle/UP.html", "mimo-moodle/a.html", "mimo-moodle/b.html",
                     "mimo-moodle/bob.html", "mimo-moodle/folder.html", "mimo-moodle/same.html"}));
    const QString Unread =
        QString::fromUtf8(Pages.value(QStringLiteral("mimo-moodle/folder.html")));
    QVERIFY(Unread.contains(
        QStringLiteral("Súbor class/folder.tur nemožno otvoriť: je to priečinok.")));
    const QString Graded = QString::fromUtf8(Pages.value(QStringLiteral("mimo-moodle/a.html")));
    QVERIFY(Graded.contains(QStringLiteral("Prešlo 2 z 2 prípadov")));
    QVERIFY(Graded.contains(QStringLiteral("<dd id=\"points\">2 z 2</dd>")));
    QVERIFY(Graded.contains(QStringLiteral("<dd id=\"grade\">5 z 5</dd>")));
    QVERIFY(Unread.contains(QStringLiteral("<dd id=\"grade\">0 z 5</dd>")));
    QVERIFY(QFile::remove(QStringLiteral("feedback.zip")));
}

// Students from Moodle's folders: each page goes back under the student's own folder, the
// one without a program says so, and nothing is said of pages Moodle would pass over.
void TestGradeFiles::feedbackForMoodleStudents() {
    const QString Eva = QStringLiteral("moodle/Eva Malá_31_assignsubmission_file");
    const QString Ivan = QStringLiteral("moodle/Ivan Veľký_32_assignsubmission_file_");
    QVERIFY(QDir().mkpath(Eva));
    QVERIFY(QDir().mkpath(Ivan));
    Write(Eva + QStringLiteral("/eva.tur"), Sum);
    Write(Ivan + QStringLiteral("/riesenie.txt"), "nestihol som\r\n");
    const Call C = Grade({"--dir", "moodle", "c.tsk", "--feedback", "moodle.zip"});
    QCOMPARE(C.Code, 1);
    QVERIFY2(!C.Err.contains(QStringLiteral("Spätná väzba")), qPrintable(C.Err));
    const QMap<QString, QByteArray> Pages = ZipEntries(QStringLiteral("moodle.zip"));
    QCOMPARE(Pages.keys(), QStringList({"Eva Malá_31_assignsubmission_file/feedback.html",
                                        "Ivan Veľký_32_assignsubmission_file_/feedback.html"}));
    const QString Graded = QString::fromUtf8(
        Pages.value(QStringLiteral("Eva Malá_31_assignsubmission_file/feedback.html")));
    QVERIFY(Graded.contains(QStringLiteral("<dd id=\"student\">Eva Malá</dd>")));
    QVERIFY(Graded.contains(QStringLiteral("<dd id=\"program-name\">eva.tur</dd>")));
    const QString None = QString::fromUtf8(
        Pages.value(QStringLiteral("Ivan Veľký_32_assignsubmission_file_/feedback.html")));
    QVERIFY(None.contains(QStringLiteral("žiadny program: v odovzdaní nie je súbor *.tur (je v "
                                         "ňom riesenie.txt)")));
    QVERIFY(QFile::remove(QStringLiteral("moodle.zip")));
    QVERIFY(QDir(QStringLiteral("moodle")).removeRecursively());
}

void TestGradeFiles::folderAndArgumentsAlike_data() {
    QTest::addColumn<QByteArray>("name"); // as the system holds it
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("alone");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("err");

    // "Šťastný.tur" and "rúra.tur" in Windows-1250, as an old archive unpacks them.
    const QByteArray Stastny("\x8a\x9d"
                             "astn\xfd.tur");
    QTest::newRow("a Windows-1250 name alone")
        << Stastny << "file" << true << 0 << "Šťastný.tur" << QString();
    QTest::newRow("a Windows-1250 name among others")
        << Stastny << "file" << false << 0 << "Šťastný.tur" << QString();
    QTest::newRow("a Windows-1250 name in capitals")
        << QByteArray("\x8a\x8d"
                      "ASTN\xdd.TUR")
        << "file" << false << 0 << "ŠŤASTNÝ.TUR" << QString();
    QTest::newRow("a FIFO") << QByteArray("fifo.tur") << "fifo" << false << 66 << "fifo.tur"
                            << "fifo.tur nemožno otvoriť: je to rúra (FIFO), nie obyčajný súbor.";
    QTest::newRow("a FIFO with a Windows-1250 name alone")
        << QByteArray("r\xfara.tur") << "fifo" << true << 66 << "rúra.tur"
        << "rúra.tur nemožno otvoriť: je to rúra (FIFO)";
    QTest::newRow("a folder named like a program")
        << QByteArray("x.tur") << "folder" << false << 66 << "x.tur"
        << "x.tur nemožno otvoriť: je to priečinok.";
}

void TestGradeFiles::folderAndArgumentsAlike() {
    QFETCH(QByteArray, name);
    QFETCH(QString, kind);
    QFETCH(bool, alone);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QString, err);
    static int Row = 0;
    const QString Folder = QStringLiteral("alike%1").arg(++Row);
    QVERIFY(QDir().mkdir(Folder));
    const QByteArray Odd = FileNameToBytes(Folder) + '/' + name;
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(Odd.constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QCOMPARE(::mkdir(Odd.constData(), 0700), 0);
    else
        WriteFileAtomically(FileNameFromBytes(Odd), Sum);
    QList<QByteArray> Names{name};
    if (!alone) {
        Names << "a.tur"
              << "z.tur";
        Write(Folder + "/a.tur", Sum);
        Write(Folder + "/z.tur", Sum);
    }
    // The names as the shell's "*.tur" would give them, in the order of their bytes.
    std::sort(Names.begin(), Names.end());
    QStringList Programs;
    for (const QByteArray& Name : Names)
        Programs << FileNameFromBytes(FileNameToBytes(Folder) + '/' + Name);

    const QString FromFolder = Folder + "-dir.csv";
    const QString FromNames = Folder + "-names.csv";
    const Call ByFolder = Grade({"--dir", Folder, "c.tsk", "--json", "--csv", FromFolder});
    const Call ByNames = Grade(Programs + QStringList{"c.tsk", "--json", "--csv", FromNames});
    QCOMPARE(ByFolder.Code, code);
    QVERIFY2(ProgramsGraded(ByFolder).contains(Folder + '/' + shown),
             qPrintable(ProgramsGraded(ByFolder).join('\n')));
    QVERIFY2(ByFolder.Err.contains(err), qPrintable(ByFolder.Err));
    // The same lines, the same notes, the same report, whichever way the files came in.
    QCOMPARE(ByFolder.Code, ByNames.Code);
    QCOMPARE(ByFolder.Out, ByNames.Out);
    QCOMPARE(ByFolder.Err, ByNames.Err);
    const QByteArray Csv = ReadFileBytes(FromFolder);
    QVERIFY2(Csv.contains((Folder + '/' + shown).toUtf8()), Csv.constData());
    QCOMPARE(Csv, ReadFileBytes(FromNames));
}

void TestGradeFiles::folderErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");

    QTest::newRow("a folder that is not there")
        << QStringList{"--dir", "none", "c.tsk"} << 66 << "Priečinok none nemožno prečítať";
    QTest::newRow("a file given as the folder")
        << QStringList{"--dir", "a.tur", "c.tsk"} << 66 << "nie je to priečinok";
    QTest::newRow("a folder without programs")
        << QStringList{"--dir", "empty", "c.tsk"} << 66 << "nie je žiadny program";
    QTest::newRow("programs named beside the folder")
        << QStringList{"--dir", "class", "a.tur", "c.tsk"} << 64 << "len súbor skúšky";
    QTest::newRow("two folders") << QStringList{"--dir", "class", "--dir", "empty", "c.tsk"} << 64
                                 << "len raz";
    QTest::newRow("no case file") << QStringList{"--dir", "class"} << 64 << "chýba súbor skúšky";
}

void TestGradeFiles::folderErrors() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, err);
    const Call C = Grade(args);
    QCOMPARE(C.Code, code);
    QVERIFY2(C.Err.contains(err), qPrintable(C.Err));
    QVERIFY(C.Out.isEmpty());
}

QTEST_GUILESS_MAIN(TestGradeFiles)
#include "TestGradeFiles.moc"
