/*
 * Keeps the formula lines in memory in step with a file that other processes may write too. A
 * change takes the lock, rereads the file if its bytes differ from those last seen, applies the
 * edit and writes the whole text back. The remembered bytes and the two failure flags link these
 * steps: they decide whether to reread and whether saving is allowed.
 */
#include "catalogue/userformulafile.h"
#include "core/fileerrortext.h"

#include "core/atomicfile.h"
#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

UserFormulaFile::UserFormulaFile(QString path) : m_path(std::move(path)) {}

QString UserFormulaFile::fileName() const {
    return QFileInfo(m_path).fileName();
}

void UserFormulaFile::load() {
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_loadFailed = true;
        m_bytesOnDisk.reset(); // tried again at the next change
        throw Error(QStringLiteral("无法读取文件“%1”：%2").arg(m_path, fileErrorText(file, false)));
    }
    const QByteArray bytes = file.readAll();
    const DecodedText decoded = decodeText(bytes);
    if (!decoded.valid) {
        m_loadFailed = true;
        m_bytesOnDisk = bytes; // tells a repaired file from the same damaged one
        throw Error(QStringLiteral("文件“%1”含有无法识别的字符，未能读取").arg(m_path));
    }
    // Lines and encoding are replaced only once decoding has succeeded, so a failed load leaves
    // the earlier ones in place.
    m_lines = splitTextLines(decoded.text);
    m_encoding = decoded.encoding;
    m_loadFailed = false;
    m_bytesOnDisk = bytes;
    m_saveFailed = false;
}

bool UserFormulaFile::reloadIfChanged() {
    if (m_saveFailed)
        return false;
    QFile file(m_path);
    if (!file.exists()) {
        // Deleted by someone else: this copy's lines stay and will make the file again. An unreadable file
        // deleted leaves nothing to protect.
        m_loadFailed = false;
        return false;
    }
    // Contents are compared, not file times. With no remembered bytes an existing file is loaded,
    // and one that cannot be opened goes on to load, which throws the reason.
    if (file.open(QIODevice::ReadOnly) && m_bytesOnDisk && file.readAll() == *m_bytesOnDisk)
        return false;
    load();
    return true;
}

void UserFormulaFile::change(const std::function<bool(QStringList& lines)>& edit) {
    QLockFile lock(m_path + QStringLiteral(".lock"));
    // A lock that cannot be made at all (a folder that cannot be written) leaves the save to say why.
    if (!lock.tryLock(LockWaitMs) && lock.error() == QLockFile::LockFailedError)
        throw Error(QStringLiteral("另一个程序正在保存文件“%1”，等待 %2 秒仍未结束，没有保存，请稍后再试")
                        .arg(m_path)
                        .arg(LockWaitMs / 1000));
    // This has to run under the lock: a reread before it could miss a line another copy saves
    // while this one waits. The lock is released on return and also when a step throws.
    reloadIfChanged();
    if (edit(m_lines))
        save();
}

QString UserFormulaFile::unsavableCharacter(const QString& text) const {
    try {
        // The whole text is tried first; the search by character runs only after that fails.
        encodeText(text, m_encoding);
        return {};
    } catch (const Error&) {
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as one character: "𠮷" takes two units, so length is 2 and i
        // moves one unit further below.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        try {
            encodeText(character, m_encoding);
        } catch (const Error&) {
            return character;
        }
        i += length - 1;
    }
    return {};
}

void UserFormulaFile::requireSavable(const QString& text) const {
    const QString character = unsavableCharacter(text);
    if (!character.isEmpty())
        throw Error(
            QStringLiteral("字符“%1”无法按GBK编码保存到文件“%2”，请换用其他字符").arg(character, m_path));
}

void UserFormulaFile::save() const {
    if (m_loadFailed)
        throw Error(QStringLiteral("文件“%1”未能读取，为免覆盖其内容，没有保存").arg(m_path));
    QString text;
    // Every line gets an ending, the last one too: "a" and "b" become "a\r\nb\r\n", and an empty
    // list gives an empty text.
    for (const QString& line : m_lines)
        text += line + QStringLiteral("\r\n");
    QByteArray bytes;
    try {
        bytes = encodeText(text, m_encoding);
    } catch (const Error& error) {
        throw Error(QStringLiteral("无法保存文件“%1”：%2").arg(m_path, error.message()));
    }
    // If the write throws, the flag stays set and reloadIfChanged leaves the unsaved lines alone.
    m_saveFailed = true; // until the write below succeeds
    writeFileAtomically(m_path, bytes);
    m_saveFailed = false;
    // Remembering what was written keeps the next reloadIfChanged from rereading this object's own
    // save.
    m_bytesOnDisk = bytes;
}
