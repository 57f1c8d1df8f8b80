#pragma once

#include <string>
#include <string_view>

// Builds one message text: the command name, then each field preceded by "+".
// The terminator byte is added by the framer when the text is sent.
class Message {
public:
    explicit Message(std::string_view name) : m_text(name) {}

    /** Appends "+" and the decimal number. */
    Message &add(int number);
    /** Appends "+" and the text as it is. */
    Message &add(std::string_view text);
    /** Appends text without a separator (for pre-built field groups such as a deal). */
    Message &append(std::string_view raw);

    /** The finished text; a message without fields gets its one "+", as every message needs. */
    std::string text() const;
    operator std::string() const { return text(); }

private:
    std::string m_text;
    bool m_hasField = false;
};
