#include "calc/export/jsondocument.h"

#include "calc/export/jsonstream.h"

#include <QBuffer>

// Through the one JSON writer, so a small document and a streamed one are written alike.
QByteArray jsonDocumentBytes(const QJsonObject& root) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    JsonStreamWriter writer(buffer);
    writer.value(root);
    writer.finish();
    return buffer.data();
}
