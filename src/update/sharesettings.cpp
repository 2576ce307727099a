// Apart from the share itself, so that a program that only passes the settings on links no network code.
#include "update/sharestep.h"

#include "buildsettings.h"
#include "update/webaddress.h"

#include <QDir>

ShareSettings defaultShareSettings() {
    ShareSettings settings;
    settings.temporaryFolder = QDir::tempPath();
    settings.uploadAddress = shareUploadAddress(QString::fromUtf8(BuildSettings::VendorHost));
    return settings;
}
