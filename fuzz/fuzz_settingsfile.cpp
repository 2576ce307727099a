// options.ini from any bytes: every key reads without failing, a written key reads back as written, and a
// write leaves the other keys of the program reading as before.
#include "core/settingsfile.h"
#include "fuzzcheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {
struct Key {
    QString section;
    QString key;
};
const Key Keys[] = {
    {QStringLiteral("LASTDATA"), QStringLiteral("省")},
    {QStringLiteral("LASTDATA"), QStringLiteral("市")},
    {QStringLiteral("LASTDATA"), QStringLiteral("公式编号")},
    {QStringLiteral("LASTDATA"), QStringLiteral("重现期")},
    {QStringLiteral("LASTDATA"), QStringLiteral("降雨历时")},
    {QStringLiteral("OPTIONS"), QStringLiteral("显示适用范围图示")},
};

QStringList readAll(const SettingsFile& settings) {
    QStringList values;
    for (const Key& key : Keys)
        values << settings.readString(key.section, key.key, QStringLiteral("<none>"));
    return values;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir* const folder = new QTemporaryDir; // one folder for the whole run
    const QString path = folder->filePath(QStringLiteral("options.ini"));
    const QByteArray bytes = fuzzBytes(data, size);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    SettingsFile settings(path);
    QStringList before = readAll(settings);
    static_cast<void>(settings.readInteger(Keys[2].section, Keys[2].key, 0));
    static_cast<void>(settings.readBool(Keys[5].section, Keys[5].key, true));

    // The value a user could have typed into a parameter box.
    const QString value = QStringLiteral("2.5年");
    settings.writeString(Keys[3].section, Keys[3].key, value);
    const QStringList after = readAll(settings);
    FUZZ_CHECK(after.at(3) == value, after.at(3));
    before[3] = value;
    FUZZ_CHECK(after == before, before.join(u'\n') + QStringLiteral("\n---\n") + after.join(u'\n'));
    return 0;
}
