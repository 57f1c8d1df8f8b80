#pragma once

#include <QByteArray>
#include <QRandomGenerator>

#include <string>

// The bad manners of a misbehaving player: messages that are malformed,
// forged in another slot's name, out of range, or garbage that never ends.
// The host must shrug all of them off without harm to anyone else.
class Chaos {
public:
    enum class Kind { Malformed, Forged, OutOfRange, Garbage, Flood };

    // One bad message: either a message text (the terminator is added when
    // it is sent) or raw bytes to send exactly as they are.
    struct Mischief {
        Kind kind;
        std::string text;
        QByteArray raw; // when not empty: sent as is, no terminator
    };

    /** Mischief drawn from `random`, made by the player in `ownSlot`. */
    explicit Chaos(QRandomGenerator &random) : m_random(random) {}

    /** One bad message of a kind drawn at random. */
    Mischief make(int ownSlot);
    /** One bad message of the given kind. */
    Mischief make(Kind kind, int ownSlot);

    /** The name of a kind, for the summary. */
    static const char *name(Kind kind);

private:
    std::string malformed(int ownSlot);
    std::string forged(int ownSlot);
    std::string outOfRange(int ownSlot);
    QByteArray garbage(int size);
    int otherSlot(int ownSlot);

    QRandomGenerator &m_random;
};
