#include "dispatchtimer.h"

#include <algorithm>

DispatchTimer::DispatchTimer(std::chrono::milliseconds interval, QObject *parent)
    : QTimer(parent), m_gap(interval)
{
    setSingleShot(true);
    // A coarse timer may fire a little early; the gap is a promise.
    setTimerType(Qt::PreciseTimer);
    // Connected before any handler, so the tick's time is taken as it begins.
    connect(this, &QTimer::timeout, this, [this] { m_lastTick.start(); });
}

void DispatchTimer::wake()
{
    if (isActive())
        return;
    qint64 wait = 0;
    if (m_lastTick.isValid())
        wait = std::max<qint64>(0, m_gap.count() - m_lastTick.elapsed());
    start(std::chrono::milliseconds(wait));
}
