#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct UnpackedPackage {
    QStringList files;           // entry paths written, "/" separated
    QStringList executableFiles; // those the package marks executable (Unix mode bits)
};

struct PackageContents {
    QStringList files;           // entry paths, "/" separated
    QStringList executableFiles; // those the package marks executable (Unix mode bits)
    QByteArray fileList;         // the content of "update.ini"
};

// Checks every entry as unpackPackage does and reads "update.ini", writing nothing: what the package says of
// itself can then refuse it while the old version is still whole. Throws Error.
PackageContents inspectPackage(const QByteArray& archive, qint64 maxUnpackedBytes);

// Unpacks every entry of the ZIP `archive` (the very bytes whose signature was checked) into `folder`,
// keeping the entries' folders and overwriting files. All entries are checked first: an absolute name, a ".."
// part, a link leaving the folder or a missing "update.ini" rejects the whole package (Error) before anything
// is written, and so do entries declaring more than `maxUnpackedBytes` in all. Entries are streamed to disk,
// each held to the size it declares. On any failure (Error) what this call wrote is removed again.
UnpackedPackage unpackPackage(const QByteArray& archive, const QString& folder, qint64 maxUnpackedBytes);
