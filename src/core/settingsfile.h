#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// One value of options.ini.
struct SettingsValue {
    QString section;
    QString key;
    QString value;
};

// The per-user options.ini; a missing file or key reads as the default. Keys and values are written as they
// are in UTF-8 ("省 = 广东"); every write replaces the file atomically, once per call.
class SettingsFile {
public:
    // Replaces a file's whole content; writeFileAtomically unless a test watches the writes.
    using FileWriter = std::function<void(const QString& path, const QByteArray& content)>;

    explicit SettingsFile(QString path, FileWriter writer = {});

    const QString& path() const { return m_path; }
    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // A value that is not an integer reads as the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Throws Error when the file cannot be written, and when it exists but cannot be read: it is then left as
    // it is, with every other setting in it.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    // Every value in one replacement of the file: a crash leaves either the old file or the new one.
    void write(const QList<SettingsValue>& values);

private:
    QString m_path;
    FileWriter m_writer;
};
