// SPDX-License-Identifier: MIT
#include "files/FileFormats.h"

#include "files/Cp1250.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <new>

#include <pthread.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char Cr = '\r';
constexpr char Lf = '\n';
constexpr char CtrlZ = 26;

// Moves past one line end at Pos, if there is one: CR LF, CR or LF.
void SkipLineEnd(const QByteArray& Bytes, qsizetype& Pos) {
    if (Pos >= Bytes.size())
        return;
    if (Bytes[Pos] == Cr) {
        ++Pos;
        if (Pos < Bytes.size() && Bytes[Pos] == Lf)
            ++Pos;
    } else if (Bytes[Pos] == Lf) {
        ++Pos;
    }
}

// The messages of this file, under one name for their translation.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(FileFormats)
};

// Pattern is marked with QT_TRANSLATE_NOOP under "FileFormats" and translated here.
[[noreturn]] void Fail(const char* Pattern, const QString& Path, const QString& Why,
                       FileError::Kind Kind = FileError::Unreadable) {
    const QString Shown = QCoreApplication::translate("FileFormats", Pattern);
    // "Súbor  nemožno…" with an empty name would read as a typing error.
    if (Path.isEmpty())
        throw FileError(QString(Shown)
                            .replace(QStringLiteral(" %1"), QString())
                            .arg(Tr::tr("chýba názov súboru")),
                        Kind);
    throw FileError(Shown.arg(ShownFileName(Path), Why), Kind);
}

// A path's folder as the system sees it: "." for a bare name.
QByteArray FolderOf(const QByteArray& Name) {
    const qsizetype Slash = Name.lastIndexOf('/');
    if (Slash < 0)
        return QByteArrayLiteral(".");
    if (Slash == 0)
        return QByteArrayLiteral("/");
    return Name.left(Slash);
}

QString ShownFolder(const QByteArray& Folder) {
    return ShownFileName(FileNameFromBytes(Folder));
}

// ENOENT and ENOTDIR name the path, not the part of it at fault: the file itself, or a
// folder on the way that is missing or is a file.
QString WhyNotThere(const QByteArray& Name, int Errno) {
    QByteArray Folder = FolderOf(Name);
    // The innermost folder that exists decides.
    QByteArray Missing;
    struct stat St {};
    while (::stat(Folder.constData(), &St) != 0 && errno == ENOENT) {
        Missing = Folder;
        const QByteArray Up = FolderOf(Folder);
        if (Up == Folder)
            break;
        Folder = Up;
    }
    if (!Missing.isEmpty())
        return Tr::tr("priečinok %1 neexistuje").arg(ShownFolder(Missing));
    if (Errno == EACCES)
        return Tr::tr("nemáte prístup do priečinka %1").arg(ShownFolder(FolderOf(Name)));
    if (Errno == ENOTDIR || (::stat(Folder.constData(), &St) == 0 && !S_ISDIR(St.st_mode))) {
        // Find the part of the path that is a file.
        QByteArray Part = FolderOf(Name);
        while (::stat(Part.constData(), &St) == 0 && !S_ISDIR(St.st_mode)) {
            const QByteArray Up = FolderOf(Part);
            if (Up == Part || ::stat(Up.constData(), &St) != 0 || S_ISDIR(St.st_mode))
                break;
            Part = Up;
        }
        return Tr::tr("%1 nie je priečinok").arg(ShownFolder(Part));
    }
    return SystemErrorText(Errno);
}

QString WhyNotRegular(mode_t Mode) {
    if (S_ISDIR(Mode))
        return Tr::tr("je to priečinok");
    if (S_ISFIFO(Mode))
        return Tr::tr("je to rúra (FIFO), nie obyčajný súbor");
    if (S_ISSOCK(Mode))
        return Tr::tr("je to soket, nie obyčajný súbor");
    if (S_ISCHR(Mode) || S_ISBLK(Mode))
        return Tr::tr("je to zariadenie, nie obyčajný súbor");
    return Tr::tr("nie je to obyčajný súbor");
}

// Opened says whether the name was found and the open itself failed.
QString WhyNotRead(const QByteArray& Name, int Errno, bool Opened) {
    if (Errno == EACCES && Opened)
        return Tr::tr("nemáte právo ho čítať");
    if (Errno == ENOENT || Errno == ENOTDIR || Errno == EACCES)
        return WhyNotThere(Name, Errno);
    return SystemErrorText(Errno);
}

// A file opened for reading, refused unless it is a regular file. The check comes before
// the open (a FIFO would block there, and opening some devices has effects of its own)
// and again on the open file, in case the name was swapped for something else between.
class InputFile {
public:
    explicit InputFile(const QString& Path) : m_path(Path) {
        if (Path.isEmpty())
            Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno otvoriť: %2."), Path,
                 QString());
        const QByteArray Name = FileNameToBytes(Path);
        struct stat St {};
        if (::stat(Name.constData(), &St) != 0)
            Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno otvoriť: %2."), Path,
                 WhyNotRead(Name, errno, false));
        if (!S_ISREG(St.st_mode))
            Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno otvoriť: %2."), Path,
                 WhyNotRegular(St.st_mode));
        do
            m_fd = ::open(Name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        while (m_fd < 0 && errno == EINTR);
        if (m_fd < 0)
            Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno otvoriť: %2."), Path,
                 WhyNotRead(Name, errno, true));
        if (::fstat(m_fd, &St) != 0 || !S_ISREG(St.st_mode)) {
            const QString Why = WhyNotRegular(St.st_mode);
            Close();
            Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno otvoriť: %2."), Path, Why);
        }
        m_size = St.st_size;
    }
    ~InputFile() { Close(); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    qint64 Size() const { return m_size; }

    // Up to Max bytes; 0 at the end of the file. Throws FileError.
    qint64 Read(char* Data, qint64 Max) {
        ssize_t N;
        do
            N = ::read(m_fd, Data, static_cast<size_t>(Max));
        while (N < 0 && errno == EINTR);
        if (N < 0)
            Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno prečítať: %2."), m_path,
                 SystemErrorText(errno));
        return N;
    }

    // Appends up to Max bytes to Bytes; false at the end of the file.
    bool ReadInto(QByteArray& Bytes, qint64 Max) {
        const qsizetype Old = Bytes.size();
        Bytes.resize(Old + static_cast<qsizetype>(Max));
        const qint64 N = Read(Bytes.data() + Old, Max);
        Bytes.resize(Old + static_cast<qsizetype>(N));
        return N > 0;
    }

    int Release() {
        const int Fd = m_fd;
        m_fd = -1;
        return Fd;
    }

private:
    void Close() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
};

constexpr qint64 Chunk = 64 * 1024;

// A write beyond the file size limit (ulimit -f) would end the program by a signal; with
// the signal ignored the write fails with EFBIG and is reported like a full disk.
void IgnoreFileSizeSignal() {
    static const bool Done = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)Done;
}

// A save's temporary file must not outlive a process that a signal ends mid-save (Ctrl+C,
// a kill, a closed terminal). For each signal whose action is still the default one, a
// handler is installed while any save runs: it unlinks the temporary files of the saves in
// progress and ends the process as the signal would have. Only async-signal-safe calls are
// made there: the paths wait in preallocated slots, marked by lock-free atomics. A signal
// the program ignores or handles itself is left alone, and the save then goes on.
namespace InterruptedSave {

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int SignalCount = 3;
constexpr int SlotCount = 16;
constexpr std::size_t PathMax = 4096;

enum : int { Free = 0, Taken = 1, Armed = 2 };

// Zeroed as the program loads, with no code run before main: a constructor that set only
// State would touch each slot's page at every start, saves or not.
struct Slot {
    std::atomic<int> State{Free};
    char Path[PathMax]{};
};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads the slots");

Slot Slots[SlotCount];
std::mutex Lock;
int Saves = 0; // saves in progress, under Lock
struct sigaction Previous[SignalCount];
bool Installed[SignalCount] = {};

extern "C" void RemoveTempsAndEnd(int Signal) {
    const int Saved = errno;
    for (Slot& S : Slots)
        if (S.State.load() == Armed)
            ::unlink(S.Path);
    struct sigaction Default {};
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    ::sigaction(Signal, &Default, nullptr);
    // Blocked until the handler returns, then delivered with its default action.
    ::raise(Signal);
    errno = Saved;
}

sigset_t SignalSet() {
    sigset_t Set;
    sigemptyset(&Set);
    for (const int S : Signals)
        sigaddset(&Set, S);
    return Set;
}

// Holds the handlers for as long as a save runs, and one slot for its temporary file.
class Guard {
public:
    Guard() {
        std::lock_guard<std::mutex> Hold(Lock);
        if (Saves++ > 0)
            return;
        for (int I = 0; I < SignalCount; ++I) {
            Installed[I] = false;
            if (::sigaction(Signals[I], nullptr, &Previous[I]) != 0 ||
                (Previous[I].sa_flags & SA_SIGINFO) || Previous[I].sa_handler != SIG_DFL)
                continue;
            struct sigaction Ours {};
            Ours.sa_handler = RemoveTempsAndEnd;
            sigfillset(&Ours.sa_mask);
            Installed[I] = ::sigaction(Signals[I], &Ours, nullptr) == 0;
        }
    }
    ~Guard() {
        Disarm();
        std::lock_guard<std::mutex> Hold(Lock);
        if (--Saves > 0)
            return;
        for (int I = 0; I < SignalCount; ++I)
            if (Installed[I])
                ::sigaction(Signals[I], &Previous[I], nullptr);
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    // Opens the temporary file as ::open does and, when it was created, records it, with
    // the signals held back in this thread in between, so that no signal sees the file
    // before it is recorded. A path too long for a slot, or no free slot, goes unrecorded.
    int Create(const QByteArray& Path, int Flags, mode_t Mode) {
        const sigset_t Set = SignalSet();
        sigset_t Old;
        pthread_sigmask(SIG_BLOCK, &Set, &Old);
        const int Fd = ::open(Path.constData(), Flags, Mode);
        const int Err = errno;
        if (Fd >= 0 && static_cast<std::size_t>(Path.size()) < PathMax) {
            for (Slot& S : Slots) {
                int Expected = Free;
                if (S.State.compare_exchange_strong(Expected, Taken)) {
                    std::memcpy(S.Path, Path.constData(),
                                static_cast<std::size_t>(Path.size()) + 1);
                    S.State.store(Armed);
                    m_slot = &S;
                    break;
                }
            }
        }
        pthread_sigmask(SIG_SETMASK, &Old, nullptr);
        errno = Err;
        return Fd;
    }
    // The temporary file is gone: renamed over the target, or removed.
    void Disarm() {
        if (m_slot)
            m_slot->State.store(Free);
        m_slot = nullptr;
    }

private:
    Slot* m_slot = nullptr;
};

} // namespace InterruptedSave

bool WriteAll(int Fd, const char* Data, qint64 Size) {
    while (Size > 0) {
        const ssize_t N = ::write(Fd, Data, static_cast<size_t>(std::min<qint64>(Size, 1 << 30)));
        if (N < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (N == 0) {
            errno = ENOSPC;
            return false;
        }
        Data += N;
        Size -= N;
    }
    return true;
}

// Where a save really goes: a symbolic link is followed to the file it names, also when
// that file does not exist yet.
QByteArray ResolveLinks(QByteArray Name) {
    for (int Depth = 0; Depth < 40; ++Depth) {
        struct stat St {};
        if (::lstat(Name.constData(), &St) != 0 || !S_ISLNK(St.st_mode))
            return Name;
        QByteArray Target(static_cast<qsizetype>(St.st_size > 0 ? St.st_size : 4096) + 1,
                          Qt::Uninitialized);
        const ssize_t N = ::readlink(Name.constData(), Target.data(), Target.size());
        if (N < 0 || N >= Target.size())
            return Name;
        Target.truncate(N);
        if (!Target.startsWith('/') && Name.contains('/'))
            Target = FolderOf(Name) + '/' + Target;
        Name = Target;
    }
    return Name; // a loop: the stat below reports it
}

} // namespace

QString OutOfMemoryText() {
    return Tr::tr("Nedostatok pamäte. Príkaz sa nedokončil.");
}

QString ErrorText(const std::exception& E) {
    if (dynamic_cast<const std::bad_alloc*>(&E) || dynamic_cast<const std::length_error*>(&E))
        return OutOfMemoryText();
    return QString::fromUtf8(E.what());
}

QString FileNameFromBytes(const QByteArray& Name) {
    QString Out;
    Out.reserve(Name.size());
    const auto* P = reinterpret_cast<const unsigned char*>(Name.constData());
    const qsizetype Size = Name.size();
    qsizetype I = 0;
    while (I < Size) {
        const unsigned char B = P[I];
        // A well-formed UTF-8 sequence, shortest form, no surrogates.
        int Len = 0;
        char32_t C = 0;
        if (B < 0x80) {
            Len = 1;
            C = B;
        } else if (B >= 0xC2 && B <= 0xDF) {
            Len = 2;
            C = B & 0x1F;
        } else if (B >= 0xE0 && B <= 0xEF) {
            Len = 3;
            C = B & 0x0F;
        } else if (B >= 0xF0 && B <= 0xF4) {
            Len = 4;
            C = B & 0x07;
        }
        bool Ok = Len > 0 && I + Len <= Size;
        for (int K = 1; Ok && K < Len; ++K) {
            if ((P[I + K] & 0xC0) != 0x80)
                Ok = false;
            else
                C = (C << 6) | (P[I + K] & 0x3F);
        }
        if (Ok && ((Len == 3 && (C < 0x800 || (C >= 0xD800 && C <= 0xDFFF))) ||
                   (Len == 4 && (C < 0x10000 || C > 0x10FFFF))))
            Ok = false;
        if (!Ok) {
            Out.append(QChar(static_cast<char16_t>(0xDC00 + B)));
            ++I;
            continue;
        }
        if (C >= 0x10000) {
            Out.append(QChar(QChar::highSurrogate(C)));
            Out.append(QChar(QChar::lowSurrogate(C)));
        } else {
            Out.append(QChar(static_cast<char16_t>(C)));
        }
        I += Len;
    }
    return Out;
}

QByteArray FileNameToBytes(const QString& Name) {
    QByteArray Out;
    Out.reserve(Name.size());
    qsizetype Start = 0;
    for (qsizetype I = 0; I < Name.size(); ++I) {
        const char16_t U = Name[I].unicode();
        const bool Paired = I > 0 && Name[I - 1].isHighSurrogate();
        if (U >= 0xDC80 && U <= 0xDCFF && !Paired) {
            Out += QStringView(Name).mid(Start, I - Start).toUtf8();
            Out += static_cast<char>(U - 0xDC00);
            Start = I + 1;
        }
    }
    Out += QStringView(Name).mid(Start).toUtf8();
    return Out;
}

QString ReadableFileName(const QString& Name) {
    const QString Native = QDir::toNativeSeparators(Name);
    QString Out;
    Out.reserve(Native.size());
    const QChar Separator = QDir::separator();
    qsizetype From = 0;
    while (From <= Native.size()) {
        qsizetype To = Native.indexOf(Separator, From);
        if (To < 0)
            To = Native.size();
        const QStringView Part = QStringView(Native).mid(From, To - From);
        bool Utf8 = true;
        for (qsizetype I = 0; I < Part.size() && Utf8; ++I) {
            const QChar C = Part[I];
            if (C.isHighSurrogate() && I + 1 < Part.size() && Part[I + 1].isLowSurrogate())
                ++I;
            else if (C.isSurrogate())
                Utf8 = false;
        }
        // Decided part by part: a folder named in UTF-8 keeps its name beside a file
        // unpacked from an old archive.
        Out += Utf8 ? Part.toString() : Cp1250::ToUnicode(FileNameToBytes(Part.toString()));
        if (To < Native.size())
            Out += Separator;
        From = To + 1;
    }
    return Out;
}

QString EscapedControls(const QString& Text) {
    QString Out;
    Out.reserve(Text.size());
    for (const QChar C : Text) {
        const char16_t U = C.unicode();
        if (U == '\n')
            Out += QStringLiteral("\\n");
        else if (U == '\t')
            Out += QStringLiteral("\\t");
        else if (U == '\r')
            Out += QStringLiteral("\\r");
        else if (U < 0x20 || U == 0x7F)
            Out += QStringLiteral("\\%1").arg(static_cast<int>(U), 3, 8, QLatin1Char('0'));
        else if (U >= 0x80 && U < 0xA0)
            Out += QStringLiteral("\\u%1").arg(static_cast<int>(U), 4, 16, QLatin1Char('0'));
        else
            Out += C;
    }
    return Out;
}

QString ShownFileName(const QString& Name) {
    return EscapedControls(ReadableFileName(Name));
}

bool DropByteOrderMark(QByteArray& Bytes) {
    if (!Bytes.startsWith("\xEF\xBB\xBF"))
        return false;
    Bytes.remove(0, 3);
    return true;
}

QString ByteOrderMarkText(const QString& Path) {
    return Tr::tr("Na začiatku súboru %1 bola vynechaná značka poradia bajtov UTF-8 "
                  "(BOM).")
        .arg(ShownFileName(Path));
}

QString SystemErrorText(int Errno) {
    switch (Errno) {
    case ENOENT:
        return Tr::tr("súbor neexistuje");
    case EACCES:
        return Tr::tr("prístup zamietnutý");
    case EPERM:
        return Tr::tr("operácia nie je povolená");
    case EROFS:
        return Tr::tr("súborový systém je len na čítanie");
    case ENOSPC:
        return Tr::tr("na disku nie je voľné miesto");
#ifdef EDQUOT
    case EDQUOT:
        return Tr::tr("prekročená disková kvóta");
#endif
    case EFBIG:
        return Tr::tr("súbor by prekročil povolenú veľkosť (ulimit -f)");
    case EISDIR:
        return Tr::tr("je to priečinok");
    case ENOTDIR:
        return Tr::tr("časť cesty nie je priečinok");
    case ELOOP:
        return Tr::tr("symbolické odkazy tvoria slučku");
    case ENAMETOOLONG:
        return Tr::tr("názov je príliš dlhý");
    case EIO:
        return Tr::tr("chyba vstupu a výstupu zariadenia");
    case EMFILE:
    case ENFILE:
        return Tr::tr("príliš veľa otvorených súborov");
    case ENOMEM:
        return Tr::tr("nedostatok pamäte");
    case ETXTBSY:
    case EBUSY:
        return Tr::tr("súbor sa práve používa");
    case ENXIO:
    case ENODEV:
        return Tr::tr("zariadenie nie je dostupné");
    case EEXIST:
        return Tr::tr("súbor už existuje");
    case EPIPE:
        return Tr::tr("čitateľ výstupu skončil");
    case EBADF:
        return Tr::tr("nie je otvorený na zápis");
    case EINVAL:
        return Tr::tr("neplatná operácia so súborom");
    case EAGAIN:
        return Tr::tr("zariadenie nie je pripravené");
    default:
        return Tr::tr("systémová chyba č. %1").arg(Errno);
    }
}

QByteArray ReadFileHead(const QString& Path, qint64 MaxBytes) {
    InputFile File(Path);
    QByteArray Bytes;
    while (Bytes.size() < MaxBytes &&
           File.ReadInto(Bytes, std::min<qint64>(Chunk, MaxBytes - Bytes.size())))
        ;
    return Bytes;
}

int OpenInputFile(const QString& Path, qint64* Size) {
    InputFile File(Path);
    if (Size)
        *Size = File.Size();
    return File.Release();
}

QByteArray ReadFileBytes(const QString& Path) {
    InputFile File(Path);
    QByteArray Bytes;
    Bytes.reserve(static_cast<qsizetype>(File.Size()));
    while (File.ReadInto(Bytes, Chunk))
        ;
    return Bytes;
}

void WriteFileAtomically(const QString& Path, const QByteArray& Bytes) {
    IgnoreFileSizeSignal();
    if (Path.isEmpty())
        Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno vytvoriť: %2."), Path, QString());
    const QByteArray Target = ResolveLinks(FileNameToBytes(Path));
    const QByteArray Folder = FolderOf(Target);

    struct stat Old {};
    const bool Exists = ::stat(Target.constData(), &Old) == 0;
    if (!Exists && errno != ENOENT)
        Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno vytvoriť: %2."), Path,
             WhyNotThere(Target, errno));
    // Renaming over a device node or a FIFO would put a plain file in its place.
    if (Exists && !S_ISREG(Old.st_mode))
        Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno vytvoriť: %2."), Path,
             WhyNotRegular(Old.st_mode));
    if (Exists && ::faccessat(AT_FDCWD, Target.constData(), W_OK, AT_EACCESS) != 0)
        Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno vytvoriť: %2."), Path,
             errno == EACCES ? Tr::tr("súbor je len na čítanie") : SystemErrorText(errno));

    // The temporary file is hidden beside the target, so that the rename stays within one
    // file system. It is private until it gets the old file's permissions.
    const qsizetype Slash = Target.lastIndexOf('/');
    // Shortened, so that a name near the system's limit still leaves room for the rest.
    const QByteArray Base = Target.mid(Slash + 1).left(200);
    QByteArray Temp;
    int Fd = -1;
    InterruptedSave::Guard Guard;
    for (int Try = 0; Try < 100 && Fd < 0; ++Try) {
        Temp = (Slash < 0 ? QByteArray() : Target.left(Slash + 1)) + '.' + Base + '.' +
               QByteArray::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 36) + ".tmp";
        Fd = Guard.Create(Temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          Exists ? 0600 : 0666);
        if (Fd < 0 && errno != EEXIST && errno != EINTR)
            break;
    }
    bool InPlace = false;
    if (Fd < 0) {
        const int Err = errno;
        // A folder that takes no new file may still hold a file that can be rewritten.
        if (Exists && (Err == EACCES || Err == EPERM || Err == EROFS)) {
            Fd = ::open(Target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            struct stat Now {};
            if (Fd >= 0 && (::fstat(Fd, &Now) != 0 || !S_ISREG(Now.st_mode))) {
                ::close(Fd);
                Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno vytvoriť: %2."), Path,
                     WhyNotRegular(Now.st_mode));
            }
            if (Fd >= 0 && ::ftruncate(Fd, 0) != 0) {
                const int TruncErr = errno;
                ::close(Fd);
                Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno zapísať: %2."), Path,
                     SystemErrorText(TruncErr));
            }
            InPlace = Fd >= 0;
        }
        if (Fd < 0) {
            QString Why;
            if (Err == EACCES || Err == EPERM)
                Why = Tr::tr("do priečinka %1 nemožno zapisovať").arg(ShownFolder(Folder));
            else if (Err == ENOENT || Err == ENOTDIR)
                Why = WhyNotThere(Target, Err);
            else
                Why = SystemErrorText(Err);
            Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno vytvoriť: %2."), Path, Why);
        }
    }

    const auto Abandon = [&](const char* Pattern, int Err) {
        ::close(Fd);
        if (!InPlace)
            ::unlink(Temp.constData());
        Fail(Pattern, Path, SystemErrorText(Err));
    };
    if (!WriteAll(Fd, Bytes.constData(), Bytes.size()))
        Abandon(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno zapísať: %2."), errno);
    // A full disk or a failing network share may only tell at the sync.
    if (::fsync(Fd) != 0 && errno != EINVAL && errno != EROFS)
        Abandon(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno zapísať: %2."), errno);
    if (Exists && !InPlace) {
        // Owner first: a change of owner clears the set-id bits that the mode restores.
        // Only root may give a file away; anyone may keep a group they belong to.
        if (Old.st_uid != ::geteuid() || Old.st_gid != ::getegid()) {
            if (::fchown(Fd, Old.st_uid, Old.st_gid) != 0)
                (void)::fchown(Fd, static_cast<uid_t>(-1), Old.st_gid);
        }
        (void)::fchmod(Fd, Old.st_mode & 07777);
    }
    if (::close(Fd) != 0) {
        const int Err = errno;
        if (!InPlace)
            ::unlink(Temp.constData());
        Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno zapísať: %2."), Path,
             SystemErrorText(Err));
    }
    if (!InPlace && ::rename(Temp.constData(), Target.constData()) != 0) {
        const int Err = errno;
        ::unlink(Temp.constData());
        Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno uložiť: %2."), Path,
             SystemErrorText(Err));
    }
    Guard.Disarm();
}

namespace InstructionFile {

QByteArrayList Parse(const QByteArray& Bytes) {
    const qsizetype Nul = Bytes.indexOf('\0');
    const qsizetype End = Nul < 0 ? Bytes.size() : Nul;
    QByteArrayList Lines;
    qsizetype Start = 0;
    for (qsizetype Pos = 0; Pos < End; ++Pos) {
        const char C = Bytes[Pos];
        if (C != Cr && C != Lf)
            continue;
        Lines << Bytes.mid(Start, Pos - Start);
        if (C == Cr && Pos + 1 < End && Bytes[Pos + 1] == Lf)
            ++Pos;
        Start = Pos + 1;
    }
    if (Start < End)
        Lines << Bytes.mid(Start, End - Start);
    return Lines;
}

QByteArray Serialize(const QByteArrayList& Lines) {
    QByteArray Out;
    qsizetype Size = 0;
    for (const QByteArray& Line : Lines)
        Size += Line.size() + 2;
    Out.reserve(Size);
    for (const QByteArray& Line : Lines) {
        Out += Line;
        Out += "\r\n";
    }
    return Out;
}

bool LineCounter::Feed(const char* Data, qsizetype Size) {
    for (qsizetype I = 0; I < Size && !m_ended; ++I) {
        const char C = Data[I];
        if (C == '\0') {
            m_ended = true;
        } else if (C == Cr) {
            ++m_ends;
            m_afterCr = true;
            m_inLine = false;
        } else if (C == Lf) {
            // The LF of a CR LF belongs to the line end the CR began.
            if (!m_afterCr)
                ++m_ends;
            m_afterCr = false;
            m_inLine = false;
        } else {
            m_afterCr = false;
            m_inLine = true;
        }
    }
    return !m_ended;
}

namespace {

// Bytes already in memory, handed out as a file hands them to InputFile::ReadInto.
class BytesSource {
public:
    explicit BytesSource(const QByteArray& Bytes) : m_bytes(Bytes) {}
    qint64 Size() const { return m_bytes.size(); }
    bool ReadInto(QByteArray& Bytes, qint64 Max) {
        const qsizetype N =
            std::min<qsizetype>(static_cast<qsizetype>(Max), m_bytes.size() - m_pos);
        Bytes.append(m_bytes.constData() + m_pos, N);
        m_pos += N;
        return N > 0;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
};

// One reading for a file and for bytes from elsewhere (an archive), so that a program
// gives the same lines and the same refusals whichever way it comes.
template <class Source> QByteArrayList ReadFrom(Source& File, const QString& Path, bool* HadMark) {
    // Counted piece by piece, so that a file of millions of lines is refused after its
    // 256th line, and only a file that may be a program is kept whole.
    // A program is a few hundred bytes: it is read in a piece of its own size and a byte
    // more (the next read then finds the end), not in a chunk that a class of thousands of
    // files would allocate and release once each. A file longer than it said it was, or
    // one that says nothing (size 0), goes on a chunk at a time.
    qint64 Piece = File.Size() > 0 ? std::min<qint64>(File.Size() + 1, Chunk) : Chunk;
    QByteArray Bytes;
    LineCounter Counter;
    for (;;) {
        const qsizetype Old = Bytes.size();
        if (!File.ReadInto(Bytes, Piece))
            break;
        if (Bytes.size() - Old == Piece)
            Piece = Chunk;
        const bool TextGoesOn = Counter.Feed(Bytes.constData() + Old, Bytes.size() - Old);
        if (Counter.Lines() > MaxLines)
            Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno otvoriť: %2."), Path,
                 Tr::tr("má viac ako %1 riadkov a Turingov stroj pojme najviac %1 "
                        "inštrukcií")
                     .arg(MaxLines),
                 FileError::TooLarge);
        // After a byte 0 nothing more is read.
        if (!TextGoesOn)
            break;
        if (Bytes.size() > MaxBytes)
            break;
    }
    const bool Mark = DropByteOrderMark(Bytes);
    if (HadMark)
        *HadMark = Mark;
    const qsizetype Nul = Bytes.indexOf('\0');
    if ((Nul < 0 ? Bytes.size() : Nul) > MaxBytes)
        Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno otvoriť: %2."), Path,
             Tr::tr("je väčší ako 256 KiB, čo je najviac pre súbor inštrukcií"),
             FileError::TooLarge);
    return Parse(Bytes);
}

} // namespace

static_assert(BytesNeeded == MaxBytes + Chunk, "the reader's last piece may end past MaxBytes");

QByteArrayList Read(const QString& Path, bool* HadMark) {
    InputFile File(Path);
    return ReadFrom(File, Path, HadMark);
}

QByteArrayList ReadBytes(const QByteArray& Head, const QString& Name, bool* HadMark) {
    BytesSource Source(Head);
    return ReadFrom(Source, Name, HadMark);
}

} // namespace InstructionFile

namespace TapeFile {

Tape Parse(const QByteArray& Bytes) {
    Tape Result;
    const qsizetype Size = Bytes.size();
    qsizetype Pos = 0;
    if (Bytes.startsWith("\xEF\xBB\xBF")) {
        Result.ByteOrderMark = true;
        Pos = 3;
    }
    std::size_t Cell = 0;
    // The tape is a single line. A line end can only come from another program; it ends
    // the tape rather than landing in a cell, where the grid could not show it.
    for (; Cell < BandLength && Pos < Size; ++Cell, ++Pos) {
        const char C = Bytes[Pos];
        if (C == CtrlZ || C == Cr || C == Lf)
            break;
        Result.Cells[Cell] = std::string(1, C);
    }
    for (; Cell < BandLength; ++Cell)
        Result.Cells[Cell] = "0";

    // An editor may end the line with CR LF, CR or LF; that loses nothing. Anything else
    // left over, apart from the Ctrl-Z end mark, does not fit the tape.
    SkipLineEnd(Bytes, Pos);
    Result.RestIgnored = Pos < Size && Bytes[Pos] != CtrlZ;
    return Result;
}

QByteArray Serialize(const TBand& Row0) {
    QByteArray Out;
    Out.reserve(static_cast<qsizetype>(BandLength));
    for (const std::string& Cell : Row0)
        Out.append(Cell.data(), static_cast<qsizetype>(Cell.size()));
    return Out;
}

QByteArray ReadHead(const QString& Path) {
    return ReadFileHead(Path, BytesNeeded);
}

QString RestIgnoredText() {
    return Tr::tr("Zvyšok súboru pásky bol ignorovaný (páska je jeden riadok s najviac "
                  "255 políčkami).");
}

} // namespace TapeFile

namespace SuiteFile {

Reader::Reader(const QString& Path) : m_path(Path), m_chunk(Chunk) {
    InputFile File(Path);
    m_fd = File.Release();
    DropMark();
}

Reader::Reader(const QByteArray& Bytes, qsizetype ChunkSize)
    : m_data(Bytes), m_chunk(ChunkSize > 0 ? ChunkSize : 1) {
    DropMark();
}

void Reader::DropMark() {
    // The first bytes become the start of the buffer, pieces of any size after them.
    QByteArray Head;
    if (m_fd < 0) {
        Head = m_data.left(3);
        m_dataPos = Head.size();
    } else {
        Head.resize(3);
        qsizetype Got = 0;
        while (Got < 3) {
            const ssize_t N = ::read(m_fd, Head.data() + Got, static_cast<size_t>(3 - Got));
            if (N < 0 && errno == EINTR)
                continue;
            if (N < 0) {
                const int Errno = errno;
                ::close(m_fd);
                m_fd = -1;
                Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno prečítať: %2."), m_path,
                     SystemErrorText(Errno));
            }
            if (N == 0)
                break;
            Got += N;
        }
        Head.resize(Got);
    }
    m_mark = DropByteOrderMark(Head);
    m_buf = Head;
    m_pos = 0;
}

Reader::~Reader() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool Reader::Fill() {
    if (m_eof)
        return false;
    m_buf.clear();
    m_pos = 0;
    if (m_fd < 0) {
        m_buf = m_data.mid(m_dataPos, m_chunk);
        m_dataPos += m_buf.size();
    } else {
        m_buf.resize(m_chunk);
        ssize_t N;
        do
            N = ::read(m_fd, m_buf.data(), static_cast<size_t>(m_chunk));
        while (N < 0 && errno == EINTR);
        if (N < 0)
            Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno prečítať: %2."), m_path,
                 SystemErrorText(errno));
        m_buf.resize(N);
    }
    m_eof = m_buf.isEmpty();
    return !m_eof;
}

int Reader::Peek() {
    if (m_pos >= m_buf.size() && !Fill())
        return -1;
    return static_cast<unsigned char>(m_buf[m_pos]);
}

bool Reader::Next(QByteArray& Line) {
    if (m_done)
        return false;
    Line.clear();
    ++m_number;
    // Read a line, then test for the end: an empty file still yields one empty input,
    // and a line end just before the end of the file yields none.
    while (Peek() >= 0) {
        const char* Data = m_buf.constData();
        qsizetype End = m_pos;
        while (End < m_buf.size() && Data[End] != Cr && Data[End] != Lf && Data[End] != CtrlZ)
            ++End;
        if (m_fd >= 0 && Line.size() + (End - m_pos) > MaxLineBytes)
            Fail(QT_TRANSLATE_NOOP("FileFormats", "Súbor %1 nemožno prečítať: %2."), m_path,
                 Tr::tr("riadok č. %1 je dlhší ako 64 KiB").arg(m_number), FileError::TooLarge);
        Line.append(Data + m_pos, End - m_pos);
        m_pos = End;
        if (End < m_buf.size())
            break;
    }
    const int C = Peek();
    if (C == Cr) {
        ++m_pos;
        if (Peek() == Lf)
            ++m_pos;
    } else if (C == Lf) {
        ++m_pos;
    }
    const int After = Peek();
    m_done = After < 0 || After == CtrlZ;
    return true;
}

QByteArrayList Parse(const QByteArray& Bytes, bool* HadMark) {
    Reader In(Bytes);
    QByteArrayList Inputs;
    QByteArray Line;
    while (In.Next(Line))
        Inputs << Line;
    if (HadMark)
        *HadMark = In.ByteOrderMark();
    return Inputs;
}

} // namespace SuiteFile
