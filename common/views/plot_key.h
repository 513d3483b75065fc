// The graphs' key: the time of the shown sample, then a row per shown curve with a
// stroke of its colour, its number, name and unit, and its value at that sample.
// Drawn by QPainter into an image that the plot puts on the panel (the panel's
// bitmap font has no Cyrillic letters) and that a saved figure takes as it is.
#pragma once

#include <vector>

#include <QColor>
#include <QImage>
#include <QString>

namespace views {

struct KeyRow {
    QColor colour;
    QString caption;   // "1. Beta, рад"
    QString value;     // at the shown sample
};

struct Key {
    QString time;      // "t = 0,0123 с"
    std::vector<KeyRow> rows;
    bool operator==(const Key&) const = default;
};

// The key as an image at `pixelRatio` (text 11 logical pixels high), on a veil of
// white, framed thinly.
QImage keyImage(const Key& key, qreal pixelRatio);

} // namespace views
