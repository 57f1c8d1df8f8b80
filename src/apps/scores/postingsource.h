#pragma once

#include <string>

// The key a posting's rate is counted under: the IPv4 address, or the /64
// network of an IPv6 address, since one IPv6 host may use a whole /64.
std::string postingSource(const std::string &address);
