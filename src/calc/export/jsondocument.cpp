#include "calc/export/jsondocument.h"

#include <QJsonDocument>

QByteArray jsonDocumentBytes(const QJsonObject& root) {
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
