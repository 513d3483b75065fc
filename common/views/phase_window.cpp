/*
 * Draws one recorded series against another and puts the drawing in a fixed-size dialog with
 * controls for choosing the pair. The controls only set `pair` or `chosenPair` on the paint box
 * and ask for an update; the next paintEvent looks the pair up and recomputes axes, scale and
 * points from the run. A pair chosen in the combo boxes takes precedence over the description's
 * pairs until its check box is cleared. The paint box holds the description by reference, so the
 * description must outlive the window.
 */
#include "common/views/phase_window.h"

#include <cmath>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "common/shell/result_files.h"
#include "common/views/phase_axes.h"

using namespace kernel;

using namespace views;
using namespace shell;

namespace views {

PhasePaintBox::PhasePaintBox(const ViewsDescription& description, RunView run, QWidget* parent)
    : QWidget(parent), description_(description), run_(std::move(run))
{
    setObjectName(QStringLiteral("portrait"));
}

// The order matters: the axes' labels decide the area, the area decides the scale, and the scale
// places the points. The axes are painted last, with the same scale and area. Every early return
// leaves the portrait without axes too.
void PhasePaintBox::paintEvent(QPaintEvent*)
{
    const SeriesSet& series = *run_.series;
    if (!series.allocated())
        return;
    const auto [horizontal, vertical] = shownPair();
    const SeriesStats& sx = series.stats[horizontal];
    const SeriesStats& sy = series.stats[vertical];
    const bool dots = description_.layout.phaseStyle != PhaseStyle::line;
    // Each axis keeps only a pointer to its statistics, which live in the run's series and so stay
    // valid for this paint.
    const PhaseAxis horizontalAxis{axisTitle(horizontal), &sx}, verticalAxis{axisTitle(vertical), &sy};
    // Dots are drawn in boxes 5 pixels right and down from their point.
    const PhaseArea area = phaseArea(horizontalAxis, verticalAxis, width(), height(), dots ? 5 : 0);
    const auto scale = phaseScale(sx, sy, area);
    if (!scale)
        return;   // a series that never changed gives no scale: the portrait stays empty

    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::black);
    const double* px = series[horizontal];
    const double* py = series[vertical];
    // Limits the loops to samples that are both shown and within the arrays' capacity.
    const int count = std::min(series.shown(), series.capacity());
    auto pixel = [&](int i) { return phasePoint(px[i], py[i], sx, sy, *scale, area); };
    if (!dots) {
        if (count < 2)
            return;
        // A point on the pixel of the one before it adds nothing to the line: a long
        // run has millions of samples on a few hundred pixels, and a report's figure
        // or a PDF would carry them all.
        QPolygon line;
        // Samples at (10.2, 5.1), (10.9, 5.8) and (11.3, 5.9) become the pixels (10, 5), (10, 5)
        // and (11, 5), so two points are kept. Only neighbours are compared: an orbit that returns
        // to an earlier pixel still gets its point there.
        for (int i = 0; i < count; ++i) {
            const auto [x, y] = pixel(i);
            const QPoint point(static_cast<int>(x), static_cast<int>(y));
            if (line.isEmpty() || line.back() != point)
                line << point;
        }
        // A polyline needs two points to draw anything, so a lone pixel is repeated.
        if (line.size() == 1)
            line << line.front();   // a run that stood still is a dot
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);
    } else {
        // Dots in boxes from (trunc X, trunc Y) to (trunc(X + 5), trunc(Y + 5));
        // sample 0 is left out.
        QPoint previous(-1, -1);
        for (int i = 1; i < count; ++i) {
            const auto [x, y] = pixel(i);
            const int x1 = static_cast<int>(x), y1 = static_cast<int>(y);
            if (QPoint(x1, y1) == previous)
                continue;   // the same dot again
            previous = QPoint(x1, y1);
            // For x = 12.7 the box starts at 12 and x2 is 17. QRect includes both corner points,
            // hence the minus one: pixels 12 to 16, five wide.
            const int x2 = static_cast<int>(x + 5), y2 = static_cast<int>(y + 5);
            painter.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
        }
    }
    drawPhaseAxes(painter, horizontalAxis, verticalAxis, *scale, area);
}

// `chosenPair` wins whenever it is set. Otherwise `pair` must be a valid index, as at() throws
// outside the list.
std::pair<int, int> PhasePaintBox::shownPair() const
{
    if (chosenPair)
        return *chosenPair;
    const PhasePair& p = description_.phasePairs.at(pair);
    return {p.horizontal, p.vertical};
}

// Series are counted from 0, but one without a name is titled by its number from 1: r = 2 gives
// "3". Where the units list is too short, the comma is left out as well.
QString PhasePaintBox::axisTitle(int r) const
{
    const auto i = static_cast<std::size_t>(r);
    QString title = i < run_.names.size() ? QString::fromUtf8(run_.names[i]) : QString::number(r + 1);
    if (i < run_.units.size())
        title += QStringLiteral(", ") + QString::fromUtf8(run_.units[i]);
    return title;
}

PhaseWindow::PhaseWindow(const ViewsDescription& description, RunView run, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("phaseWindow"));
    setWindowTitle(QStringLiteral("Фазовый портрет"));
    // A row under the window's first controls for a pair of the student's own.
    const int otherRow = description.layout.phaseWindowHeight;
    // The extra 36 pixels hold the row of the other pair: 4 above the controls, 26 for the combo
    // boxes and 6 below. The children have fixed positions, so the window must not be resized.
    setFixedSize(621, otherRow + 36);

    auto* panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("outerFrame"));
    panel1->setFrameShape(QFrame::Panel);
    panel1->setFrameShadow(QFrame::Raised);
    panel1->setGeometry(8, 8, 601, 417);
    auto* panel2 = new QFrame(panel1);
    panel2->setObjectName(QStringLiteral("portraitFrame"));
    panel2->setFrameShape(QFrame::Panel);
    panel2->setFrameShadow(QFrame::Sunken);
    panel2->setGeometry(8, 8, 585, 401);
    // Passes a copy of `run`, which is still needed below for the save actions and the series'
    // names.
    portrait = new PhasePaintBox(description, run, panel2);
    portrait->setGeometry(8, 8, 569, 385);
    // The lambda renders the widget anew at each call, so the picture has the pair shown at that
    // moment.
    const result_files::SaveActions save = result_files::addSaveActions(
        this, portrait, QStringLiteral("фазовый_портрет"), [this] { return portrait->grab().toImage(); }, run);
    savePicture = save.picture;
    saveData = save.data;
    saveSpreadsheet = save.spreadsheet;

    closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(536, 432, 75, 25);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    otherPair = new QCheckBox(QStringLiteral("Другая пара:"), this);
    otherPair->setObjectName(QStringLiteral("otherPair"));
    otherPair->setGeometry(16, otherRow + 4, 110, 26);
    horizontalSeries = new QComboBox(this);
    horizontalSeries->setObjectName(QStringLiteral("horizontalSeries"));
    horizontalSeries->setToolTip(QStringLiteral("По горизонтали"));
    horizontalSeries->setGeometry(130, otherRow + 4, 220, 26);
    verticalSeries = new QComboBox(this);
    verticalSeries->setObjectName(QStringLiteral("verticalSeries"));
    verticalSeries->setToolTip(QStringLiteral("По вертикали"));
    verticalSeries->setGeometry(360, otherRow + 4, 220, 26);
    // Items are added in series order, so a combo box's index is the series' index; choosePair
    // relies on this. The titles come from the portrait, which must exist by now.
    for (std::size_t r = 0; r < run.names.size(); ++r) {
        horizontalSeries->addItem(QStringLiteral("→ ") + portrait->axisTitle(static_cast<int>(r)));
        verticalSeries->addItem(QStringLiteral("↑ ") + portrait->axisTitle(static_cast<int>(r)));
    }
    // Set before the signals are connected, so that preselecting the first pair does not run
    // choosePair. The description needs at least one pair, or at() throws.
    horizontalSeries->setCurrentIndex(description.phasePairs.at(0).horizontal);
    verticalSeries->setCurrentIndex(description.phasePairs.at(0).vertical);
    // Handles all three controls. While the box is unchecked, a change in a combo box leaves the
    // fixed pair on show; the selection takes effect once the box is checked.
    const auto choosePair = [this] {
        if (otherPair->isChecked())
            portrait->chosenPair = std::pair{horizontalSeries->currentIndex(), verticalSeries->currentIndex()};
        else
            portrait->chosenPair.reset();
        portrait->update();
    };
    connect(otherPair, &QCheckBox::toggled, this, choosePair);
    connect(horizontalSeries, &QComboBox::currentIndexChanged, this, choosePair);
    connect(verticalSeries, &QComboBox::currentIndexChanged, this, choosePair);

    // One fixed pair is named by a label; several are chosen with radio buttons.
    if (description.phasePairs.size() == 1) {
        pairLabel = new QLabel(QString::fromUtf8(description.phasePairs.at(0).label), this);
        pairLabel->setObjectName(QStringLiteral("pairLabel"));
        QFont font = pairLabel->font();
        font.setPixelSize(13);
        font.setBold(true);
        pairLabel->setFont(font);
        pairLabel->setGeometry(16, 432, 500, 24);
        // On this path pairGroup stays null, and on the other one pairLabel does, so code using
        // either has to check it.
        return;
    }
    auto* group = new QFrame(this);
    group->setObjectName(QStringLiteral("pairGroup"));
    group->setFrameShape(QFrame::StyledPanel);
    group->setGeometry(8, 428, 473, 37);
    auto* row = new QHBoxLayout(group);
    pairGroup = new QButtonGroup(this);
    // The button's id is its index in phasePairs, which lets the click handler store the id
    // directly as the portrait's `pair`.
    for (int i = 0; i < static_cast<int>(description.phasePairs.size()); ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(description.phasePairs[i].label), group);
        pairGroup->addButton(button, i);
        row->addWidget(button);
    }
    // Matches the portrait's initial `pair` of 0. Checking a button from code does not emit
    // idClicked, so no repaint follows.
    pairGroup->button(0)->setChecked(true);
    // While `chosenPair` is set, a click here is remembered but not visible until that choice is
    // cleared.
    connect(pairGroup, &QButtonGroup::idClicked, this, [this](int id) {
        portrait->pair = id;
        portrait->update();
    });
}

} // namespace views
