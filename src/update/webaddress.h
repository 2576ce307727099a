#pragma once

#include <QString>
#include <QUrl>

// Percent-encodes what may not stand in a URL (blanks, Chinese) and keeps the structure:
// "http://h/a b/升级.zip" -> "http://h/a%20b/%E5%8D%87%E7%BA%A7.zip". Only http and https are accepted.
// Throws Error for an address that is no usable web address.
QUrl encodeWebAddress(const QString& address);

// The vendor's addresses on a host such as "http://www.pluvane.example".
QString updateDescriptionAddress(const QString& vendorHost);
QString shareUploadAddress(const QString& vendorHost);
