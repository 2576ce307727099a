// make-update-key SECRET_KEY_FILE
// Writes a new Ed25519 secret key (hex) into SECRET_KEY_FILE, readable by its owner only, and prints the
// public key to pass to the build: -DPLUVANE_UPDATE_PUBLIC_KEY=<hex>. An existing file is never replaced.

#include "core/error.h"
#include "update/packagesignature.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        err << "usage: make-update-key SECRET_KEY_FILE\n";
        return 2;
    }
    const QString path = arguments.at(1);
    QFile file(path);
    if (file.exists()) {
        err << "refusing to replace the existing key file " << path << "\n";
        return 1;
    }
    try {
        const SigningKeyPair keys = generateSigningKeyPair();
        // Created owner-only: narrowed after the open, the key would be readable by others for a moment.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            file.write(keys.secretKey.toHex() + "\n") < 0 || !file.flush()) {
            err << "cannot write " << path << ": " << file.errorString() << "\n";
            return 1;
        }
        out << keys.publicKey.toHex() << "\n";
        err << "public key for the build: -DPLUVANE_UPDATE_PUBLIC_KEY=" << keys.publicKey.toHex() << "\n"
            << "keep " << path << " secret and out of the repository\n";
    } catch (const Error& error) {
        err << error.message() << "\n";
        return 1;
    }
    return 0;
}
