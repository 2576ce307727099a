#include "update/blockinghttp.h"

#include "core/error.h"
#include "update/transfertexts.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QIODevice>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>
#include <memory>

BlockingHttp::BlockingHttp(HttpSettings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)) {
    m_network.setProxy(QNetworkProxy::NoProxy);
}

QNetworkRequest BlockingHttp::request(const QUrl& url) const {
    QNetworkRequest request(url);
    // Follows redirects from http to http or https and from https to https, but not from https
    // down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!m_settings.userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, m_settings.userAgent);
    if (!m_settings.accept.isEmpty())
        request.setRawHeader("Accept", m_settings.accept);
    // The limit is on silence, not on total time: it restarts whenever data moves. When it expires
    // Qt aborts the reply, which finish() reports as a time-out.
    if (m_settings.readTimeoutMs > 0)
        request.setTransferTimeout(m_settings.readTimeoutMs);
    return request;
}

QByteArray BlockingHttp::get(const QUrl& url, qint64 maxBytes, const QString& what) {
    return finish(m_network.get(request(url)), nullptr, {maxBytes, m_settings.replyDeadlineMs, what});
}

void BlockingHttp::download(const QUrl& url, QIODevice& target, qint64 maxBytes, const QString& what) {
    finish(m_network.get(request(url)), &target, {maxBytes, m_settings.downloadDeadlineMs, what});
}

QByteArray BlockingHttp::postFile(const QUrl& url, const QString& fieldName, const QString& fileName,
                                  const QByteArray& contentType, const QByteArray& content) {
    auto multiPart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    QHttpPart part;
    // Quotes and line breaks would break the header; file and field names here are ours, this is a guard.
    auto quoted = [](QString text) {
        text.remove(u'"').remove(u'\r').remove(u'\n');
        return text.toUtf8();
    };
    part.setRawHeader("Content-Disposition",
                      "form-data; name=\"" + quoted(fieldName) + "\"; filename=\"" + quoted(fileName) + "\"");
    part.setRawHeader("Content-Type", contentType);
    part.setBody(content);
    multiPart->append(part);
    QNetworkReply* reply = m_network.post(request(url), multiPart.get());
    multiPart->setParent(reply); // the body must live as long as the reply sends it
    multiPart.release();
    return finish(reply, nullptr, {0, m_settings.replyDeadlineMs, QStringLiteral("服务器的回答")});
}

void BlockingHttp::abort() {
    // Tells finish() that this end was requested. The flag stays set until the next transfer
    // clears it, so an abort between transfers does not stop the following one.
    m_aborted = true;
    if (m_reply)
        m_reply->abort();
}

QByteArray BlockingHttp::finish(QNetworkReply* reply, QIODevice* target, const Limits& limits) {
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    m_aborted = false;
    m_reply = reply;
    enum class Stop { None, WriteFailed, TooLarge, Deadline };
    Stop stop = Stop::None;
    auto stopWith = [&](Stop reason) {
        stop = reason;
        reply->abort();
    };
    QByteArray body;
    bool begun = false;
    qint64 received = 0;
    // Progress is counted here as the data comes: Qt's own progress signal is throttled and may stay silent
    // until the transfer ends.
    auto take = [&] {
        if (!reply->isOpen() || stop != Stop::None)
            return; // aborted
        if (!begun) {
            begun = true;
            // An announced length is no promise either way: only the bytes that come are held to the cap.
            emit transferBegin(
                std::max<qint64>(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(), 0));
        }
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty())
            return;
        // What lies beyond the cap is never kept: an endless body costs no more than the cap.
        if (limits.maxBytes > 0 && chunk.size() > limits.maxBytes - received)
            return stopWith(Stop::TooLarge);
        received += chunk.size();
        if (!target)
            body += chunk;
        else if (target->write(chunk) != chunk.size())
            return stopWith(Stop::WriteFailed);
        emit transferProgress(received);
    };
    connect(reply, &QNetworkReply::readyRead, this, take);
    // The read time-out only sees silence; this ends a transfer that trickles on for ever.
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [&] {
        if (!reply->isFinished())
            stopWith(Stop::Deadline);
    });
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
        if (limits.deadlineMs > 0)
            deadline.start(limits.deadlineMs);
        loop.exec(m_settings.handleUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    deadline.stop();
    take();
    disconnect(reply, nullptr, this, nullptr); // the lambdas above refer to this call's locals
    m_reply = nullptr;

    const QString address = reply->url().toDisplayString();
    if (m_aborted)
        throw Error(QStringLiteral("已取消"));
    if (stop == Stop::WriteFailed)
        throw Error(QStringLiteral("无法写入文件：%1").arg(target->errorString()));
    if (stop == Stop::TooLarge)
        throw Error(QStringLiteral("%1超过 %2 的上限，已停止接收（%3）")
                        .arg(limits.what, byteCountText(limits.maxBytes), address));
    if (stop == Stop::Deadline)
        throw Error(QStringLiteral("%1未能在 %2 内接收完毕，已停止接收（%3）")
                        .arg(limits.what, durationText(limits.deadlineMs), address));
    if (reply->error() == QNetworkReply::OperationCanceledError)
        throw Error(QStringLiteral("读取超时：%1 毫秒内没有收到数据").arg(m_settings.readTimeoutMs));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError && status >= 400)
        throw Error(QStringLiteral("访问 %1 时服务器回答 %2").arg(address, httpStatusText(status)));
    if (reply->error() != QNetworkReply::NoError)
        throw Error(networkErrorText(reply->error(), address));
    return body;
}
