#pragma once

// What the program's name lists are sorted by, and the text in which the build hands the catalogue's names
// over in that order (see nameorder.h). Inline: the build's tool shares it without the catalogue library.
#include <QByteArray>
#include <QCollator>
#include <QLocale>
#include <QStringList>
#include <unicode/uversion.h>

// The Chinese locale's collation, ignoring case.
inline QCollator nameCollator() {
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// The version of the ICU library this process collates with, e.g. "72.1".
inline QString runningIcuVersion() {
    UVersionInfo version;
    u_getVersion(version);
    char text[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(version, text);
    return QString::fromLatin1(text);
}

// "ICU <version>" on the first line, then "<rank><TAB><name>" per name in the order given; a name the
// collator counts equal to the one before it has the same rank.
inline QByteArray nameOrderText(const QStringList& sortedNames, const QString& icuVersion,
                                const QCollator& collator) {
    QByteArray text = "ICU " + icuVersion.toUtf8() + '\n';
    int rank = 0;
    for (qsizetype i = 0; i < sortedNames.size(); ++i) {
        if (i > 0 && collator.compare(sortedNames[i - 1], sortedNames[i]) != 0)
            ++rank;
        text += QByteArray::number(rank) + '\t' + sortedNames[i].toUtf8() + '\n';
    }
    return text;
}
