/*
 * Turns chat-entry text and phrases into outgoing messages, and turns relayed payloads back into
 * coloured lines. Both directions use the same "text|colour" form, with colortext writing and
 * reading the colour part.
 */
#include "chatlines.h"

#include "colortext.h"
#include "messages.h"

namespace {

std::string withColour(const QString &text, std::int32_t colour)
{
    return text.toStdString() + '|' + colortext::colorToText(colour);
}

} // namespace

std::optional<std::string> chatMessageFor(int playerNumber, const QString &entry, std::int32_t textColour,
                                          std::int32_t actionColour)
{
    if (entry.isEmpty())
        return std::nullopt;
    if (!entry.startsWith(u'/'))
        return msg::ChatRequest{playerNumber, withColour(entry, textColour)}.text();
    // "/me" and the character after it (normally a blank) go; case matters.
    if (entry.startsWith(u"/me"))
        return msg::ActionRequest{playerNumber, withColour(entry.mid(4), actionColour)}.text();
    // Any other "/" text, such as "/help", sends nothing.
    return std::nullopt;
}

std::string phraseMessageFor(int playerNumber, const QString &phrase, std::int32_t actionColour)
{
    return msg::PhraseRequest::saying(playerNumber, withColour(phrase, actionColour)).text();
}

ChatLine chatLineFromPayload(const QString &payload)
{
    // Example: "Ann: hi|" followed by a colour text gives the text "Ann: hi" in that colour; a
    // payload with no "|" is shown whole, in red.
    const qsizetype bar = payload.indexOf(u'|');
    if (bar < 0)
        return {payload, colortext::red};
    const auto colour = colortext::textToColor(payload.mid(bar + 1).toStdString());
    return {payload.left(bar), colour.value_or(colortext::red)};
}
