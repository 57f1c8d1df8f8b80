#pragma once

#include <QString>

#include <memory>

// Asks the home router (a UPnP Internet gateway) to forward the host's port
// to this machine, so players outside reach a game hosted from home, and
// takes the forwarding back at the end. Found by SSDP discovery on the local
// network, or at a given description address (tests hand it a fake gateway
// on loopback, so nothing is ever sent to the network). The calls wait for
// the router, at most a few seconds.
class PortMapping {
public:
    PortMapping();
    ~PortMapping();

    /** Uses the gateway whose description is at `url` instead of looking for one. */
    void setGatewayUrl(const QString &url) { m_gatewayUrl = url; }

    /** Asks for TCP `port` to be forwarded; true when it is. `report` says what happened, for the log. */
    bool map(quint16 port, QString *report);
    /** Takes the forwarding back, if there is one; says so in `report`. */
    void unmap(QString *report);

private:
    struct Gateway;
    QString m_gatewayUrl;
    std::unique_ptr<Gateway> m_gateway;
    quint16 m_port = 0;
};
