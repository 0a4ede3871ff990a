// SPDX-License-Identifier: MIT
// What undo, the unsaved-changes question and the kept copy rest on, without a window:
// the states an edit moves between, whether the program differs from its file, the
// first-instruction warning after any change of the list, and the checker's marks.
#include "ScriptedPort.h"
#include "files/FileFormats.h"
#include "files/ProgramRecovery.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

class TestEditState : public QObject {
    Q_OBJECT
private slots:
    void restoringPutsBackOnlyThePartsAsked();
    void warningFollowsEveryChangeOfTheList_data();
    void warningFollowsEveryChangeOfTheList();
    void newWarnsWhenTheBoxHoldsAMissingState();
    void replacedProgramKeepsTheSelectedLine_data();
    void replacedProgramKeepsTheSelectedLine();
    void programKnowsWhetherItDiffersFromItsFile();
    void checkerMarksLinesUntilTheListChanges();
    void memoLineNamesItsProgramLine_data();
    void memoLineNamesItsProgramLine();
    void keptCopyComesBackAndGoes();
    void keptCopiesOfWindowsRunningTogether();
    void keptCopyNamesItsProgramsFile_data();
    void keptCopyNamesItsProgramsFile();
};

void TestEditState::restoringPutsBackOnlyThePartsAsked() {
    StartedWorkbench B;
    B.SetProgram({"0 0 1 1 R ;", "1 0 1 1 R ;"});
    B.W.SetCellText(3, 0, QStringLiteral("1"));
    const Workbench::EditState Before = B.W.CaptureEdit();

    B.W.List().Remove(0);
    B.W.SetCellText(4, 0, QStringLiteral("1"));
    B.W.SetStartState(QStringLiteral("1"));
    const Workbench::EditState After = B.W.CaptureEdit();
    QCOMPARE(Workbench::EditDifference(Before, After),
             Workbench::ListPart | Workbench::TapePart | Workbench::FirstPart);

    // The list alone: the tape and the start state keep what came after.
    B.W.RestoreEdit(Before, Workbench::ListPart);
    QCOMPARE(B.Lines(), (QByteArrayList{"0 0 1 1 R ;", "1 0 1 1 R ;"}));
    QCOMPARE(B.W.List().Selected(), 0);
    QCOMPARE(B.W.Grid().Cell(4, 0), std::string("1"));
    QCOMPARE(B.W.FirstState(), QStringLiteral("1"));

    // The tape: row 0 and the tape Reset brings back, both.
    B.W.RestoreEdit(Before, Workbench::TapePart);
    QCOMPARE(B.W.Grid().Cell(4, 0), std::string("0"));
    QCOMPARE(B.W.SavedBand()[4], Before.SavedTape[4]);
    QCOMPARE(B.W.SavedBand()[3], std::string("1"));
    B.W.Reset();
    QCOMPARE(B.W.Grid().Cell(3, 0), std::string("1"));
    QCOMPARE(B.W.Grid().Cell(4, 0), std::string("0"));

    B.W.RestoreEdit(Before, Workbench::FirstPart);
    QCOMPARE(B.W.FirstState(), QStringLiteral("0"));
}

void TestEditState::warningFollowsEveryChangeOfTheList_data() {
    QTest::addColumn<QByteArrayList>("start");
    QTest::addColumn<std::function<void(Workbench&)>>("change");
    QTest::addColumn<bool>("warning");

    using F = std::function<void(Workbench&)>;
    // clang-format off
    QTest::newRow("a program without the start state replaces the list")
        << QByteArrayList{"0 0 0 0 N"}
        << F([](Workbench& W) { W.List().SetLines({"1 0 1 1 R ;"}); }) << true;
    QTest::newRow("a line with the start state is added")
        << QByteArrayList{"1 0 1 1 R ;"}
        << F([](Workbench& W) { W.List().Append("0 0 1 1 R ;"); }) << false;
    QTest::newRow("the only line with it is deleted")
        << QByteArrayList{"0 0 1 1 R ;", "1 0 1 1 R ;"}
        << F([](Workbench& W) { W.List().Remove(0); }) << true;
    QTest::newRow("its line is edited to another state")
        << QByteArrayList{"0 0 1 1 R ;"}
        << F([](Workbench& W) { W.List().Replace(0, "q 0 1 1 R ;"); }) << true;
    QTest::newRow("a breakpoint keeps the state")
        << QByteArrayList{"0 0 1 1 R ;"}
        << F([](Workbench& W) { W.ToggleBreakpoint(); }) << false;
    QTest::newRow("New empties the list")
        << QByteArrayList{"0 0 1 1 R ;"}
        << F([](Workbench& W) { W.NewProgram(); }) << true;
    QTest::newRow("New after the only line with the start state went")
        << QByteArrayList{"0 0 1 1 R ;", "1 0 1 1 R ;"}
        << F([](Workbench& W) { W.List().Remove(0); W.NewProgram(); }) << true;
    QTest::newRow("the program put in as text leaves the start state out")
        << QByteArrayList{"0 0 1 1 R ;"}
        << F([](Workbench& W) { W.ReplaceProgram({"1 0 1 1 R ;", "1 1 1 1 R ;"}); }) << true;
    QTest::newRow("the program put in as text brings the start state in")
        << QByteArrayList{"1 0 1 1 R ;"}
        << F([](Workbench& W) { W.ReplaceProgram({"1 0 1 1 R ;", "0 1 1 1 R ;"}); }) << false;
    // clang-format on
}

void TestEditState::warningFollowsEveryChangeOfTheList() {
    QFETCH(QByteArrayList, start);
    QFETCH(std::function<void(Workbench&)>, change);
    QFETCH(bool, warning);
    StartedWorkbench B;
    B.SetProgram(start);
    B.W.SetStartState(QStringLiteral("0"));
    const bool Was = !start.first().startsWith('0');
    QCOMPARE(B.W.FirstWarning(), Was);
    QSignalSpy Controls(&B.W, &Workbench::ControlsChanged);
    B.Port.Warnings.clear();
    change(B.W);
    QCOMPARE(B.W.FirstWarning(), warning);
    // New's own Reset is not warned about an empty list that is about to get its line.
    QCOMPARE(B.Port.Warnings.size(), 0);
    // The window hears of it and colours the label.
    if (warning != Was)
        QVERIFY(!Controls.isEmpty());
    // Reset itself warns as it always has, from the warning as it now stands.
    B.Port.Warnings.clear();
    B.W.Reset();
    QCOMPARE(B.Port.Warnings.size(), warning ? 1 : 0);
}

// A start state typed into the box that no line has is still warned about at the Reset
// that New presses, which warns as the box last found it.
void TestEditState::newWarnsWhenTheBoxHoldsAMissingState() {
    StartedWorkbench B;
    B.SetProgram({"0 0 1 1 R ;"});
    B.W.SetStartState(QStringLiteral("9"));
    B.Port.Warnings.clear();
    B.W.NewProgram();
    QCOMPARE(B.Port.Warnings.size(), 1);
}

void TestEditState::replacedProgramKeepsTheSelectedLine_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("after");
    QTest::newRow("a line the new program has too") << 2 << 4 << 2;
    QTest::newRow("beyond the new program's end: its last line") << 3 << 2 << 1;
    QTest::newRow("no line selected stays so") << -1 << 4 << -1;
    QTest::newRow("an empty program has none") << 1 << 0 << -1;
}

void TestEditState::replacedProgramKeepsTheSelectedLine() {
    QFETCH(int, selected);
    QFETCH(int, lines);
    QFETCH(int, after);
    StartedWorkbench B;
    B.SetProgram({"0 0 1 1 R ;", "1 0 1 1 R ;", "2 0 1 1 R ;", "3 0 1 1 R ;"});
    B.W.List().Select(selected);
    const Workbench::EditState Before = B.W.CaptureEdit();
    QByteArrayList New;
    for (int I = 0; I < lines; ++I)
        New << QByteArray::number(I) + " 1 1 0 L ;";
    B.W.ReplaceProgram(New);
    QCOMPARE(B.Lines(), New);
    QCOMPARE(B.W.List().Selected(), after);
    // One change of the list, which undo takes back whole.
    QCOMPARE(Workbench::EditDifference(Before, B.W.CaptureEdit()), int(Workbench::ListPart));
}

void TestEditState::programKnowsWhetherItDiffersFromItsFile() {
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("sucet.tur"));
    WriteFileAtomically(Path, "0 0 1 1 R ;\r\n");
    StartedWorkbench B;
    QSignalSpy Changed(&B.W, &Workbench::ProgramChanged);
    // The list a start gives is nobody's work yet.
    QVERIFY(!B.W.ProgramModified());
    QVERIFY(B.W.ProgramPath().isEmpty());

    B.W.OpenInstructionFile(Path);
    QCOMPARE(B.W.ProgramPath(), Path);
    QVERIFY(!B.W.ProgramModified());
    B.W.List().Append("1 0 1 1 R ;");
    QVERIFY(B.W.ProgramModified());
    // Taking the change back by hand is as good as never having made it.
    B.W.List().Remove(1);
    QVERIFY(!B.W.ProgramModified());
    // A breakpoint is part of the file's text.
    B.W.List().Select(0);
    B.W.ToggleBreakpoint();
    QVERIFY(B.W.ProgramModified());

    const QString Other = Dir.filePath(QStringLiteral("ine.tur"));
    B.W.SaveInstructionFile(Other);
    QCOMPARE(B.W.ProgramPath(), Other);
    QVERIFY(!B.W.ProgramModified());
    QVERIFY(Changed.size() >= 5);

    // New belongs to no file; an empty list is not yet anything to lose.
    B.W.NewProgram();
    QVERIFY(B.W.ProgramPath().isEmpty());
    QVERIFY(!B.W.ProgramModified());

    // A kept copy brought back is unsaved work even when it looks like the start's list.
    B.W.TakeUnsavedProgram({"0 0 0 0 N"});
    QVERIFY(B.W.ProgramModified());
    B.W.SaveInstructionFile(Other);
    QVERIFY(!B.W.ProgramModified());
}

void TestEditState::checkerMarksLinesUntilTheListChanges() {
    StartedWorkbench B;
    B.SetProgram({"0 0 1 1 R ;", "0 0 1 2 R ;", ";komentar", "2 0 1 1 r ;"});
    B.W.CheckProgram();
    const InstructionListModel& L = B.W.List();
    auto Mark = [&](int Row) {
        return L.index(Row).data(InstructionListModel::FindingRole).toString();
    };
    QVERIFY(Mark(0).isEmpty());
    QVERIFY(Mark(1).startsWith(QStringLiteral("Riadok 2 ")));
    QCOMPARE(Mark(2), QStringLiteral("Riadok 3 obsahuje len komentár."));
    // Two findings on one line: both, a line each.
    QVERIFY(Mark(3).contains(QLatin1Char('\n')));
    QCOMPARE(L.index(1).data(Qt::ToolTipRole).toString(), Mark(1));
    // A line without a finding leaves the tooltip to the list.
    QVERIFY(!L.index(0).data(Qt::ToolTipRole).isValid());

    // Selecting is no change; editing any line is.
    B.W.List().Select(2);
    QVERIFY(L.HasFindings());
    QSignalSpy Repaint(&B.W.List(), &QAbstractItemModel::dataChanged);
    B.W.List().Replace(0, "0 0 1 1 L ;");
    QVERIFY(!L.HasFindings());
    QVERIFY(Mark(1).isEmpty());
    QVERIFY(std::any_of(Repaint.begin(), Repaint.end(), [](const QList<QVariant>& Args) {
        return Args[0].toModelIndex().row() == 0 && Args[1].toModelIndex().row() == 3;
    }));
}

void TestEditState::memoLineNamesItsProgramLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("row");
    QTest::newRow("a line's finding") << "Kontrola: Riadok 12 sa nikdy nevykoná." << 11;
    QTest::newRow("the first line") << "Kontrola: Riadok 1 obsahuje len komentár." << 0;
    QTest::newRow("the program as a whole") << "Kontrola: program je v poriadku." << -1;
    QTest::newRow("a halt line") << "Stroj sa zastavil. Riadok 3" << -1;
    QTest::newRow("no number") << "Kontrola: Riadok x" << -1;
}

void TestEditState::memoLineNamesItsProgramLine() {
    QFETCH(QString, line);
    QFETCH(int, row);
    QCOMPARE(Workbench::FindingLine(line), row);
}

void TestEditState::keptCopyComesBackAndGoes() {
    QTemporaryDir Dir;
    const QString Folder = Dir.filePath(QStringLiteral("stav/vendax"));
    auto Copies = [&] {
        return QDir(Folder).entryList({QStringLiteral("*.tur")}, QDir::Files, QDir::Name);
    };
    QByteArrayList Lines{"0 0 1 1 R ;", "*1 \xe8 1 1 R ;x"};
    {
        // The folder does not exist yet: the first copy makes it.
        ProgramRecovery Kept(Folder);
        QVERIFY(Kept.Keep(Lines));
        QCOMPARE(InstructionFile::Read(Kept.Path()), Lines);
        // A later copy replaces it whole, with no temporary file left beside it.
        QVERIFY(Kept.Keep({"0 0 0 0 N"}));
        QCOMPARE(Copies(), QStringList{QFileInfo(Kept.Path()).fileName()});
        Kept.Discard();
        QVERIFY(Copies().isEmpty());
        QVERIFY(Kept.Keep(Lines));
        // Gone without discarding, as after a crash: the copy stays for the next start.
    }
    ProgramRecovery Next(Folder);
    QCOMPARE(*Next.Find(), Lines);
    Next.DropFound();
    QVERIFY(Copies().isEmpty());
    QVERIFY(!Next.Find());
}

// Two windows at once each keep their own copy, and neither offers the other's while it
// runs; a copy whose window was killed is offered to one start only.
void TestEditState::keptCopiesOfWindowsRunningTogether() {
    QTemporaryDir Dir;
    const QString Folder = Dir.path();
    auto First = std::make_unique<ProgramRecovery>(Folder);
    ProgramRecovery Second(Folder);
    QVERIFY(First->Keep({"1 0 1 1 R ;"}));
    QVERIFY(Second.Keep({"2 0 1 1 R ;"}));
    QVERIFY(First->Path() != Second.Path());
    QVERIFY(!Second.Find());
    QVERIFY(!First->Find());
    // The second window's copy goes with it; the first's stays.
    Second.Discard();
    QCOMPARE(InstructionFile::Read(First->Path()), QByteArrayList{"1 0 1 1 R ;"});

    // A window killed: its lock names a process that no longer runs.
    QProcess Gone;
    Gone.start(QStringLiteral("true"), QStringList());
    QVERIFY(Gone.waitForStarted());
    const qint64 Pid = Gone.processId();
    QVERIFY(Gone.waitForFinished());
    const QString Killed = QDir(Folder).filePath(QStringLiteral("neulozeny-program-1.tur"));
    WriteFileAtomically(Killed, "3 0 1 1 R ;\r\n");
    WriteFileAtomically(Killed + QStringLiteral(".lock"), QByteArray::number(Pid) + "\nvendax\n" +
                                                              QSysInfo::machineHostName().toUtf8() +
                                                              "\n");
    // An older copy from before copies had owners waits for the start after.
    const QString Old = QDir(Folder).filePath(QStringLiteral("neulozeny-program.tur"));
    WriteFileAtomically(Old, "4 0 1 1 R ;\r\n");
    {
        QFile F(Old);
        QVERIFY(F.open(QIODevice::ReadWrite));
        QVERIFY(F.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime));
    }

    ProgramRecovery Start(Folder);
    auto Together = std::make_unique<ProgramRecovery>(Folder);
    QCOMPARE(*Start.Find(), QByteArrayList{"3 0 1 1 R ;"});
    // Another window starting meanwhile is offered the next one, not the same.
    QCOMPARE(*Together->Find(), QByteArrayList{"4 0 1 1 R ;"});
    Start.DropFound();
    QVERIFY(!QFile::exists(Killed));
    QVERIFY(!QFile::exists(Killed + QStringLiteral(".lock")));
    // Neither taken nor refused: when that window goes, the copy is there for the next.
    Together = std::make_unique<ProgramRecovery>(Folder);
    QCOMPARE(*Together->Find(), QByteArrayList{"4 0 1 1 R ;"});
    Together->DropFound();

    // The first window goes without letting its copy go: now it is there to offer.
    QVERIFY(!Start.Find());
    First.reset();
    QCOMPARE(*Start.Find(), QByteArrayList{"1 0 1 1 R ;"});
}

void TestEditState::keptCopyNamesItsProgramsFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("fromEarlierVersion");
    QTest::newRow("a program opened from a file")
        << QStringLiteral("/home/ž/úlohy/súčet.tur") << false;
    QTest::newRow("a program that has no file yet") << QString() << false;
    QTest::newRow("a copy kept before copies named their file") << QString() << true;
}

// The copy knows whose program it is, so the program comes back as that file's; copies
// kept before that come back as programs without a file, as they always did.
void TestEditState::keptCopyNamesItsProgramsFile() {
    QFETCH(QString, file);
    QFETCH(bool, fromEarlierVersion);
    QTemporaryDir Dir;
    const QByteArrayList Lines{"0 0 1 1 R ;"};
    if (fromEarlierVersion) {
        WriteFileAtomically(Dir.filePath(QStringLiteral("neulozeny-program-1.tur")),
                            "0 0 1 1 R ;\r\n");
    } else {
        ProgramRecovery Kept(Dir.path());
        // A program opened from another file first, then from this one (or New).
        QVERIFY(Kept.Keep(Lines, QStringLiteral("/tmp/iny.tur")));
        QVERIFY(Kept.Keep(Lines, file));
        // The copy itself stays a program file that opens anywhere.
        QCOMPARE(InstructionFile::Read(Kept.Path()), Lines);
    }
    ProgramRecovery Next(Dir.path());
    QCOMPARE(*Next.Find(), Lines);
    QCOMPARE(Next.FoundFilePath(), file);
    Next.DropFound();
    QCOMPARE(QDir(Dir.path()).entryList(QDir::Files), QStringList());

    // Taken, the program belongs to that file, and the memo says what came back.
    StartedWorkbench B;
    B.W.TakeUnsavedProgram(Lines, file);
    QCOMPARE(B.W.ProgramPath(), file);
    QVERIFY(B.W.ProgramModified());
    QCOMPARE(
        B.W.Log().Lines().last(),
        file.isEmpty()
            ? QStringLiteral("Neuložený program obnovený.")
            : QStringLiteral("Neuložený program zo súboru %1 obnovený.").arg(ShownFileName(file)));
}

QTEST_GUILESS_MAIN(TestEditState)
#include "TestEditState.moc"
