// SPDX-License-Identifier: MIT
// The students' feedback pages and their zip: the names the learning system's importer
// gives to each student, what a page shows, and what it must never hold (markup from a
// student's text, anything fetched from outside).
#include "files/FileFormats.h"
#include "grading/FeedbackPages.h"

#include <QRegularExpression>
#include <QtTest>

#include <zip.h>

using namespace FeedbackPages;

namespace {

const QString Examples = QStringLiteral(EXAMPLES);

QByteArrayList Program(const QString& Name) {
    return InstructionFile::Read(Examples + QLatin1Char('/') + Name);
}

// Which participant Moodle's "Upload multiple feedback files in a zip" gives an entry to
// (mod/assign/feedback/file/importziplib.php, is_valid_filename_for_import), or empty when
// it passes the entry over. Folders and names beginning with "." or "~" are passed over.
// Every part of the path, in turn, is split at "_" into at most five pieces: full name,
// participant id, plugin type, plugin name, the rest; a part of fewer than four pieces is
// no submission's, the id must be numeric and a participant's, and type and name must be a
// plugin of the assignment. The first part that passes decides. Before that the unpacker
// cleans each name as a path (lib/filestorage/zip_archive.php: PARAM_PATH drops control
// characters and & < > " ` | ' :).
QString MoodleParticipant(QString Name, const QStringList& Participants) {
    static const QStringList Plugins{
        QStringLiteral("assignsubmission file"), QStringLiteral("assignsubmission onlinetext"),
        QStringLiteral("assignfeedback file"), QStringLiteral("assignfeedback comments")};
    static const QRegularExpression Numeric(
        QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    Name.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f&<>\"`|':]")));
    if (Name.endsWith(QLatin1Char('/')))
        return {};
    const QString Base = Name.mid(Name.lastIndexOf(QLatin1Char('/')) + 1);
    if (Base.startsWith(QLatin1Char('.')) || Base.startsWith(QLatin1Char('~')))
        return {};
    for (const QString& Part : Name.split(QLatin1Char('/'))) {
        QStringList Info = Part.split(QLatin1Char('_'));
        if (Info.size() > 5)
            Info = Info.mid(0, 4) << QStringList(Info.mid(4)).join(QLatin1Char('_'));
        if (Info.size() < 4 || !Numeric.match(Info[1]).hasMatch())
            continue;
        const QString Id = QString::number(Info[1].trimmed().toDouble(), 'g', 17);
        if (!Participants.contains(Id))
            continue;
        if (!Plugins.contains(Info[2] + QLatin1Char(' ') + Info[3]))
            continue;
        return Id;
    }
    return {};
}

struct ZipEntry {
    QByteArray Name; // as stored
    QByteArray Bytes;
    quint16 Flags = 0;  // the central directory's general purpose bits
    bool Zip64 = false; // a ZIP64 extra field in its central or local header
};

// The entries of a zip as any reader finds them, with the header bits that a reader
// guessing the names' code page looks at.
QList<ZipEntry> Entries(const QByteArray& Zip) {
    QList<ZipEntry> Out;
    zip_error_t Error;
    zip_error_init(&Error);
    zip_source_t* Source = zip_source_buffer_create(Zip.constData(), Zip.size(), 0, &Error);
    zip_t* Archive =
        Source ? zip_open_from_source(Source, ZIP_RDONLY | ZIP_CHECKCONS, &Error) : nullptr;
    if (!Archive) {
        qWarning("%s", zip_error_strerror(&Error));
        return Out;
    }
    for (zip_int64_t I = 0; I < zip_get_num_entries(Archive, 0); ++I) {
        ZipEntry E;
        E.Name = zip_get_name(Archive, static_cast<zip_uint64_t>(I), ZIP_FL_ENC_RAW);
        zip_stat_t St;
        zip_stat_index(Archive, static_cast<zip_uint64_t>(I), 0, &St);
        E.Bytes.resize(static_cast<qsizetype>(St.size));
        zip_file_t* F = zip_fopen_index(Archive, static_cast<zip_uint64_t>(I), 0);
        zip_fread(F, E.Bytes.data(), St.size);
        zip_fclose(F);
        Out << E;
    }
    zip_discard(Archive);
    auto U16 = [&](qsizetype P) {
        return static_cast<quint16>(static_cast<uchar>(Zip[P]) | static_cast<uchar>(Zip[P + 1])
                                                                     << 8);
    };
    auto HasZip64 = [&](qsizetype Extra, int Length) {
        for (qsizetype X = Extra; X + 4 <= Extra + Length; X += 4 + U16(X + 2))
            if (U16(X) == 0x0001)
                return true;
        return false;
    };
    // The central directory, record by record: flags at 8, name length at 28, extra length
    // at 30, comment length at 32, the local header's offset at 42, the name at 46. A local
    // header has its name length at 26, extra length at 28, the name at 30.
    qsizetype At = Zip.indexOf(QByteArray("PK\x01\x02", 4));
    for (ZipEntry& E : Out) {
        if (At < 0)
            break;
        E.Flags = U16(At + 8);
        const int NameLength = U16(At + 28), ExtraLength = U16(At + 30);
        const qsizetype Local = U16(At + 42) | static_cast<qsizetype>(U16(At + 44)) << 16;
        E.Zip64 = HasZip64(At + 46 + NameLength, ExtraLength) ||
                  HasZip64(Local + 30 + U16(Local + 26), U16(Local + 28));
        At += 46 + NameLength + ExtraLength + U16(At + 32);
    }
    return Out;
}

Task ByCaseFile() {
    Task T;
    T.CasesName = Examples + QStringLiteral("/sucet.tsk");
    T.When = QDateTime(QDate(2024, 5, 9), QTime(14, 7));
    return T;
}

Task AgainstPalindrome() {
    Task T;
    T.ModelName = Examples + QStringLiteral("/palindrom.tur");
    T.CasesName = QStringLiteral("words:ab:0..4");
    T.Model = Program(QStringLiteral("palindrom.tur"));
    T.Plan =
        ReferenceGrading::PrepareFiles(T.ModelName, T.CasesName, QStringLiteral("state"), T.How);
    T.When = QDateTime(QDate(2024, 5, 9), QTime(14, 7));
    return T;
}

Submission Graded(const Task& T, const QString& Name, const QByteArrayList& Lines) {
    Submission S;
    S.ProgramName = Name;
    S.Program = Lines;
    const QList<GradedTests::Case> Cases =
        T.Plan ? T.Plan->Cases : GradedTests::Read(T.CasesName).Cases;
    S.Results = GradedTests::Grade(Lines, Cases, T.How);
    return S;
}

QString PageText(const Task& T, const Submission& S) {
    return QString::fromUtf8(Page(T, S));
}

// Everything a page holds that would reach outside it or run: a script, a frame, an
// image or style sheet to load, an event handler, an address to follow, a style that
// fetches. Looked for in the tags themselves: a student's text, escaped, may say anything.
QStringList Reaching(const QString& Html) {
    static const QRegularExpression Tag(QStringLiteral("<([a-zA-Z][a-zA-Z0-9:-]*)([^>]*)>"));
    static const QRegularExpression Loading(
        QStringLiteral("^(script|iframe|frame|object|embed|link|img|image|base|audio|video|"
                       "source|use|foreignobject)$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression Address(
        QStringLiteral("\\s(on[a-z]+|src|href|action|formaction|srcset|xlink:href|data)\\s*="),
        QRegularExpression::CaseInsensitiveOption);
    QStringList Found;
    for (auto M = Tag.globalMatch(Html); M.hasNext();) {
        const QRegularExpressionMatch T = M.next();
        if (Loading.match(T.captured(1)).hasMatch() || Address.match(T.captured(2)).hasMatch())
            Found << T.captured();
    }
    static const QRegularExpression Fetching(QStringLiteral("url\\(|@import"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (auto M = Fetching.globalMatch(Html); M.hasNext();)
        Found << M.next().captured();
    return Found;
}

int Count(const QString& Html, const QString& What) {
    return static_cast<int>(Html.count(What));
}

} // namespace

class TestFeedbackPages : public QObject {
    Q_OBJECT

private slots:
    void entriesReachTheirStudents_data() {
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("participant");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("reaches");

        QTest::newRow("a folder as Moodle 4.1 and later name it")
            << "Ján Novák"
            << "12345"
            << "Ján Novák_12345_assignsubmission_file"
            << "sucet.tur"
            << "Ján Novák_12345_assignsubmission_file/feedback.html"
            << "12345";
        QTest::newRow("a folder as earlier versions name it")
            << "Ján Novák"
            << "12345"
            << "Ján Novák_12345_assignsubmission_file_"
            << "sucet.tur"
            << "Ján Novák_12345_assignsubmission_file_/feedback.html"
            << "12345";
        QTest::newRow("a blind-marked participant")
            << "Participant"
            << "777"
            << "Participant_777_assignsubmission_file"
            << "sucet.tur"
            << "Participant_777_assignsubmission_file/feedback.html"
            << "777";
        QTest::newRow("no folder kept: made as Moodle makes it, the name's _ a blank")
            << "Anna_Mária Šťastná"
            << "5"
            << ""
            << "sucet.tur"
            << "Anna Mária Šťastná_5_assignsubmission_file_/feedback.html"
            << "5";
        QTest::newRow("a program from outside is passed over") << ""
                                                               << ""
                                                               << ""
                                                               << "trieda/anna.tur"
                                                               << "mimo-moodle/anna.html"
                                                               << "";
        QTest::newRow("an outside program named like a submission is passed over too")
            << ""
            << ""
            << ""
            << "Jan_5_assignsubmission_file.tur"
            << "mimo-moodle/Jan-5-assignsubmission-file.html"
            << "";
        QTest::newRow("an outside program named with what Windows refuses in a name")
            << ""
            << ""
            << ""
            << "x/a<b>:\"c\"|?*.tur"
            << "mimo-moodle/a-b---c----.html"
            << "";
        QTest::newRow("an outside program with a hidden file's name") << ""
                                                                      << ""
                                                                      << ""
                                                                      << ".anna.tur"
                                                                      << "mimo-moodle/-anna.html"
                                                                      << "";
    }
    void entriesReachTheirStudents() {
        QFETCH(QString, fullName);
        QFETCH(QString, participant);
        QFETCH(QString, folder);
        QFETCH(QString, program);
        QFETCH(QString, entry);
        QFETCH(QString, reaches);
        const Task T = ByCaseFile();
        Submission S = Graded(T, program, Program(QStringLiteral("sucet.tur")));
        S.Who = Student{fullName, participant, folder};

        const Packed P = Zip(T, {S});
        QCOMPARE(P.Entries, QStringList{entry});
        QCOMPARE(P.Outside, participant.isEmpty() ? 1 : 0);
        const QList<ZipEntry> Read = Entries(P.Zip);
        QCOMPARE(Read.size(), 1);
        // Moodle reads a name as UTF-8 when its flag says so; otherwise it guesses a code
        // page from the site's language.
        const bool Ascii = std::all_of(Read[0].Name.begin(), Read[0].Name.end(),
                                       [](char C) { return static_cast<uchar>(C) < 0x80; });
        QVERIFY(Ascii || (Read[0].Flags & 0x0800));
        // A page is a few kilobytes: nothing about it calls for ZIP64.
        QVERIFY(!Read[0].Zip64);
        QCOMPARE(QString::fromUtf8(Read[0].Name), entry);
        QCOMPARE(MoodleParticipant(
                     QString::fromUtf8(Read[0].Name),
                     {QStringLiteral("12345"), QStringLiteral("777"), QStringLiteral("5")}),
                 reaches);
        QCOMPARE(Read[0].Bytes, Page(T, S));
    }

    // Two students' pages never land on one name, and each page is its own student's.
    void everyStudentGetsOwnPage() {
        const Task T = ByCaseFile();
        QList<Submission> Class;
        for (const auto& [Name, Id] : {std::pair{"Eva Malá", "31"}, std::pair{"Eva Malá", "32"}}) {
            Submission S =
                Graded(T, QStringLiteral("sucet.tur"), Program(QStringLiteral("sucet.tur")));
            S.Who = Student{QString::fromUtf8(Name), QString::fromUtf8(Id),
                            QStringLiteral("%1_%2_assignsubmission_file")
                                .arg(QString::fromUtf8(Name), QString::fromUtf8(Id))};
            Class << S;
        }
        for (const QString& Folder : {QStringLiteral("a/anna.tur"), QStringLiteral("b/anna.tur")})
            Class << Graded(T, Folder, Program(QStringLiteral("sucet.tur")));
        const Packed P = Zip(T, Class);
        QCOMPARE(P.Entries,
                 (QStringList{QStringLiteral("Eva Malá_31_assignsubmission_file/feedback.html"),
                              QStringLiteral("Eva Malá_32_assignsubmission_file/feedback.html"),
                              QStringLiteral("mimo-moodle/anna.html"),
                              QStringLiteral("mimo-moodle/anna-2.html")}));
        QCOMPARE(P.Outside, 2);
        const QList<ZipEntry> Read = Entries(P.Zip);
        QCOMPARE(Read.size(), Class.size());
        for (int I = 0; I < Class.size(); ++I)
            QCOMPARE(Read[I].Bytes, Page(T, Class[I]));
    }

    // Whatever a student typed shows as text: a comment, a state, the file's name, the
    // full name. None of it becomes markup.
    void pageShowsStudentsTextAsText_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("programName");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("shown");

        QTest::newRow("a script in a comment")
            << QByteArray("0 1 1 0 R ;<script>alert('x')</script>") << "sucet.tur"
            << "Ján Novák"
            << "&lt;script&gt;alert('x')&lt;/script&gt;";
        QTest::newRow("an image in a state")
            << QByteArray("0 1 1 <img src=x onerror=alert(1)> R ;") << "sucet.tur"
            << "Ján Novák"
            << "&lt;img src=x onerror=alert(1)&gt;";
        QTest::newRow("markup in the file's name")
            << QByteArray("0 1 1 0 R ;") << "<b onmouseover=alert(1)>.tur"
            << "Ján Novák"
            << "&lt;b onmouseover=alert(1)&gt;.tur";
        QTest::newRow("markup and quotes in the full name")
            << QByteArray("0 1 1 0 R ;") << "sucet.tur"
            << "\"><script src=http://example.com/x.js></script>"
            << "&quot;&gt;&lt;script src=http://example.com/x.js&gt;&lt;/script&gt;";
    }
    void pageShowsStudentsTextAsText() {
        QFETCH(QByteArray, line);
        QFETCH(QString, programName);
        QFETCH(QString, fullName);
        QFETCH(QString, shown);
        const Task T = ByCaseFile();
        QByteArrayList Lines = Program(QStringLiteral("sucet.tur"));
        Lines.prepend(line);
        Submission S = Graded(T, programName, Lines);
        S.Who = Student{fullName, QStringLiteral("12"), QString()};
        const QString Html = PageText(T, S);
        QCOMPARE(Reaching(Html), QStringList());
        QVERIFY2(Html.contains(shown), qPrintable(shown));
    }

    // Against a model: the verdict, the smallest input that tells the program from the
    // model with both answers and tapes, both runs drawn side by side, and every input.
    void pageAgainstModel() {
        const Task T = AgainstPalindrome();
        const Submission Boris = Graded(T, QStringLiteral("trieda/boris.tur"),
                                        Program(QStringLiteral("trieda/boris.tur")));
        const QString Html = PageText(T, Boris);
        QCOMPARE(Reaching(Html), QStringList());
        QVERIFY(Html.contains(QStringLiteral("<p id=\"smallest\">Vstup „ba“ (2 1)</p>")));
        QVERIFY(Html.contains(QStringLiteral("<td>halt state=N</td>")));
        QVERIFY(Html.contains(QStringLiteral("<td>halt state=A</td>")));
        QCOMPARE(Count(Html, QStringLiteral("<svg ")), 2);
        // The model by its own name: the teacher's folders stay off the student's page.
        QVERIFY(Html.contains(QStringLiteral("<title>Obraz behu palindrom.tur: ")));
        QVERIFY(Html.contains(QStringLiteral("<dd id=\"model\">palindrom.tur</dd>")));
        QVERIFY(!Html.contains(Examples));
        QVERIFY(Html.contains(QStringLiteral("<title>Obraz behu trieda/boris.tur")));
        QCOMPARE(Count(Html, QStringLiteral("<tr class=\"")), T.Plan->Cases.size());
        QCOMPARE(Count(Html, QStringLiteral("<tr class=\"fail\">")), 3); // ba, abaa, bbab

        // A program that answers as the model does has nothing drawn.
        const Submission Anna = Graded(T, QStringLiteral("trieda/anna.tur"),
                                       Program(QStringLiteral("trieda/anna.tur")));
        const QString Right = PageText(T, Anna);
        QVERIFY(Right.contains(QStringLiteral("ako vzor na všetkých 31 vstupoch")));
        QCOMPARE(Count(Right, QStringLiteral("<svg ")), 0);
        QCOMPARE(Count(Right, QStringLiteral("<tr class=\"fail\">")), 0);
    }

    // By a case file: the run of the first case that failed is drawn, and the picture is
    // of that run (its steps as the case gave them).
    void pageByCaseFile() {
        const Task T = ByCaseFile();
        QByteArrayList Lines = Program(QStringLiteral("sucet.tur"));
        Lines.removeLast(); // no unit taken back: one too many
        const Submission S = Graded(T, QStringLiteral("sucet.tur"), Lines);
        const QString Html = PageText(T, S);
        QCOMPARE(Reaching(Html), QStringList());
        QCOMPARE(Count(Html, QStringLiteral("<svg ")), 1);
        const GradedTests::CaseResult& First = S.Results.constFirst();
        QVERIFY(!First.Pass);
        QVERIFY(Html.contains(QStringLiteral("Obraz behu sucet.tur: %1 krokov").arg(First.Steps)));
        QVERIFY(Html.contains(QStringLiteral("Prešlo 0 z 6 prípadov")));
        QCOMPARE(Count(Html, QStringLiteral("<tr class=\"")), S.Results.size());
    }

    void pointsOnlyWhenGiven_data() {
        QTest::addColumn<std::optional<Points::Score>>("score");
        QTest::addColumn<QStringList>("shown");
        using S = std::optional<Points::Score>;
        QTest::newRow("no points") << S() << QStringList();
        QTest::newRow("whole points") << S(Points::Score{1400, 2000, {}, {}})
                                      << QStringList{"<dt>Body</dt><dd id=\"points\">14 z 20</dd>"};
        QTest::newRow("points and a grade, decimal comma")
            << S(Points::Score{1500, 2000, 750, 1000})
            << QStringList{"<dt>Body</dt><dd id=\"points\">15 z 20</dd>",
                           "<dt>Hodnotenie</dt><dd id=\"grade\">7,5 z 10</dd>"};
        QTest::newRow("two decimals")
            << S(Points::Score{1350, 2000, 675, 1000})
            << QStringList{"<dd id=\"points\">13,5 z 20</dd>", "<dd id=\"grade\">6,75 z 10</dd>"};
    }
    void pointsOnlyWhenGiven() {
        QFETCH(std::optional<Points::Score>, score);
        QFETCH(QStringList, shown);
        const Task T = ByCaseFile();
        Submission S = Graded(T, QStringLiteral("sucet.tur"), Program(QStringLiteral("sucet.tur")));
        S.Score = score;
        const QString Html = PageText(T, S);
        for (const QString& Item : shown)
            QVERIFY2(Html.contains(Item), qPrintable(Item));
        QCOMPARE(Count(Html, QStringLiteral("id=\"points\"")), score ? 1 : 0);
        QCOMPARE(Count(Html, QStringLiteral("id=\"grade\"")), score && score->Grade ? 1 : 0);
    }

    // A student without a program still gets a page, which says so and why.
    void pageWithoutProgram() {
        const Task T = AgainstPalindrome();
        Submission S;
        S.Who = Student{QStringLiteral("Eva Malá"), QStringLiteral("31"),
                        QStringLiteral("Eva Malá_31_assignsubmission_file")};
        S.NoProgram = QStringLiteral("žiadny program: v odovzdaní nie je súbor *.tur");
        const QString Html = PageText(T, S);
        QVERIFY(Html.contains(QStringLiteral("<dd id=\"program-name\">žiadny program</dd>")));
        QVERIFY(Html.contains(QStringLiteral(
            "<p class=\"missing\" id=\"no-program\">žiadny program: v odovzdaní nie je súbor "
            "*.tur</p>")));
        QVERIFY(!Html.contains(QStringLiteral("id=\"results\"")));
        QCOMPARE(Zip(T, {S}).Entries,
                 QStringList{QStringLiteral("Eva Malá_31_assignsubmission_file/feedback.html")});
    }
};

QTEST_APPLESS_MAIN(TestFeedbackPages)
#include "TestFeedbackPages.moc"
