#pragma once

#include <QByteArray>
#include <QString>
#include <sodium.h>

// A signing key pair made from a fixed seed, so that a finding replays with the same key. Test use only.
struct FuzzTestKey {
    QByteArray publicKey;
    QByteArray secretKey;
    QString publicKeyHex() const { return QString::fromLatin1(publicKey.toHex()); }
};

inline const FuzzTestKey& fuzzTestKey() {
    static const FuzzTestKey key = [] {
        if (sodium_init() < 0)
            std::abort();
        unsigned char seed[crypto_sign_SEEDBYTES];
        for (unsigned i = 0; i < sizeof seed; ++i)
            seed[i] = static_cast<unsigned char>(i * 7 + 1);
        FuzzTestKey made;
        made.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
        made.secretKey.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_seed_keypair(reinterpret_cast<unsigned char*>(made.publicKey.data()),
                                 reinterpret_cast<unsigned char*>(made.secretKey.data()), seed);
        return made;
    }();
    return key;
}
