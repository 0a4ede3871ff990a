// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <zip.h>

// Zip archives made by the tests themselves with libzip, the way archivers write them:
// names in UTF-8 with or without the flag that says so, or in a code page, folders, links,
// encrypted entries; and afterwards, what no archiver writes: sizes that lie.
namespace {

struct ZipEntry {
    enum Kind { Utf8Flag, NoFlag, Folder, Link, Encrypted };
    QByteArray Name; // the bytes the archive holds
    QByteArray Data;
    Kind How = Utf8Flag;
};

// The central directory's header of the entry named Name, or -1.
inline qsizetype CentralHeader(const QByteArray& Zip, const QByteArray& Name) {
    for (qsizetype At = Zip.indexOf("PK\x01\x02"); At >= 0 && At + 46 <= Zip.size();
         At = Zip.indexOf("PK\x01\x02", At + 4)) {
        const auto* P = reinterpret_cast<const uchar*>(Zip.constData() + At);
        if (Zip.mid(At + 46, qFromLittleEndian<quint16>(P + 28)) == Name)
            return At;
    }
    return -1;
}

// The entry's local header, found through its central header.
inline qsizetype LocalHeader(const QByteArray& Zip, qsizetype Central) {
    const auto* P = reinterpret_cast<const uchar*>(Zip.constData() + Central);
    const quint32 Local = qFromLittleEndian<quint32>(P + 42);
    return Local + 30 <= static_cast<quint32>(Zip.size()) ? static_cast<qsizetype>(Local) : -1;
}

// Sets or clears the flag that says the entry's name is UTF-8 (bit 11 of the general
// purpose flags), in both headers: libzip itself writes a UTF-8 name only with it.
inline bool SetUtf8Flag(QByteArray& Zip, const QByteArray& Name, bool On) {
    const qsizetype Central = CentralHeader(Zip, Name);
    if (Central < 0)
        return false;
    for (const qsizetype At : {Central + 8, LocalHeader(Zip, Central) + 6}) {
        auto* P = reinterpret_cast<uchar*>(Zip.data() + At);
        const quint16 Flags = qFromLittleEndian<quint16>(P);
        qToLittleEndian<quint16>(On ? Flags | 0x0800 : Flags & ~0x0800, P);
    }
    return true;
}

// Writes the archive; false when libzip refused something (the reason in *Why).
inline bool MakeZip(const QString& Path, const QList<ZipEntry>& Entries, QString* Why = nullptr) {
    int Error = 0;
    zip_t* Zip = zip_open(QFile::encodeName(Path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &Error);
    if (!Zip) {
        if (Why)
            *Why = QStringLiteral("zip_open %1").arg(Error);
        return false;
    }
    bool Ok = true;
    for (const ZipEntry& E : Entries) {
        // The flag is set as the entry asks afterwards.
        const zip_flags_t Names =
            QByteArrayView(E.Name).isValidUtf8() ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437;
        zip_int64_t Index;
        if (E.How == ZipEntry::Folder) {
            Index = zip_dir_add(Zip, E.Name.constData(), Names);
        } else {
            // libzip frees its copy of the bytes itself; an empty entry has none, since libzip
            // would keep no buffer of length 0 and so never free it.
            void* Copy = nullptr;
            if (!E.Data.isEmpty()) {
                Copy = ::malloc(static_cast<size_t>(E.Data.size()));
                ::memcpy(Copy, E.Data.constData(), static_cast<size_t>(E.Data.size()));
            }
            zip_source_t* Source =
                zip_source_buffer(Zip, Copy, static_cast<zip_uint64_t>(E.Data.size()), 1);
            Index = Source ? zip_file_add(Zip, E.Name.constData(), Source, Names) : -1;
            if (Index < 0 && Source)
                zip_source_free(Source);
        }
        if (Index >= 0 && E.How == ZipEntry::Link)
            Ok = Ok && zip_file_set_external_attributes(
                           Zip, static_cast<zip_uint64_t>(Index), 0, ZIP_OPSYS_UNIX,
                           static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16) == 0;
        if (Index >= 0 && E.How == ZipEntry::Encrypted)
            Ok = Ok && zip_file_set_encryption(Zip, static_cast<zip_uint64_t>(Index),
                                               ZIP_EM_AES_256, "heslo") == 0;
        Ok = Ok && Index >= 0;
        if (!Ok && Why)
            *Why = QString::fromUtf8(zip_strerror(Zip)) + QStringLiteral(" at ") +
                   QString::fromUtf8(E.Name);
        if (!Ok)
            break;
    }
    if (!Ok) {
        zip_discard(Zip);
        return false;
    }
    if (zip_close(Zip) != 0) {
        if (Why)
            *Why = QString::fromUtf8(zip_strerror(Zip));
        zip_discard(Zip);
        return false;
    }
    QFile F(Path);
    if (!F.open(QIODevice::ReadWrite))
        return false;
    QByteArray Bytes = F.readAll();
    // One pass over the central directory: archives of ten thousand entries are made too.
    QHash<QByteArray, bool> Flags;
    for (const ZipEntry& E : Entries)
        if (E.How == ZipEntry::Utf8Flag || E.How == ZipEntry::NoFlag)
            Flags.insert(E.Name, E.How == ZipEntry::Utf8Flag);
    for (qsizetype At = Bytes.indexOf("PK\x01\x02"); At >= 0 && At + 46 <= Bytes.size();
         At = Bytes.indexOf("PK\x01\x02", At + 4)) {
        const auto* P = reinterpret_cast<const uchar*>(Bytes.constData() + At);
        const auto It = Flags.constFind(Bytes.mid(At + 46, qFromLittleEndian<quint16>(P + 28)));
        if (It == Flags.constEnd())
            continue;
        for (const qsizetype Field : {At + 8, LocalHeader(Bytes, At) + 6}) {
            auto* F16 = reinterpret_cast<uchar*>(Bytes.data() + Field);
            const quint16 Old = qFromLittleEndian<quint16>(F16);
            qToLittleEndian<quint16>(*It ? Old | 0x0800 : Old & ~0x0800, F16);
        }
    }
    F.seek(0);
    return F.write(Bytes) == Bytes.size();
}

// Makes the archive declare Size as the entry's unpacked size, in its local header and in
// the central directory alike. False when the entry is not found.
inline bool DeclareSize(QByteArray& Zip, const QByteArray& Name, quint32 Size) {
    const qsizetype Central = CentralHeader(Zip, Name);
    if (Central < 0)
        return false;
    qToLittleEndian<quint32>(Size, reinterpret_cast<uchar*>(Zip.data() + Central + 24));
    qToLittleEndian<quint32>(Size,
                             reinterpret_cast<uchar*>(Zip.data() + LocalHeader(Zip, Central) + 22));
    return true;
}

} // namespace
