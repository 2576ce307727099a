#include "update/updateenvironment.h"

#include "buildsettings.h"
#include "update/filelist.h"
#include "update/webaddress.h"

#include <QCoreApplication>

// Serves as the initial value in UpdateEnvironment, so an environment built by hand has this limit
// too.
qint64 defaultMaxUnpackedBytes() {
    return BuildSettings::UpdateMaxUnpackedBytes;
}

UpdateEnvironment defaultUpdateEnvironment(const QString& ownVersion) {
    UpdateEnvironment environment;
    environment.descriptionAddress = updateDescriptionAddress(QString::fromUtf8(BuildSettings::VendorHost));
    environment.ownVersion = ownVersion;
    // Qt gives the folder without a closing slash, which the field requires.
    environment.programFolder = QCoreApplication::applicationDirPath() + u'/';
    environment.executablePath = QCoreApplication::applicationFilePath();
    environment.publicKeyHex = QString::fromLatin1(BuildSettings::UpdatePublicKeyHex);
    environment.builtInFileList = builtInFileList();
    environment.vendorPage = QString::fromUtf8(BuildSettings::VendorWebAddress);
    return environment;
}
