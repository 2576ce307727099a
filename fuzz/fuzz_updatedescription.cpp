// The update description: what the writer publishes, from a parsed body or from fields taken from the input,
// reads back the same; what it cannot carry it refuses.
#include "core/error.h"
#include "fuzzcheck.h"
#include "update/updatedescription.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {
std::optional<UpdateDescription> parsed(const QString& body) {
    try {
        return parseUpdateDescription(body);
    } catch (const Error&) {
        return std::nullopt;
    }
}

QString shown(const UpdateDescription& d) {
    return QStringList({d.version, d.packageAddress}).join(u'¦') + QStringLiteral("¦") +
           d.whatsNewLines.join(u'¦');
}

// Published, it reads back the same; or the writer refuses it, as the vendor tool then does.
void checkPublished(const UpdateDescription& description) {
    QString line;
    try {
        line = formatUpdateDescription(description);
    } catch (const Error&) {
        return;
    }
    const std::optional<UpdateDescription> read = parsed(line);
    FUZZ_CHECK(read.has_value(), line);
    FUZZ_CHECK(read->version == description.version && read->packageAddress == description.packageAddress &&
                   read->whatsNewLines == description.whatsNewLines,
               shown(description) + QStringLiteral("\n") + line + QStringLiteral("\n") + shown(*read));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // What a reader takes from a body. Not all of it can be published: '"a@"@@@"' reads as 'a@@@@"'.
    if (const std::optional<UpdateDescription> description = parsed(text))
        checkPublished(*description);

    // Fields separated by NUL: version, address, what's-new lines.
    const QStringList fields = text.split(QChar(0));
    UpdateDescription description;
    description.version = fields.value(0);
    description.packageAddress = fields.value(1);
    description.whatsNewLines = fields.mid(2);
    checkPublished(description);
    return 0;
}
