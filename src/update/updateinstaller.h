#pragma once

#include "update/blockinghttp.h"
#include "update/updateenvironment.h"

#include <QObject>

class ProgramStarter;

// A signature file is 64 bytes, or 128 hex digits with a line break; anything near this is no signature.
constexpr qint64 MaxSignatureBytes = 4 * 1024;

// Downloads, checks, unpacks and installs an update package, then writes the replacement script.
// Nothing in the program folder changes before the package's signature has been checked, nor before the
// signed package has shown that it is the version the description offered, newer than the running one, and
// that it holds a program to start. The package is cut off at the unpacking cap and its signature at
// MaxSignatureBytes; either must arrive within the settings' deadlines. A failure or a
// cancel after the download deletes "update/update.zip" and an emptied "update/"; a download cancelled
// half-way leaves its closed, partial package for the next attempt to empty. Progress: the bar's maximum is
// the package length + 1,000,000; the download moves it byte by byte, then unpacking, removing and installing
// add 450,000 + 450,000 + 100,000.
class UpdateInstaller : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        Cancelled, // the user cancelled; nothing is reported
        Failed,    // reported through errorReported
        Finished,  // installed and the script started: the program should end now
    };

    UpdateInstaller(UpdateEnvironment environment, ProgramStarter& starter, QObject* parent = nullptr);

    // `announcedVersion`: the version the description offered with this address.
    Outcome install(const QString& packageAddress, const QString& announcedVersion);
    // Sets the abort flag and ends a running transfer; install() then ends quietly.
    void cancel();

    QString updateFolder() const { return m_environment.programFolder + QStringLiteral("update/"); }
    QString packagePath() const { return updateFolder() + QStringLiteral("update.zip"); }

signals:
    void progressStarted(qint64 maximum); // position back to 0
    void progressChanged(qint64 position);
    void errorReported(const QString& message);

private:
    bool download(const QUrl& address);
    // The package's bytes once its signature holds; unpacking uses these, not the file, which could change.
    QByteArray verifiedPackage(const QUrl& address);
    void installPackage(const QByteArray& package, const QString& announcedVersion);
    void advance(qint64 amount);
    void discardAttempt();
    Outcome cancelled();
    // Deletes the package, reports the message unless the user cancelled, and says which outcome that is.
    Outcome fail(const QString& message);

    UpdateEnvironment m_environment;
    ProgramStarter& m_starter;
    BlockingHttp m_http;
    bool m_userAbort = false;
    qint64 m_position = 0;
};
