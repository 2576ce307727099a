// Package verification: the first byte says how long the signature file is, the rest is the package. A
// signature that did not come from the key never passes; the key's own signature always does, and one
// flipped bit of it never does.
#include "core/error.h"
#include "fuzzcheck.h"
#include "testkey.h"
#include "update/packagesignature.h"

#include <cstddef>
#include <cstdint>

namespace {
bool passes(const PackageVerifier& verifier, const QByteArray& package, const QByteArray& signature) {
    try {
        verifier.verify(package, signature);
        return true;
    } catch (const Error&) {
        return false;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static const PackageVerifier verifier(fuzzTestKey().publicKeyHex());
    const QByteArray input = fuzzBytes(data, size);
    const qsizetype signatureSize = std::min<qsizetype>(static_cast<uchar>(input.at(0)), input.size() - 1);
    const QByteArray signature = input.mid(1, signatureSize);
    const QByteArray package = input.mid(1 + signatureSize);

    const QByteArray genuine = signPackage(package, fuzzTestKey().secretKey);
    FUZZ_CHECK(passes(verifier, package, genuine), QStringLiteral("the key's own signature was refused"));
    FUZZ_CHECK(passes(verifier, package, genuine.toHex()), QStringLiteral("the hex signature was refused"));
    if (signature != genuine && signature.trimmed().toLower() != genuine.toHex())
        FUZZ_CHECK(!passes(verifier, package, signature), QString::fromLatin1(signature.toHex()));
    QByteArray flipped = genuine;
    const qsizetype bit = input.size() % (8 * flipped.size());
    flipped[bit / 8] = static_cast<char>(flipped.at(bit / 8) ^ (1 << (bit % 8)));
    FUZZ_CHECK(!passes(verifier, package, flipped), QStringLiteral("a flipped bit passed"));
    return 0;
}
