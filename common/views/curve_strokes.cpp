#include "common/views/curve_strokes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace views {

namespace {

long columnOf(const CurvePoint& p, double unitsPerColumn)
{
    return std::lround(std::floor(p.first / unitsPerColumn));
}

// A vertical extent of a column known to be painted.
struct Span {
    float low = std::numeric_limits<float>::infinity();
    float high = -std::numeric_limits<float>::infinity();
    bool empty() const { return !(low <= high); }
    // Where two painted spans overlap, their union is painted; otherwise only the
    // longer one is known to be.
    void add(Span other)
    {
        if (other.empty() || !std::isfinite(other.low) || !std::isfinite(other.high))
            return;
        if (empty() || (other.low <= high && low <= other.high)) {
            low = std::min(low, other.low);
            high = std::max(high, other.high);
        } else if (other.high - other.low > high - low) {
            *this = other;
        }
    }
};

// The extent of a curve's points in one column.
struct ColumnGroup {
    long column;
    Span span;
};

std::vector<ColumnGroup> groupByColumn(const std::vector<CurvePoint>& points, double unitsPerColumn)
{
    std::vector<ColumnGroup> groups;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const long column = columnOf(points[i], unitsPerColumn);
        if (groups.empty() || groups.back().column != column)
            groups.push_back({column, {}});
        ColumnGroup& g = groups.back();
        g.span.low = std::min(g.span.low, points[i].second);
        g.span.high = std::max(g.span.high, points[i].second);
    }
    return groups;
}

} // namespace

std::vector<CurvePoint> thinForColumns(const std::vector<CurvePoint>& points, double unitsPerColumn)
{
    if (points.size() < 8 || !(unitsPerColumn > 0))
        return points;
    std::vector<CurvePoint> thin;
    thin.reserve(points.size());
    std::size_t start = 0;
    while (start < points.size()) {
        const long column = columnOf(points[start], unitsPerColumn);
        std::size_t end = start + 1;
        std::size_t low = start, high = start;
        while (end < points.size() && columnOf(points[end], unitsPerColumn) == column) {
            if (points[end].second < points[low].second) low = end;
            if (points[end].second > points[high].second) high = end;
            ++end;
        }
        // First, the extremes in the order they occur, last.
        std::size_t previous = points.size();
        for (std::size_t k : {start, std::min(low, high), std::max(low, high), end - 1})
            if (k != previous) {
                thin.push_back(points[k]);
                previous = k;
            }
        start = end;
    }
    return thin;
}

namespace {

// Appends pieces of a curve's strokes, joining a piece to the strip before it when
// it starts where that one ended.
class StripBuilder {
public:
    explicit StripBuilder(Strips& out) : out_(out) {}
    void piece(CurvePoint from, CurvePoint to)
    {
        if (!open_ || out_.points.back() != from) {
            out_.starts.push_back(out_.points.size());
            out_.points.push_back(from);
        }
        out_.points.push_back(to);
        open_ = true;
    }
    void cut() { open_ = false; }

private:
    Strips& out_;
    bool open_ = false;
};

// The point of the stroke a -> b at height y (between theirs).
CurvePoint at(CurvePoint a, CurvePoint b, float y)
{
    const float t = (y - a.second) / (b.second - a.second);
    return {a.first + t * (b.first - a.first), y};
}

// The stroke a -> b without its part strictly inside the heights (low, high).
void strokeOutside(StripBuilder& strips, CurvePoint a, CurvePoint b, float low, float high)
{
    if (!(low < high) || (a.second <= low && b.second <= low) || (a.second >= high && b.second >= high)) {
        strips.piece(a, b);
        return;
    }
    const bool rising = a.second < b.second;
    const float enter = rising ? low : high, leave = rising ? high : low;
    if (rising ? a.second < low : a.second > high)
        strips.piece(a, at(a, b, enter));
    strips.cut();
    if (rising ? b.second > high : b.second < low)
        strips.piece(at(a, b, leave), b);
}

Span intersection(const Span& a, const Span& b)
{
    if (a.empty() || b.empty())
        return Span{};
    return Span{std::max(a.low, b.low), std::min(a.high, b.high)};
}

// For each column, the heights painted in it and in `reach` columns to each side.
constexpr std::size_t reach = 2;   // a stroke of the line width reaches one column to each side
void paintedAround(const std::vector<Span>& painted, std::vector<Span>& around)
{
    for (std::size_t c = 0; c < painted.size(); ++c) {
        Span common;
        if (c >= reach && c + reach < painted.size()) {
            common = painted[c - reach];
            for (std::size_t n = c - reach + 1; n <= c + reach; ++n)
                common = intersection(common, painted[n]);
        }
        around[c] = common;
    }
}

} // namespace

std::vector<Strips> visibleStrips(const std::vector<std::vector<CurvePoint>>& curves, double unitsPerColumn,
                                  double margin)
{
    std::vector<Strips> out(curves.size());
    // The columns the curves reach.
    long first = 0, last = -1;
    if (unitsPerColumn > 0)
        for (const auto& points : curves)
            for (const CurvePoint& p : points) {
                const long c = columnOf(p, unitsPerColumn);
                first = last < first ? c : std::min(first, c);
                last = std::max(last, c);
            }
    const bool columns = last >= first && last - first < 1'000'000;
    const std::size_t width = columns ? static_cast<std::size_t>(last - first + 1) : 0;
    std::vector<Span> painted(width);   // what the curves after the current one paint
    std::vector<Span> mine(width);      // that and what the current one paints within columns
    std::vector<Span> around(width), aroundMine(width);   // of each, the part painted in every column nearby

    for (std::size_t r = curves.size(); r-- > 0;) {
        const std::vector<CurvePoint>& points = curves[r];
        StripBuilder strips(out[r]);
        if (!columns) {
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                strips.piece(points[i], points[i + 1]);
            continue;
        }
        // The curve's own strokes inside each column paint it from its lowest to its
        // highest point there; strokes between columns can rely on them as well.
        const std::vector<ColumnGroup> groups = groupByColumn(points, unitsPerColumn);
        mine = painted;
        for (const ColumnGroup& g : groups)
            mine[static_cast<std::size_t>(g.column - first)].add(g.span);
        paintedAround(painted, around);
        paintedAround(mine, aroundMine);
        // A stroke within a column loses what later curves paint around it; one to
        // the next column, what they or this curve's strokes within columns paint
        // around both ends. A longer one (a sparse curve) is drawn whole.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const long a = columnOf(points[i], unitsPerColumn) - first;
            const long b = columnOf(points[i + 1], unitsPerColumn) - first;
            Span over;
            if (a == b)
                over = around[static_cast<std::size_t>(a)];
            else if (std::abs(b - a) == 1)
                over = intersection(aroundMine[static_cast<std::size_t>(a)], aroundMine[static_cast<std::size_t>(b)]);
            if (over.empty())
                strips.piece(points[i], points[i + 1]);
            else
                strokeOutside(strips, points[i], points[i + 1], static_cast<float>(over.low + margin),
                              static_cast<float>(over.high - margin));
        }
        for (const ColumnGroup& g : groups)
            painted[static_cast<std::size_t>(g.column - first)].add(g.span);
    }
    return out;
}

} // namespace views
