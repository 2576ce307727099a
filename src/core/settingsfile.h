#pragma once

#include <QString>

// The per-user options.ini: read and written key by key; a missing file or key reads as the default.
// Keys and values are written as they are in UTF-8 ("省 = 广东"); every write replaces the file atomically.
class SettingsFile {
public:
    explicit SettingsFile(QString path);

    const QString& path() const { return m_path; }
    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // A value that is not an integer reads as the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Throws Error when the file cannot be written.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

private:
    QString m_path;
};
