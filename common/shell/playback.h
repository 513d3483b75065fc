// Playback of a run's samples: the shown sample playIndex, the timer that advances
// it, and the timer's interval. One object per program, made at start-up and
// connected to the windows that show the sample.
#pragma once

#include <functional>

#include <QObject>

class QTimer;

namespace shell {

class Playback : public QObject {
    Q_OBJECT
public:
    explicit Playback(QObject* parent = nullptr);

    // The last sample playback may reach (the last one the current run recorded), asked
    // at every tick; until it is set playback never moves.
    void setLastIndex(std::function<int()> lastIndex) { lastIndex_ = std::move(lastIndex); }

    int index() const { return index_; }
    bool playing() const;
    int interval() const;
    bool atEnd() const { return !lastIndex_ || index_ >= lastIndex_(); }

    // Each setter does nothing when the value is unchanged, else stores it and emits.
    void setIndex(int index);
    void setInterval(int milliseconds);
    void play();
    void stop();

    // One timer tick: the next sample, or at the last one the timer stops.
    void tick();

    QTimer* timer() const { return timer_; }   // the program's playback timer

signals:
    void indexChanged(int index);
    void playingChanged(bool playing);
    void intervalChanged(int milliseconds);

private:
    std::function<int()> lastIndex_;
    QTimer* timer_;
    int index_ = 0;
};

} // namespace shell
