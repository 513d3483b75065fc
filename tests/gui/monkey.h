// A monkey for the real windows: random but plausible events (clicks on buttons,
// boxes and list items, numbers typed into fields, huge and odd values, keys,
// clicks inside panels, window closes), one at a time from a seeded generator, each
// written to a log before it happens so that a crash can be replayed from the seed.
#pragma once

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

class Monkey {
public:
    // `main` is the program's main window: once it is closed, the program has ended.
    Monkey(std::uint64_t seed, int events, QWidget* main, std::ostream& log);

    // Acts until `events` events are done or the main window is closed, then closes
    // the modal windows it left open. Returns the number of events done.
    int run();

private:
    void tick();
    void act(QWidget* window);
    bool tryAct(QWidget* window, int kind);
    void waitOnBusyRun();
    bool closeOneModal();

    template <class W>
    W* pick(QWidget* window);
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    std::string text();
    static std::string describe(const QWidget* w);

    std::mt19937_64 random_;
    int events_;
    int done_ = 0;
    bool finished_ = false;
    QPointer<QWidget> main_;
    std::ostream& log_;
    QEventLoop loop_;
};
