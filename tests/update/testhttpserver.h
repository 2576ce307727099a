#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// What the server answers for one path.
struct TestResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray location;         // sent as Location for a redirect status
    bool stall = false;          // send the headers and `body`, then nothing more
    qint64 announcedLength = -1; // Content-Length to announce when stalling or streaming; -1: the body's size
    // After `body`, this many bytes more ('x') with no length announced (unless announcedLength says one),
    // each chunk only once the socket has taken the last: a reply that seems to have no end, yet has one.
    qint64 streamed = 0;
    int dripEveryMs = 0; // with `streamed`: one byte every this many milliseconds
    bool hangUp = false; // close the connection without any answer
};

Q_DECLARE_METATYPE(TestResponse)

TestResponse replyWith(const QByteArray& body, int status = 200);
TestResponse redirectTo(const QString& url);
// Headers announcing `announcedLength` bytes, then `body`, then silence.
TestResponse stalledAfter(const QByteArray& body, qint64 announcedLength);
// `bytes` of 'x' as fast as the client takes them, or one every `dripEveryMs`.
TestResponse streamOf(qint64 bytes, int dripEveryMs = 0);

struct RecordedRequest {
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

// A small HTTP/1.1 server on 127.0.0.1 for the tests: GET and POST, redirects, stalled replies; it keeps
// every request it receives. Unknown paths get 404.
class TestHttpServer : public QObject {
    Q_OBJECT

public:
    TestHttpServer();
    QString url(const QByteArray& path) const;
    void respond(const QByteArray& path, const TestResponse& response) { m_responses.insert(path, response); }
    const QList<RecordedRequest>& requests() const { return m_requests; }
    QList<RecordedRequest> requestsFor(const QByteArray& path) const;
    // How many of the streamed bytes have been handed to the sockets for `path`.
    qint64 streamedBytes(const QByteArray& path) const { return m_streamed.value(path); }

private:
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const RecordedRequest& request);
    void stream(QTcpSocket* socket, const QByteArray& path, const TestResponse& response);

    QTcpServer m_server;
    QHash<QByteArray, TestResponse> m_responses;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<RecordedRequest> m_requests;
    QHash<QByteArray, qint64> m_streamed;
};

// The parts of a multipart/form-data body.
struct FormPart {
    QByteArray disposition;
    QByteArray contentType;
    QByteArray content;
};
QList<FormPart> parseMultipart(const RecordedRequest& request);
