#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One entry of a hand-made ZIP, including the ones no honest package holds.
struct FixtureEntry {
    QByteArray name; // raw name as stored
    QByteArray content;
    unsigned mode = 0100644; // Unix mode; 0120777 makes a link whose content is its target
};

// Writes the entries with libzip (deflate, Unix modes) and returns the archive's bytes.
QByteArray makeZip(const QList<FixtureEntry>& entries);

// The files in an archive as the central directory stores them.
struct StoredEntry {
    QByteArray rawName;
    quint16 flags = 0;  // general purpose bits; bit 11: the name is UTF-8
    quint16 method = 0; // 8: deflate
};
QList<StoredEntry> storedEntries(const QByteArray& zip);
// The archive with the uncompressed size of the entry `rawName` rewritten in its local and central headers:
// a package that lies about what it unpacks to.
QByteArray withDeclaredSize(QByteArray zip, const QByteArray& rawName, quint32 size);

// The content of the named entry (UTF-8 name); empty when missing.
QByteArray entryContent(const QByteArray& zip, const QString& name);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& content);
