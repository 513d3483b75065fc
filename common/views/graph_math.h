// The arithmetic of the graphs window and the phase portrait, apart from any
// drawing: drawing coordinates, bounds, scale factors, scale values, time labels,
// curve points and markers, and phase-plane points.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/kernel/series.h"
#include "common/views/views_description.h"

namespace views {

// Half-width of the drawing coordinates: 105 * width / height (105 * width when the
// height is 0). The y range is -105 .. 105.
float halfWidth(int width, int height);

// The plot box: bottom line y = -90, top line 100, from x0 to x1.
struct PlotBox {
    float x0, x1;
    float width() const { return x1 - x0; }
};
PlotBox plotBox(const ViewsDescription& views, float A);

struct Bounds {
    float lower, upper;
};
// The scale rule for every curve, automatic (from the statistics) or fixed, with
// the drift series' rule and dadidavi's common ranges.
std::vector<Bounds> scaleBounds(const ViewsDescription& views, const std::vector<kernel::SeriesStats>& stats, bool fixed);

// Whether a series' curve is read against a scale column: its own, or the one whose
// range it shares (dadidavi's second elements share the first ones').
bool hasScaleColumn(const ViewsDescription& views, int series);

// 190 / (U - L), or 1 when U = L.
float scaleFactor(const Bounds& b);

// Value of row k (0 at the top) of a scale column: U - k (U - L) / 10.
float columnValue(const Bounds& b, int k);

// Where the scale columns stand and what room the plot keeps, given each column's
// widest text in drawing units: every column keeps its side and its order, at its
// own place or further in, at least `gap` from its neighbour and inside the panel;
// the plot box moves inwards where the columns need the room.
struct ColumnLayout {
    std::vector<float> x;   // left end of each column's texts, in the description's order
    PlotBox box;
};
ColumnLayout layoutColumns(const ViewsDescription& views, float A, const std::vector<float>& widths, float gap);

// The eleven texts of a scale column: in the column's format, or, where that would
// write two different values alike (a small amplitude in a fixed number of
// decimals), with as many more digits as make every text differ.
std::vector<std::string> columnTexts(const ScaleColumn& column, const Bounds& b,
                                     const kernel::NumberSeparators& separators);
inline float rowY(int k) { return static_cast<float>(100 - 19 * k); }

// Text of time label k (0 .. 10) for a span T: k T / 10 in general format, 5 digits;
// for a window from t0 to T: t0 + k (T − t0) / 10.
std::string timeLabelText(int k, double T, const kernel::NumberSeparators& separators);
std::string timeLabelText(int k, double t0, double T, const kernel::NumberSeparators& separators);

// A mark of the time axis: its time and where it stands in drawing coordinates.
struct TimeMark {
    double time;
    double x;
    std::string text;
};

// The samples a time window shows. Sample i lies at place(i) = max(i − repeated, 0)
// sample spacings from the run's start (recording every step, sample 1 repeats the
// start: repeated = 1); the window begins at the first place at or after its start
// time, s0, and spans N = T / spacing − s0 places, of which samples first .. end − 1
// are drawn.
struct SampleWindow {
    int first = 0, end = 0;
    int repeated = 0;
    int s0 = 0;
    double N = 0;
    int place(int i) const { return std::max(i - repeated, 0) - s0; }
    int indexAt(int place) const { return place + s0 == 0 ? 0 : place + s0 + repeated; }
    int count() const { return end - first; }
};
// The window from t0 to T (times from the run's start) over `available` samples.
SampleWindow sampleWindow(double t0, double T, double spacing, int repeated, int available);

// The marks of the time axis for a window over `box`: the ten equal divisions of
// the span with their labels where the window starts at 0 and every label is a
// short number (at most three significant digits); otherwise marks at round times
// (1, 2, 5 × 10ⁿ) placed where the curves draw those times, so that a zoomed window
// or an odd span reads as a person would mark it.
std::vector<TimeMark> timeMarks(const SampleWindow& window, double spacing, double T, const PlotBox& box,
                                const kernel::NumberSeparators& separators);

// Number of curve points drawn for a time span of N = T / printStep samples: i < N,
// and never past the last recorded sample.
int curvePointCount(double N, int sampleCount);

// Point i of a curve: x = x0 + i W / (N - 1) (x0 for sample 0), y = -90 + K max(0, v - L).
std::pair<double, double> curvePoint(int i, double N, const PlotBox& box, const Bounds& b, double value);

// The sample drawn nearest to drawing coordinate x, for a span of N samples of which
// `count` are drawn (curvePoint's inverse, rounded); -1 when x lies outside the box.
int nearestSample(double x, double N, const PlotBox& box, int count);

// Samples that carry a marker: m, 2m, ... below N (and recorded), m the smallest
// whole number above N / 10.
std::vector<int> markerSamples(double N, int sampleCount);
// Marker position for a sample: the point's x, and y = -87 + K (v - L), unclamped.
double markerY(const Bounds& b, double value);

// Phase portrait: the points go into `area` of the paint box (its whole box in the
// plain mapping, an inner box when axes stand around it); scale factors
// area.width / (max - min) and area.height / (max - min) of the pair, or nothing when
// either series has max = min.
struct PhaseArea {
    double left = 0, top = 0, width = 0, height = 0;
};
struct PhaseScale {
    double kx, ky;
};
std::optional<PhaseScale> phaseScale(const kernel::SeriesStats& horizontal, const kernel::SeriesStats& vertical,
                                     const PhaseArea& area);
// Point of a sample in paint-box pixels: X = left + (p - min) kx, Y = top + height - (q - min) ky.
std::pair<double, double> phasePoint(double p, double q, const kernel::SeriesStats& horizontal, const kernel::SeriesStats& vertical,
                                     const PhaseScale& scale, const PhaseArea& area);

// Values at 1, 2 or 5 times a power of ten from `lower` to `upper`, about `about` of
// them (at least two where the range holds them), zero written as exactly 0.
std::vector<double> roundTicks(double lower, double upper, int about);

} // namespace views
