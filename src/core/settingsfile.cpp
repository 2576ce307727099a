/*
 * Reads and changes single values of an INI file without keeping parsed content between calls.
 * Each read loads the file and picks one key, and the typed readers parse that text. Each write
 * loads the file again, sets its values in memory and hands the whole content to m_writer, so
 * settings it does not name are carried over.
 */
#include "core/settingsfile.h"

#include "core/atomicfile.h"
#include "core/error.h"
#include "core/fileerrortext.h"

#include <QFile>
#include <SimpleIni.h>
#include <string>

namespace {
std::string utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// False when the file exists but could not be read (its reason in `failure`): a missing file is an empty one.
bool loadInto(CSimpleIniA& ini, const QString& path, QString* failure = nullptr) {
    // Makes SimpleIni treat the bytes as UTF-8, as utf8() supplies them; it has to be set before
    // the data is loaded.
    ini.SetUnicode(true);
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (failure)
            *failure = fileErrorText(file, false);
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (failure)
            *failure = fileErrorText(file, false);
        return false;
    }
    // A negative result is a SimpleIni error. No reason is filled in here, so the message in
    // write() then goes without one.
    return ini.LoadData(data.constData(), static_cast<size_t>(data.size())) >= 0;
}
} // namespace

SettingsFile::SettingsFile(QString path, FileWriter writer)
    : m_path(std::move(path)), m_writer(writer ? std::move(writer) : FileWriter(writeFileAtomically)) {}

QString SettingsFile::readString(const QString& section, const QString& key,
                                 const QString& defaultValue) const {
    CSimpleIniA ini;
    loadInto(ini, m_path);
    // The null default tells a missing key from an empty value, which is returned as it is. The
    // pointer belongs to ini, so the text is copied into a QString before returning.
    const char* value = ini.GetValue(utf8(section).c_str(), utf8(key).c_str(), nullptr);
    return value ? QString::fromUtf8(value) : defaultValue;
}

int SettingsFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    const int value = readString(section, key).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

bool SettingsFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void SettingsFile::writeString(const QString& section, const QString& key, const QString& value) {
    write({{section, key, value}});
}

void SettingsFile::write(const QList<SettingsValue>& values) {
    CSimpleIniA ini;
    // Written over, the file would keep only these values and lose every other setting.
    QString failure;
    if (!loadInto(ini, m_path, &failure))
        throw Error(QStringLiteral("无法读取设置文件“%1”%2，为免丢失其中的其他设置，没有写入")
                        .arg(m_path, failure.isEmpty() ? QString() : QStringLiteral("：") + failure));
    // SetValue replaces the value a key has, so the last of two entries for one key stays.
    for (const SettingsValue& entry : values)
        ini.SetValue(utf8(entry.section).c_str(), utf8(entry.key).c_str(), utf8(entry.value).c_str());
    std::string content;
    ini.Save(content, false);
    // INI files here are Windows-style text: CR LF line ends.
    QByteArray bytes = QByteArray::fromStdString(content);
    // Line ends are first brought to LF alone; otherwise the next step would turn an existing CR
    // LF into CR CR LF.
    bytes.replace("\r\n", "\n");
    bytes.replace("\n", "\r\n");
    m_writer(m_path, bytes);
}

void SettingsFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void SettingsFile::writeBool(const QString& section, const QString& key, bool value) {
    writeInteger(section, key, value ? 1 : 0);
}
