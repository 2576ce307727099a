#include "update/transfertexts.h"

#include <QHash>

QString httpStatusText(int code) {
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

QString networkErrorText(QNetworkReply::NetworkError code, const QString& address) {
    using E = QNetworkReply::NetworkError;
    static const QHash<int, QString> texts{
        {int(E::ConnectionRefusedError), QStringLiteral("无法连接 %1：服务器拒绝连接")},
        {int(E::RemoteHostClosedError), QStringLiteral("与 %1 的连接被服务器中断")},
        {int(E::HostNotFoundError), QStringLiteral("找不到 %1 的服务器，请检查网络连接")},
        {int(E::TimeoutError), QStringLiteral("连接 %1 超时")},
        {int(E::OperationCanceledError), QStringLiteral("访问 %1 的操作已中止")},
        {int(E::SslHandshakeFailedError), QStringLiteral("无法与 %1 建立安全连接")},
        {int(E::TemporaryNetworkFailureError), QStringLiteral("网络暂时中断，无法访问 %1")},
        {int(E::NetworkSessionFailedError), QStringLiteral("网络连接中断，无法访问 %1")},
        {int(E::BackgroundRequestNotAllowedError), QStringLiteral("系统不允许在后台访问 %1")},
        {int(E::TooManyRedirectsError), QStringLiteral("访问 %1 时转向次数过多")},
        {int(E::InsecureRedirectError), QStringLiteral("访问 %1 时服务器转向了不安全的地址，已拒绝")},
        {int(E::UnknownNetworkError), QStringLiteral("访问 %1 时出现未知的网络错误")},
        {int(E::ProxyConnectionRefusedError), QStringLiteral("代理服务器拒绝连接，无法访问 %1")},
        {int(E::ProxyConnectionClosedError), QStringLiteral("代理服务器中断了连接，无法访问 %1")},
        {int(E::ProxyNotFoundError), QStringLiteral("找不到代理服务器，无法访问 %1")},
        {int(E::ProxyTimeoutError), QStringLiteral("代理服务器超时，无法访问 %1")},
        {int(E::ProxyAuthenticationRequiredError), QStringLiteral("代理服务器要求身份验证，无法访问 %1")},
        {int(E::UnknownProxyError), QStringLiteral("代理服务器出错，无法访问 %1")},
        {int(E::ContentAccessDenied), QStringLiteral("访问 %1 被拒绝")},
        {int(E::ContentOperationNotPermittedError), QStringLiteral("服务器不允许对 %1 的这项操作")},
        {int(E::ContentNotFoundError), QStringLiteral("服务器上找不到 %1")},
        {int(E::AuthenticationRequiredError), QStringLiteral("访问 %1 需要身份验证")},
        {int(E::ContentReSendError), QStringLiteral("访问 %1 的请求需要重发，但无法重发")},
        {int(E::ContentConflictError), QStringLiteral("访问 %1 时与服务器上的内容冲突")},
        {int(E::ContentGoneError), QStringLiteral("%1 在服务器上已不存在")},
        {int(E::UnknownContentError), QStringLiteral("访问 %1 时服务器报告内容有误")},
        {int(E::ProtocolUnknownError), QStringLiteral("不支持 %1 所用的协议")},
        {int(E::ProtocolInvalidOperationError), QStringLiteral("对 %1 的操作不合其协议")},
        {int(E::ProtocolFailure), QStringLiteral("与 %1 通信时协议出错，服务器的回答无法读取")},
        {int(E::InternalServerError), QStringLiteral("访问 %1 时服务器内部出错")},
        {int(E::OperationNotImplementedError), QStringLiteral("服务器不支持对 %1 的这项操作")},
        {int(E::ServiceUnavailableError), QStringLiteral("%1 的服务暂不可用")},
        {int(E::UnknownServerError), QStringLiteral("访问 %1 时服务器出错")},
    };
    const auto text = texts.constFind(int(code));
    if (text != texts.cend())
        return text->arg(address);
    return QStringLiteral("访问 %1 时出现网络错误（代码 %2）").arg(address).arg(int(code));
}

namespace {
// The largest unit that divides `amount`, from the largest down.
struct Unit {
    qint64 size;
    const char16_t* name;
};
template <std::size_t N> QString inLargestUnit(qint64 amount, const Unit (&units)[N]) {
    for (const Unit& unit : units) {
        if (amount != 0 && amount % unit.size == 0)
            return QStringLiteral("%1 %2").arg(amount / unit.size).arg(QString::fromUtf16(unit.name));
    }
    return QStringLiteral("%1 %2").arg(amount).arg(QString::fromUtf16(units[N - 1].name));
}
} // namespace

QString byteCountText(qint64 bytes) {
    static const Unit units[] = {{1 << 30, u"GiB"}, {1 << 20, u"MiB"}, {1 << 10, u"KiB"}, {1, u"字节"}};
    return inLargestUnit(bytes, units);
}

QString durationText(qint64 milliseconds) {
    static const Unit units[] = {{3600000, u"小时"}, {60000, u"分钟"}, {1000, u"秒"}, {1, u"毫秒"}};
    return inLargestUnit(milliseconds, units);
}
