// Signed unpacking: the input is signed with the test key, checked, and unpacked under a small cap. Whatever
// it holds, nothing lands outside the unpacking folder, no link points out of it, no more than the cap is
// written, and a refused package leaves the folder as empty as it was.
#include "core/error.h"
#include "fuzzcheck.h"
#include "testkey.h"
#include "update/packagesignature.h"
#include "update/packageunpacking.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {
const qint64 Cap = 1024 * 1024;

QStringList contents(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir* const sandbox = new QTemporaryDir; // one sandbox for the whole run
    static const PackageVerifier verifier(fuzzTestKey().publicKeyHex());
    const QString folder = sandbox->filePath(QStringLiteral("update"));
    QDir(folder).removeRecursively();
    FUZZ_CHECK(QDir().mkpath(folder), folder);

    const QByteArray package = fuzzBytes(data, size);
    verifier.verify(package, signPackage(package, fuzzTestKey().secretKey));
    bool unpacked = true;
    try {
        static_cast<void>(unpackPackage(package, folder, Cap));
    } catch (const Error&) {
        unpacked = false;
    }

    FUZZ_CHECK(QDir(sandbox->path())
                       .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) ==
                   QStringList{QStringLiteral("update")},
               QStringLiteral("something was written beside the unpacking folder"));
    const QStringList written = contents(folder);
    if (!unpacked)
        FUZZ_CHECK(written.isEmpty(), written.join(u'\n'));
    const QString base = QDir(folder).canonicalPath() + u'/';
    qint64 total = 0;
    for (const QString& path : written) {
        const QFileInfo info(path);
        if (info.isSymLink()) {
            const QString target = QDir::cleanPath(info.symLinkTarget());
            FUZZ_CHECK(target.startsWith(base), path + QStringLiteral(" -> ") + target);
        } else if (info.isFile()) {
            total += info.size();
        }
    }
    FUZZ_CHECK(total <= Cap, QString::number(total));
    return 0;
}
