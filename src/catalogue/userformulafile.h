#pragma once

#include "core/textencoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// "自定义暴雨强度公式.txt" beside the program: its lines are kept in memory and saved back whole.
class UserFormulaFile {
public:
    explicit UserFormulaFile(QString path);

    const QString& path() const { return m_path; }
    QString fileName() const;
    QStringList& lines() { return m_lines; }
    const QStringList& lines() const { return m_lines; }
    TextEncoding encoding() const { return m_encoding; }

    // The first character of `text` the file's encoding cannot hold (a name like "𠮷野市" in a GBK file),
    // empty when it can hold them all: such a line could never be written, so it is refused before it is
    // added.
    QString unsavableCharacter(const QString& text) const;
    // Throws Error naming the character and the file when unsavableCharacter finds one.
    void requireSavable(const QString& text) const;

    // When the file exists its lines replace the list; when it does not, the list is left as it is.
    // Throws Error naming the file when it cannot be read or decoded; such a file is never written over.
    void load();
    // Writes every line with CR LF in the encoding it was read in (GBK when no file was read), atomically.
    // Throws Error when the file cannot be written or when its loading had failed; the lines stay in memory.
    void save() const;

    // Another copy of the program (or an editor) may have written the file since this one read or wrote it:
    // the lines are read again, so a change goes on from the file as it is and loses nothing of the other's.
    // Not while a line of this copy waits for a save that failed (it would be lost instead). True when read.
    // Throws Error as load() does.
    bool reloadIfChanged();

private:
    QString m_path;
    QStringList m_lines;
    TextEncoding m_encoding = TextEncoding::Gbk;
    bool m_loadFailed = false;
    mutable std::optional<QByteArray> m_bytesOnDisk; // as last read or written; none: there was no file
    mutable bool m_saveFailed = false;
};
