// Where a study figure's parts go, apart from painting them: the panels one above
// another (one per unit), each with its scale and values, over the parameter's
// axis with its values.
#pragma once

#include <cstddef>
#include <vector>

#include <QRectF>

#include "common/views/study_plot.h"

namespace views {

struct StudyRange {
    double lower = 0, upper = 1;
};

struct StudyPanel {
    QRectF box;                        // the plotting area, framed
    std::vector<std::size_t> curves;   // indices into the figure's curves
    StudyRange scale;                  // vertical
    std::vector<double> ticks;         // values marked on it

    double toY(double v) const { return box.bottom() - (v - scale.lower) / (scale.upper - scale.lower) * box.height(); }
};

struct StudyLayout {
    QRectF area;                       // all the panels
    StudyRange parameter;              // horizontal, shared by the panels
    bool logarithmic = false;
    std::vector<double> parameterTicks;
    std::vector<StudyPanel> panels;    // none when the size leaves no room
    int line = 0;                      // a line of text's height

    double toX(double v) const;
};

// The layout of `figure` over `width` × `height`, for text lines `line` high.
StudyLayout layoutStudy(const StudyFigure& figure, int width, int height, int line);

} // namespace views
