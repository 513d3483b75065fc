/*
 * Turns the totals of one playback stretch into a single line of text, leaving out the timer and
 * paint parts when their figures are zero.
 */
#include "common/shell/playback_report.h"

#include <QtGlobal>

#include "common/kernel/number_format.h"

namespace shell {

bool playbackReportAsked()
{
    // The environment is read on the first call only; later changes to the variable go unnoticed.
    static const bool asked = qEnvironmentVariableIsSet("GYRO_PLAYBACK_REPORT");
    return asked;
}

std::string playbackReportLine(const PlaybackStretch& stretch)
{
    const auto fixed = [](double value, int decimals) {
        return kernel::formatNumber(value, kernel::FloatFormat::fixed, 15, decimals, kernel::russianSeparators());
    };
    std::string line = "Воспроизведение: " + kernel::countOf(stretch.samples, "отсчет", "отсчета", "отсчетов") + " за " +
                       fixed(stretch.seconds, 2) + " с — " +
                       fixed(stretch.seconds > 0 ? stretch.samples / stretch.seconds : 0, 1) + " в секунду";
    // The guard also prevents a division by zero; the division is whole-number, so 16 ms gives 62
    // a second.
    if (stretch.intervalMs > 0)
        line += " (таймер " + std::to_string(stretch.intervalMs) + " мс: " +
                std::to_string(1000 / stretch.intervalMs) + " в секунду)";
    // Mean in milliseconds: 3 s over 405 paints gives 7,4.
    if (stretch.paints > 0)
        line += "; кадр сцены " + fixed(stretch.paintSeconds / static_cast<double>(stretch.paints) * 1e3, 1) +
                " мс (по " + kernel::countOf(static_cast<long long>(stretch.paints), "кадру", "кадрам", "кадрам") + ")";
    return line + ".";
}

} // namespace shell
