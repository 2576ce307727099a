/*
 * Assembles a Word document in memory and puts it into a file. reportDocxBytes collects the XML
 * parts and pictures, adds them to a ZipPackage and takes the finished archive from it. ZipPackage
 * grows two buffers side by side, the compressed entries and the directory that lists them, and
 * joins them only in bytes().
 */
#include "calc/export/docxwriter.h"

#include "calc/export/docxparts.h"
#include "core/atomicfile.h"
#include "core/error.h"

#include <QtEndian>
#include <zlib.h>

namespace {
// The package is a plain zip written here with zlib's deflate, which Qt already loads: libzip would bring
// itself and bzip2 into every start of the command-line calculator. Entries are dated 1980-01-01, so the
// same document gives the same bytes.
class ZipPackage {
public:
    // Writes the entry's fields twice: in a local header before the data, and in a directory
    // record that adds the offset of that header.
    void add(const QString& name, const QByteArray& bytes) {
        const QByteArray fileName = name.toUtf8();
        const QByteArray packed = deflated(bytes);
        // Taken over the uncompressed bytes, since a zip reader checks it after inflating.
        const quint32 crc =
            quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
        // Must be read before the local header is appended, because the directory points at that
        // header's first byte; the first entry gets 0.
        const quint32 offset = quint32(m_archive.size());
        // Local header: signature, version 2.0, UTF-8 names, deflate, time, date, crc, sizes, name length.
        put32(m_archive, 0x04034b50);
        entryFields(m_archive, crc, packed.size(), bytes.size(), fileName.size());
        m_archive += fileName;
        m_archive += packed;
        put32(m_directory, 0x02014b50);
        put16(m_directory, 20); // made by: version 2.0
        entryFields(m_directory, crc, packed.size(), bytes.size(), fileName.size());
        put16(m_directory, 0); // comment
        put16(m_directory, 0); // disk
        put16(m_directory, 0); // internal attributes
        put32(m_directory, 0); // external attributes
        put32(m_directory, offset);
        m_directory += fileName;
        ++m_entries;
    }

    // Appends the directory and the end record to a copy, so the two buffers stay as they are.
    QByteArray bytes() const {
        QByteArray whole = m_archive + m_directory;
        put32(whole, 0x06054b50);
        put16(whole, 0);
        put16(whole, 0);
        // Entries on this disk, then entries in all: the same number in a zip of one volume.
        put16(whole, m_entries);
        put16(whole, m_entries);
        put32(whole, quint32(m_directory.size()));
        // The directory's offset: it starts right behind the last entry.
        put32(whole, quint32(m_archive.size()));
        put16(whole, 0);
        return whole;
    }

private:
    // Zip stores numbers low byte first on any machine: 0x0800 goes out as the bytes 00 08.
    static void put16(QByteArray& out, quint16 value) {
        const quint16 little = qToLittleEndian(value);
        out.append(reinterpret_cast<const char*>(&little), 2);
    }
    static void put32(QByteArray& out, quint32 value) {
        const quint32 little = qToLittleEndian(value);
        out.append(reinterpret_cast<const char*>(&little), 4);
    }
    static void entryFields(QByteArray& out, quint32 crc, qsizetype packed, qsizetype size, qsizetype name) {
        put16(out, 20);     // needed: version 2.0
        put16(out, 0x0800); // names in UTF-8
        put16(out, 8);      // deflate
        put16(out, 0);      // 00:00
        // Years since 1980 sit above bit 9, the month above bit 5, the day below: 0 << 9 | 1 << 5
        // | 1 = 0x21.
        put16(out, 0x21);   // 1980-01-01
        put32(out, crc);
        put32(out, quint32(packed));
        put32(out, quint32(size));
        put16(out, quint16(name));
        put16(out, 0); // extra field
    }
    static QByteArray deflated(const QByteArray& bytes) {
        z_stream stream{};
        // Raw deflate (negative window bits): zip keeps its own header and crc.
        if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw Error(QStringLiteral("无法生成 Word 文档：压缩失败"));
        // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH can
        // complete. Any result but Z_STREAM_END is therefore a failure.
        QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        stream.avail_in = uInt(bytes.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = uInt(out.size());
        const int finished = deflate(&stream, Z_FINISH);
        out.resize(qsizetype(stream.total_out));
        // Comes before the result is tested, so that zlib's memory is released on failure too.
        deflateEnd(&stream);
        if (finished != Z_STREAM_END)
            throw Error(QStringLiteral("无法生成 Word 文档：压缩失败"));
        return out;
    }

    QByteArray m_archive;
    QByteArray m_directory;
    quint16 m_entries = 0;
};
} // namespace

QByteArray reportDocxBytes(const ReportDocument& document) {
    QList<docx::Media> media;
    // Comes first because it fills media, which the content types, the relationships and the
    // picture entries below read.
    const QByteArray body = docx::body(document, media);
    ZipPackage zip;
    zip.add(QStringLiteral("[Content_Types].xml"), docx::contentTypes(!media.isEmpty()));
    zip.add(QStringLiteral("_rels/.rels"), docx::packageRelationships());
    zip.add(QStringLiteral("docProps/core.xml"), docx::coreProperties(document));
    zip.add(QStringLiteral("word/document.xml"), body);
    zip.add(QStringLiteral("word/_rels/document.xml.rels"), docx::documentRelationships(media));
    zip.add(QStringLiteral("word/styles.xml"), docx::styles());
    zip.add(QStringLiteral("word/header1.xml"), docx::header(document));
    zip.add(QStringLiteral("word/footer1.xml"), docx::footer());
    for (const docx::Media& picture : media)
        zip.add(QStringLiteral("word/media/image%1.png").arg(picture.number), picture.png);
    return zip.bytes();
}

// The package is complete in memory before the file is touched, so a failed compression leaves the
// old file alone.
void writeReportDocx(const QString& path, const ReportDocument& document) {
    requireReportSize(document);
    writeFileAtomically(path, reportDocxBytes(document));
}
