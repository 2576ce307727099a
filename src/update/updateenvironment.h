#pragma once

#include "update/httpsettings.h"

#include <QByteArray>
#include <QString>

// The build's cap on what a package may unpack to, in bytes (PLUVANE_UPDATE_MAX_UNPACKED_BYTES).
qint64 defaultMaxUnpackedBytes();

// Everything the update check and installation need from outside; the program fills it from the build
// settings (defaultUpdateEnvironment), tests with their own host, key and folders.
struct UpdateEnvironment {
    QString descriptionAddress; // "<host>/zb_users/upload/nimbrel/update.php"
    QString ownVersion;         // the running program's version, e.g. "1.05"
    QString programFolder;      // ends in "/"
    QString executablePath;     // the running program
    QString publicKeyHex;       // the vendor's Ed25519 key; empty fails every package
    QByteArray builtInFileList; // "UpdateINI": the files of the running version
    qint64 maxUnpackedBytes = defaultMaxUnpackedBytes(); // a package unpacking to more is refused
    HttpSettings http = updateHttpSettings();
    // An installed copy belongs to the system's package manager: the check still tells what is new, but
    // instead of downloading it points to the vendor's page.
    bool packageManaged = false;
    QString vendorPage;
};

// The running program's environment from the build settings and the executable's own path.
UpdateEnvironment defaultUpdateEnvironment(const QString& ownVersion);
