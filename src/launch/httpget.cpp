/*
 * Performs one HTTP/1.0 GET by hand over a QTcpSocket, driven by a small state machine. get()
 * builds the request and connects, onConnected() writes it, and onReadyRead() feeds arriving bytes
 * to readHead() while the head is read and to readBody() afterwards. Every end goes through
 * finish(), which acts once per transfer, tears down the socket and emits finished(). Because
 * headerData(), docBegin() and docData() are emitted mid-parse and a connected slot may abort or
 * restart, each emit is followed by a check that the socket and state are still the ones being
 * parsed.
 */
#include "httpget.h"

namespace {

// Strict decimal: digits only, no sign, no blanks; -1 when it is not one or overflows.
qint64 parseLength(QByteArrayView text)
{
    // Capping the text at 18 digits keeps the sum within qint64: the largest accepted value,
    // 999999999999999999, is below its maximum of about 9.2e18.
    if (text.isEmpty() || text.size() > 18)
        return -1;
    qint64 value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

HttpGet::HttpGet(QObject *parent)
    : QObject(parent)
{
    // Restarted on connection and on every read, so it measures silence rather than total
    // duration.
    m_idle.setSingleShot(true);
    m_idle.setInterval(TransferTimeout);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        finish(false, tr("The server stopped answering."));
    });
}

QByteArray HttpGet::userAgent()
{
    return QByteArrayLiteral("Mozilla/3.0 (compatible)");
}

void HttpGet::get(const QString &host, quint16 port, const QString &path)
{
    // finish() reports the old transfer as failed before any of the new transfer's state is set.
    if (m_state != State::Idle && m_state != State::Done)
        finish(false, tr("Aborted"));

    QByteArray hostField = host.toUtf8();
    // Port 80 is the default and stays out of Host; port 8080 gives "Host: h:8080".
    if (port != 80)
        hostField += ':' + QByteArray::number(port);
    m_request = "GET " + path.toUtf8() + " HTTP/1.0\r\n"
                "Host: " + hostField + "\r\n"
                "User-Agent: " + userAgent() + "\r\n"
                "Accept: */*\r\n"
                "\r\n";
    // Per-transfer fields are reset so nothing from an earlier transfer leaks into this one.
    m_head.clear();
    m_headBytes = 0;
    m_statusCode = 0;
    m_contentLength = -1;
    m_received = 0;
    m_state = State::Connecting;

    // A fresh socket for each transfer; finish() has already released any previous one.
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, &HttpGet::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpGet::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &HttpGet::onDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &HttpGet::onSocketError);
    // The idle timer also covers the connection attempt.
    m_idle.start();
    m_socket->connectToHost(host, port);
}

void HttpGet::abort()
{
    if (m_state == State::Connecting || m_state == State::Head || m_state == State::Body)
        finish(false, tr("Aborted"));
}

void HttpGet::onConnected()
{
    m_idle.start();
    m_state = State::Head;
    m_socket->write(m_request);
}

void HttpGet::onReadyRead()
{
    // A slot connected to one of our signals may abort or restart the
    // transfer; the socket we read from must still be the current one.
    QTcpSocket *socket = m_socket;
    // The loop stops as soon as a slot dropped or replaced the socket, since m_socket then differs
    // from the one captured.
    while (socket == m_socket && m_socket->bytesAvailable() > 0) {
        m_idle.start();
        const QByteArray data = m_socket->readAll();
        if (m_state == State::Head) {
            m_head += data;
            m_headBytes += data.size();
            // False means the transfer ended or the rest of this buffer has already gone to
            // readBody(); later reads take the body branch.
            if (!readHead())
                return;
        } else if (m_state == State::Body) {
            readBody(data);
        }
    }
}

// Reads whole lines of the head; returns false once the transfer ended or the
// body began (the rest of the buffer has then been handed on).
bool HttpGet::readHead()
{
    QTcpSocket *socket = m_socket;
    for (;;) {
        const qsizetype end = m_head.indexOf('\n');
        if (end < 0) {
            // m_headBytes counts every head byte received, so the whole head, not one line, is
            // capped once a read leaves an unfinished line.
            if (m_headBytes > MaxHeadBytes) {
                finish(false, tr("The server's answer is not HTTP."));
                return false;
            }
            return true;
        }
        QByteArray line = m_head.left(end);
        m_head.remove(0, end + 1);
        // Bare LF line ends are accepted as well as CRLF.
        if (line.endsWith('\r'))
            line.chop(1);

        if (line.isEmpty()) {
            // A blank line before any status line is not an HTTP answer.
            if (m_statusCode == 0) {
                finish(false, tr("The server's answer is not HTTP."));
                return false;
            }
            // Only 2xx answers open a body; e.g. a 301 or 404 fails with its code, and redirects
            // are not followed.
            if (m_statusCode < 200 || m_statusCode > 299) {
                finish(false, tr("The server answered with HTTP error %1.").arg(m_statusCode));
                return false;
            }
            m_state = State::Body;
            emit docBegin();
            // A slot on docBegin() may have aborted or restarted the transfer.
            if (socket != m_socket || m_state != State::Body)
                return false;
            // Bytes after the blank line that came in the same read are the start of the body.
            const QByteArray rest = m_head;
            m_head.clear();
            if (!rest.isEmpty())
                readBody(rest);
            else if (m_contentLength == 0)
                finish(true, QString());
            return false;
        }

        if (m_statusCode == 0) {
            // "HTTP/1.x NNN reason"
            const QList<QByteArray> parts = line.split(' ');
            // The code must be exactly three digits and at least 100; "HTTP/1.0 200 OK" gives 200.
            const int code = parts.size() >= 2 ? int(parseLength(parts.at(1))) : -1;
            if (!line.startsWith("HTTP/") || parts.at(1).size() != 3 || code < 100) {
                finish(false, tr("The server's answer is not HTTP."));
                return false;
            }
            m_statusCode = code;
        } else {
            const qsizetype colon = line.indexOf(':');
            // A line without a colon, or starting with one, gets an empty field name and is only
            // passed on.
            const QByteArray field = colon > 0 ? line.left(colon).trimmed().toLower() : QByteArray();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (field == "content-length") {
                m_contentLength = parseLength(value);
                if (m_contentLength < 0) {
                    finish(false, tr("The server's answer is not HTTP."));
                    return false;
                }
            } else if (field == "transfer-encoding" && value.compare("identity", Qt::CaseInsensitive) != 0) {
                // Chunked bodies are HTTP/1.1; saved as they are they would be a broken file.
                finish(false, tr("The server's answer is not HTTP/1.0."));
                return false;
            }
        }
        // Each accepted line, the status line first, is reported before the next one is parsed.
        emit headerData(line);
        if (socket != m_socket || m_state != State::Head)
            return false;
    }
}

void HttpGet::readBody(const QByteArray &data)
{
    QByteArray piece = data;
    // Bytes beyond Content-Length are dropped; with length 100, 90 received and 20 arriving, 10
    // are kept.
    if (m_contentLength >= 0 && m_received + piece.size() > m_contentLength)
        piece.truncate(m_contentLength - m_received);
    // The limit is checked before counting, so no piece that would pass MaxBodyBytes is ever
    // emitted.
    if (m_received + piece.size() > MaxBodyBytes) {
        finish(false, tr("The file is too large."));
        return;
    }
    if (piece.isEmpty())
        return;
    m_received += piece.size();
    QTcpSocket *socket = m_socket;
    emit docData(piece);
    if (socket != m_socket || m_state != State::Body)
        return;
    // Reaching Content-Length ends the transfer without waiting for the server to close.
    if (m_contentLength >= 0 && m_received == m_contentLength)
        finish(true, QString());
}

void HttpGet::onDisconnected()
{
    // Bytes still buffered at the close are parsed first, so a body that ended with the close is
    // complete before the state is judged.
    if (m_socket && m_socket->bytesAvailable() > 0)
        onReadyRead();
    switch (m_state) {
    case State::Body:
        // Without a length, HTTP/1.0 ends the body by closing the connection.
        if (m_contentLength < 0)
            finish(true, QString());
        else
            finish(false, tr("The connection closed before the whole file arrived."));
        break;
    case State::Connecting:
    case State::Head:
        finish(false, tr("The connection closed before the server answered."));
        break;
    case State::Idle:
    case State::Done:
        break;
    }
}

void HttpGet::onSocketError()
{
    // A peer close also raises an error; onDisconnected() decides it, because there a close can be
    // the valid end of a body without a length.
    if (!m_socket || m_socket->error() == QAbstractSocket::RemoteHostClosedError)
        return; // onDisconnected judges a closed connection
    finish(false, m_socket->errorString());
}

void HttpGet::finish(bool ok, const QString &error)
{
    // Makes finish() act once per transfer and turns a late abort() or socket signal into a no-op.
    if (m_state == State::Idle || m_state == State::Done)
        return;
    m_state = State::Done;
    m_idle.stop();
    if (m_socket) {
        // Disconnecting first keeps abort() from calling back into onDisconnected() or
        // onSocketError(); deleteLater() is used because this may run inside one of the socket's
        // own signals.
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    emit finished(ok, error);
}
