#include "update/sharephone.h"

#include "core/settingsfile.h"

namespace {
const QString Section = QStringLiteral("OPTIONS");
const QString Key = QStringLiteral("手机");
} // namespace

QString readSharePhone(const SettingsFile& settings) {
    return settings.readString(Section, Key);
}

void writeSharePhone(SettingsFile& settings, const QString& phone) {
    settings.writeString(Section, Key, phone);
}
