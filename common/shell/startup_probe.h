// For measuring start-up: with GYRO_STARTUP_PROBE set in the environment, the
// application writes "shown <resident kB>" to standard output once its first window
// has been exposed and painted, and ends. Header-only and on QtGui alone, so that the
// plain Qt program the start-up benchmark compares with carries the same probe.
#pragma once

#include <cstdio>
#include <cstring>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace startup_probe {

// Resident memory of this process in kB, from /proc (0 where there is none).
inline long residentKilobytes()
{
    long kilobytes = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmRSS:", 6) == 0)
                kilobytes = std::atol(line + 6);
        std::fclose(status);
    }
    return kilobytes;
}

class Probe : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!done_ && event->type() == QEvent::Expose && window && window->isExposed()) {
            done_ = true;
            // After the expose has been handled, the window painted.
            QTimer::singleShot(0, [] {
                std::printf("shown %ld\n", residentKilobytes());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

inline void installIfAsked(QCoreApplication& app)
{
    if (qEnvironmentVariableIsSet("GYRO_STARTUP_PROBE"))
        app.installEventFilter(new Probe(&app));
}

} // namespace startup_probe
