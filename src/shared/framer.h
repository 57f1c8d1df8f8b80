#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

// Cuts one connection's byte stream into messages at the 0xFF terminator.
// What follows the last terminator waits for the next read.
class Framer {
public:
    static constexpr char Terminator = '\xFF';
    /** A peer that sends this much without a terminator is not speaking the protocol. */
    static constexpr std::size_t MaxPending = 64 * 1024;

    /** Adds received bytes; every complete message (empty ones too) goes to `out`, in order. */
    void feed(std::string_view bytes, std::deque<std::string> &out);
    /** True once the unterminated remainder has grown past MaxPending. */
    bool overflowed() const { return m_pending.size() > MaxPending; }
    /** Bytes waiting for their terminator. */
    const std::string &pending() const { return m_pending; }

    /** The text as it goes on the wire: stray 0xFF bytes removed, terminator added. */
    static std::string frame(std::string_view text);

private:
    std::string m_pending;
};
