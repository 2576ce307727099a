// The update description: any body that parses is published again and parses to the same; any description
// built from the input is either refused by the writer or read back the same.
#include "error.h"
#include "fuzzcheck.h"
#include "updatedescription.h"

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

void checkReadsBack(const UpdateDescription& description, const QString& line) {
    const std::optional<UpdateDescription> read = parsed(line);
    FUZZ_CHECK(read.has_value(), line);
    FUZZ_CHECK(read->version == description.version && read->packageAddress == description.packageAddress &&
                   read->whatsNewLines == description.whatsNewLines,
               shown(description) + QStringLiteral("\n") + line + QStringLiteral("\n") + shown(*read));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // What a reader takes from a body, a writer can always publish.
    if (const std::optional<UpdateDescription> description = parsed(text))
        checkReadsBack(*description, formatUpdateDescription(*description));

    // Fields separated by NUL: version, address, what's-new lines.
    const QStringList fields = text.split(QChar(0));
    UpdateDescription description;
    description.version = fields.value(0);
    description.packageAddress = fields.value(1);
    description.whatsNewLines = fields.mid(2);
    QString line;
    try {
        line = formatUpdateDescription(description);
    } catch (const Error&) {
        return 0; // refused: the vendor tool reports it
    }
    checkReadsBack(description, line);
    return 0;
}
