// SPDX-License-Identifier: MIT
#include "InEnglish.h"
#include "files/AppInfo.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"
#include "files/HtmlExport.h"
#include "files/Language.h"
#include "files/ProgramText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Language::Lang;
Q_DECLARE_METATYPE(std::optional<Lang>)

namespace {

const std::optional<Lang> None;

// A text of this layer by name, made in whatever language is in use.
QString Made(const QString& Which) {
    if (Which == QLatin1String("system error"))
        return SystemErrorText(ENOENT);
    if (Which == QLatin1String("out of memory"))
        return OutOfMemoryText();
    if (Which == QLatin1String("byte order mark"))
        return ByteOrderMarkText(QStringLiteral("súčet.tur"));
    if (Which == QLatin1String("file not found")) {
        try {
            InstructionFile::Read(QStringLiteral("/nonexistent-vendax/súčet.tur"));
        } catch (const FileError& E) {
            return E.Text();
        }
        return QStringLiteral("no error");
    }
    if (Which == QLatin1String("program text"))
        return ProgramText::ToLines(QStringLiteral("0 0 1 0 R ;€∞")).Reason;
    if (Which == QLatin1String("title"))
        return AppInfo::ShownTitle();
    return QStringLiteral("unknown text ") + Which;
}

// A page with every part, its visible texts in the language in use.
QByteArray Page() {
    const std::string Cells[] = {"0", "1", "1^"};
    GridView View;
    View.Rows = 2;
    View.Columns = 2;
    View.Cell = [&Cells](int Col, int Row) -> const std::string& {
        return Cells[Row == 0 ? Col : 2];
    };
    ExportOptions Options;
    Options.Caption = QStringLiteral("sčítanie");
    return HtmlExport::Document({"0 0 1 0 R ;krok"}, View, Options, AppInfo::ShownTitle(),
                                QStringLiteral("18.12.2026 07:00:00"));
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fromCode_data();
    void fromCode();
    void fromEnvironment_data();
    void fromEnvironment();
    void savedChoice_data();
    void savedChoice();
    void saveAndReadBack();
    void savedChoiceIsNoRegularFile();

    void texts_data();
    void texts();
    void exportedPage();

private:
    QByteArray m_environment;
    bool m_hadEnvironment = false;
};

void TestLanguage::init() {
    QStandardPaths::setTestModeEnabled(true);
    QDir(QFileInfo(Language::SavedChoicePath()).path()).removeRecursively();
    m_hadEnvironment = qEnvironmentVariableIsSet("VENDAX_LANG");
    m_environment = qgetenv("VENDAX_LANG");
}

void TestLanguage::cleanup() {
    Language::Use(Lang::Slovak);
    if (m_hadEnvironment)
        qputenv("VENDAX_LANG", m_environment);
    else
        qunsetenv("VENDAX_LANG");
    QDir(QFileInfo(Language::SavedChoicePath()).path()).removeRecursively();
}

void TestLanguage::fromCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<std::optional<Lang>>("lang");

    QTest::newRow("sk") << "sk" << std::optional(Lang::Slovak);
    QTest::newRow("upper case") << "EN" << std::optional(Lang::English);
    QTest::newRow("blanks around") << " en " << std::optional(Lang::English);
    QTest::newRow("a line end after") << "sk\n" << std::optional(Lang::Slovak);
    QTest::newRow("empty") << "" << None;
    QTest::newRow("a language not spoken") << "de" << None;
    QTest::newRow("the name, not the code") << "english" << None;
    QTest::newRow("a region") << "en_GB" << None;
}

void TestLanguage::fromCode() {
    QFETCH(QString, code);
    QFETCH(std::optional<Lang>, lang);
    QCOMPARE(Language::FromCode(code), lang);
    if (lang)
        QCOMPARE(Language::FromCode(Language::Code(*lang)), lang);
}

void TestLanguage::fromEnvironment_data() {
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<std::optional<Lang>>("lang");
    QTest::addColumn<QString>("unknown");

    QTest::newRow("unset") << false << QByteArray() << None << "";
    QTest::newRow("empty") << true << QByteArray() << None << "";
    QTest::newRow("blank") << true << QByteArray("  ") << None << "";
    QTest::newRow("en") << true << QByteArray("en") << std::optional(Lang::English) << "";
    QTest::newRow("SK with blanks")
        << true << QByteArray(" SK ") << std::optional(Lang::Slovak) << "";
    QTest::newRow("de is told as unknown") << true << QByteArray("de") << None << "de";
}

void TestLanguage::fromEnvironment() {
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(std::optional<Lang>, lang);
    QFETCH(QString, unknown);
    if (set)
        qputenv("VENDAX_LANG", value);
    else
        qunsetenv("VENDAX_LANG");
    QString Unknown;
    QCOMPARE(Language::FromEnvironment(&Unknown), lang);
    QCOMPARE(Unknown, unknown);
    QCOMPARE(Language::FromEnvironment(), lang);
}

// What a hand-edited or damaged file says; nothing unless it holds a code alone.
void TestLanguage::savedChoice_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<std::optional<Lang>>("lang");

    QTest::newRow("as saved") << QByteArray("en\n") << std::optional(Lang::English);
    QTest::newRow("edited by hand") << QByteArray(" SK\r\n") << std::optional(Lang::Slovak);
    QTest::newRow("empty") << QByteArray() << None;
    QTest::newRow("garbage") << QByteArray("\x01\xff\xfe") << None;
    QTest::newRow("another language") << QByteArray("de\n") << None;
    QTest::newRow("a code and more after it")
        << QByteArray("en\n" + QByteArray(40, ' ') + "x") << None;
}

void TestLanguage::savedChoice() {
    QFETCH(QByteArray, content);
    QFETCH(std::optional<Lang>, lang);
    QCOMPARE(Language::Saved(), None);
    const QString Path = Language::SavedChoicePath();
    QVERIFY(QDir().mkpath(QFileInfo(Path).path()));
    QFile F(Path);
    QVERIFY(F.open(QIODevice::WriteOnly));
    F.write(content);
    F.close();
    QCOMPARE(Language::Saved(), lang);
}

void TestLanguage::saveAndReadBack() {
    QVERIFY(Language::Save(Lang::English));
    QCOMPARE(Language::Saved(), std::optional(Lang::English));
    QVERIFY(Language::Save(Lang::Slovak));
    QCOMPARE(Language::Saved(), std::optional(Lang::Slovak));
    QFile F(Language::SavedChoicePath());
    QVERIFY(F.open(QIODevice::ReadOnly));
    QCOMPARE(F.readAll(), QByteArray("sk\n"));
}

// A folder or a FIFO where the file belongs is no choice, and the start must not wait on
// the FIFO for a writer or for its end.
void TestLanguage::savedChoiceIsNoRegularFile() {
    const QString Path = Language::SavedChoicePath();
    QVERIFY(QDir().mkpath(Path));
    QCOMPARE(Language::Saved(), None);
    QVERIFY(!Language::Save(Lang::English));
    QVERIFY(QDir().rmdir(Path));

    const QByteArray Name = QFile::encodeName(Path);
    QCOMPARE(::mkfifo(Name.constData(), 0600), 0);
    // Held open for writing, with a choice in it: a reader would get it and then wait.
    const int Writer = ::open(Name.constData(), O_RDWR | O_NONBLOCK);
    QVERIFY(Writer >= 0);
    QCOMPARE(::write(Writer, "en\n", 3), ssize_t(3));
    QCOMPARE(Language::Saved(), None);
    ::close(Writer);
    QVERIFY(!Language::Save(Lang::English));
    QVERIFY(QFileInfo(Path).isSymLink() || !QFileInfo(Path).isFile());
}

void TestLanguage::texts_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("slovak");
    QTest::addColumn<QString>("english");

    QTest::newRow("system error") << "system error"
                                  << "súbor neexistuje"
                                  << "the file does not exist";
    QTest::newRow("out of memory") << "out of memory"
                                   << "Nedostatok pamäte. Príkaz sa nedokončil."
                                   << "Out of memory. The command did not finish.";
    QTest::newRow("byte order mark")
        << "byte order mark"
        << "Na začiatku súboru súčet.tur bola vynechaná značka poradia bajtov UTF-8 (BOM)."
        << "The UTF-8 byte order mark (BOM) at the start of file súčet.tur was skipped.";
    QTest::newRow("file not found")
        << "file not found"
        << "Súbor /nonexistent-vendax/súčet.tur nemožno otvoriť: priečinok /nonexistent-vendax "
           "neexistuje."
        << "Cannot open file /nonexistent-vendax/súčet.tur: folder /nonexistent-vendax does not "
           "exist.";
    QTest::newRow("program text")
        << "program text"
        << "Riadok 1, 13. znak: znak „∞“ (U+221E) sa do súboru programu nedá zapísať (kódová "
           "stránka Windows-1250)."
        << "Line 1, character 13: character “∞” (U+221E) cannot be written to a program file "
           "(code page Windows-1250).";
    QTest::newRow("title") << "title"
                           << "Vendax 2: Quorbit (verzia 13.11.2003)"
                           << "Vendax 2: Quorbit (version 13.11.2003)";
}

// English when chosen, Slovak byte for byte again once it is taken back.
void TestLanguage::texts() {
    QFETCH(QString, which);
    QFETCH(QString, slovak);
    QFETCH(QString, english);
    QCOMPARE(Made(which), slovak);
    Language::Use(Lang::English);
    QCOMPARE(Language::Current(), Lang::English);
    QCOMPARE(Made(which), english);
    Language::Use(Lang::Slovak);
    QCOMPARE(Language::Current(), Lang::Slovak);
    QCOMPARE(Made(which), slovak);
}

// Only the page's visible texts change: with them put back, the English page is the
// Slovak one byte for byte.
void TestLanguage::exportedPage() {
    const QByteArray Slovak = Page();
    Language::Use(Lang::English);
    const QByteArray English = Page();
    Language::Use(Lang::Slovak);

    QVERIFY(English.contains("<h1>Turing machine  - s\xe8\xedtanie</h1>\r\n"));
    QVERIFY(English.contains(
        "<hr>Generated by Vendax 2: Quorbit (version 13.11.2003), 18.12.2026 07:00:00\r\n"));
    // Nothing Slovak is left but the caption the user typed.
    QString Shown = Cp1250::ToUnicode(English.toStdString());
    Shown.remove(QStringLiteral("sčítanie"));
    QVERIFY2(!Shown.contains(SlovakLetter()), qPrintable(Shown));

    QByteArray Back = English;
    Back.replace("<h1>Turing machine ", "<h1>Turingov stroj ");
    Back.replace("<hr>Generated by Vendax 2: Quorbit (version 13.11.2003)",
                 "<hr>Vygenerovan\xe9 aplik\xe1"
                 "ciou Vendax 2: Quorbit (verzia 13.11.2003)");
    QCOMPARE(Back, Slovak);
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "TestLanguage.moc"
