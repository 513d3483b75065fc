// The phase portrait's axes around its points: round values along the bottom and
// the left edges of the area the points use, and each axis' series by name and
// unit, all outside that area so that no orbit runs under a text.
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

// The area of a width × height paint box left for the points once the axes have
// their room; `mark` is how far a point's mark reaches right and down from it.
PhaseArea phaseArea(const PhaseAxis& horizontal, const PhaseAxis& vertical, int width, int height, int mark);

void drawPhaseAxes(QPainter& painter, const PhaseAxis& horizontal, const PhaseAxis& vertical,
                   const PhaseScale& scale, const PhaseArea& area);

} // namespace views
