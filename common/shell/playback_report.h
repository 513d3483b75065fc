// How fast playback really goes on this computer, for a teacher checking a lab
// computer (or its software OpenGL): with GYRO_PLAYBACK_REPORT set in the
// environment, the scene window writes a line on the standard error stream each
// time playback stops: the samples shown, how long it took, the samples a second
// and the scene's mean paint time.
#pragma once

#include <string>

namespace shell {

bool playbackReportAsked();

struct PlaybackStretch {
    int samples = 0;             // samples advanced
    double seconds = 0;          // wall-clock time of the stretch
    int intervalMs = 0;          // the playback timer's interval
    unsigned long paints = 0;    // scene paints in the stretch
    double paintSeconds = 0;     // their time
};

// "Воспроизведение: 412 отсчетов за 5,03 с — 81,9 в секунду (таймер 10 мс:
// 100 в секунду); кадр сцены 7,4 мс (по 405 кадрам)."
std::string playbackReportLine(const PlaybackStretch& stretch);

} // namespace shell
