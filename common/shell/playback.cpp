/*
 * A repeating timer, 50 ms until changed, moves the sample index on by one per timeout until the
 * last index is reached, and changes made through the setters go out as signals.
 */
#include "common/shell/playback.h"

#include <QTimer>

namespace shell {

Playback::Playback(QObject* parent) : QObject(parent), timer_(new QTimer(this))
{
    timer_->setInterval(50);
    timer_->setTimerType(Qt::PreciseTimer);   // 10 ms at the fastest speed: no slack to spare
    connect(timer_, &QTimer::timeout, this, &Playback::tick);
}

bool Playback::playing() const
{
    return timer_->isActive();
}

int Playback::interval() const
{
    return timer_->interval();
}

void Playback::setIndex(int index)
{
    if (index == index_)
        return;
    // Stored before the signal, so a slot that calls setIndex() with the same value returns at
    // once.
    index_ = index;
    emit indexChanged(index_);
}

void Playback::setInterval(int milliseconds)
{
    if (milliseconds == timer_->interval())
        return;
    timer_->setInterval(milliseconds);
    emit intervalChanged(milliseconds);
}

void Playback::play()
{
    if (playing())
        return;
    timer_->start();
    emit playingChanged(true);
}

void Playback::stop()
{
    if (!playing())
        return;
    timer_->stop();
    emit playingChanged(false);
}

void Playback::tick()
{
    // The end is checked before advancing, so the last sample keeps its full interval before
    // playback stops.
    if (atEnd()) {
        stop();
        return;
    }
    setIndex(index_ + 1);
}

} // namespace shell
