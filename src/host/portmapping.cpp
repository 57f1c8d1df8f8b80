/*
 * Wraps the miniupnpc calls that add and remove one TCP port forwarding on an Internet gateway
 * device. map locates the gateway, either at a set description URL or by discovery, and asks for
 * the forwarding. Only when the router accepts does it keep the gateway's control URLs and the
 * port, so that unmap can later delete that same forwarding. The destructor runs unmap, so an
 * object that mapped a port withdraws it when destroyed.
 */
#include "portmapping.h"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>

#include <QByteArray>

namespace {
// How long discovery waits for the routers' answers.
constexpr int DiscoveryMs = 2000;
constexpr const char *MappingName = "Quenzar";
} // namespace

// Owns the URLs filled in by the lookup; its destructor frees them whether the Gateway is kept
// after success or dropped after a failed map.
struct PortMapping::Gateway {
    UPNPUrls urls{};
    IGDdatas data{};
    char lanAddress[64] = {};

    ~Gateway() { FreeUPNPUrls(&urls); }
};

PortMapping::PortMapping() = default;

PortMapping::~PortMapping()
{
    QString ignored;
    unmap(&ignored);
}

bool PortMapping::map(quint16 port, QString *report)
{
    auto gateway = std::make_unique<Gateway>();
    bool found = false;
    if (!m_gatewayUrl.isEmpty()) {
        // Only a return of 1 counts as a usable gateway, both for a given URL and after discovery.
        found = UPNP_GetIGDFromUrl(m_gatewayUrl.toUtf8().constData(), &gateway->urls, &gateway->data,
                                   gateway->lanAddress, sizeof gateway->lanAddress)
                == 1;
    } else {
        int error = 0;
        UPNPDev *devices = upnpDiscover(DiscoveryMs, nullptr, nullptr, UPNP_LOCAL_PORT_ANY, 0, 2, &error);
        found = devices
                && UPNP_GetValidIGD(devices, &gateway->urls, &gateway->data, gateway->lanAddress,
                                    sizeof gateway->lanAddress)
                       == 1;
        // The discovered device list serves only to pick the gateway and is freed on both
        // outcomes.
        freeUPNPDevlist(devices);
    }
    if (!found) {
        *report = QStringLiteral("UPnP: no router that forwards ports answered; the port stays as the router has it");
        return false;
    }
    const QByteArray number = QByteArray::number(port);
    // The external and internal port are the same number, forwarded to the LAN address that the
    // lookup reported for this machine.
    const int result = UPNP_AddPortMapping(gateway->urls.controlURL, gateway->data.first.servicetype, number.constData(),
                                           number.constData(), gateway->lanAddress, MappingName, "TCP", nullptr, "0");
    if (result != UPNPCOMMAND_SUCCESS) {
        *report = QStringLiteral("UPnP: the router refused to forward port %1 (%2 %3)")
                      .arg(port)
                      .arg(result)
                      .arg(QString::fromUtf8(strupnperror(result)));
        return false;
    }
    *report = QStringLiteral("UPnP: the router forwards port %1 to %2").arg(port).arg(QString::fromUtf8(gateway->lanAddress));
    m_gateway = std::move(gateway);
    m_port = port;
    return true;
}

void PortMapping::unmap(QString *report)
{
    if (!m_gateway)
        return;
    const QByteArray number = QByteArray::number(m_port);
    const int result = UPNP_DeletePortMapping(m_gateway->urls.controlURL, m_gateway->data.first.servicetype,
                                              number.constData(), "TCP", nullptr);
    *report = result == UPNPCOMMAND_SUCCESS
                  ? QStringLiteral("UPnP: the router no longer forwards port %1").arg(m_port)
                  : QStringLiteral("UPnP: the router did not take back the forwarding of port %1 (%2)")
                        .arg(m_port)
                        .arg(QString::fromUtf8(strupnperror(result)));
    // The gateway is dropped even when the router refused the deletion, so a second unmap does
    // nothing.
    m_gateway.reset();
    m_port = 0;
}
