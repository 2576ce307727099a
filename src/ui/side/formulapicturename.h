#pragma once

#include <QString>

// The picture types of the save dialog, in its order; a command's Tag (1 BMP, 2 JPG, 3 PNG) is the type
// index.
struct PictureType {
    QString displayName; // "位图文件"
    QString mask;        // "*.bmp"
};
const PictureType& pictureTypeByIndex(int typeIndex);
QStringList pictureTypeFilters(); // "位图文件 (*.bmp)", ... for QFileDialog

// «暴雨强度公式(北京-北京-公式一 自定义).bmp» for Tag 1. Characters a file name may not hold («P<10») are
// replaced by their full-width forms («P＜10»).
QString defaultFormulaPictureName(const QString& province, const QString& city, const QString& formulaEntry,
                                  int tag);

// The chosen name with its extension replaced by the type's (".png"); a name without one gets it appended.
QString withPictureTypeExtension(const QString& fileName, int typeIndex);
