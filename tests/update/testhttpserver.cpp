/*
 * Answers HTTP requests on a loopback port with replies prepared per path and records what was
 * asked. Incoming bytes collect in a buffer per socket until a request is complete; it is then
 * recorded and answered, either in one write or as a stream paced by the socket. Signals drive all
 * of this, so nothing is answered unless an event loop runs. The free functions build common
 * replies and take multipart bodies apart.
 */
#include "testhttpserver.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

TestResponse replyWith(const QByteArray& body, int status) {
    TestResponse response;
    response.status = status;
    response.body = body;
    return response;
}

TestResponse redirectTo(const QString& url) {
    TestResponse response;
    response.status = 302;
    response.location = url.toUtf8();
    return response;
}

TestResponse stalledAfter(const QByteArray& body, qint64 announcedLength) {
    TestResponse response;
    response.body = body;
    response.stall = true;
    response.announcedLength = announcedLength;
    return response;
}

TestResponse streamOf(qint64 bytes, int dripEveryMs) {
    TestResponse response;
    response.streamed = bytes;
    response.dripEveryMs = dripEveryMs;
    return response;
}

TestHttpServer::TestHttpServer() {
    // Port 0 lets the system pick a free port, which url() then reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString TestHttpServer::url(const QByteArray& path) const {
    // The path goes in last, so a percent sequence in it is not taken for a placeholder.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QString::fromUtf8(path));
}

QList<RecordedRequest> TestHttpServer::requestsFor(const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : m_requests) {
        if (request.path == path)
            found << request;
    }
    return found;
}

void TestHttpServer::readFrom(QTcpSocket* socket) {
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    // A request may arrive in pieces; until the blank line is there, the bytes stay buffered for
    // the next readyRead.
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    RecordedRequest request;
    // Splitting at '\n' leaves a '\r' on each line, which trimmed() removes. "GET /p.zip HTTP/1.1"
    // gives the method GET and the path /p.zip.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Names are stored in lower case because HTTP ignores their case and the lookups here use
        // lower case.
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // The 4 is the blank line's "\r\n\r\n": with headerEnd 100 and a length of 20, 124 bytes are
    // needed. Without a Content-Length the body counts as empty.
    if (buffer.size() < headerEnd + 4 + length)
        return; // the body is still coming
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.remove(0, headerEnd + 4 + length);
    m_requests << request;
    answer(socket, request);
}

void TestHttpServer::answer(QTcpSocket* socket, const RecordedRequest& request) {
    const TestResponse response = m_responses.value(request.path, replyWith("not found", 404));
    if (response.hangUp)
        return socket->disconnectFromHost();
    if (response.streamed > 0)
        return stream(socket, request.path, response);
    // Only a stalled reply may announce something other than its body's size: 2000 bytes sent with
    // 500000 announced leave the client waiting.
    const qint64 length =
        response.stall && response.announcedLength >= 0 ? response.announcedLength : response.body.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    if (!response.location.isEmpty())
        head += "Location: " + response.location + "\r\n";
    if (!response.stall)
        head += "Connection: close\r\n";
    socket->write(head + "\r\n" + response.body);
    // Queued bytes are still sent before the socket closes. A stalled reply keeps the connection
    // open instead.
    if (!response.stall)
        socket->disconnectFromHost();
}

void TestHttpServer::stream(QTcpSocket* socket, const QByteArray& path, const TestResponse& response) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    head += "Content-Type: " + response.contentType + "\r\nConnection: close\r\n";
    if (response.announcedLength >= 0)
        head += "Content-Length: " + QByteArray::number(response.announcedLength) + "\r\n";
    socket->write(head + "\r\n" + response.body);
    // The lambda is copied into the connection, so the remaining count is shared between the
    // copies.
    auto left = std::make_shared<qint64>(response.streamed);
    const qint64 chunk = response.dripEveryMs > 0 ? 1 : 16384;
    auto more = [this, socket, path, left, chunk] {
        // Nothing is added while earlier bytes are queued, so the count in m_streamed runs at most
        // one chunk ahead of the socket.
        if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > 0)
            return;
        if (*left == 0)
            return socket->disconnectFromHost();
        // 20000 bytes without dripping go out as 16384 and then 3616; the next call finds 0 left
        // and closes.
        const qint64 size = std::min(chunk, *left);
        *left -= size;
        m_streamed[path] += size;
        socket->write(QByteArray(size, 'x'));
    };
    if (response.dripEveryMs > 0) {
        auto* timer = new QTimer(socket); // goes with the socket
        connect(timer, &QTimer::timeout, socket, more);
        timer->start(response.dripEveryMs);
    } else {
        // Each finished write asks for the next chunk, which keeps the pace that of the client.
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    }
}

QList<FormPart> parseMultipart(const RecordedRequest& request) {
    const QByteArray type = request.headers.value("content-type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return {};
    QByteArray boundary = type.mid(at + 9);
    // A quoted boundary loses both its quotes.
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    QList<FormPart> parts;
    qsizetype from = request.body.indexOf(delimiter);
    while (from >= 0) {
        from += delimiter.size();
        // Two dashes after the delimiter mark the end of the body.
        if (request.body.mid(from, 2) == "--")
            break;
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, from);
        if (next < 0)
            break;
        // Skips the line break after the delimiter. The one before the next delimiter belongs to
        // that delimiter, not to the content.
        const QByteArray part = request.body.mid(from + 2, next - from - 2);
        const qsizetype split = part.indexOf("\r\n\r\n");
        FormPart parsed;
        for (const QByteArray& line : part.left(split).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.toLower().startsWith("content-disposition:"))
                parsed.disposition = trimmed.mid(20).trimmed();
            else if (trimmed.toLower().startsWith("content-type:"))
                parsed.contentType = trimmed.mid(13).trimmed();
        }
        parsed.content = part.mid(split + 4);
        parts << parsed;
        // Steps over the line break, so `from` is at a delimiter again, as the loop expects.
        from = next + 2;
    }
    return parts;
}
