#pragma once

#include <QNetworkReply>
#include <QString>

// The texts a failed transfer is reported with. Qt's own are English and the server's reason phrase is
// English when it sends one at all, so each is named in Chinese here.

// "404（找不到）"; a code without a name stands as its number.
QString httpStatusText(int code);

// A transport failure of the transfer of `address` (as shown to the user), e.g.
// "无法连接 http://host/update.php：服务器拒绝连接". A code without a text of its own still names the
// address.
QString networkErrorText(QNetworkReply::NetworkError code, const QString& address);

// "64 KiB", "256 MiB", or "1000 字节" when no larger unit divides the count.
QString byteCountText(qint64 bytes);
// "30 分钟", "60 秒", or "400 毫秒" when no larger unit divides the time.
QString durationText(qint64 milliseconds);
