#pragma once

#include <QByteArray>
#include <QJsonObject>

// The object as a JSON file: UTF-8, indented for reading in an editor, keys as QJsonObject orders them; the
// bytes of QJsonDocument::Indented (jsonstream.h).
QByteArray jsonDocumentBytes(const QJsonObject& root);
