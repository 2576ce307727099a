#include "update/updateinstaller.h"
#include "core/fileerrortext.h"

#include "core/error.h"
#include "update/filelist.h"
#include "update/installationsteps.h"
#include "update/packagecheck.h"
#include "update/packagesignature.h"
#include "update/packageunpacking.h"
#include "update/programstarter.h"
#include "update/replacescript.h"
#include "update/webaddress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <new>

namespace {
const qint64 ProgressAfterDownload = 1000000;
const qint64 ProgressUnpacked = 450000;
const qint64 ProgressOldRemoved = 450000;
const qint64 ProgressScriptWritten = 100000;

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法读取“%1”：%2").arg(path, fileErrorText(file, false)));
    return file.readAll();
}
} // namespace

UpdateInstaller::UpdateInstaller(UpdateEnvironment environment, ProgramStarter& starter, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)), m_starter(starter), m_http(m_environment.http) {
    connect(&m_http, &BlockingHttp::transferBegin, this, [this](qint64 length) {
        m_position = 0;
        emit progressStarted(length + ProgressAfterDownload);
    });
    connect(&m_http, &BlockingHttp::transferProgress, this, [this](qint64 received) {
        m_position = received;
        emit progressChanged(m_position);
    });
}

void UpdateInstaller::cancel() {
    m_userAbort = true;
    m_http.abort();
}

void UpdateInstaller::advance(qint64 amount) {
    m_position += amount;
    emit progressChanged(m_position);
}

UpdateInstaller::Outcome UpdateInstaller::install(const QString& packageAddress,
                                                  const QString& announcedVersion) {
    QUrl address;
    try {
        if (!QDir().mkpath(updateFolder()))
            throw Error(QStringLiteral("无法创建文件夹“%1”").arg(updateFolder()));
        address = encodeWebAddress(packageAddress);
        if (!download(address))
            return Outcome::Cancelled; // the partial package stays closed; the next attempt empties it
        if (m_userAbort)
            return cancelled();
        const QByteArray package = verifiedPackage(address);
        if (m_userAbort)
            return cancelled();
        installPackage(package, announcedVersion);
        return m_userAbort ? cancelled() : Outcome::Finished;
    } catch (const Error& error) {
        return fail(error.message());
    } catch (const std::bad_alloc&) {
        return fail(QStringLiteral("内存不足，升级未能完成"));
    }
}

// What one attempt prepared ends with it: the package and "update/" unless something else is kept in it.
void UpdateInstaller::discardAttempt() {
    QFile::remove(packagePath());
    removeFolderIfEmpty(updateFolder());
}

UpdateInstaller::Outcome UpdateInstaller::cancelled() {
    discardAttempt();
    return Outcome::Cancelled;
}

// A package that failed is never left behind for a later attempt to trust.
UpdateInstaller::Outcome UpdateInstaller::fail(const QString& message) {
    discardAttempt();
    if (m_userAbort)
        return Outcome::Cancelled;
    emit errorReported(message);
    return Outcome::Failed;
}

// False when the user cancelled. A failed transfer is reported here and the check that follows refuses the
// incomplete package, as a second report.
bool UpdateInstaller::download(const QUrl& address) {
    QFile package(packagePath());
    if (!package.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("无法写入“%1”：%2").arg(packagePath(), fileErrorText(package, true)));
    try {
        m_http.download(address, package, m_environment.maxUnpackedBytes, QStringLiteral("升级包"));
    } catch (const Error& error) {
        package.close();
        if (m_userAbort)
            return false;
        emit errorReported(QStringLiteral("无法下载升级包：%1").arg(error.message()));
    }
    package.close();
    return true;
}

QByteArray UpdateInstaller::verifiedPackage(const QUrl& address) {
    const PackageVerifier verifier(m_environment.publicKeyHex);
    try {
        QByteArray signature;
        {
            // The signature's small transfer does not move the bar.
            const QSignalBlocker quiet(&m_http);
            signature = m_http.get(QUrl::fromEncoded(address.toEncoded() + ".sig", QUrl::StrictMode),
                                   MaxSignatureBytes, QStringLiteral("升级包签名"));
        }
        if (m_userAbort)
            return {};
        const QByteArray package = readWholeFile(packagePath());
        verifier.verify(package, signature);
        return package;
    } catch (const Error& error) {
        QFile::remove(packagePath());
        if (m_userAbort)
            return {};
        throw Error(QStringLiteral("升级包未通过校验，已删除：%1").arg(error.message()));
    }
}

void UpdateInstaller::installPackage(const QByteArray& package, const QString& announcedVersion) {
    const QString programFolder = m_environment.programFolder;
    // Read before anything is written or removed, so a refused package leaves the old version whole; the list
    // is taken from the very bytes whose signature was checked.
    const PackageContents contents = inspectPackage(package, m_environment.maxUnpackedBytes);
    checkPackageVersion(statedPackageVersion(contents.fileList), announcedVersion, m_environment.ownVersion);
    const QStringList newFiles = parseFileList(contents.fileList);
    checkProgramToStart(newFiles, contents.files, contents.executableFiles);

    const UnpackedPackage unpacked = unpackPackage(package, updateFolder(), m_environment.maxUnpackedBytes);
    QFile::remove(packagePath());
    advance(ProgressUnpacked);
    if (m_userAbort)
        return;

    removeOldFiles(programFolder, parseFileList(m_environment.builtInFileList));
    advance(ProgressOldRemoved);
    if (m_userAbort)
        return;

    const QStringList installed = installNewFiles(programFolder, updateFolder(), newFiles);
    for (const QString& line : installed) {
        if (isProgramToStart(line, unpacked.executableFiles))
            m_starter.startProgram(programFolder + line, programFolder);
    }
    if (m_userAbort)
        return;
    removeFolderIfEmpty(updateFolder());
    if (m_userAbort)
        return;

    // A new version installed under the running program's own name must not be removed by the script.
    const QString running = QFileInfo(m_environment.executablePath).absoluteFilePath();
    const bool replacedInPlace = std::any_of(installed.cbegin(), installed.cend(), [&](const QString& line) {
        return QFileInfo(programFolder + line).absoluteFilePath() == running;
    });
    const QString script = writeReplaceScript(programFolder, replacedInPlace ? QString() : running);
    m_starter.startHiddenScript(script, programFolder);
    advance(ProgressScriptWritten);
}
