/*
 * Checks PortMapping against a fake UPnP gateway served by FakeGateway on a loopback port.
 * setGatewayUrl points the mapping at the gateway's description, map asks it to forward port 7772,
 * and unmap takes the forward back. map and unmap block, so runBeside runs them on another thread
 * while this thread's event loop lets the gateway answer. The gateway records each control
 * request's action name and body for the cases to inspect, and it can be told to refuse mapping
 * requests with a given UPnP error code.
 */
#include "portmapping.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <future>

// The home router's port forwarding against a fake UPnP gateway on
// 127.0.0.1: its description and its control address. Nothing goes to the
// network: the gateway is handed over by URL, so there is no discovery.
class tst_portmapping : public QObject {
    Q_OBJECT

private slots:
    void forwardsThePortAndTakesItBack();
    void refusalIsReportedAndNothingIsTakenBack();
    void noGatewayIsReported();
};

namespace {

// Fifteen seconds, in milliseconds: the longest runBeside waits for a blocking call.
constexpr int Patience = 15000;

// A gateway that answers its description and every control request, the
// mapping requests with `refusal` as the UPnP error when it is not 0.
class FakeGateway : public QObject {
public:
    explicit FakeGateway(int refusal = 0) : m_refusal(refusal)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Pending connections are drained in a loop, since one newConnection signal can stand
            // for several sockets. Each socket deletes itself once it disconnects.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/rootDesc.xml").arg(m_server.serverPort()); }
    // Each control request: its action and its body.
    QList<QPair<QByteArray, QByteArray>> actions;

private:
    void read(QTcpSocket *socket)
    {
        // Data from one socket accumulates here until a whole request has arrived, since headers
        // and body can come in separate reads.
        QByteArray &buffer = m_pending[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        qsizetype length = 0;
        QByteArray action;
        for (const QByteArray &line : head.split('\n')) {
            // Header names are matched in lower case: 15 and 11 are the lengths of
            // "content-length:" and "soapaction:". The action keeps its original case with the
            // quotes removed.
            const QByteArray lower = line.trimmed().toLower();
            if (lower.startsWith("content-length:"))
                length = lower.mid(15).trimmed().toLongLong();
            if (lower.startsWith("soapaction:"))
                action = line.trimmed().mid(11).trimmed().replace("\"", "");
        }
        // The 4 is the length of the blank line "\r\n\r\n"; until Content-Length bytes follow it,
        // the code waits for more data.
        if (buffer.size() < end + 4 + length)
            return;
        const QByteArray body = buffer.mid(end + 4, length);
        m_pending.remove(socket);
        // Any GET is answered with the description, whatever its path; every other request is
        // handled as a control request.
        if (head.startsWith("GET")) {
            answer(socket, 200, description());
            return;
        }
        // Only the part after '#' is stored, e.g. AddPortMapping. With no '#', indexOf gives -1
        // and the whole action is kept.
        actions.append({action.mid(action.indexOf('#') + 1), body});
        // AddPortMapping and DeletePortMapping both end in "PortMapping", so a refusing gateway
        // faults on either, answering HTTP 500 with a SOAP fault that carries the code.
        if (m_refusal != 0 && action.endsWith("PortMapping")) {
            answer(socket, 500,
                   envelope("<s:Fault><faultcode>s:Client</faultcode><faultstring>UPnPError</faultstring><detail>"
                            "<UPnPError xmlns=\"urn:schemas-upnp-org:control-1-0\"><errorCode>"
                            + QByteArray::number(m_refusal)
                            + "</errorCode><errorDescription>refused</errorDescription></UPnPError></detail></s:Fault>"));
            return;
        }
        const QByteArray name = action.mid(action.indexOf('#') + 1);
        // Any other action, or a mapping request when m_refusal is 0, gets an empty
        // "<name>Response" in the WANIPConnection namespace.
        answer(socket, 200,
               envelope("<u:" + name + "Response xmlns:u=\"urn:schemas-upnp-org:service:WANIPConnection:1\"></u:" + name
                        + "Response>"));
    }

    static QByteArray envelope(const QByteArray &inner)
    {
        return "<?xml version=\"1.0\"?>\r\n<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
               "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>"
               + inner + "</s:Body></s:Envelope>\r\n";
    }

    // The description nests the WANIPConnection service inside a WANConnectionDevice inside a
    // WANDevice, with control URL /ctl/IPConn. The fake answers control requests on whatever path
    // they use.
    QByteArray description() const
    {
        return "<?xml version=\"1.0\"?>\r\n<root xmlns=\"urn:schemas-upnp-org:device-1-0\">"
               "<specVersion><major>1</major><minor>0</minor></specVersion>"
               "<device><deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType>"
               "<friendlyName>test gateway</friendlyName><deviceList><device>"
               "<deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType><serviceList><service>"
               "<serviceType>urn:schemas-upnp-org:service:WANCommonInterfaceConfig:1</serviceType>"
               "<serviceId>urn:upnp-org:serviceId:WANCommonIFC1</serviceId><controlURL>/ctl/CommonIfCfg</controlURL>"
               "<eventSubURL>/evt/CommonIfCfg</eventSubURL><SCPDURL>/WANCfg.xml</SCPDURL></service></serviceList>"
               "<deviceList><device><deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType>"
               "<serviceList><service><serviceType>urn:schemas-upnp-org:service:WANIPConnection:1</serviceType>"
               "<serviceId>urn:upnp-org:serviceId:WANIPConn1</serviceId><controlURL>/ctl/IPConn</controlURL>"
               "<eventSubURL>/evt/IPConn</eventSubURL><SCPDURL>/WANIPCn.xml</SCPDURL></service></serviceList>"
               "</device></deviceList></device></deviceList></device></root>\r\n";
    }

    static void answer(QTcpSocket *socket, int status, const QByteArray &body)
    {
        // Every answer states its Content-Length and Connection: close, then the socket is closed,
        // so each request uses a connection of its own.
        socket->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Internal Server Error")
                      + "\r\nContent-Type: text/xml; charset=\"utf-8\"\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
    int m_refusal;
};

// Runs a blocking call of the mapping beside the event loop that serves the fake gateway.
template <typename Call>
bool runBeside(Call call)
{
    // The call runs on its own thread. qWaitFor keeps processing events here so the gateway's
    // sockets are served, and it polls the future without blocking. The result is false when the
    // call is not finished within Patience.
    auto done = std::async(std::launch::async, call);
    return QTest::qWaitFor([&done] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                           Patience);
}

QList<QByteArray> names(const FakeGateway &gateway)
{
    QList<QByteArray> list;
    for (const auto &action : gateway.actions)
        list.append(action.first);
    return list;
}

} // namespace

void tst_portmapping::forwardsThePortAndTakesItBack()
{
    FakeGateway gateway;
    PortMapping mapping;
    mapping.setGatewayUrl(gateway.url());
    QString report;
    bool mapped = false;
    // The lambda writes into locals captured by reference, which are read only after runBeside
    // reports the call done.
    QVERIFY(runBeside([&] { mapped = mapping.map(7772, &report); }));
    QVERIFY2(mapped, qPrintable(report));
    QVERIFY2(report.contains("forwards port 7772 to 127.0.0.1"), qPrintable(report));
    QVERIFY(names(gateway).contains("AddPortMapping"));
    const QByteArray &request = gateway.actions.last().second;
    QVERIFY(request.contains("<NewExternalPort>7772</NewExternalPort>"));
    QVERIFY(request.contains("<NewInternalPort>7772</NewInternalPort>"));
    QVERIFY(request.contains("<NewProtocol>TCP</NewProtocol>"));
    QVERIFY(request.contains("<NewInternalClient>127.0.0.1</NewInternalClient>"));

    QVERIFY(runBeside([&] { mapping.unmap(&report); }));
    QVERIFY2(report.contains("no longer forwards port 7772"), qPrintable(report));
    QCOMPARE(names(gateway).last(), QByteArray("DeletePortMapping"));
    QVERIFY(gateway.actions.last().second.contains("<NewExternalPort>7772</NewExternalPort>"));
}

void tst_portmapping::refusalIsReportedAndNothingIsTakenBack()
{
    // The gateway passes 718 back as its UPnP error code, which the report must quote.
    FakeGateway gateway(718);
    PortMapping mapping;
    mapping.setGatewayUrl(gateway.url());
    QString report;
    bool mapped = true;
    QVERIFY(runBeside([&] { mapped = mapping.map(7772, &report); }));
    QVERIFY(!mapped);
    QVERIFY2(report.contains("refused to forward port 7772 (718"), qPrintable(report));
    const qsizetype before = gateway.actions.size();
    QString after;
    QVERIFY(runBeside([&] { mapping.unmap(&after); }));
    // After a refused mapping there is nothing to take back: unmap sends no request and leaves its
    // report empty.
    QCOMPARE(gateway.actions.size(), before);
    QVERIFY(after.isEmpty());
}

void tst_portmapping::noGatewayIsReported()
{
    // Listening and then closing frees a loopback port with nothing behind it, so fetching the
    // description is refused and map reports that no router answered.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 nobody = closed.serverPort();
    closed.close();
    PortMapping mapping;
    mapping.setGatewayUrl(QStringLiteral("http://127.0.0.1:%1/rootDesc.xml").arg(nobody));
    QString report;
    bool mapped = true;
    QVERIFY(runBeside([&] { mapped = mapping.map(7772, &report); }));
    QVERIFY(!mapped);
    QVERIFY2(report.contains("no router"), qPrintable(report));
}

QTEST_GUILESS_MAIN(tst_portmapping)
#include "tst_portmapping.moc"
