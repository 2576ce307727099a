#pragma once

#include <QString>
#include <QStringList>

// How the user-formula file was read, so it is written back the same way.
enum class TextEncoding {
    Gbk,     // no byte-order mark, the Chinese Windows code page (936)
    Utf8,    // no byte-order mark, but valid UTF-8 with non-ASCII text (edited on Linux)
    Utf8Bom, // UTF-8 with a byte-order mark
    Utf16LE, // UTF-16 little-endian with a byte-order mark
    Utf16BE, // UTF-16 big-endian with a byte-order mark
};

// Decodes bytes by their byte-order mark, else as UTF-8 when valid and non-ASCII, else as GBK.
struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Gbk;
    bool valid = true; // false: the bytes are not valid in the chosen encoding
};
DecodedText decodeText(const QByteArray& bytes);
QByteArray encodeText(const QString& text, TextEncoding encoding);

// Lines end at CR, LF or CR LF; a final line break does not start another line.
QStringList splitTextLines(const QString& text);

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
