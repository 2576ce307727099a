#include "update/blockinghttp.h"

#include "core/error.h"

#include <QEventLoop>
#include <QHash>
#include <QHttpMultiPart>
#include <QIODevice>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <memory>

namespace {
// The server's own reason phrase is English, when it sends one at all: the code is named in Chinese instead.
QString statusText(int code) {
    static const QHash<int, QString> names{
        {400, QStringLiteral("请求有误")},       {401, QStringLiteral("需要身份验证")},
        {403, QStringLiteral("禁止访问")},       {404, QStringLiteral("找不到")},
        {405, QStringLiteral("不允许此方法")},   {408, QStringLiteral("请求超时")},
        {410, QStringLiteral("已不存在")},       {429, QStringLiteral("请求过多")},
        {500, QStringLiteral("服务器内部错误")}, {501, QStringLiteral("未实现")},
        {502, QStringLiteral("网关出错")},       {503, QStringLiteral("服务暂不可用")},
        {504, QStringLiteral("网关超时")},
    };
    const QString name = names.value(code);
    return name.isEmpty() ? QString::number(code) : QStringLiteral("%1（%2）").arg(code).arg(name);
}
} // namespace

BlockingHttp::BlockingHttp(HttpSettings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)) {
    m_network.setProxy(QNetworkProxy::NoProxy);
}

QNetworkRequest BlockingHttp::request(const QUrl& url) const {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!m_settings.userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, m_settings.userAgent);
    if (!m_settings.accept.isEmpty())
        request.setRawHeader("Accept", m_settings.accept);
    if (m_settings.readTimeoutMs > 0)
        request.setTransferTimeout(m_settings.readTimeoutMs);
    return request;
}

QByteArray BlockingHttp::get(const QUrl& url) {
    return finish(m_network.get(request(url)), nullptr);
}

void BlockingHttp::download(const QUrl& url, QIODevice& target) {
    finish(m_network.get(request(url)), &target);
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
    return finish(reply, nullptr);
}

void BlockingHttp::abort() {
    m_aborted = true;
    if (m_reply)
        m_reply->abort();
}

QByteArray BlockingHttp::finish(QNetworkReply* reply, QIODevice* target) {
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(
        reply, [](QNetworkReply* r) { r->deleteLater(); });
    m_aborted = false;
    m_reply = reply;
    QByteArray body;
    bool writeFailed = false;
    bool begun = false;
    qint64 received = 0;
    // Progress is counted here as the data comes: Qt's own progress signal is throttled and may stay silent
    // until the transfer ends.
    auto take = [&] {
        if (!reply->isOpen())
            return; // aborted
        if (!begun) {
            begun = true;
            emit transferBegin(
                std::max<qint64>(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(), 0));
        }
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty())
            return;
        received += chunk.size();
        if (!target) {
            body += chunk;
        } else if (!writeFailed && target->write(chunk) != chunk.size()) {
            writeFailed = true;
            reply->abort();
            return;
        }
        emit transferProgress(received);
    };
    connect(reply, &QNetworkReply::readyRead, this, take);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(m_settings.handleUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    take();
    disconnect(reply, nullptr, this, nullptr); // the lambdas above refer to this call's locals
    m_reply = nullptr;

    if (m_aborted)
        throw Error(QStringLiteral("已取消"));
    if (writeFailed)
        throw Error(QStringLiteral("无法写入文件：%1").arg(target->errorString()));
    if (reply->error() == QNetworkReply::OperationCanceledError)
        throw Error(QStringLiteral("读取超时：%1 毫秒内没有收到数据").arg(m_settings.readTimeoutMs));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError && status >= 400)
        throw Error(QStringLiteral("访问 %1 时服务器回答 %2")
                        .arg(reply->url().toDisplayString(), statusText(status)));
    if (reply->error() != QNetworkReply::NoError)
        throw Error(reply->errorString());
    return body;
}
