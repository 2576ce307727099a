#pragma once

#include "update/httpsettings.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QIODevice;
class QNetworkReply;

// An HTTP client whose calls return only when the transfer has ended, while a local event loop keeps the
// window alive (so a cancel button can call abort() inside the call). Redirects are followed, cookies kept
// for the client's life, no proxy. Every failure throws Error with one Chinese message naming the address; an
// HTTP error status reads "访问 <address> 时服务器回答 404（找不到）". A body beyond `maxBytes` (0: no cap)
// or a transfer outliving the settings' deadline is cut off and named in the message as `what`, e.g.
// "升级信息".
class BlockingHttp : public QObject {
    Q_OBJECT

public:
    explicit BlockingHttp(HttpSettings settings, QObject* parent = nullptr);

    QByteArray get(const QUrl& url, qint64 maxBytes, const QString& what);
    // Streams the body into `target` as it arrives, so a cancelled transfer leaves what had come; a body over
    // the cap leaves no more than `maxBytes`.
    void download(const QUrl& url, QIODevice& target, qint64 maxBytes, const QString& what);
    // multipart/form-data with one file part; returns the reply body.
    QByteArray postFile(const QUrl& url, const QString& fieldName, const QString& fileName,
                        const QByteArray& contentType, const QByteArray& content);

    // Ends the running transfer; its call throws. Safe to call when nothing runs.
    void abort();
    bool aborted() const { return m_aborted; }

signals:
    void transferBegin(qint64 announcedLength); // 0 when the server names no length
    void transferProgress(qint64 receivedBytes);

private:
    struct Limits {
        qint64 maxBytes = 0; // 0: none
        int deadlineMs = 0;  // 0: none
        QString what;
    };

    QNetworkRequest request(const QUrl& url) const;
    QByteArray finish(QNetworkReply* reply, QIODevice* target, const Limits& limits);

    HttpSettings m_settings;
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    bool m_aborted = false;
};
