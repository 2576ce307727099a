/*
 * Turns file-list bytes into trimmed paths with "/" and formats paths back into CRLF text with
 * "\", and judges whether a path stays inside the folder it is joined to. Parsing drops blank
 * lines and lines starting with ";" but lets a path such as "../x" through, so whoever joins a
 * path to a folder calls isContainedRelativePath first.
 */
#include "update/filelist.h"

#include "core/error.h"
#include "core/textencoding.h"

#include <QRegularExpression>

QStringList parseFileList(const QByteArray& bytes) {
    QStringList paths;
    for (const QString& line : splitTextLines(decodeText(bytes).text)) {
        QString path = line.trimmed();
        path.replace(u'\\', u'/');
        if (!path.isEmpty() && !path.startsWith(u';'))
            paths << path;
    }
    return paths;
}

QByteArray formatFileList(const QStringList& paths, const QStringList& header) {
    QString text;
    for (const QString& line : header)
        text += line + QStringLiteral("\r\n");
    for (QString path : paths)
        text += path.replace(u'/', u'\\') + QStringLiteral("\r\n");
    try {
        // A text that the GBK encoding refuses with Error is written as UTF-8 with a BOM instead.
        return encodeText(text, TextEncoding::Gbk);
    } catch (const Error&) {
        return encodeText(text, TextEncoding::Utf8Bom);
    }
}

bool isContainedRelativePath(const QString& path) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (path.isEmpty() || path.startsWith(u'/') || path.startsWith(u'\\') || drive.match(path).hasMatch())
        return false;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList parts = path.split(separators);
    // Whole parts are compared: "a..b/c" passes, "a\..\b" does not.
    return !parts.contains(QStringLiteral(".."));
}
