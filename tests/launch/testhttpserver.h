#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

// A web server for the download tests, scripted per test: what it answers
// and how (whole, stalled half-way, cut short). The installer's signature
// beside it has an answer of its own, "404 Not Found" unless a test sets one.
// Listens on 127.0.0.1 only.
class TestHttpServer : public QObject {
    Q_OBJECT

public:
    enum class Behaviour { Whole, StallAfterHalf, CloseAfterHalf };

    TestHttpServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::accept);
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    quint16 port() const { return m_server.serverPort(); }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

    // The whole response: head and body, as sent.
    void answer(const QByteArray &head, const QByteArray &body, Behaviour behaviour = Behaviour::Whole)
    {
        m_head = head;
        m_body = body;
        m_behaviour = behaviour;
    }
    // A "200 OK" with a length, the way web servers send files.
    void serve(const QByteArray &body, Behaviour behaviour = Behaviour::Whole)
    {
        answer("HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                   + QByteArray::number(body.size()) + "\r\n\r\n",
               body, behaviour);
    }

    // What a request for the signature ("….sig") is answered, whole.
    void serveSignature(const QByteArray &signature)
    {
        m_signatureAnswer = "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(signature.size()) + "\r\n\r\n"
                            + signature;
    }

    // Every request received, head only.
    QList<QByteArray> requests;

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            m_sockets.append(socket);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        }
    }

    void readRequest(QTcpSocket *socket)
    {
        QByteArray &buffer = m_pending[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        requests.append(buffer.left(end + 4));
        if (requests.last().split(' ').value(1).endsWith(".sig")) {
            socket->write(m_signatureAnswer);
            socket->disconnectFromHost();
            return;
        }
        socket->write(m_head);
        if (m_behaviour == Behaviour::Whole) {
            socket->write(m_body);
            socket->disconnectFromHost();
            return;
        }
        socket->write(m_body.left(m_body.size() / 2));
        if (m_behaviour == Behaviour::CloseAfterHalf)
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QList<QTcpSocket *> m_sockets;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QByteArray m_head;
    QByteArray m_body;
    Behaviour m_behaviour = Behaviour::Whole;
    QByteArray m_signatureAnswer = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
};
