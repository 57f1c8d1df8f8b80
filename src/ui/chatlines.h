#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

// The texts that go between the chat entry, the phrase buttons and the host.

/** What Enter sends for the entry's text: a chat line, a "/me" action, or nothing (empty, or another "/" command). */
std::optional<std::string> chatMessageFor(int playerNumber, const QString &entry, std::int32_t textColour,
                                          std::int32_t actionColour);

/** The message of a phrase button: the phrase after " says: ", in the action colour. */
std::string phraseMessageFor(int playerNumber, const QString &phrase, std::int32_t actionColour);

// One line for the chat log with its colour.
struct ChatLine {
    QString text;
    std::int32_t colour = 0;
};

/** A relayed chat or action: the text before the first "|" in the colour after it; red when that is no colour. */
ChatLine chatLineFromPayload(const QString &payload);
