/*
 * Measures every text first, sizes the image from the widest ones, then paints the frame, the time
 * and the rows; lengths are device pixels already multiplied by `pixelRatio`, and the image's own
 * ratio stays 1.
 */
#include "common/views/plot_key.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>

namespace views {

QImage keyImage(const Key& key, qreal pixelRatio)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(std::lround(11 * pixelRatio)));
    const QFontMetrics metrics(font);
    const int pad = static_cast<int>(std::lround(4 * pixelRatio));
    const int stroke = static_cast<int>(std::lround(18 * pixelRatio));
    const int gap = static_cast<int>(std::lround(6 * pixelRatio));
    const int line = metrics.height();

    // The time starts at the left padding, a caption only after its stroke and gap, so the column
    // takes the widest of these.
    int captions = metrics.horizontalAdvance(key.time), values = 0;
    for (const KeyRow& row : key.rows) {
        captions = std::max(captions, stroke + gap + metrics.horizontalAdvance(row.caption));
        values = std::max(values, metrics.horizontalAdvance(row.value));
    }
    // At ratio 1, captions 100 wide and values 40 wide give 4 + 100 + 12 + 40 + 4 = 160; without
    // value texts the column goes together with its double gap.
    const int width = pad + captions + (values > 0 ? 2 * gap + values : 0) + pad;
    const int height = pad + line * (1 + static_cast<int>(key.rows.size())) + pad;
    QImage image(width, height, QImage::Format_RGBA8888);
    image.fill(QColor(255, 255, 255, 235));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(160, 160, 160));
    // A one-pixel outline is drawn a pixel beyond the rectangle's size, so the full size would
    // lose the right and bottom edges.
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.setPen(QColor(20, 20, 20));
    painter.drawText(QRect(pad, pad, width - 2 * pad, line), Qt::AlignLeft | Qt::AlignVCenter, key.time);
    for (std::size_t i = 0; i < key.rows.size(); ++i) {
        const KeyRow& row = key.rows[i];
        const int y = pad + line * static_cast<int>(i + 1);
        painter.setPen(QPen(row.colour, std::max<qreal>(2 * pixelRatio, 2), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(pad, y + line / 2.0), QPointF(pad + stroke, y + line / 2.0));
        painter.setPen(QColor(20, 20, 20));
        painter.drawText(QRect(pad + stroke + gap, y, captions, line), Qt::AlignLeft | Qt::AlignVCenter, row.caption);
        painter.drawText(QRect(width - pad - values, y, values, line), Qt::AlignRight | Qt::AlignVCenter, row.value);
    }
    return image;
}

} // namespace views
