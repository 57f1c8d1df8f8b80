/*
 * Queues relayed phrases and turns each clock tick into a keep, hide or show step, splitting an
 * optional "|colour" suffix off the shown text.
 */
#include "phrasebubble.h"

#include "colortext.h"

void PhraseBubble::enqueue(const QString &payload)
{
    m_queue.push_back(payload);
}

PhraseBubble::Step PhraseBubble::tick()
{
    ++m_counter;
    // Ticks 1 to 3 after a show keep it up; the fourth serves the queue or hides the bubble.
    if (m_counter <= 3)
        return {};
    if (m_queue.empty())
        return {Step::Hide, {}, 0};

    const QString payload = m_queue.front();
    m_queue.pop_front();
    m_counter = 0;
    const qsizetype bar = payload.indexOf(u'|');
    if (bar < 0)
        return {Step::Show, payload, colortext::black};
    const auto colour = colortext::textToColor(payload.mid(bar + 1).toStdString());
    return {Step::Show, payload.left(bar), colour.value_or(colortext::black)};
}
