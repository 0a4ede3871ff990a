// SPDX-License-Identifier: MIT
// Every command that writes a file refuses to write it over one of its own inputs, by any
// spelling of the same file, before it reads or runs anything.
#include "cli/FolderSnapshot.h"
#include "cli/GradeCall.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

const QByteArray Sum =
    "0 1 1 0 R ;\r\n0 0 1 1 R ;\r\n1 1 1 1 R ;\r\n1 0 0 2 L ;\r\n2 1 0 3 N ;\r\n";

} // namespace

class TestOutputPaths : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void noCommandWritesOverItsInput_data();
    void noCommandWritesOverItsInput();

private:
    QTemporaryDir m_dir;
};

void TestOutputPaths::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    Write(QStringLiteral("p.tur"), Sum);
    // A program and tapes under the names of what the commands write.
    Write(QStringLiteral("p.svg"), Sum);
    Write(QStringLiteral("t.bnd"), "11 111");
    Write(QStringLiteral("t.png"), "11 111");
    QVERIFY(QFile::link(QStringLiteral("p.tur"), QStringLiteral("link.html")));
    QVERIFY(QFile::link(QStringLiteral("p.tur"), QStringLiteral("link.png")));
    QCOMPARE(::link("t.bnd", "hard.html"), 0);
    QCOMPARE(::link("t.png", "hard.svg"), 0);
}

void TestOutputPaths::noCommandWritesOverItsInput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");

    QTest::newRow("a page over its program")
        << QStringList{"export", "p.tur", "--output", "p.tur"}
        << "stránka --output p.tur by prepísala vstupný súbor p.tur";
    QTest::newRow("a page over its tape")
        << QStringList{"export", "p.tur", "--tape", "t.bnd", "--output", "t.bnd"}
        << "stránka --output t.bnd by prepísala vstupný súbor t.bnd";
    QTest::newRow("a page through a symbolic link to its program")
        << QStringList{"export", "p.tur", "--output", "link.html"}
        << "stránka --output link.html by prepísala vstupný súbor p.tur";
    QTest::newRow("a page on a hard link of its tape")
        << QStringList{"export", "p.tur", "--tape", "t.bnd", "--output=hard.html"}
        << "stránka --output hard.html by prepísala vstupný súbor t.bnd";
    QTest::newRow("a page named as a program")
        << QStringList{"export", "p.tur", "--output", "q.TUR"}
        << "stránka --output q.TUR nemôže mať príponu .tur, zvoľte iný názov";
    QTest::newRow("a diagram over its program")
        << QStringList{"diagram", "p.svg", "--output", "p.svg"}
        << "diagram --output p.svg by prepísal vstupný súbor p.svg";
    const QString Back = "../" + QDir(QDir::currentPath()).dirName() + "/p.svg";
    QTest::newRow("a diagram over its program through a folder and back")
        << QStringList{"diagram", "p.svg", "--output", Back}
        << "diagram --output " + Back + " by prepísal vstupný súbor p.svg";
    QTest::newRow("a picture over its tape")
        << QStringList{"run", "p.tur", "--tape", "t.png", "--picture", "t.png"}
        << "obraz --picture t.png by prepísal vstupný súbor t.png";
    QTest::newRow("a picture through a symbolic link to its program")
        << QStringList{"run", "p.tur", "--picture", "link.png"}
        << "obraz --picture link.png by prepísal vstupný súbor p.tur";
    QTest::newRow("a picture on a hard link of its tape")
        << QStringList{"run", "p.tur", "--tape", "t.png", "--picture", "hard.svg"}
        << "obraz --picture hard.svg by prepísal vstupný súbor t.png";
}

void TestOutputPaths::noCommandWritesOverItsInput() {
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    const QMap<QString, QByteArray> Before = Snapshot(m_dir.path());
    const Call C = Vendax(args);
    QCOMPARE(C.Code, 64);
    QVERIFY2(C.Err.startsWith(QStringLiteral("vendax-cli: ") + err), qPrintable(C.Err));
    QVERIFY(C.Err.contains(QStringLiteral("\nPoužitie:\n")));
    QCOMPARE(C.OutBytes, QByteArray());
    // Nothing run, nothing written, not even a temporary file.
    QCOMPARE(Snapshot(m_dir.path()), Before);
}

QTEST_GUILESS_MAIN(TestOutputPaths)
#include "TestOutputPaths.moc"
