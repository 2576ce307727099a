/*
 * Keeps the table of picture types and builds the dialog filters and file names from it. A type
 * index counts from 1 and is checked in pictureTypeByIndex, which throws an Error for an unknown
 * one, so both naming functions can throw too. Extensions are taken from the masks, so filter and
 * file name cannot disagree.
 */
#include "ui/side/formulapicturename.h"

#include "core/error.h"

#include <QFileInfo>
#include <QStringList>

namespace {
const PictureType PictureTypes[] = {
    {QStringLiteral("位图文件"), QStringLiteral("*.bmp")},
    {QStringLiteral("JPG文件"), QStringLiteral("*.jpg")},
    {QStringLiteral("PNG文件"), QStringLiteral("*.png")},
};
// Must equal the number of table rows, since it is the upper bound of the index check.
constexpr int PictureTypeCount = 3;

// Formula titles such as «区间 P<10» and user-typed names such as «a/b» hold characters that no file name may
// carry on Windows ("/" not on Linux either); their full-width forms read the same and are allowed
// everywhere.
QString fileNameSafe(QString text) {
    static const QString reserved = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : text)
        if (reserved.contains(c))
            c = QChar(c.unicode() - 0x21 + 0xFF01);
    return text;
}

QString filterText(const PictureType& type) {
    return type.displayName + QStringLiteral(" (") + type.mask + ')';
}
} // namespace

const PictureType& pictureTypeByIndex(int typeIndex) {
    if (typeIndex < 1 || typeIndex > PictureTypeCount)
        throw Error(QStringLiteral("未知的图片类型：%1").arg(typeIndex));
    return PictureTypes[typeIndex - 1];
}

QStringList pictureTypeFilters() {
    QStringList filters;
    for (const PictureType& type : PictureTypes)
        filters << filterText(type);
    return filters;
}

QString defaultFormulaPictureName(const QString& province, const QString& city, const QString& formulaEntry,
                                  int tag) {
    // Dropping the leading "*" turns "*.jpg" into ".jpg".
    const QString extension = pictureTypeByIndex(tag).mask.mid(1);
    return QStringLiteral("暴雨强度公式(%1-%2-%3)")
               .arg(fileNameSafe(province), fileNameSafe(city), fileNameSafe(formulaEntry)) +
           extension;
}

QString withPictureTypeExtension(const QString& fileName, int typeIndex) {
    const QString extension = pictureTypeByIndex(typeIndex).mask.mid(1);
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf('.');
    // A dot in first place does not begin an extension: ".bmp" saved as type 3 becomes ".bmp.png",
    // not a bare ".png".
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString folder = fileName.left(fileName.size() - name.size());
    return folder + stem + extension;
}
