/*
 * Turns a client's address text into the key its posting rate is counted under.
 */
#include "postingsource.h"

#include <arpa/inet.h>

#include <cstdio>

std::string postingSource(const std::string &address)
{
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) != 1)
        return address;
    // An IPv4 client on a dual-stack socket is counted as its IPv4 address.
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        char v4[INET_ADDRSTRLEN];
        return inet_ntop(AF_INET, &v6.s6_addr[12], v4, sizeof v4) ? v4 : address;
    }
    char network[40];
    // Only the first eight bytes are kept. For example, "2001:db8:1:2:3:4:5:6" becomes
    // "2001:0db8:0001:0002::/64", which is 24 characters and fits the buffer.
    std::snprintf(network, sizeof network, "%02x%02x:%02x%02x:%02x%02x:%02x%02x::/64", v6.s6_addr[0],
                  v6.s6_addr[1], v6.s6_addr[2], v6.s6_addr[3], v6.s6_addr[4], v6.s6_addr[5], v6.s6_addr[6],
                  v6.s6_addr[7]);
    return network;
}
