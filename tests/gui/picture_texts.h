// Reading back a main window's picture: where its texts come too close to its lines.
#pragma once

#include <cstdlib>
#include <string>

#include <QImage>
#include <QWidget>

#include "common/shell/picture_kit.h"

struct TextsOnPicture {
    int textPixels = 0;   // pixels a text changes
    int touching = 0;     // of them, those with a line or edge of the drawing nearby
    QPoint firstTouch;
};

// Renders `image` with and without its texts and compares. A text may lie on white
// or on a filled area, but no line or edge of the drawing may come within two pixels
// (of the device) of it. With GYRO_PICTURE_DUMP set, the picture is saved to
// /tmp/<name>_marked.png with the touching pixels in magenta.
inline TextsOnPicture textsOnPicture(QWidget& image, const std::string& name)
{
    const auto differ = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 24;
    };
    const QImage whole = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage bare;
    {
        const shell::picture::TextsHidden hidden;
        bare = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    TextsOnPicture seen;
    if (whole.size() != bare.size())
        return seen;
    QImage marked = whole;
    const int margin = 2 * static_cast<int>(image.devicePixelRatioF());
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            if (whole.pixel(x, y) == bare.pixel(x, y))
                continue;
            ++seen.textPixels;
            bool near = false;
            for (int dy = -margin; dy <= margin && !near; ++dy)
                for (int dx = -margin; dx <= margin && !near; ++dx) {
                    const QPoint q(x + dx, y + dy);
                    near = bare.valid(q) && differ(bare.pixel(q), bare.pixel(x, y));
                }
            if (!near)
                continue;
            if (seen.touching++ == 0)
                seen.firstTouch = QPoint(x, y);
            marked.setPixel(x, y, qRgb(255, 0, 255));
        }
    if (qEnvironmentVariableIsSet("GYRO_PICTURE_DUMP"))
        marked.save(QString::fromStdString("/tmp/" + name + "_marked.png"));
    return seen;
}
