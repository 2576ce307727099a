#pragma once

#include "textencoding.h"

#include <QString>
#include <QStringList>

// "自定义暴雨强度公式.txt" beside the program: its lines are kept in memory and saved back whole.
class UserFormulaFile {
public:
    explicit UserFormulaFile(QString path);

    const QString& path() const { return m_path; }
    QString fileName() const;
    QStringList& lines() { return m_lines; }
    const QStringList& lines() const { return m_lines; }
    TextEncoding encoding() const { return m_encoding; }

    // When the file exists its lines replace the list; when it does not, the list is left as it is.
    // Throws Error naming the file when it cannot be read or decoded; such a file is never written over.
    void load();
    // Writes every line with CR LF in the encoding it was read in (GBK when no file was read), atomically.
    // Throws Error when the file cannot be written or when its loading had failed; the lines stay in memory.
    void save() const;

private:
    QString m_path;
    QStringList m_lines;
    TextEncoding m_encoding = TextEncoding::Gbk;
    bool m_loadFailed = false;
};
