/*
 * Makes listing tokens and their stored digests with libsodium, starting the library once per
 * process before either is used.
 */
#include "gametoken.h"

#include <sodium.h>

#include <mutex>
#include <stdexcept>

namespace {

void startSodium()
{
    static std::once_flag started;
    // If sodium_init fails, the exception leaves call_once without setting the flag, so the next
    // call tries again.
    std::call_once(started, [] {
        if (sodium_init() < 0)
            throw std::runtime_error("the random source cannot be opened");
    });
}

std::string hex(const unsigned char *bytes, std::size_t size)
{
    // Two hex digits a byte plus the NUL that sodium_bin2hex writes, which pop_back then drops.
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, size);
    text.pop_back();
    return text;
}

} // namespace

std::string newGameToken()
{
    startSodium();
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    return hex(bytes, sizeof bytes);
}

std::string gameTokenDigest(const std::string &token)
{
    startSodium();
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char *>(token.data()), token.size(),
                       nullptr, 0);
    return hex(digest, sizeof digest);
}
