#pragma once

#include <QString>

#include <cstdint>
#include <deque>

// The phrases other players send, shown one at a time in the speech bubble
// over the mascot. The main window runs one step per second of its clock;
// each phrase stays up at least four ticks and the bubble hides on the fourth
// tick after the last one.
class PhraseBubble {
public:
    // What one tick asks of the bubble.
    struct Step {
        enum Kind { Keep, Hide, Show };
        Kind kind = Keep;
        QString text;            // for Show
        std::int32_t colour = 0; // for Show: the phrase's colour, black when it had none
    };

    /** Queues one relayed phrase ("Ann  says: Hi|clBlack"). */
    void enqueue(const QString &payload);
    /** One tick of the clock: counts, and shows the next phrase or hides the bubble when its time is up. */
    Step tick();
    /** After a turn announcement's start message: the next tick serves the queue at once. */
    void resetCounter() { m_counter = 5; }
    /** Number of phrases waiting. */
    int queued() const { return int(m_queue.size()); }

private:
    std::deque<QString> m_queue;
    int m_counter = 0;
};
