#pragma once

#include "core/textencoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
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
    // A file that could not be read is read again once it changed (repaired by hand, or deleted): saving is
    // refused only while it stays unreadable. Throws Error as load() does.
    bool reloadIfChanged();

    // A change as every copy of the program makes it: reads what was saved meanwhile, lets `edit` change the
    // lines and saves them when it returns true, all under a lock beside the file, so that two copies saving
    // at the same moment take turns instead of one writing over the other's line. Throws Error as
    // reloadIfChanged() and save() do, when another copy holds the lock longer than LockWaitMs, or from
    // `edit`.
    void change(const std::function<bool(QStringList& lines)>& edit);
    static constexpr int LockWaitMs = 5000;

private:
    QString m_path;
    QStringList m_lines;
    TextEncoding m_encoding = TextEncoding::Gbk;
    bool m_loadFailed = false;
    mutable std::optional<QByteArray> m_bytesOnDisk; // as last read or written; none: there was no file
    mutable bool m_saveFailed = false;
};
