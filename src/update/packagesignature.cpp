/*
 * Verifies and creates detached Ed25519 signatures over a package held whole in memory. The
 * PackageVerifier constructor never throws for a bad key: it stores a message, and verify throws
 * that message before it looks at the package. Key and signature texts are both decoded from hex
 * and encoded again to prove that nothing was dropped.
 */
#include "update/packagesignature.h"

#include "core/error.h"

#include <sodium.h>

namespace {
void initialiseSodium() {
    // sodium_init returns 1 when the library is already initialised, so calling this before each
    // operation is fine.
    if (sodium_init() < 0)
        throw Error(QStringLiteral("无法初始化签名校验库"));
}

const unsigned char* bytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// 64 raw bytes as they are, else hex digits with blanks and line breaks around them.
QByteArray signatureBytes(const QByteArray& file) {
    // Tested before trimming, because a raw signature may begin or end with a byte that counts as
    // white space.
    if (file.size() == crypto_sign_BYTES)
        return file;
    const QByteArray text = file.trimmed();
    const QByteArray decoded = QByteArray::fromHex(text);
    // fromHex skips characters that are not hex digits; the lengths and the comparison with the
    // re-encoded text catch them. Upper-case digits are accepted.
    if (text.size() == 2 * crypto_sign_BYTES && decoded.size() == crypto_sign_BYTES &&
        decoded.toHex() == text.toLower())
        return decoded;
    return {};
}
} // namespace

PackageVerifier::PackageVerifier(const QString& publicKeyHex) {
    const QByteArray text = publicKeyHex.trimmed().toLatin1();
    const QByteArray key = QByteArray::fromHex(text);
    // Either m_publicKey or m_keyProblem is filled, and verify tells the cases apart by the empty
    // key.
    if (text.isEmpty())
        m_keyProblem = QStringLiteral("本程序没有配置升级包的校验公钥");
    else if (key.size() != crypto_sign_PUBLICKEYBYTES || key.toHex() != text.toLower())
        m_keyProblem = QStringLiteral("本程序配置的升级包校验公钥无效");
    else
        m_publicKey = key;
}

void PackageVerifier::verify(const QByteArray& package, const QByteArray& signatureFile) const {
    if (m_publicKey.isEmpty())
        throw Error(m_keyProblem);
    initialiseSodium();
    const QByteArray signature = signatureBytes(signatureFile);
    if (signature.isEmpty())
        throw Error(QStringLiteral("升级包签名格式有误"));
    if (crypto_sign_verify_detached(bytes(signature), bytes(package),
                                    static_cast<unsigned long long>(package.size()), bytes(m_publicKey)) != 0)
        throw Error(QStringLiteral("升级包签名不符，可能已被篡改或下载不完整"));
}

SigningKeyPair generateSigningKeyPair() {
    initialiseSodium();
    SigningKeyPair pair;
    // libsodium writes through bare pointers, so both arrays need their full size beforehand.
    pair.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

QByteArray signPackage(const QByteArray& package, const QByteArray& secretKey) {
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES)
        throw Error(QStringLiteral("签名私钥长度有误"));
    initialiseSodium();
    QByteArray signature(crypto_sign_BYTES, '\0');
    // The null pointer declines the signature length, which is fixed at crypto_sign_BYTES.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, bytes(package),
                         static_cast<unsigned long long>(package.size()), bytes(secretKey));
    return signature;
}
