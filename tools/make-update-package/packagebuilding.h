#pragma once

#include <QString>
#include <QStringList>

struct PackageRequest {
    QString folder;        // the new version's files, laid out as beside the program
    QString secretKeyFile; // hex secret key made by make-update-key
    QString version;       // e.g. "1.06"
    QString address;       // where the package will be published
    QStringList whatsNew;  // lines of the what's-new text
    QString output;        // the package file; the signature goes to output + ".sig"
};

// Writes the package (every file of the folder plus a generated "update.ini" that states the version in its
// first line, ";version=1.06", and then names them all) and its signature, and returns the description line
// to publish. Throws Error.
QString buildUpdatePackage(const PackageRequest& request);
