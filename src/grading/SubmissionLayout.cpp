// SPDX-License-Identifier: MIT
#include "grading/SubmissionLayout.h"

#include "files/FileFormats.h"
#include "grading/GradedTests.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <sys/stat.h>

namespace SubmissionLayout {

namespace {

const QString Tur = QStringLiteral(".tur");

bool IsProgramName(const QString& Name) {
    return Name.endsWith(Tur, Qt::CaseInsensitive);
}

QString Joined(const QString& Where, const QString& Path) {
    return Where.endsWith(QLatin1Char('/')) ? Where + Path : Where + QLatin1Char('/') + Path;
}

QString LastPart(const QString& Path) {
    return Path.mid(Path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool Hidden(const QString& Path) {
    for (const QString& Part : Path.split(QLatin1Char('/')))
        if (Part.startsWith(QLatin1Char('.')))
            return true;
    return false;
}

// Byte order of the names as UTF-8, as the shell's "*" sorts them with LC_ALL=C.
bool ByBytes(const QString& A, const QString& B) {
    return A.toUtf8() < B.toUtf8();
}

QString LeftOutText(const QString& Shown, const QString& Why) {
    return QCoreApplication::translate("SubmissionLayout", "Súbor %1 sa neoveruje: %2.")
        .arg(ShownFileName(Shown), Why);
}

// A program of one student, as found.
struct Candidate {
    QString Rel; // below the student's prefix
    int Depth = 0;
    QString Shown;
    QString Open;
    qint64 Index = -1;
};

struct Found {
    Student Who;
    QList<Candidate> Programs;
    QStringList Others;     // files that are no program
    QStringList Plugins;    // submissions that are no files
    QStringList OtherNames; // more names under the same participant number
};

QString Listed(QStringList Names) {
    constexpr int Most = 5;
    std::sort(Names.begin(), Names.end(), ByBytes);
    QStringList Shown;
    for (const QString& N : Names.mid(0, Most))
        Shown << EscapedControls(N);
    if (Names.size() > Most)
        Shown << QStringLiteral("…");
    return Shown.join(QStringLiteral(", "));
}

// The row's note on which program of the student is graded, as For reads it. Programs
// are sorted already.
QString NoteOf(const Found& F, GradedTests::Reader For) {
    using GradedTests::Say;
    const QString NotFiles =
        F.Plugins.isEmpty()
            ? QString()
            : Say(For, "SubmissionLayout",
                  QT_TRANSLATE_NOOP("SubmissionLayout", "; odovzdanie %1 sa neoveruje"))
                  .arg(F.Plugins.join(QStringLiteral(", ")));
    QString Note;
    if (F.Programs.isEmpty()) {
        Note = Say(For, "SubmissionLayout",
                   QT_TRANSLATE_NOOP("SubmissionLayout",
                                     "žiadny program: v odovzdaní nie je súbor *.tur"));
        if (!F.Others.isEmpty())
            Note += Say(For, "SubmissionLayout",
                        QT_TRANSLATE_NOOP("SubmissionLayout", " (je v ňom %1)"))
                        .arg(Listed(F.Others));
        return Note + NotFiles;
    }
    const Candidate& First = F.Programs.first();
    if (F.Programs.size() > 1) {
        QStringList All;
        for (const Candidate& C : F.Programs)
            All << C.Rel;
        const bool Deeper = F.Programs.last().Depth > First.Depth;
        Note = Say(For, "SubmissionLayout",
                   QT_TRANSLATE_NOOP("SubmissionLayout",
                                     "v odovzdaní sú viaceré programy (%1), overuje sa %2: %3"))
                   .arg(Listed(All), EscapedControls(First.Rel),
                        Deeper ? Say(For, "SubmissionLayout",
                                     QT_TRANSLATE_NOOP("SubmissionLayout",
                                                       "prvý podľa názvu, súbory priamo v "
                                                       "odovzdaní pred súbormi v podpriečinkoch"))
                               : Say(For, "SubmissionLayout",
                                     QT_TRANSLATE_NOOP("SubmissionLayout", "prvý podľa názvu")));
    }
    if (!NotFiles.isEmpty())
        Note += (Note.isEmpty() ? NotFiles.mid(2) : NotFiles);
    return Note;
}

// Which program of a student is graded, and the row's note that says so.
Row Chosen(Found& F, const QString& Shown) {
    Row R;
    R.Who = F.Who;
    R.Shown = Shown;
    std::sort(F.Programs.begin(), F.Programs.end(), [](const Candidate& A, const Candidate& B) {
        return A.Depth != B.Depth ? A.Depth < B.Depth : ByBytes(A.Rel, B.Rel);
    });
    R.Note = NoteOf(F, GradedTests::Reader::Person);
    R.FileNote = NoteOf(F, GradedTests::Reader::File);
    if (F.Programs.isEmpty())
        return R;
    const Candidate& First = F.Programs.first();
    R.Program = First.Shown;
    R.Open = First.Open;
    R.Index = First.Index;
    return R;
}

} // namespace

std::optional<Prefix> ParseName(const QString& Name) {
    // Moodle builds the prefix as clean_filename(FULL NAME with "_" made " " + "_" + the
    // participant's number) + "_assignsubmission_" + the plugin, and then "_" and a flat
    // file's own name, or the folder's "/" (since Moodle 4.1; before, a folder's name ended
    // in "_" too): the first "_digits_assignsubmission_" ends the name.
    static const QRegularExpression Shape(
        QStringLiteral("^(.+?)_([0-9]+)_assignsubmission_([a-z][a-z0-9]*)(?:_|$)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch M = Shape.match(Name);
    if (!M.hasMatch())
        return std::nullopt;
    Prefix P;
    P.FullName = M.captured(1);
    P.Participant = M.captured(2);
    P.Plugin = M.captured(3);
    P.Folder = M.captured(0);
    P.Rest = Name.mid(M.capturedLength(0));
    return P;
}

bool IsMoodle(const QList<Item>& Items) {
    for (const Item& I : Items)
        if (ParseName(I.Path.section(QLatin1Char('/'), 0, 0)))
            return true;
    return false;
}

Listing Moodle(const QString& Where, const QList<Item>& Items) {
    Listing L;
    L.Moodle = true;
    QMap<QString, Found> Students; // by participant
    QSet<QString> NotedTops;
    for (const Item& I : Items) {
        const QString Shown = Joined(Where, I.Path);
        const QString Top = I.Path.section(QLatin1Char('/'), 0, 0);
        const std::optional<Prefix> P = ParseName(Top);
        if (!I.LeftOut.isEmpty()) {
            L.Notes << QCoreApplication::translate("SubmissionLayout",
                                                   "Položka %1 sa neoveruje: %2.")
                           .arg(ShownFileName(Shown), I.LeftOut);
            // Its student still gets a row, if only to say that nothing could be graded.
            if (P && !Students.contains(P->Participant))
                Students[P->Participant].Who = Student{P->FullName, P->Participant, P->Folder};
            continue;
        }
        if (!P) {
            // A folder or a program beside the submissions is said once; other files (the
            // case file, the grading worksheet) are the teacher's own.
            const bool Said =
                I.Path.contains(QLatin1Char('/')) || I.What == Item::Folder || IsProgramName(Top);
            if (Said && !NotedTops.contains(Top)) {
                NotedTops.insert(Top);
                L.Notes << QCoreApplication::translate(
                               "SubmissionLayout",
                               "%1 sa neoveruje: názov nemá tvar odovzdania z Moodle "
                               "(Meno_číslo_assignsubmission_file_).")
                               .arg(ShownFileName(Joined(Where, Top)));
            }
            continue;
        }
        const bool InFolder = I.Path.contains(QLatin1Char('/')) || I.What == Item::Folder;
        QString Plugin = P->Plugin;
        // A folder names its plugin whole; only a flat file's own name follows the prefix.
        if (InFolder && !P->Rest.isEmpty())
            Plugin += QLatin1Char('_') +
                      (P->Rest.endsWith(QLatin1Char('_')) ? P->Rest.chopped(1) : P->Rest);
        Found& F = Students[P->Participant];
        // One number is one participant of the assignment: two names for it are a folder
        // put together by hand, and the teacher hears of it.
        if (!F.Who.Participant.isEmpty() && F.Who.FullName != P->FullName &&
            !F.OtherNames.contains(P->FullName)) {
            F.OtherNames << P->FullName;
            L.Notes << QCoreApplication::translate(
                           "SubmissionLayout",
                           "Účastník %1 má v odovzdaniach dve mená, %2 a %3: overuje "
                           "sa ako jeden študent.")
                           .arg(P->Participant, EscapedControls(F.Who.FullName),
                                EscapedControls(P->FullName));
        }
        // Named after the student's files where there are any: feedback goes back there.
        if (F.Who.Participant.isEmpty() ||
            (Plugin == QLatin1String("file") && !F.Who.Folder.endsWith(QLatin1String("_file_"))))
            F.Who = Student{P->FullName, P->Participant, InFolder ? Top : P->Folder};
        if (Plugin != QLatin1String("file")) {
            const QString Kind = QStringLiteral("assignsubmission_") + Plugin;
            if (!F.Plugins.contains(Kind))
                F.Plugins << Kind;
            continue;
        }
        const QString Rel = InFolder ? I.Path.section(QLatin1Char('/'), 1) : P->Rest;
        if (Rel.isEmpty())
            continue;
        const bool Program = IsProgramName(LastPart(Rel));
        if (I.What == Item::Folder) {
            if (Program)
                L.Notes << LeftOutText(
                    Shown, QCoreApplication::translate("SubmissionLayout", "je to priečinok"));
            continue;
        }
        if (Hidden(Rel)) {
            if (Program)
                L.Notes << LeftOutText(
                    Shown, QCoreApplication::translate("SubmissionLayout",
                                                       "názov sa začína bodkou (skrytý súbor)"));
            continue;
        }
        if (I.What == Item::Link) {
            if (Program)
                L.Notes << LeftOutText(
                    Shown, QCoreApplication::translate("SubmissionLayout",
                                                       "odkaz sa v odovzdaní nesleduje"));
            continue;
        }
        if (!Program) {
            F.Others << Rel;
            continue;
        }
        F.Programs << Candidate{Rel, static_cast<int>(Rel.count(QLatin1Char('/'))), Shown, I.Open,
                                I.Index};
    }
    QList<Found*> Order;
    QHash<QString, int> SameName;
    for (Found& F : Students) {
        Order << &F;
        ++SameName[F.Who.FullName];
    }
    std::sort(Order.begin(), Order.end(), [](const Found* A, const Found* B) {
        return A->Who.Folder != B->Who.Folder ? ByBytes(A->Who.Folder, B->Who.Folder)
                                              : A->Who.Participant < B->Who.Participant;
    });
    for (Found* F : Order) {
        // Two students of one name stay two rows a person can tell apart.
        const QString Name =
            SameName.value(F->Who.FullName) > 1
                ? QStringLiteral("%1 (%2)").arg(F->Who.FullName, F->Who.Participant)
                : F->Who.FullName;
        L.Rows << Chosen(*F, EscapedControls(Name));
    }
    return L;
}

QList<Item> Unwrapped(QList<Item> Items, QString* Where) {
    for (int Level = 0; Level < 4 && !Items.isEmpty() && !IsMoodle(Items); ++Level) {
        const QString Top = Items.first().Path.section(QLatin1Char('/'), 0, 0);
        const QString Below = Top + QLatin1Char('/');
        for (const Item& I : Items)
            if (!(I.Path == Top && I.What == Item::Folder) && !I.Path.startsWith(Below))
                return Items;
        QList<Item> Inner;
        for (Item I : Items) {
            if (I.Path == Top)
                continue;
            I.Path = I.Path.mid(Below.size());
            Inner << I;
        }
        *Where = Joined(*Where, Top);
        Items = Inner;
    }
    return Items;
}

Listing Plain(const QString& Where, const QList<Item>& Items) {
    Listing L;
    QList<const Item*> Programs;
    for (const Item& I : Items) {
        const QString Shown = Joined(Where, I.Path);
        if (!I.LeftOut.isEmpty()) {
            L.Notes << QCoreApplication::translate("SubmissionLayout",
                                                   "Položka %1 sa neoveruje: %2.")
                           .arg(ShownFileName(Shown), I.LeftOut);
            continue;
        }
        if (I.Path.contains(QLatin1Char('/')) || !IsProgramName(I.Path))
            continue;
        if (I.Path.startsWith(QLatin1Char('.')))
            L.Notes << LeftOutText(
                Shown, QCoreApplication::translate("SubmissionLayout",
                                                   "názov sa začína bodkou (skrytý súbor)"));
        else if (I.What == Item::Link)
            L.Notes << LeftOutText(Shown, QCoreApplication::translate(
                                              "SubmissionLayout", "odkaz sa v archíve nesleduje"));
        else if (I.What == Item::Folder)
            L.Notes << LeftOutText(
                Shown, QCoreApplication::translate("SubmissionLayout", "je to priečinok"));
        else
            Programs << &I;
    }
    std::sort(Programs.begin(), Programs.end(),
              [](const Item* A, const Item* B) { return ByBytes(A->Path, B->Path); });
    for (const Item* I : Programs) {
        Row R;
        R.Program = Joined(Where, I->Path);
        R.Shown = ShownFileName(R.Program);
        R.Open = I->Open;
        R.Index = I->Index;
        L.Rows << R;
    }
    return L;
}

QString FolderError(const QString& Folder, const QString& Why) {
    return QCoreApplication::translate("SubmissionLayout", "Priečinok %1 nemožno prečítať: %2.")
        .arg(ShownFileName(Folder), Why);
}

QList<QByteArray> Entries(const QByteArray& Path, const QString& Shown) {
    DIR* Dir = ::opendir(Path.constData());
    if (!Dir)
        throw FileError(FolderError(Shown, SystemErrorText(errno)));
    QList<QByteArray> Names;
    for (;;) {
        errno = 0;
        const dirent* D = ::readdir(Dir);
        if (!D) {
            const int Error = errno;
            ::closedir(Dir);
            if (Error != 0)
                throw FileError(FolderError(Shown, SystemErrorText(Error)));
            break;
        }
        const QByteArray Name(D->d_name);
        if (Name != "." && Name != "..")
            Names << Name;
    }
    std::sort(Names.begin(), Names.end());
    return Names;
}

namespace {

// Deeper than this a student's subfolders are not followed.
constexpr int MaxDepth = 16;

void Walk(const QByteArray& Root, const QByteArray& Rel, int Depth, const QString& Folder,
          QList<Item>& Items) {
    const QByteArray Path = Rel.isEmpty() ? Root : Root + '/' + Rel;
    for (const QByteArray& Name : Entries(Path, FileNameFromBytes(Path))) {
        const QByteArray Child = Rel.isEmpty() ? Name : Rel + '/' + Name;
        struct stat St {};
        Item I;
        I.Path = ReadableFileName(FileNameFromBytes(Child));
        I.Open = FileNameFromBytes(Root + '/' + Child);
        if (::lstat((Root + '/' + Child).constData(), &St) != 0)
            I.What = Item::Other;
        else if (S_ISLNK(St.st_mode))
            I.What = Item::Link;
        else if (S_ISDIR(St.st_mode))
            I.What = Item::Folder;
        else
            I.What = S_ISREG(St.st_mode) ? Item::File : Item::Other;
        Items << I;
        if (Items.size() > MaxItems)
            throw FileError(
                QCoreApplication::translate("SubmissionLayout",
                                            "Priečinok %1 nemožno prečítať: má viac ako %2 "
                                            "súborov a priečinkov, čo je najviac pre odovzdania.")
                    .arg(ShownFileName(Folder))
                    .arg(MaxItems),
                FileError::TooLarge);
        if (I.What == Item::Folder && Depth < MaxDepth)
            Walk(Root, Child, Depth + 1, Folder, Items);
    }
}

} // namespace

QList<Item> FolderItems(const QString& Folder) {
    QByteArray Root = FileNameToBytes(Folder);
    while (Root.size() > 1 && Root.endsWith('/'))
        Root.chop(1);
    QList<Item> Items;
    Walk(Root, QByteArray(), 0, Folder, Items);
    return Items;
}

bool IsMoodleFolder(const QString& Folder) {
    struct stat St {};
    const QByteArray Path = FileNameToBytes(Folder);
    if (::stat(Path.constData(), &St) != 0 || !S_ISDIR(St.st_mode))
        return false;
    try {
        for (const QByteArray& Name : Entries(Path, Folder))
            if (ParseName(ReadableFileName(FileNameFromBytes(Name))))
                return true;
    } catch (const FileError&) {
    }
    return false;
}

} // namespace SubmissionLayout
