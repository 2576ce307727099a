#pragma once

#include <QByteArray>
#include <QString>

// Update packages carry a detached Ed25519 signature (libsodium), published beside them as
// package address + ".sig": 64 raw bytes, or the same as 128 hex digits.

// Checks packages against the vendor's public key given as 64 hex digits. An empty or malformed key
// makes every check fail with a message that says so; the check is never skipped.
class PackageVerifier {
public:
    explicit PackageVerifier(const QString& publicKeyHex);

    // Throws Error when the signature does not belong to the package under this key.
    void verify(const QByteArray& package, const QByteArray& signatureFile) const;

private:
    QByteArray m_publicKey; // empty when the configured key is unusable
    QString m_keyProblem;
};

struct SigningKeyPair {
    QByteArray publicKey; // 32 bytes
    QByteArray secretKey; // 64 bytes; never stored in the repository
};
SigningKeyPair generateSigningKeyPair();

// The raw 64-byte signature. Throws Error for a secret key of the wrong size.
QByteArray signPackage(const QByteArray& package, const QByteArray& secretKey);
