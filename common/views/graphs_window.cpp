#include "common/views/graphs_window.h"

#include <climits>
#include <cmath>

#include <GL/gl.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "common/shell/opengl_panel.h"
#include "common/shell/playback.h"
#include "common/shell/result_files.h"
#include "common/shell/toolkit.h"
#include "common/views/chooser_window.h"
#include "common/views/curve_strokes.h"

using namespace kernel;

using namespace views;

std::string toPanelText(const QString& text)
{
    std::string out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 256)
            out += static_cast<char>(c.unicode());
        else
            out += c.isSpace() ? '\xA0' : '?';
    }
    return out;
}

TForm8::TForm8(const ViewsDescription& description, RunView run, QWidget* parent)
    : QDialog(parent), description_(description), run_(std::move(run))
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Графики"));
    setFixedSize(description.layout.graphsWindowWidth, 533);
    createCaptions();
    createPanel();
    createControls();
}

void TForm8::createCaptions()
{
    // The scale columns' captions above the plot: left and right.
    const ViewsLayout& layout = description_.layout;
    QFont captionFont(QStringLiteral("DejaVu Serif"));
    captionFont.setPixelSize(19);
    auto caption = [&](const char* name, const char* text, bool right) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(captionFont);
        label->adjustSize();
        label->move(right ? 16 + layout.graphsPanelWidth - label->width() : 16, 40 - label->height() - 4);
        return label;
    };
    const bool leftIs2 = layout.leftCaptionIsLabel2;
    Label2 = caption("Label2", leftIs2 ? description_.leftCaption : description_.rightCaption, !leftIs2);
    Label3 = caption("Label3", leftIs2 ? description_.rightCaption : description_.leftCaption, leftIs2);
}

void TForm8::createPanel()
{
    const int panelWidth = description_.layout.graphsPanelWidth;
    OpenGLPanel1 = new OpenGLPanel(this);
    OpenGLPanel1->setObjectName(QStringLiteral("OpenGLPanel1"));
    OpenGLPanel1->setGeometry(16, 40, panelWidth, 361);
    const result_files::SaveActions save = result_files::addSaveActions(
        this, OpenGLPanel1, QStringLiteral("графики"), [this] { return OpenGLPanel1->grabFramebuffer(); }, run_);
    SavePicture = save.picture;
    SaveData = save.data;
    ShowPrevious = result_files::addPanelAction(OpenGLPanel1, QStringLiteral("Показать предыдущий расчет"), {});
    ShowPrevious->setCheckable(true);
    connect(ShowPrevious, &QAction::toggled, this, [this] { OpenGLPanel1->update(); });
    OpenGLPanel1->Font2D = QFont(QStringLiteral("DejaVu Sans"));
    OpenGLPanel1->Font2D.setPixelSize(11);
    OpenGLPanel1->OnInit = [this] { OpenGLPanel1Init(); };
    OpenGLPanel1->OnPaint = [this] { OpenGLPanel1Paint(); };
    OpenGLPanel1->OnMouseDown = [this](Qt::MouseButton button, int x, int y) {
        if (button == Qt::LeftButton)
            seek(x, y);
    };

    // Over the plot while the time field holds no number (the panel font has no
    // Cyrillic letters).
    Label5 = new QLabel(QStringLiteral("Введите время t"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setStyleSheet(QStringLiteral("color: #a00000; background: white; font-weight: bold;"));
    Label5->adjustSize();
    Label5->move(16 + (panelWidth - Label5->width()) / 2, 40 + (361 - Label5->height()) / 2);
    Label5->hide();

    Label4 = new QLabel(QStringLiteral("t, сек"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    Label4->adjustSize();
    Label4->move(16 + panelWidth - Label4->width() - 4, 40 + 361 + 2);
}

void TForm8::createControls()
{
    auto* group = new QGroupBox(QStringLiteral("Масштаб"), this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto* groupLayout = new QHBoxLayout(group);
    automaticScale = new QRadioButton(QStringLiteral("Автоматически"), group);
    fixedScale = new QRadioButton(QStringLiteral("Фиксированный"), group);
    groupLayout->addWidget(automaticScale);
    groupLayout->addWidget(fixedScale);
    automaticScale->setChecked(true);
    group->setGeometry(16, 425, 300, 56);
    connect(automaticScale, &QRadioButton::clicked, this, &TForm8::RadioGroup1Click);
    connect(fixedScale, &QRadioButton::clicked, this, &TForm8::RadioGroup1Click);

    CheckBox1 = new QCheckBox(QStringLiteral("Маркеры"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(330, 440, 100, 24);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { OpenGLPanel1->Repaint(); });

    auto* timeLabel = new QLabel(QStringLiteral("Время t "), this);
    timeLabel->setObjectName(QStringLiteral("Label1"));
    timeLabel->setStyleSheet(QStringLiteral("font-weight: bold;"));
    timeLabel->setGeometry(440, 440, 70, 24);
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setGeometry(510, 438, 90, 26);
    connect(MaskEdit1, &QLineEdit::returnPressed, this, &TForm8::MaskEdit1Enter);

    const int buttonsX = description_.layout.graphsButtonsX;
    Button2 = new QPushButton(QStringLiteral("Выбрать графики"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(buttonsX, 425, 140, 28);
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &TForm8::Button2Click);
    Button1 = new QPushButton(QStringLiteral("Закрыть"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(buttonsX, 462, 140, 28);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

QString TForm8::stopTimeText() const
{
    return FloatToStrF(run_.settings().stopTime, FloatFormat::general, 5, 0);
}

void TForm8::setVisible(bool visible)
{
    // The field, the bounds and the chooser come before the window shows.
    if (visible && !isVisible())
        FormShow();
    QDialog::setVisible(visible);
}

void TForm8::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        OpenGLPanel1->Repaint();   // FormActivate
}

void TForm8::setBounds()
{
    bounds_ = scaleBounds(description_, run_.series->stats, fixedScale->isChecked());
}

void TForm8::FormShow()
{
    MaskEdit1->setText(stopTimeText());
    reportedText_.clear();
    setBounds();
    if (chooser && !chooser->anyChecked())
        showModal(*chooser);
    OpenGLPanel1->Repaint();
}

void TForm8::RadioGroup1Click()
{
    setBounds();
    OpenGLPanel1->Repaint();
}

void TForm8::Button2Click()
{
    if (chooser)
        showModal(*chooser);
    OpenGLPanel1->Repaint();
}

void TForm8::MaskEdit1Enter()
{
    double T;
    try {
        T = StrToFloat(QString::fromStdString(Trim(MaskEdit1->text().toStdString())));
    } catch (const ConversionError& error) {
        reportedText_ = MaskEdit1->text();
        showError(this, error);
        return;
    }
    // stopTime is single precision and the field shows it rounded: the typed value
    // is compared at that precision, so the window's own text is always accepted.
    if (static_cast<float>(T) > run_.settings().stopTime) {
        messageBox(this, QStringLiteral("Превышение расчетного времени. Введите другое значение"));
        MaskEdit1->setText(stopTimeText());
        return;
    }
    OpenGLPanel1->Repaint();
}

void TForm8::OpenGLPanel1Init()
{
    A_ = halfWidth(OpenGLPanel1->Width(), OpenGLPanel1->Height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-A_, A_, -105, 105, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(1, 1, 1, 1);
}

const OpenGLFont2D* TForm8::panelFont()
{
    // Built at the first paint, at the screen's pixel density. Text needs the whole
    // 8-bit range: a Russian thousands separator is a no-break space.
    if (!font_)
        font_ = OpenGLPanel1->Create2DFont(OpenGLPanel1->Font2D, 32, 224);
    return font_;
}

void TForm8::drawText(float x, float y, const QString& text)
{
    glRasterPos2f(x, y);
    OpenGLPanel1->Draw2DText(panelFont(), toPanelText(text));
}

void TForm8::OpenGLPanel1Paint()
{
    ++paints_;
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);

    // The time span as the field holds it now; a text that is no number is reported
    // once (outside the paint), and until it is corrected the panel shows the empty
    // grid with a note instead of curves.
    const std::optional<double> T = timeSpan();
    if (bounds_.empty())
        setBounds();
    layout_ = measureColumns();
    const PlotBox box = layout_.box;
    if (Label5->isHidden() == !T)
        Label5->setVisible(!T);
    shownN_ = 0;
    cursorX_.reset();
    legend_.clear();
    if (!T) {
        drawGrid(box);
        return;
    }
    glColor3f(0, 0, 0);
    OpenGLPanel1->LineWidth(1);
    drawScaleColumns();
    drawTimeLabels(box, *T);
    drawGrid(box);
    if (run_.series->allocated()) {
        shownN_ = *T / run_.settings().printStep;
        drawCurves(box, *T);
        drawCursor();
        if (!legend_.isEmpty())
            drawLegend(box, legend_);
    }
    OpenGLPanel1->LineWidth(1);
}

std::optional<double> TForm8::timeSpan()
{
    try {
        const double T = StrToFloat(QString::fromStdString(Trim(MaskEdit1->text().toStdString())));
        reportedText_.clear();
        return T;
    } catch (const ConversionError& error) {
        if (reportedText_ != MaskEdit1->text()) {
            reportedText_ = MaskEdit1->text();
            const std::string message = error.what();
            QTimer::singleShot(0, this, [this, message] { messageBox(this, QString::fromStdString(message), QStringLiteral("Ошибка")); });
        }
        return std::nullopt;
    }
}

ColumnLayout TForm8::measureColumns()
{
    // Widths as the panel's bitmap font draws the texts, in drawing units.
    const double unitsPerPixel = unitsPerColumn();
    columnTexts_.clear();
    std::vector<float> widths;
    for (const ScaleColumn& column : description_.columns) {
        columnTexts_.push_back(columnTexts(column, bounds_[column.series], userSeparators()));
        int widest = 0;
        for (const std::string& text : columnTexts_.back())
            widest = std::max(widest, OpenGLPanel::TextWidth(panelFont(), toPanelText(QString::fromStdString(text))));
        widths.push_back(static_cast<float>(widest * unitsPerPixel));
    }
    columnWidths_ = widths;
    // Columns a good space apart: the width of two digits of the font.
    const float gap = static_cast<float>(2 * OpenGLPanel::TextWidth(panelFont(), "0") * unitsPerPixel);
    return layoutColumns(description_, A_, widths, gap);
}

void TForm8::drawScaleColumns()
{
    for (std::size_t c = 0; c < description_.columns.size(); ++c)
        for (int k = 0; k <= 10; ++k)
            drawText(std::trunc(layout_.x[c]), rowY(k), QString::fromStdString(columnTexts_[c][k]));
}

void TForm8::drawTimeLabels(const PlotBox& box, double T)
{
    const double G = box.width() / 10.0;
    for (int k = 0; k <= 10; ++k)
        drawText(std::trunc(box.x0 + k * G), description_.layout.timeLabelY,
                 QString::fromStdString(timeLabelText(k, T, userSeparators())));
}

void TForm8::drawGrid(const PlotBox& box)
{
    const double G = box.width() / 10.0;
    glColor3f(0.8f, 0.8f, 0.8f);
    glBegin(GL_LINES);
    for (int k = 0; k <= 10; ++k) {
        glVertex2f(box.x1, rowY(k));
        glVertex2f(box.x0, rowY(k));
        glVertex2d(box.x0 + k * G, 100);
        glVertex2d(box.x0 + k * G, -90);
    }
    glEnd();
}

std::vector<CurvePoint> TForm8::curvePoints(const SeriesSet& series, int r, double N, const PlotBox& box) const
{
    const int count = drawnCount(series, N);
    std::vector<CurvePoint> points;
    points.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const auto [x, y] = curvePoint(i, N, box, bounds_[r], series[r][i]);
        points.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    return thinForColumns(points, unitsPerColumn());
}

void TForm8::drawCurves(const PlotBox& box, double T)
{
    const SeriesSet& series = *run_.series;
    const double N = T / run_.settings().printStep;
    const std::vector<int> markers = CheckBox1->isChecked() ? markerSamples(N, series.shown()) : std::vector<int>{};
    std::vector<int> chosen;
    for (int r = 0; chooser && r < description_.curveCount && r < chooser->count(); ++r)
        if (chooser->checked(r))
            chosen.push_back(r);

    // The previous run's curves first, so that the current ones lie over them; each
    // run on its own time step, both on the current scales.
    const ComparedRun previous = ShowPrevious->isChecked() && run_.previous ? run_.previous() : ComparedRun{};
    const bool withPrevious = previous.series && previous.series->allocated() && previous.settings.printStep > 0;
    std::vector<std::vector<CurvePoint>> curves;
    if (withPrevious)
        for (int r : chosen)
            curves.push_back(curvePoints(*previous.series, r, T / previous.settings.printStep, box));
    const std::size_t previousCount = curves.size();
    for (int r : chosen)
        curves.push_back(curvePoints(series, r, N, box));

    // Only what the curves drawn later leave in sight (a band of dense oscillation
    // hides the bands under it), with two pixels of margin above and below.
    std::vector<Strips> strips;
    if (drawCoveredStrokes)
        for (auto& points : curves)
            strips.push_back({std::move(points), {0}});
    else
        strips = visibleStrips(curves, unitsPerColumn(), 2 * unitsPerRow());
    for (std::size_t k = 0; k < strips.size(); ++k) {
        const bool old = k < previousCount;
        const int r = chosen[old ? k : k - previousCount];
        const auto& colour = curveColour(description_, r);
        // Pale: a third of the colour over white.
        const float keep = old ? 1.0f / 3 : 1.0f;
        glColor3f(1 - keep + keep * colour[0], 1 - keep + keep * colour[1], 1 - keep + keep * colour[2]);
        OpenGLPanel1->LineWidth(old ? 1 : 2);
        const Strips& s = strips[k];
        for (std::size_t j = 0; j < s.count(); ++j) {
            glBegin(GL_LINE_STRIP);
            for (std::size_t i = s.begin(j); i < s.end(j); ++i)
                glVertex2f(s.points[i].first, s.points[i].second);
            glEnd();
        }
        if (old)
            continue;
        const QString number = QString::number(r + 1);
        for (int i : markers)
            drawText(static_cast<float>(curvePoint(i, N, box, bounds_[r], 0).first),
                     static_cast<float>(markerY(bounds_[r], series[r][i])), number);
    }
    legend_ = ShowPrevious->isChecked() ? legendText(withPrevious ? previous : ComparedRun{}) : QString();
}

QString TForm8::legendText(const ComparedRun& previous) const
{
    if (!previous.series)
        return QStringLiteral("Предыдущего расчета нет");
    if (previous.changes.empty())
        return QStringLiteral("Предыдущий расчет: те же параметры");
    QStringList changes;
    for (const ParameterChange& change : previous.changes)
        changes << QStringLiteral("%1 %2 → %3")
                       .arg(QString::fromUtf8(change.identifier),
                            FloatToStrF(change.before, FloatFormat::general, 7, 0),
                            FloatToStrF(change.after, FloatFormat::general, 7, 0));
    return QStringLiteral("Предыдущий расчет: ") + changes.join(QStringLiteral("; "));
}

void TForm8::drawLegend(const PlotBox& box, const QString& text)
{
    // Drawn by QPainter into an image and put on the panel: the panel's bitmap font
    // has no Cyrillic letters. A line at the top left of the plot, on a veil of white,
    // shortened with "…" to the plot's width.
    // The image is made again only when the text or the room changes: playback
    // repaints the panel as its time line moves.
    const qreal ratio = OpenGLPanel1->devicePixelRatioF();
    const int pad = static_cast<int>(std::lround(3 * ratio));
    const int room = std::max(static_cast<int>(box.width() / unitsPerColumn()) - 4 * pad, 0);
    if (legendImage_.text != text || legendImage_.room != room || legendImage_.ratio != ratio) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(static_cast<int>(std::lround(11 * ratio)));
        const QFontMetrics metrics(font);
        const QString shown = metrics.elidedText(text, Qt::ElideRight, room);
        QImage image(metrics.horizontalAdvance(shown) + 2 * pad, metrics.height() + 2 * pad, QImage::Format_RGBA8888);
        image.fill(QColor(255, 255, 255, 225));
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(QColor(40, 40, 40));
            painter.drawText(pad, pad + metrics.ascent(), shown);
        }
        legendImage_ = {text, room, ratio, image.mirrored()};   // OpenGL's rows go upwards
    }
    const QImage& rows = legendImage_.rows;
    glRasterPos2d(box.x0 + pad * unitsPerColumn(), 100 - (pad + rows.height()) * unitsPerRow());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glDrawPixels(rows.width(), rows.height(), GL_RGBA, GL_UNSIGNED_BYTE, rows.constBits());
    glDisable(GL_BLEND);
}

int TForm8::drawnCount(const SeriesSet& series, double N)
{
    return std::min(curvePointCount(N, series.shown()), series.capacity());
}

double TForm8::unitsPerColumn() const
{
    return 2.0 * A_ / std::max(1, OpenGLPanel1->Width());
}

double TForm8::unitsPerRow() const
{
    return 210.0 / std::max(1, OpenGLPanel1->Height());
}

void TForm8::setPlayback(Playback* playback)
{
    playback_ = playback;
    if (!playback_)
        return;
    connect(playback_, &Playback::indexChanged, this, &TForm8::followPlayback);
    connect(playback_, &Playback::playingChanged, this, &TForm8::followPlayback);
}

std::optional<float> TForm8::cursorAt(int index) const
{
    if (!playback_ || !(playback_->playing() || index > 0) || index >= drawnCount(*run_.series, shownN_))
        return std::nullopt;
    return static_cast<float>(curvePoint(index, shownN_, layout_.box, {0, 1}, 0).first);
}

void TForm8::drawCursor()
{
    cursorX_ = playback_ ? cursorAt(playback_->index()) : std::nullopt;
    if (!cursorX_)
        return;
    glColor3f(0, 0, 0);
    OpenGLPanel1->LineWidth(1);
    glBegin(GL_LINES);
    glVertex2f(*cursorX_, 100);
    glVertex2f(*cursorX_, -90);
    glEnd();
}

void TForm8::followPlayback()
{
    // Painted again only when the line moves by a pixel column or more: a dense
    // run's samples outnumber the columns, and every paint draws all curves.
    if (!isVisible() || !playback_)
        return;
    const std::optional<float> x = cursorAt(playback_->index());
    const double units = unitsPerColumn();
    const auto column = [&](const std::optional<float>& v) { return v ? std::lround(*v / units) : LONG_MIN; };
    if (column(x) != column(cursorX_))
        OpenGLPanel1->update();
}

void TForm8::seek(int x, int y)
{
    if (!playback_ || !(shownN_ > 0))
        return;
    // Logical pixels to drawing units: x from -A to A, y from 105 down to -105.
    const double ratio = OpenGLPanel1->devicePixelRatioF();
    const double drawingX = -A_ + x * ratio * unitsPerColumn();
    const double drawingY = 105 - y * ratio * unitsPerRow();
    if (drawingY < -90 || drawingY > 100)
        return;
    const int index = nearestSample(drawingX, shownN_, layout_.box, drawnCount(*run_.series, shownN_));
    if (index >= 0)
        playback_->setIndex(index);
}
