// SPDX-License-Identifier: MIT
#include "grading/SubmissionArchive.h"

#include "files/FileFormats.h"
#include "grading/ArchiveNames.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

using SubmissionLayout::Item;

// The archive read through its descriptor, so that what libzip reads while it opens the
// archive (its directory) can be counted and stopped before it grows past the limit.
struct ArchiveSource {
    int Fd = -1;
    zip_int64_t Size = 0;
    zip_int64_t Pos = 0;
    bool Opening = true;
    bool TooLarge = false;
    zip_int64_t ReadWhileOpening = 0;
    zip_error_t Error{};
};

zip_int64_t SourceCallback(void* Data, void* Into, zip_uint64_t Len, zip_source_cmd_t Cmd) {
    auto* S = static_cast<ArchiveSource*>(Data);
    switch (Cmd) {
    case ZIP_SOURCE_OPEN:
        S->Pos = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        if (S->Opening) {
            S->ReadWhileOpening += static_cast<zip_int64_t>(Len);
            if (S->ReadWhileOpening > SubmissionArchive::MaxDirectoryBytes) {
                S->TooLarge = true;
                zip_error_set(&S->Error, ZIP_ER_MEMORY, 0);
                return -1;
            }
        }
        ssize_t N;
        do
            N = ::pread(S->Fd, Into, static_cast<size_t>(Len), S->Pos);
        while (N < 0 && errno == EINTR);
        if (N < 0) {
            zip_error_set(&S->Error, ZIP_ER_READ, errno);
            return -1;
        }
        S->Pos += N;
        return N;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* St = ZIP_SOURCE_GET_ARGS(zip_stat_t, Into, Len, &S->Error);
        if (!St)
            return -1;
        zip_stat_init(St);
        St->size = static_cast<zip_uint64_t>(S->Size);
        St->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&S->Error, Into, Len);
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t To = zip_source_seek_compute_offset(static_cast<zip_uint64_t>(S->Pos),
                                                              static_cast<zip_uint64_t>(S->Size),
                                                              Into, Len, &S->Error);
        if (To < 0)
            return -1;
        S->Pos = To;
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return S->Pos;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
            ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&S->Error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// Why libzip could not read an archive or an entry, in words a teacher reads.
QString WhyDamaged(const zip_error_t* E) {
    switch (zip_error_code_zip(E)) {
    case ZIP_ER_NOZIP:
        return QCoreApplication::translate(
            "SubmissionArchive", "nie je to archív zip, alebo mu chýba koniec (súbor je neúplný)");
    case ZIP_ER_READ:
        return SystemErrorText(zip_error_code_system(E));
    case ZIP_ER_MEMORY:
        return OutOfMemoryText();
    case ZIP_ER_CRC:
        return QCoreApplication::translate("SubmissionArchive",
                                           "kontrolný súčet nesedí (archív je poškodený)");
    case ZIP_ER_MULTIDISK:
        return QCoreApplication::translate("SubmissionArchive",
                                           "je to archív rozdelený na viac častí");
    default:
        return QCoreApplication::translate("SubmissionArchive",
                                           "archív je poškodený alebo neúplný");
    }
}

// The path as used: parts joined by "/" (a backslash, as some Windows archivers write it,
// counts as one), or why it is never used.
QString CleanPath(const QString& Name, QString* LeftOut) {
    static const QRegularExpression Drive(QStringLiteral("^[A-Za-z]:"));
    QString Path = Name;
    Path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (Path.startsWith(QLatin1Char('/')) || Drive.match(Path).hasMatch()) {
        *LeftOut = QCoreApplication::translate("SubmissionArchive", "je to absolútna cesta");
        return Path;
    }
    QStringList Parts;
    for (const QString& Part : Path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (Part == QLatin1String("..")) {
            *LeftOut =
                QCoreApplication::translate("SubmissionArchive", "cesta vedie von z archívu (..)");
            return Path;
        }
        if (Part != QLatin1String("."))
            Parts << Part;
    }
    return Parts.join(QLatin1Char('/'));
}

Item::Kind KindOf(zip_t* Zip, zip_uint64_t Index, const QByteArray& Raw) {
    if (Raw.endsWith('/') || Raw.endsWith('\\'))
        return Item::Folder;
    zip_uint8_t System = 0;
    zip_uint32_t Attributes = 0;
    if (zip_file_get_external_attributes(Zip, Index, 0, &System, &Attributes) != 0)
        return Item::File;
    if (System != ZIP_OPSYS_UNIX && System != ZIP_OPSYS_OS_X)
        return Item::File;
    // The high half holds the Unix mode, as Info-ZIP writes it; 0 says nothing.
    const mode_t Mode = static_cast<mode_t>(Attributes >> 16);
    if ((Mode & S_IFMT) == 0 || S_ISREG(Mode))
        return Item::File;
    if (S_ISLNK(Mode))
        return Item::Link;
    if (S_ISDIR(Mode))
        return Item::Folder;
    return Item::Other;
}

} // namespace

struct SubmissionArchive::Source : ArchiveSource {};

SubmissionArchive::SubmissionArchive(const QString& Path)
    : m_path(Path), m_source(std::make_unique<Source>()) {
    zip_error_init(&m_source->Error);
    // A constructor that throws runs no destructor: what was opened is closed here.
    try {
        Open();
    } catch (...) {
        Close();
        throw;
    }
}

void SubmissionArchive::Open() {
    const QString& Path = m_path;
    qint64 Size = 0;
    m_source->Fd = OpenInputFile(Path, &Size);
    m_source->Size = Size;
    zip_error_t Error;
    zip_error_init(&Error);
    zip_source_t* Src = zip_source_function_create(SourceCallback, m_source.get(), &Error);
    if (Src)
        m_zip = zip_open_from_source(Src, ZIP_RDONLY, &Error);
    m_source->Opening = false;
    if (!m_zip) {
        if (Src)
            zip_source_free(Src);
        const bool TooLarge = m_source->TooLarge;
        const QString Why = WhyDamaged(&Error);
        zip_error_fini(&Error);
        if (TooLarge)
            throw FileError(
                QCoreApplication::translate("SubmissionArchive",
                                            "Archív %1 nemožno otvoriť: jeho zoznam položiek má "
                                            "viac ako %2 MiB, čo je najviac pre archív odovzdaní.")
                    .arg(ShownFileName(Path))
                    .arg(MaxDirectoryBytes / (1024 * 1024)),
                FileError::TooLarge);
        throw FileError(
            QCoreApplication::translate("SubmissionArchive", "Archív %1 nemožno prečítať: %2.")
                .arg(ShownFileName(Path), Why));
    }
    zip_error_fini(&Error);
    const zip_int64_t N = zip_get_num_entries(m_zip, 0);
    if (N > MaxEntries)
        throw FileError(
            QCoreApplication::translate("SubmissionArchive",
                                        "Archív %1 nemožno otvoriť: má %2 položiek, najviac sa "
                                        "berie %3.")
                .arg(ShownFileName(Path))
                .arg(N)
                .arg(MaxEntries),
            FileError::TooLarge);

    QList<ArchiveNames::RawName> Names;
    for (zip_int64_t I = 0; I < N; ++I) {
        const auto Index = static_cast<zip_uint64_t>(I);
        const char* Raw = zip_get_name(m_zip, Index, ZIP_FL_ENC_RAW);
        const char* Strict = zip_get_name(m_zip, Index, ZIP_FL_ENC_STRICT);
        Names.append({QByteArray(Raw ? Raw : ""), QByteArray(Strict ? Strict : "")});
    }
    const ArchiveNames::CodePage Page = ArchiveNames::Guess(Names);
    bool PageUsed = false;
    for (zip_int64_t I = 0; I < N; ++I) {
        const auto Index = static_cast<zip_uint64_t>(I);
        const ArchiveNames::RawName& Name = Names[static_cast<qsizetype>(I)];
        PageUsed = PageUsed || ArchiveNames::NeedsCodePage(Name);
        Item It;
        It.Index = I;
        It.Path = CleanPath(ArchiveNames::Decode(Name, Page), &It.LeftOut);
        It.What = KindOf(m_zip, Index, Name.Bytes);
        zip_stat_t St;
        zip_stat_init(&St);
        if (It.LeftOut.isEmpty() && It.What == Item::File &&
            zip_stat_index(m_zip, Index, 0, &St) == 0) {
            if ((St.valid & ZIP_STAT_ENCRYPTION_METHOD) && St.encryption_method != ZIP_EM_NONE)
                It.LeftOut = QCoreApplication::translate("SubmissionArchive", "je zašifrovaná");
            else if ((St.valid & ZIP_STAT_COMP_METHOD) &&
                     !zip_compression_method_supported(St.comp_method, 0))
                It.LeftOut = QCoreApplication::translate("SubmissionArchive",
                                                         "je skomprimovaná neznámym spôsobom");
        }
        if (It.Path.isEmpty() && It.LeftOut.isEmpty())
            continue;
        m_items << It;
    }
    if (PageUsed)
        m_notes << QCoreApplication::translate(
                       "SubmissionArchive",
                       "Archív %1: názvy, ktoré nie sú v UTF-8, sa čítajú v kódovej "
                       "stránke %2.")
                       .arg(ShownFileName(Path), ArchiveNames::CodePageName(Page));
}

SubmissionArchive::~SubmissionArchive() {
    Close();
}

void SubmissionArchive::Close() {
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    if (m_source->Fd >= 0)
        ::close(m_source->Fd);
    m_source->Fd = -1;
    zip_error_fini(&m_source->Error);
}

QByteArray SubmissionArchive::ReadProgram(qint64 Index, const QString& Shown) {
    const auto At = static_cast<zip_uint64_t>(Index);
    const auto Damaged = [&](const QString& Why) {
        return FileError(
            QCoreApplication::translate("SubmissionArchive", "Súbor %1 nemožno prečítať: %2.")
                .arg(ShownFileName(Shown), Why));
    };
    zip_stat_t St;
    zip_stat_init(&St);
    if (zip_stat_index(m_zip, At, 0, &St) != 0)
        throw Damaged(WhyDamaged(zip_get_error(m_zip)));
    zip_file_t* File = zip_fopen_index(m_zip, At, 0);
    if (!File)
        throw Damaged(WhyDamaged(zip_get_error(m_zip)));
    // One byte past what the reader looks at tells an entry that is longer still; the
    // size the archive declares is never trusted to size the buffer.
    const qint64 Most = InstructionFile::BytesNeeded + 1;
    QByteArray Bytes(static_cast<qsizetype>(Most), Qt::Uninitialized);
    qint64 Got = 0;
    while (Got < Most) {
        const zip_int64_t N =
            zip_fread(File, Bytes.data() + Got, static_cast<zip_uint64_t>(Most - Got));
        if (N < 0) {
            const QString Why = WhyDamaged(zip_file_get_error(File));
            zip_fclose(File);
            throw Damaged(Why);
        }
        if (N == 0)
            break;
        Got += N;
    }
    zip_fclose(File);
    Bytes.truncate(static_cast<qsizetype>(Got));
    if ((St.valid & ZIP_STAT_SIZE) && static_cast<zip_uint64_t>(Got) > St.size)
        throw Damaged(QCoreApplication::translate(
                          "SubmissionArchive", "položka archívu je dlhšia, ako archív udáva (%1 B)")
                          .arg(St.size));
    m_read += Got;
    if (m_read > MaxTotalBytes)
        throw FileError(
            QCoreApplication::translate("SubmissionArchive",
                                        "Archív %1: programy v ňom majú spolu viac ako %2 MiB, čo "
                                        "je najviac pre archív odovzdaní.")
                .arg(ShownFileName(m_path))
                .arg(MaxTotalBytes / (1024 * 1024)),
            FileError::TooLarge);
    return Bytes;
}
