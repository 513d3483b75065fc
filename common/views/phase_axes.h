// The phase portrait's axes drawn over its points: five values along the bottom and
// the left edges at the places the points use, and each axis' series by name and
// unit.
#pragma once

#include <QPainter>
#include <QString>

#include "common/kernel/series.h"
#include "common/views/graph_math.h"

namespace views {

struct PhaseAxis {
    QString title;                 // "Beta, рад"
    const kernel::SeriesStats* stats;
};

void drawPhaseAxes(QPainter& painter, const PhaseAxis& horizontal, const PhaseAxis& vertical,
                   const PhaseScale& scale, int width, int height);

} // namespace views
