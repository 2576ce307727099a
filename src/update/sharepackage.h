#pragma once

#include <QString>
#include <QStringList>

// What a share sends: the user's entries of the add/modify dialog and the whole user-formula file.
struct ShareRequest {
    QString phone;                // contact phone number, sent as it is (may be empty)
    QString memo;                 // "留言", exactly as typed
    QString source;               // "出处", exactly as typed
    QStringList userFormulaLines; // every line of the user-formula file after the save, in file order
    QStringList attachmentPaths;  // full paths, in list order
};

// "信息.txt": "手机=", "留言=", "出处=" and the user-formula lines, GBK, CR LF, no byte-order mark.
// Throws Error when a character has no GBK form.
QByteArray shareInformationText(const ShareRequest& request);

// Fills `shareFolder` (which exists and is empty) with "信息.txt" and the attachments that still exist
// (a later one of the same name replaces an earlier one), then zips it into phone + ".zip" there.
// Returns the archive's path. Throws Error.
QString buildSharePackage(const QString& shareFolder, const ShareRequest& request);
