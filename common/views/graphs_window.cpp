/*
 * Builds the dialog that plots a run's chosen curves and turns its controls into what the plot
 * draws. Handlers change a little shared state (span_, windowStart_, zoomed_, the check boxes) and
 * ask the panel to paint; paintPanel then gathers that state into a PlotFrame and hands it to
 * plot_, which does the drawing. Each showing from hidden starts through prepareShowing, which
 * returns the window to the whole run before anything is visible. Playback is tied in both ways:
 * its index moves the time line, and the mouse on the plot moves its index.
 */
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
#include "common/views/curve_strokes.h"

using namespace kernel;

using namespace views;
using namespace shell;

namespace views {

// run is copied into run_ before it is moved into plot_, which holds only while run_ is declared
// before plot_. The description is kept by reference and must outlive the window.
GraphsWindow::GraphsWindow(const ViewsDescription& description, RunView run,
                           std::shared_ptr<const CurveSelection> curves, QWidget* parent)
    : QDialog(parent), description_(description), run_(run), curves_(std::move(curves)),
      plot_(description, std::move(run))
{
    setObjectName(QStringLiteral("graphsWindow"));
    setWindowTitle(QStringLiteral("Графики"));
    // The order matters: the time window controls hook into the panel, and the resizing set up
    // last leads to resizeEvent, which moves widgets made by all the earlier steps.
    createCaptions();
    createPanel();
    createControls();
    createTimeWindowControls();
    makeResizable();
}

void GraphsWindow::createCaptions()
{
    // The scale columns' captions above the plot: left and right.
    const ViewsLayout& layout = description_.layout;
    QFont captionFont(QStringLiteral("DejaVu Serif"));
    captionFont.setPixelSize(19);
    auto caption = [&](const char* name, const char* text, bool right) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(captionFont);
        // The label must have its final size before the move, as both the right alignment and the
        // gap above the panel are reckoned from it. With a panel 600 wide, a right caption 50 wide
        // starts at 566.
        label->adjustSize();
        label->move(right ? 16 + layout.graphsPanelWidth - label->width() : 16, 40 - label->height() - 4);
        return label;
    };
    leftCaption = caption("leftCaption", description_.leftCaption, false);
    rightCaption = caption("rightCaption", description_.rightCaption, true);
}

void GraphsWindow::createPanel()
{
    const int panelWidth = description_.layout.graphsPanelWidth;
    panel = new OpenGLPanel(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setGeometry(16, 40, panelWidth, 361);
    // The figure and the sample range are passed as callables, so they describe the window at the
    // moment they are called, not at its creation.
    const result_files::SaveActions save = result_files::addSaveActions(
        this, panel, QStringLiteral("графики"), [this] { return figure(); }, run_, [this] { return shownSamples(); });
    savePicture = save.picture;
    saveData = save.data;
    saveSpreadsheet = save.spreadsheet;
    saveVectorPicture = result_files::addPanelAction(panel, QStringLiteral("Сохранить рисунок PDF…"),
                                                     QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    connect(saveVectorPicture, &QAction::triggered, this, [this] {
        const QByteArray pdf = vectorFigure();
        result_files::saveText(this, pdf.toStdString(), QStringLiteral("графики"), QStringLiteral("pdf"),
                               QStringLiteral("Документ PDF (*.pdf)"));
    });
    showPrevious = result_files::addPanelAction(panel, QStringLiteral("Показать предыдущий расчет"), {});
    showPrevious->setCheckable(true);
    connect(showPrevious, &QAction::toggled, this, [this] { panel->update(); });
    showKey = result_files::addPanelAction(panel, QStringLiteral("Показывать легенду"),
                                           QKeySequence(QStringLiteral("Ctrl+L")));
    showKey->setCheckable(true);
    // Checked before the connection below is made, so the initial state asks for no repaint.
    showKey->setChecked(true);
    connect(showKey, &QAction::toggled, this, [this] { panel->update(); });
    panel->Font2D = QFont(QStringLiteral("DejaVu Sans"));
    panel->Font2D.setPixelSize(11);
    panel->OnInit = [this] { initPanel(); };
    panel->OnPaint = [this] { paintPanel(); };
    panel->OnMouseDown = [this](Qt::MouseButton button, int x, int y) {
        // startsRange comes first because it also records where the range began; only a left press
        // it declines moves the playback.
        if (!startsRange(button, x) && button == Qt::LeftButton)
            seek(x, y);
    };
    // Dragging the time line moves playback along.
    panel->OnMouseMove = [this](Qt::MouseButtons buttons, int x, int y) {
        // While a Shift-drag is open the time line stays put, even if Shift is let go before the
        // button.
        if ((buttons & Qt::LeftButton) && !rangeFrom_)
            seek(x, y);
    };

    // Over the plot while the time field holds no number (the panel font has no
    // Cyrillic letters).
    enterTimeNote = new QLabel(QStringLiteral("Введите время t"), this);
    enterTimeNote->setObjectName(QStringLiteral("enterTimeNote"));
    enterTimeNote->setStyleSheet(QStringLiteral("color: #a00000; background: white; font-weight: bold;"));
    enterTimeNote->adjustSize();
    enterTimeNote->move(16 + (panelWidth - enterTimeNote->width()) / 2, 40 + (361 - enterTimeNote->height()) / 2);
    // Hidden explicitly, or it would appear together with the window; paintPanel decides later
    // from isHidden.
    enterTimeNote->hide();
    // The starting text only: showEmptyRunCause picks the wording for the run before paintPanel
    // shows the note.
    emptyRunNote = new QLabel(QStringLiteral("Записана только начальная точка: решение перестало быть конечным на "
                                             "первом шаге,\nи кривым не из чего строиться. Уменьшите шаг расчета."),
                              this);
    emptyRunNote->setObjectName(QStringLiteral("emptyRunNote"));
    // Borrows the other note's style, so that one has to be set up first.
    emptyRunNote->setStyleSheet(enterTimeNote->styleSheet());
    emptyRunNote->setAlignment(Qt::AlignCenter);
    emptyRunNote->adjustSize();
    emptyRunNote->hide();

    timeAxisLabel = new QLabel(QStringLiteral("t, сек"), this);
    timeAxisLabel->setObjectName(QStringLiteral("timeAxisLabel"));
    timeAxisLabel->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    timeAxisLabel->adjustSize();
    timeAxisLabel->move(16 + panelWidth - timeAxisLabel->width() - 4, 40 + 361 + 2);
}

void GraphsWindow::createControls()
{
    auto* group = new QGroupBox(QStringLiteral("Масштаб"), this);
    // resizeEvent looks up this group and the time label below by their object names, and moves
    // them without checking for null.
    group->setObjectName(QStringLiteral("scaleGroup"));
    auto* groupLayout = new QHBoxLayout(group);
    automaticScale = new QRadioButton(QStringLiteral("Автоматически"), group);
    fixedScale = new QRadioButton(QStringLiteral("Фиксированный"), group);
    groupLayout->addWidget(automaticScale);
    groupLayout->addWidget(fixedScale);
    automaticScale->setChecked(true);
    group->setGeometry(16, 425, 300, 56);
    // clicked comes only from the user, unlike toggled, so setChecked in code does not recompute
    // the bounds. The shared parent makes the two buttons exclusive.
    connect(automaticScale, &QRadioButton::clicked, this, &GraphsWindow::scaleKindChosen);
    connect(fixedScale, &QRadioButton::clicked, this, &GraphsWindow::scaleKindChosen);

    markersBox = new QCheckBox(QStringLiteral("Маркеры"), this);
    markersBox->setObjectName(QStringLiteral("markersBox"));
    markersBox->setGeometry(330, 440, 100, 24);
    connect(markersBox, &QCheckBox::clicked, this, [this] { panel->Repaint(); });

    auto* timeLabel = new QLabel(QStringLiteral("Время t "), this);
    timeLabel->setObjectName(QStringLiteral("timeFieldLabel"));
    timeLabel->setStyleSheet(QStringLiteral("font-weight: bold;"));
    timeLabel->setGeometry(440, 440, 70, 24);
    timeEdit = new QLineEdit(this);
    timeEdit->setObjectName(QStringLiteral("timeEdit"));
    timeEdit->setGeometry(510, 438, 90, 26);
    connect(timeEdit, &QLineEdit::returnPressed, this, &GraphsWindow::timeEntered);

    const int buttonsX = description_.layout.graphsButtonsX;
    chooseButton = new QPushButton(QStringLiteral("Выбрать графики"), this);
    chooseButton->setObjectName(QStringLiteral("chooseButton"));
    chooseButton->setGeometry(buttonsX, 425, 140, 28);
    // Push buttons in a QDialog are auto-default, and Enter in the time or start field would press
    // one of them besides accepting the value. The same goes for the close button.
    chooseButton->setAutoDefault(false);
    connect(chooseButton, &QPushButton::clicked, this, &GraphsWindow::chooseCurves);
    closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(buttonsX, 462, 140, 28);
    closeButton->setAutoDefault(false);
    // accept hides the dialog without destroying it, so it can be shown again and then passes
    // through prepareShowing.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

QString GraphsWindow::stopTimeText() const
{
    return FloatToStrF(run_.settings().stopTime, FloatFormat::general, 5, 0);
}

// Both show and exec arrive here, which makes it the one place to prepare a showing. A call on a
// window already visible skips the preparation and so keeps the user's zoom.
void GraphsWindow::setVisible(bool visible)
{
    // The field, the bounds and the chooser come before the window shows.
    if (visible && !isVisible())
        prepareShowing();
    QDialog::setVisible(visible);
    if (visible)
        fitOnScreen(*this);
}

void GraphsWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Changes made while another window was active, such as new curve marks, are drawn once this
    // one becomes active again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        panel->Repaint();   // FormActivate
}

void GraphsWindow::setBounds()
{
    // Only hands the scale kind to the plot and paints nothing; both callers repaint afterwards.
    plot_.setBounds(fixedScale->isChecked());
}

namespace {
// The one reading of the time field.
double timeFieldValue(const QLineEdit& field)
{
    // Throws ConversionError on text that is no number. timeEntered catches it; showWholeRun does
    // not, as it reads back text the program has just formatted.
    return StrToFloat(QString::fromStdString(Trim(field.text().toStdString())));
}
} // namespace

void GraphsWindow::prepareShowing()
{
    // The comparison is offered only when there is a previous run to compare with.
    const bool previous = run_.previous && run_.previous().series;
    showPrevious->setEnabled(previous);
    // A disabled action keeps its check mark, and plotFrame reads only the mark, so it has to be
    // cleared as well.
    if (!previous)
        showPrevious->setChecked(false);
    windowStart_ = 0;
    zoomed_ = false;
    startEdit->setText(QStringLiteral("0"));
    // Gives span_ a value, so from the first showing on there is an accepted time to paint.
    showWholeRun();
    setBounds();
    // With a direct connection the slot finishes before emit returns, so marks set in it are
    // already there for the repaint below.
    if (!curves_->any())
        emit curvesAsked();
    panel->Repaint();
}

void GraphsWindow::scaleKindChosen()
{
    // The bounds are set before the repaint so that the new scale kind is drawn with its own
    // bounds.
    setBounds();
    panel->Repaint();
}

void GraphsWindow::chooseCurves()
{
    // Nothing is passed back: the marks live in the shared curves_, and plotFrame reads them anew
    // at the repaint.
    emit curvesAsked();
    panel->Repaint();
}

void GraphsWindow::timeEntered()
{
    // The plot shows only a time accepted here: whatever the field holds meanwhile
    // is not painted. A text that is no number is explained, and the plot keeps the
    // curves of the last time accepted.
    double T;
    try {
        T = timeFieldValue(*timeEdit);
    } catch (const ConversionError& error) {
        showError(this, std::runtime_error(std::string(error.what()) + "\n" +
                                           entryHint("Поле «Время t»", timeEdit->text().toStdString(),
                                                     userSeparators())));
        // Neither span_ nor the field is touched, so the user can correct the text.
        return;
    }
    // stopTime is single precision and the field shows it rounded: the typed value
    // is compared at that precision, so the window's own text is always accepted.
    if (static_cast<float>(T) > run_.settings().stopTime) {
        messageBox(this, QStringLiteral("Превышение расчетного времени. Введите другое значение"));
        // Puts the end back to the stop time but leaves windowStart_ as it was.
        showWholeRun();
        panel->Repaint();
        return;
    }
    span_ = T;
    // A time typed here keeps the window's start while it lies before it; the scales
    // follow the window only while it starts later than 0.
    if (!(windowStart_ < T)) {
        // With a start of 5, typing 8 shows [5, 8], while typing 3 would leave an empty window, so
        // the start falls back to 0 and [0, 3] is shown.
        windowStart_ = 0;
        startEdit->setText(QStringLiteral("0"));
    }
    zoomed_ = windowStart_ > 0;
    panel->Repaint();
}

void GraphsWindow::initPanel()
{
    // Sizes are in device pixels with the ratio passed beside them, so the plot can stay sharp on
    // a scaled screen. paintPanel repeats the call to follow resizing.
    plot_.setSurface(panel->devicePixelWidth(), panel->devicePixelHeight(),
                     panel->devicePixelRatioF());
}

const OpenGLFont2D* GraphsWindow::panelFont()
{
    // Built at the first paint, at the screen's pixel density. Text needs the whole
    // 8-bit range: a Russian thousands separator is a no-break space.
    if (!font_)
        font_ = panel->Create2DFont(panel->Font2D, 32, 224);
    // The font covers codes 32 to 255 and is kept from then on, so a later change to Font2D or to
    // the pixel density does not reach it.
    return font_;
}

PlotText GraphsWindow::panelText()
{
    // Fetched once and captured by value, so both callbacks measure and draw with the same font.
    // They also depend on the panel, and must not be used after the window is gone.
    const OpenGLFont2D* font = panelFont();
    return {.width = [font](const std::string& text) { return OpenGLPanel::TextWidth(font, text); },
            .draw = [this, font](float x, float y, const std::string& text) {
                glRasterPos2f(x, y);
                panel->Draw2DText(font, text);
            }};
}

// Playing at sample 0 gives 0 and resting at 7 gives 7, but resting at 0 gives none, so a run not
// yet played shows no line.
std::optional<int> GraphsWindow::cursorIndex() const
{
    if (!playback_ || !(playback_->playing() || playback_->index() > 0))
        return std::nullopt;
    return playback_->index();
}

// The one place where the controls become a request to the plot; the measures table uses it too,
// which keeps both on the same curves.
PlotFrame GraphsWindow::plotFrame() const
{
    PlotFrame frame{.span = span_,
                    .curves = {},
                    .markers = markersBox->isChecked(),
                    .fixedScale = fixedScale->isChecked(),
                    .showPrevious = showPrevious->isChecked(),
                    .cursorIndex = figureMode_ ? std::nullopt : cursorIndex(),
                    .key = showKey->isChecked(),
                    .start = windowStart_,
                    .zoomed = zoomed_};
    // Bounded by both counts, since the description and the selection may differ in length: with 6
    // and 4, only curves 0 to 3 are asked about.
    for (int r = 0; r < description_.curveCount && r < curves_->count(); ++r)
        if (curves_->chosen(r))
            frame.curves.push_back(r);
    return frame;
}

void GraphsWindow::paintPanel()
{
    ++paints_;
    // The time span Enter accepted (a text that is no number leaves the last one);
    // before any, the empty grid with a note.
    const PlotFrame frame = plotFrame();
    // True only when the note's state is wrong: hidden without a span, or shown with one. Changing
    // visibility just then avoids needless work and repaints from within a paint.
    if (enterTimeNote->isHidden() == !frame.span)
        enterTimeNote->setVisible(!frame.span);
    // Needs an accepted span, so the two notes, which share a place, are not wanted together. A
    // run with no allocated series does not count as empty.
    const bool empty = run_.series->allocated() && run_.series->shown() < 2 && frame.span;
    if (empty)
        showEmptyRunCause();
    if (emptyRunNote->isHidden() == empty) {
        // move sets the top left corner, so half the note's size is taken off the shared centre: a
        // centre of (200, 220) and a note of 100 by 40 give (151, 201).
        emptyRunNote->move(enterTimeNote->geometry().center() - emptyRunNote->rect().center());
        emptyRunNote->setVisible(empty);
    }
    // The surface and its projection as the panel is now: the window can be resized.
    plot_.setSurface(panel->devicePixelWidth(), panel->devicePixelHeight(),
                     panel->devicePixelRatioF());
    plot_.paint(frame, panelText());
}

void GraphsWindow::showEmptyRunCause()
{
    // A run that could record no second sample did not diverge: its stop time comes
    // before the first print step.
    const kernel::RunSettings s = run_.settings();
    // A stop time of 0.05 with a print step of 0.1 is too short, as are equal values; 1 with 0.1
    // is not, and the solution is blamed. The negations count NaN as too short.
    const bool tooShort = !(s.stopTime > 0) || !(s.printStep < s.stopTime);
    const QString text =
        tooShort ? QStringLiteral("Записана только начальная точка: время остановки счета (%1 с) не больше шага "
                                  "печати (%2 с).\nУвеличьте время остановки счета или уменьшите шаг печати.")
                       .arg(QString::fromStdString(kernel::shortestDigits(s.stopTime)),
                            QString::fromStdString(kernel::shortestDigits(s.printStep)))
                 : QStringLiteral("Записана только начальная точка: решение перестало быть конечным на первом "
                                  "шаге,\nи кривым не из чего строиться. Уменьшите шаг расчета.");
    // This runs at every paint of an empty run, so unchanged text must not cause another layout.
    if (emptyRunNote->text() == text)
        return;
    emptyRunNote->setText(text);
    emptyRunNote->adjustSize();
    // paintPanel moves the note only when its visibility changes, so a new size has to be centred
    // again here.
    emptyRunNote->move(enterTimeNote->geometry().center() - emptyRunNote->rect().center());
}

void GraphsWindow::showWholeRun()
{
    timeEdit->setText(stopTimeText());
    // Read back from the field rather than taken from the settings, so span_ matches the text the
    // user sees. The start, zoomed_ and the repaint are left to the callers.
    span_ = timeFieldValue(*timeEdit);
}

void GraphsWindow::setPlayback(Playback* playback)
{
    // A plain pointer that is not owned: the playback must outlive its use here. With null there
    // is no time line and seek does nothing.
    playback_ = playback;
    if (!playback_)
        return;
    connect(playback_, &Playback::indexChanged, this, &GraphsWindow::followPlayback);
    connect(playback_, &Playback::playingChanged, this, &GraphsWindow::followPlayback);
}

void GraphsWindow::followPlayback()
{
    // Painted again only when the line moves by a pixel column or more: a dense
    // run's samples outnumber the columns, and every paint draws all curves.
    if (!isVisible() || !playback_)
        return;
    const std::optional<int> index = cursorIndex();
    // cursorAt gives the line's place for the new index, while cursorX below is where it was last
    // painted, so small steps add up until they fill a column.
    const std::optional<float> x = index ? plot_.cursorAt(*index) : std::nullopt;
    const double units = plot_.unitsPerColumn();
    // LONG_MIN stands for no line, so its appearing or vanishing counts as a move. With 0.5 units
    // per column, going from 10.1 to 10.2 stays in column 20, and 10.3 reaches 21.
    const auto column = [&](const std::optional<float>& v) { return v ? std::lround(*v / units) : LONG_MIN; };
    if (column(x) != column(plot_.cursorX()))
        panel->update();
}

void GraphsWindow::seek(int x, int y)
{
    if (!playback_)
        return;
    // A point for which the plot finds no sample is ignored. Nothing is painted here: the line
    // follows through followPlayback when the playback reports its new index.
    if (const std::optional<int> index = plot_.sampleAt(x, y))
        playback_->setIndex(*index);
}

} // namespace views
