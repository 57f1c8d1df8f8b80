#pragma once

#include <string>

// A fresh secret for a listing: 128 bits from the system's random source, as
// 32 lowercase hex digits. Only its holder may renew or withdraw the listing.
std::string newGameToken();

// What the store keeps of a token, and looks it up by: a BLAKE2b
// digest in hex, so a copy of the database renews nothing and a lookup's
// timing says nothing about the token itself.
std::string gameTokenDigest(const std::string &token);
