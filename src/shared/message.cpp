/*
 * Builds protocol text by appending "+"-led fields. m_hasField records whether any "+" went in, so
 * text() adds a lone "+" only to messages without fields.
 */
#include "message.h"

Message &Message::add(int number)
{
    return add(std::string_view(std::to_string(number)));
}

Message &Message::add(std::string_view text)
{
    m_text += '+';
    m_text += text;
    m_hasField = true;
    return *this;
}

Message &Message::append(std::string_view raw)
{
    m_text += raw;
    if (raw.find('+') != std::string_view::npos)
        m_hasField = true;
    return *this;
}

std::string Message::text() const
{
    return m_hasField ? m_text : m_text + '+';
}
