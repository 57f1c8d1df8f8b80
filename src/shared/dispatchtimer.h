#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>

// The timer of a message dispatcher: it runs only while messages wait, so an
// idle program never wakes for it. Work that reaches an idle dispatcher is
// handled on the next turn of the event loop, and ticks always stay at least
// the dispatcher's interval apart, however fast messages arrive.
class DispatchTimer : public QTimer {
    Q_OBJECT

public:
    /** A dispatcher whose ticks are at least `interval` apart. */
    explicit DispatchTimer(std::chrono::milliseconds interval, QObject *parent = nullptr);

    /** Work is waiting: schedules the next tick unless one is already due. */
    void wake();
    /** The shortest gap between two ticks. */
    std::chrono::milliseconds minimumGap() const { return m_gap; }
    /** Changes the shortest gap; 0 runs each tick on the next turn of the event loop. */
    void setMinimumGap(std::chrono::milliseconds gap) { m_gap = gap; }

private:
    std::chrono::milliseconds m_gap;
    QElapsedTimer m_lastTick;
};
