#include "framer.h"

void Framer::feed(std::string_view bytes, std::deque<std::string> &out)
{
    m_pending.append(bytes);
    std::size_t start = 0;
    for (std::size_t end = m_pending.find(Terminator); end != std::string::npos;
         end = m_pending.find(Terminator, start)) {
        out.emplace_back(m_pending, start, end - start);
        start = end + 1;
    }
    m_pending.erase(0, start);
}

std::string Framer::frame(std::string_view text)
{
    std::string wire;
    wire.reserve(text.size() + 1);
    // A 0xFF inside a field would end the message early on the other side;
    // valid UTF-8 never holds it, so only broken input loses the byte.
    for (char c : text)
        if (c != Terminator)
            wire += c;
    wire += Terminator;
    return wire;
}
