#pragma once

#include "update/httpsettings.h"

#include <QString>

// POSTs the archive as multipart/form-data (field "file", its file name, "application/zip") and returns the
// reply body read as UTF-8. A failed transfer or an HTTP error status throws Error with the client's message.
QString UploadSharePackage(const QString& archivePath, const QString& uploadAddress,
                           const HttpSettings& settings = shareHttpSettings());
