// Where the graphs' key stands, read from the pixels: no other corner of the plot
// shows fewer curve pixels in a rectangle of the key's size.
#pragma once

#include <algorithm>

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include "common/views/graphs_window.h"

inline void expectKeyWhereItHidesLeast(views::GraphsWindow& graphs)
{
    ASSERT_TRUE(graphs.showKey->isChecked());
    graphs.panel->Repaint();
    const QRect key = graphs.plot().keyRect();
    ASSERT_FALSE(key.isEmpty());
    // The curves without the key, and the same rectangle in every corner of the plot.
    graphs.showKey->trigger();
    graphs.panel->Repaint();
    const QImage curves = graphs.panel->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    graphs.showKey->trigger();
    const views::GraphPlot& plot = graphs.plot();
    const views::PlotBox box = plot.columnLayout().box;
    const int left = static_cast<int>((box.x0 + plot.A()) / plot.unitsPerColumn());
    const int right = static_cast<int>((box.x1 + plot.A()) / plot.unitsPerColumn());
    const int top = static_cast<int>(5 / plot.unitsPerRow()), bottom = static_cast<int>(195 / plot.unitsPerRow());
    ASSERT_TRUE(key.left() >= left - 1 && key.right() <= right + 1 && key.top() >= top - 1 && key.bottom() <= bottom + 1);
    auto coloured = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = curves.pixelColor(x, y);
                n += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 80;
            }
        return n;
    };
    // Where curves fill every corner, one that hides a twentieth of the key less is
    // as good a place.
    const int hidden = coloured(key);
    for (const QPoint corner : {QPoint(left + 4, top + 4), QPoint(right - 4 - key.width(), top + 4),
                                QPoint(left + 4, bottom - 4 - key.height()),
                                QPoint(right - 4 - key.width(), bottom - 4 - key.height())})
        EXPECT_LE(hidden, coloured(QRect(corner, key.size())) + key.width() * key.height() / 20)
            << "a corner at " << corner.x() << "," << corner.y() << " hides fewer curve pixels";
}
