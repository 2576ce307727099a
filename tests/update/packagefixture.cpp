/*
 * Builds ZIP archives for the update tests and reads or patches them afterwards. makeZip lets
 * libzip write a temporary file and returns its bytes, while storedEntries and withDeclaredSize
 * work on such bytes directly through the ZIP record signatures, so they see the headers as
 * stored. entryContent goes the other way: it puts the bytes into a temporary file and lets libzip
 * unpack one entry. The temporary folders vanish when the functions return, so callers hold
 * nothing but byte arrays.
 */
#include "packagefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <zip.h>

QByteArray makeZip(const QList<FixtureEntry>& entries) {
    QTemporaryDir folder;
    const QString path = folder.filePath("fixture.zip");
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const FixtureEntry& entry : entries) {
        // The final 0 keeps ownership with the caller: libzip refers to the entry's bytes and does
        // not free them.
        zip_source_t* source = zip_source_buffer(archive, entry.content.constData(),
                                                 static_cast<zip_uint64_t>(entry.content.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_RAW);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
        // Unix keeps the mode in the upper 16 bits of the external attributes, so 0100644 (0x81A4)
        // is stored as 0x81A40000.
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(entry.mode) << 16);
    }
    zip_close(archive); // reads the buffers above, which live until here
    return readFile(path);
}

QList<StoredEntry> storedEntries(const QByteArray& zip) {
    // The end record closes the archive, hence the search from the back. It holds the entry count
    // at offset 10 and the start of the central directory at 16.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return {};
    const auto* data = reinterpret_cast<const uchar*>(zip.constData());
    const quint16 count = qFromLittleEndian<quint16>(data + end + 10);
    qsizetype at = qFromLittleEndian<quint32>(data + end + 16);
    QList<StoredEntry> entries;
    // The signature test ends the walk early when the count promises more headers than are there.
    for (quint16 i = 0; i < count && zip.mid(at, 4) == QByteArray("PK\x01\x02", 4); ++i) {
        StoredEntry entry;
        entry.flags = qFromLittleEndian<quint16>(data + at + 8);
        entry.method = qFromLittleEndian<quint16>(data + at + 10);
        const quint16 nameLength = qFromLittleEndian<quint16>(data + at + 28);
        const quint16 extraLength = qFromLittleEndian<quint16>(data + at + 30);
        const quint16 commentLength = qFromLittleEndian<quint16>(data + at + 32);
        entry.rawName = zip.mid(at + 46, nameLength);
        entries << entry;
        // A central header is 46 fixed bytes plus three variable fields: a 10-byte name without
        // extra or comment moves on by 56.
        at += 46 + nameLength + extraLength + commentLength;
    }
    return entries;
}

QByteArray withDeclaredSize(QByteArray zip, const QByteArray& rawName, quint32 size) {
    // Local header: name length at 26, size at 22, name at 30. Central header: 28, 24 and 46.
    const struct {
        QByteArray signature;
        int sizeAt;
        int nameLengthAt;
        int nameAt;
    } headers[] = {{QByteArray("PK\x03\x04", 4), 22, 26, 30}, {QByteArray("PK\x01\x02", 4), 24, 28, 46}};
    for (const auto& header : headers) {
        for (qsizetype at = zip.indexOf(header.signature); at >= 0;
             at = zip.indexOf(header.signature, at + 4)) {
            // Fetched again for each hit, because zip.data() below may detach the array and move
            // its bytes.
            const auto* data = reinterpret_cast<const uchar*>(zip.constData());
            const quint16 nameLength = qFromLittleEndian<quint16>(data + at + header.nameLengthAt);
            if (zip.mid(at + header.nameAt, nameLength) == rawName)
                qToLittleEndian<quint32>(size, zip.data() + at + header.sizeAt);
        }
    }
    return zip;
}

QByteArray entryContent(const QByteArray& zip, const QString& name) {
    QTemporaryDir folder;
    const QString path = folder.filePath("read.zip");
    writeFile(path, zip);
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!archive)
        return {};
    QByteArray content;
    if (zip_file_t* file = zip_fopen(archive, name.toUtf8().constData(), 0)) {
        char buffer[4096];
        zip_int64_t count = 0;
        while ((count = zip_fread(file, buffer, sizeof buffer)) > 0)
            content.append(buffer, static_cast<qsizetype>(count));
        zip_fclose(file);
    }
    // Closes the archive without writing anything back.
    zip_discard(archive);
    return content;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content) {
    // Creates missing parent folders, so a test can write straight into a program folder that does
    // not exist yet.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}
