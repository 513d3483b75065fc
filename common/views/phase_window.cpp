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
    setObjectName(QStringLiteral("PaintBox1"));
}

void PhasePaintBox::paintEvent(QPaintEvent*)
{
    const SeriesSet& series = *run_.series;
    if (!series.allocated())
        return;
    const auto [horizontal, vertical] = shownPair();
    const SeriesStats& sx = series.stats[horizontal];
    const SeriesStats& sy = series.stats[vertical];
    const auto scale = phaseScale(sx, sy, width(), height());
    if (!scale)
        return;   // a series that never changed gives no scale: the portrait stays empty

    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::black);
    const double* px = series[horizontal];
    const double* py = series[vertical];
    const int count = std::min(series.shown(), series.capacity());
    auto pixel = [&](int i) {
        const auto [x, y] = phasePoint(px[i], py[i], sx, sy, *scale, height());
        return std::pair<double, double>{x, y};
    };
    if (description_.layout.phaseStyle == PhaseStyle::line) {
        if (count < 2)
            return;
        QPolygon line;
        line.reserve(count);
        for (int i = 0; i < count; ++i) {
            const auto [x, y] = pixel(i);
            line << QPoint(static_cast<int>(x), static_cast<int>(y));
        }
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);
        drawPhaseAxes(painter, {axisTitle(horizontal), &sx}, {axisTitle(vertical), &sy}, *scale, width(), height());
        return;
    }
    // Dots in boxes from (trunc X, trunc Y) to (trunc(X + 5), trunc(Y + 5)); sample 0
    // is left out.
    for (int i = 1; i < count; ++i) {
        const auto [x, y] = pixel(i);
        const int x1 = static_cast<int>(x), y1 = static_cast<int>(y);
        const int x2 = static_cast<int>(x + 5), y2 = static_cast<int>(y + 5);
        painter.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    }
    drawPhaseAxes(painter, {axisTitle(horizontal), &sx}, {axisTitle(vertical), &sy}, *scale, width(), height());
}

std::pair<int, int> PhasePaintBox::shownPair() const
{
    if (chosenPair)
        return *chosenPair;
    const PhasePair& p = description_.phasePairs.at(pair);
    return {p.horizontal, p.vertical};
}

QString PhasePaintBox::axisTitle(int r) const
{
    const auto i = static_cast<std::size_t>(r);
    QString title = i < run_.names.size() ? QString::fromUtf8(run_.names[i]) : QString::number(r + 1);
    if (i < run_.units.size())
        title += QStringLiteral(", ") + QString::fromUtf8(run_.units[i]);
    return title;
}

TForm5::TForm5(const ViewsDescription& description, RunView run, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Фазовый портрет"));
    // A row under the Part's controls for a pair of the student's own.
    const int otherRow = description.layout.phaseWindowHeight;
    setFixedSize(621, otherRow + 36);

    auto* panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFrameShape(QFrame::Panel);
    panel1->setFrameShadow(QFrame::Raised);
    panel1->setGeometry(8, 8, 601, 417);
    auto* panel2 = new QFrame(panel1);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setFrameShape(QFrame::Panel);
    panel2->setFrameShadow(QFrame::Sunken);
    panel2->setGeometry(8, 8, 585, 401);
    PaintBox1 = new PhasePaintBox(description, run, panel2);
    PaintBox1->setGeometry(8, 8, 569, 385);
    const result_files::SaveActions save = result_files::addSaveActions(
        this, PaintBox1, QStringLiteral("фазовый_портрет"), [this] { return PaintBox1->grab().toImage(); }, run);
    SavePicture = save.picture;
    SaveData = save.data;
    SaveSpreadsheet = save.spreadsheet;

    Button3 = new QPushButton(QStringLiteral("Закрыть"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(536, 432, 75, 25);
    connect(Button3, &QPushButton::clicked, this, &QDialog::accept);

    OtherPair = new QCheckBox(QStringLiteral("Другая пара:"), this);
    OtherPair->setObjectName(QStringLiteral("OtherPair"));
    OtherPair->setGeometry(16, otherRow + 4, 110, 26);
    HorizontalSeries = new QComboBox(this);
    HorizontalSeries->setObjectName(QStringLiteral("HorizontalSeries"));
    HorizontalSeries->setToolTip(QStringLiteral("По горизонтали"));
    HorizontalSeries->setGeometry(130, otherRow + 4, 220, 26);
    VerticalSeries = new QComboBox(this);
    VerticalSeries->setObjectName(QStringLiteral("VerticalSeries"));
    VerticalSeries->setToolTip(QStringLiteral("По вертикали"));
    VerticalSeries->setGeometry(360, otherRow + 4, 220, 26);
    for (std::size_t r = 0; r < run.names.size(); ++r) {
        HorizontalSeries->addItem(QStringLiteral("→ ") + PaintBox1->axisTitle(static_cast<int>(r)));
        VerticalSeries->addItem(QStringLiteral("↑ ") + PaintBox1->axisTitle(static_cast<int>(r)));
    }
    HorizontalSeries->setCurrentIndex(description.phasePairs.at(0).horizontal);
    VerticalSeries->setCurrentIndex(description.phasePairs.at(0).vertical);
    const auto choosePair = [this] {
        if (OtherPair->isChecked())
            PaintBox1->chosenPair = std::pair{HorizontalSeries->currentIndex(), VerticalSeries->currentIndex()};
        else
            PaintBox1->chosenPair.reset();
        PaintBox1->update();
    };
    connect(OtherPair, &QCheckBox::toggled, this, choosePair);
    connect(HorizontalSeries, &QComboBox::currentIndexChanged, this, choosePair);
    connect(VerticalSeries, &QComboBox::currentIndexChanged, this, choosePair);

    // One fixed pair is named by a label; several are chosen with radio buttons.
    if (description.phasePairs.size() == 1) {
        Label1 = new QLabel(QString::fromUtf8(description.phasePairs.at(0).label), this);
        Label1->setObjectName(QStringLiteral("Label1"));
        QFont font = Label1->font();
        font.setPixelSize(13);
        font.setBold(true);
        Label1->setFont(font);
        Label1->setGeometry(16, 432, 500, 24);
        return;
    }
    auto* group = new QFrame(this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    group->setFrameShape(QFrame::StyledPanel);
    group->setGeometry(8, 428, 473, 37);
    auto* row = new QHBoxLayout(group);
    RadioGroup1 = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(description.phasePairs.size()); ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(description.phasePairs[i].label), group);
        RadioGroup1->addButton(button, i);
        row->addWidget(button);
    }
    RadioGroup1->button(0)->setChecked(true);
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int id) {
        PaintBox1->pair = id;
        PaintBox1->update();
    });
}

} // namespace views
