// catalogue-key: writes the header holding the built-in catalogue's key, derived once, here, from the build's
// catalogue password, so that the program opens the catalogue without key stretching.
// Usage: catalogue-key OUTPUT.h
//
// The derivation is SQLCipher 3's own (PBKDF2-HMAC-SHA1, 64000 iterations, 256-bit key) with a fixed salt
// that the catalogue builder writes into the file: the catalogue stays AES-256 and still opens with the
// password.
#include "buildsettings.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <openssl/evp.h>

namespace {
constexpr int KeyBytes = 32;
constexpr int Iterations = 64000;
// Fixed, so the key depends on the password alone and every build with that password opens the catalogue.
const QByteArray Salt = QByteArray::fromHex("9c3e51a27d0b48f6a1e5c07d2b6f8e14");

QByteArray deriveKey(const QByteArray& password) {
    QByteArray key(KeyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                               reinterpret_cast<const unsigned char*>(Salt.constData()), int(Salt.size()),
                               Iterations, KeyBytes, reinterpret_cast<unsigned char*>(key.data())) != 1)
        return {};
    return key;
}

QByteArray header(const QByteArray& key) {
    const QByteArray keyHex = key.toHex();
    const QByteArray saltHex = Salt.toHex();
    return "#pragma once\n\n"
           "// Generated at build time by catalogue-key from PLUVANE_CATALOGUE_PASSWORD; do not edit.\n"
           "namespace CatalogueKeys {\n"
           "// SQLCipher's raw-key form: opening runs no key derivation.\n"
           "inline constexpr char RawKey[] = \"x'" +
           keyHex +
           "'\";\n"
           "// The key followed by the salt, for building the catalogue: the file then carries this salt.\n"
           "inline constexpr char RawKeyWithSalt[] = \"x'" +
           keyHex + saltHex +
           "'\";\n"
           "} // namespace CatalogueKeys\n";
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: catalogue-key OUTPUT.h\n");
        return 2;
    }
    const QByteArray key = deriveKey(QByteArray(BuildSettings::CataloguePassword));
    if (key.isEmpty()) {
        std::fprintf(stderr, "catalogue-key: the key derivation failed\n");
        return 1;
    }
    const QString output = QFile::decodeName(argv[1]);
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(header(key)) < 0 || !file.commit()) {
        std::fprintf(stderr, "catalogue-key: %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
