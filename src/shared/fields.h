#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A field that should hold a number does not. Raised before a handler has
// changed anything; caught once, at the dispatcher.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string &what) : std::runtime_error(what) {}
};

/** Strict decimal conversion: optional "-", digits only, fits in 32 bits; anything else throws. */
int toInt(std::string_view text);

// A received message split at its first "+": the command name and the rest.
struct SplitMessage {
    std::string_view name;
    std::string_view rest;
};

/** Splits at the first "+"; a message without "+" has an empty name. */
SplitMessage splitMessage(std::string_view message);

// Cuts the fields of a message's rest from the left, one "+" at a time.
class FieldCutter {
public:
    explicit FieldCutter(std::string_view rest) : m_rest(rest) {}

    /** The text up to the next "+" (or to the end); the "+" is consumed. */
    std::string_view text();
    /** The next field as a number; throws ConversionError. */
    int number();
    /** Everything not yet cut: for a last field that may hold "+". */
    std::string_view remainder() const { return m_rest; }
    /** True when nothing is left to cut. */
    bool atEnd() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};
