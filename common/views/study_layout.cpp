#include "common/views/study_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/views/graph_math.h"

namespace views {

namespace {

// The extent of the given curves along one coordinate, widened where it is a single value.
StudyRange extent(const StudyFigure& f, const std::vector<std::size_t>& curves, bool horizontal)
{
    StudyRange r{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const std::size_t c : curves)
        for (const QPointF& p : f.curves[c].points) {
            const double v = horizontal ? p.x() : p.y();
            if (std::isfinite(v) && (!horizontal || !f.logarithmic || v > 0)) {
                r.lower = std::min(r.lower, v);
                r.upper = std::max(r.upper, v);
            }
        }
    if (!(r.lower <= r.upper))
        return {0, 1};
    if (r.upper - r.lower <= 1e-12 * std::max(std::fabs(r.upper), 1e-300)) {
        const double pad = r.lower == 0 ? 1 : std::fabs(r.lower) * 0.1;
        return horizontal && f.logarithmic ? StudyRange{r.lower / 2, r.upper * 2}
                                           : StudyRange{r.lower - pad, r.upper + pad};
    }
    return r;
}

// The largest magnitude a curve reaches, 0 when it has no finite point.
double magnitude(const StudyCurve& curve)
{
    double m = 0;
    for (const QPointF& p : curve.points)
        if (std::isfinite(p.y()))
            m = std::max(m, std::fabs(p.y()));
    return m;
}

// The curves grouped by unit, in the order the units first appear: measures in one
// unit share a panel and a scale, others get their own. Within a unit, curves more
// than ten times smaller than the largest of their panel get a panel of their own,
// where they are read rather than lie flat along zero.
std::vector<std::vector<std::size_t>> panelsByUnit(const StudyFigure& f)
{
    std::vector<QString> units;
    std::vector<std::vector<std::size_t>> byUnit;
    for (std::size_t c = 0; c < f.curves.size(); ++c) {
        const auto at = std::find(units.begin(), units.end(), f.curves[c].unit);
        if (at == units.end()) {
            units.push_back(f.curves[c].unit);
            byUnit.push_back({c});
        } else {
            byUnit[static_cast<std::size_t>(at - units.begin())].push_back(c);
        }
    }
    std::vector<std::vector<std::size_t>> panels;
    for (std::vector<std::size_t>& unit : byUnit) {
        std::vector<std::size_t> bySize = unit;
        std::stable_sort(bySize.begin(), bySize.end(),
                         [&](std::size_t a, std::size_t b) { return magnitude(f.curves[a]) > magnitude(f.curves[b]); });
        std::vector<std::vector<std::size_t>> sized;
        double largest = 0;
        for (const std::size_t c : bySize) {
            const double m = magnitude(f.curves[c]);
            if (sized.empty() || m * 10 < largest) {
                sized.emplace_back();
                largest = m;
            }
            sized.back().push_back(c);
        }
        for (std::vector<std::size_t>& panel : sized) {
            std::sort(panel.begin(), panel.end());   // the figure's order within a panel
            panels.push_back(std::move(panel));
        }
    }
    if (panels.empty())
        panels.emplace_back();
    return panels;
}

std::vector<double> ticks(const StudyRange& r)
{
    return roundTicks(r.lower, r.upper, 5);
}

// Powers of ten inside a logarithmic range, or its ends where it holds none.
std::vector<double> logTicks(const StudyRange& r)
{
    std::vector<double> values;
    for (double e = std::ceil(std::log10(r.lower)); e <= std::floor(std::log10(r.upper)) && values.size() < 20; ++e)
        values.push_back(std::pow(10.0, e));
    if (values.size() < 2)
        values = {r.lower, r.upper};
    return values;
}

} // namespace

double StudyLayout::toX(double v) const
{
    const double u = logarithmic ? (std::log(v) - std::log(parameter.lower)) /
                                       (std::log(parameter.upper) - std::log(parameter.lower))
                                 : (v - parameter.lower) / (parameter.upper - parameter.lower);
    return area.left() + u * area.width();
}

StudyLayout layoutStudy(const StudyFigure& f, int width, int height, int line)
{
    StudyLayout layout;
    layout.line = line;
    layout.logarithmic = f.logarithmic;
    const int captionLines = f.caption.isEmpty() ? 0 : 1;
    // The panels one above the other over the parameter's axis at the bottom.
    layout.area = QRectF(70, 8, width - 70 - 20, height - 8 - 3 * line - captionLines * (line + 4));
    const std::vector<std::vector<std::size_t>> panels = panelsByUnit(f);
    const double gap = 1.5 * line;
    const double panelHeight = (layout.area.height() - static_cast<double>(panels.size()) * (line + gap) + gap) /
                               static_cast<double>(panels.size());
    if (layout.area.width() < 20 || panelHeight < 20)
        return layout;

    std::vector<std::size_t> all(f.curves.size());
    for (std::size_t c = 0; c < all.size(); ++c)
        all[c] = c;
    layout.parameter = extent(f, all, true);
    layout.parameterTicks = f.logarithmic ? logTicks(layout.parameter) : ticks(layout.parameter);
    for (std::size_t n = 0; n < panels.size(); ++n) {
        StudyPanel panel;
        panel.curves = panels[n];
        panel.box = QRectF(layout.area.left(), layout.area.top() + static_cast<double>(n) * (panelHeight + line + gap) + line,
                           layout.area.width(), panelHeight);
        const StudyRange y = extent(f, panel.curves, false);
        const double pad = (y.upper - y.lower) * 0.05;
        panel.scale = {y.lower - pad, y.upper + pad};
        panel.ticks = ticks(panel.scale);
        layout.panels.push_back(std::move(panel));
    }
    return layout;
}

} // namespace views
