/*
 * Lists the matching files, hidden ones included, sorted by name, and returns the first one's path
 * under the folder.
 */
#include "ui/side/manualfinder.h"

#include <QDir>

QString findManual(const QString& programFolder) {
    const QDir folder(programFolder);
    const QStringList names =
        folder.entryList({QStringLiteral("软件说明书*.pdf")}, QDir::Files | QDir::Hidden, QDir::Name);
    return names.isEmpty() ? QString() : folder.filePath(names.constFirst());
}
