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
// for the client's life, no proxy. Every failure throws Error with one message; an HTTP error status reads
// "访问 <address> 时服务器回答 404（找不到）".
class BlockingHttp : public QObject {
    Q_OBJECT

public:
    explicit BlockingHttp(HttpSettings settings, QObject* parent = nullptr);

    QByteArray get(const QUrl& url);
    // Streams the body into `target` as it arrives, so a cancelled transfer leaves what had come.
    void download(const QUrl& url, QIODevice& target);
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
    QNetworkRequest request(const QUrl& url) const;
    QByteArray finish(QNetworkReply* reply, QIODevice* target);

    HttpSettings m_settings;
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    bool m_aborted = false;
};
