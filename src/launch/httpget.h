#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

/// One HTTP/1.0 GET over a plain TCP socket, reporting each line of the
/// response head and each piece of the body as it arrives, so a window can show
/// the progress of a download line by line and byte by byte.
class HttpGet : public QObject {
    Q_OBJECT

public:
    /// Where the transfer stands.
    enum class State { Idle, Connecting, Head, Body, Done };

    /// No data at all for this long ends the transfer as failed.
    static constexpr int TransferTimeout = 30 * 1000;
    /// A response head larger than this is not HTTP worth reading.
    static constexpr int MaxHeadBytes = 64 * 1024;
    /// A body larger than this is refused, so a broken server cannot fill the disk.
    static constexpr qint64 MaxBodyBytes = 1024LL * 1024 * 1024;

    explicit HttpGet(QObject *parent = nullptr);

    /// The User-Agent sent with every request.
    static QByteArray userAgent();

    /// Starts fetching \a path from \a host : \a port; a transfer still running is aborted first.
    void get(const QString &host, quint16 port, const QString &path);
    /// Ends a running transfer; it then finishes as failed with the reason "Aborted".
    void abort();

    /// Where the transfer stands.
    State state() const { return m_state; }
    /// The status code of the response, 0 before its status line arrived.
    int statusCode() const { return m_statusCode; }
    /// Body bytes received so far.
    qint64 received() const { return m_received; }

signals:
    /// One line of the response head arrived (the status line included), without its line end.
    void headerData(const QByteArray &line);
    /// The head was complete and good: the body starts now.
    void docBegin();
    /// A piece of the body arrived.
    void docData(const QByteArray &piece);
    /// The transfer ended; \a ok false with a readable \a error on any failure.
    void finished(bool ok, const QString &error);

private:
    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void onSocketError();
    bool readHead();
    void readBody(const QByteArray &data);
    void finish(bool ok, const QString &error);

    QTcpSocket *m_socket = nullptr;
    QTimer m_idle;
    State m_state = State::Idle;
    QByteArray m_request;
    QByteArray m_head;
    int m_headBytes = 0;
    int m_statusCode = 0;
    qint64 m_contentLength = -1;
    qint64 m_received = 0;
};
