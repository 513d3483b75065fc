// What of the graphs' curves is worth handing to the rasterizer: a long run puts
// many samples in each pixel column, and curves drawn later cover earlier ones.
// Points are in drawing units; a column is one pixel of the panel.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace views {

using CurvePoint = std::pair<float, float>;

// Thins a polyline when many points share a pixel column: in each column the first,
// the lowest, the highest and the last point are kept in their order, so the drawn
// line covers the same pixels.
std::vector<CurvePoint> thinForColumns(const std::vector<CurvePoint>& points, double unitsPerColumn);

// Line strips to draw: strip k is points[starts[k]] up to the next start.
struct Strips {
    std::vector<CurvePoint> points;
    std::vector<std::size_t> starts;
    std::size_t count() const { return starts.size(); }
    std::size_t begin(std::size_t k) const { return starts[k]; }
    std::size_t end(std::size_t k) const { return k + 1 < starts.size() ? starts[k + 1] : points.size(); }
};

// For curves drawn in the given order (later ones over earlier ones), the strokes of
// each that stay in sight. Within a pixel column a curve's strokes paint every row
// between its lowest and its highest point there. A stroke loses its part that is
// painted over, `margin` from the painted ends, in its columns and two to each side
// (a stroke of the line width reaches one column to each side): a stroke within a
// column by the curves drawn after it, a stroke to the next column also by the
// curve's own strokes within columns. Longer strokes (a sparse curve) stay whole.
// A dense band hidden under a later one is then drawn only along its edges.
std::vector<Strips> visibleStrips(const std::vector<std::vector<CurvePoint>>& curves, double unitsPerColumn,
                                  double margin);

} // namespace views
