/*
 * Runs one instrument's visualization window: builds its controls from a description, then keeps
 * the time label, the read-outs and the OpenGL scene in step with the shared playback position.
 * The start button, restart and speed bar act on the playback; its index signal comes back to
 * showSample, which writes the time and schedules a paint. Painting reads the choice controls,
 * then hands the scene a frame made of the run's series, the play index, the scale positions and
 * the choices. Showing the window sets the timer interval and draws the current sample, and hiding
 * it stops playback. Without a scene, or at an index outside the recorded series, only the white
 * background is drawn.
 */
#include "common/shell/visualization_window.h"

#include <cstdio>

#include <QWindow>

#include <GL/gl.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QFileInfo>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/shell/opengl_panel.h"
#include "common/shell/playback.h"
#include "common/shell/result_files.h"
#include "common/shell/toolkit.h"

using namespace kernel;

namespace shell {

namespace {

// The two states of "Старт/стоп": a play triangle when up, a pause sign when down.
QIcon startStopIcon()
{
    QPixmap play(24, 24), pause(24, 24);
    play.fill(Qt::transparent);
    pause.fill(Qt::transparent);
    {
        QPainter p(&play);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0, 120, 0));
        p.setPen(Qt::NoPen);
        const QPointF triangle[3] = {{6, 4}, {20, 12}, {6, 20}};
        p.drawPolygon(triangle, 3);
    }
    {
        QPainter p(&pause);
        p.setBrush(QColor(160, 0, 0));
        p.setPen(Qt::NoPen);
        p.drawRect(6, 4, 4, 16);
        p.drawRect(14, 4, 4, 16);
    }
    QIcon icon;
    // Off is the unchecked state and On the checked one, so the checkable button swaps the two
    // pictures itself whenever setChecked or a click changes it.
    icon.addPixmap(play, QIcon::Normal, QIcon::Off);
    icon.addPixmap(pause, QIcon::Normal, QIcon::On);
    return icon;
}

} // namespace

// Greedy filling: a word joins the last line if the line, a space and the word still fit, and
// otherwise starts a new one. Runs of spaces count as one, so the double space in "Коэф. умножения
// по Y" leaves no gap, and empty text gives an empty string.
QString linesOfWidth(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + QLatin1Char(' ') + word) <= width)
            lines.back() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    return lines.join(QLatin1Char('\n'));
}

// With hintInTenths a position of 15 is divided by 10.0 and reads as 1.5, written with
// FloatToStrF; otherwise the whole number is shown as it stands.
QString scaleBarHint(const ScaleTrackBar& bar, int position)
{
    if (bar.hintInTenths)
        return FloatToStrF(position / 10.0, FloatFormat::general, 15, 0);
    return QString::number(position);
}

// The description and the playback are kept by reference, so both must outlive the window. The
// parent goes only into owner_, and the dialog itself is created without a Qt parent, so whoever
// creates the window also has to destroy it.
VisualizationWindow::VisualizationWindow(const VisualizationDescription& description, std::unique_ptr<InstrumentScene> scene,
               Playback& playback, VisualizationSource source, QWidget* parent)
    : FormEvents<QDialog>(nullptr),
      owner_(parent),
      description_(description),
      scene_(std::move(scene)),
      playback_(playback),
      source_(std::move(source)),
      viewAngleX_(description.viewAngleX),
      viewAngleY_(description.viewAngleY)
{
    setObjectName(QStringLiteral("visualizationWindow"));
    setWindowTitle(QStringLiteral("Визуализация"));

    symbolFont_ = QFont(QStringLiteral("Symbol"));
    symbolFont_.setPixelSize(13);
    symbolFont_.setPointSize(12);   // the height is set first and replaced by the size
    symbolFont_.setBold(true);

    auto* layout = new QHBoxLayout(this);
    // The panel comes first because the handlers connected later repaint it.
    createPanel();
    layout->addWidget(panel, 1);   // the panel takes what the window gains
    auto* side = new QVBoxLayout;
    layout->addLayout(side);
    createPlaybackControls(side);
    createScaleBars(side);
    createSceneControls(side);
    side->addStretch();
    createViewButtons(side);
    // Last of the building steps: it sizes the window from its layout, which must already hold all
    // the controls.
    letPanelResize();

    // Both connections have this window as receiver, so Qt drops them when the window is
    // destroyed, even though the playback lives on.
    connect(&playback_, &Playback::indexChanged, this, &VisualizationWindow::showSample);
    // Playback that stops by itself (at the end of the run) shows the start sign again.
    connect(&playback_, &Playback::playingChanged, this, [this](bool playing) {
        if (!playing)
            releaseStartButton();
        if (playbackReportAsked())
            reportPlayback(playing);
    });
}

VisualizationWindow::~VisualizationWindow() = default;

// Called at both ends of a stretch of playback. The start stores the index, the paint count and
// the paint time as they stand; the end subtracts them, so a stretch from sample 100 to sample 400
// is reported as 300 samples.
void VisualizationWindow::reportPlayback(bool playing)
{
    if (playing) {
        playStart_ = {playback_.index(), 0, playback_.interval(), panel->timedPaints(), panel->paintSeconds()};
        playClock_.start();
        return;
    }
    // The elapsed nanoseconds become seconds. The interval is the one in force at the end, so a
    // speed changed during the stretch shows only its last value.
    const PlaybackStretch stretch{playback_.index() - playStart_.samples,
                                  static_cast<double>(playClock_.nsecsElapsed()) * 1e-9, playback_.interval(),
                                  panel->timedPaints() - playStart_.paints,
                                  panel->paintSeconds() - playStart_.paintSeconds};
    std::fprintf(stderr, "%s\n", playbackReportLine(stretch).c_str());
}

// Each choice of the scene adds one entry to choiceWidgets_ and one to choiceStates_, at the same
// index. The entry in choiceStates_ is a function that reads the control as a number: 0 or 1 for a
// check box, the item's index for a radio group.
void VisualizationWindow::createSceneControls(QVBoxLayout* side)
{
    if (!scene_)
        return;
    for (const SceneChoice& choice : scene_->choices()) {
        if (choice.items.empty()) {
            auto* box = new QCheckBox(QString::fromUtf8(choice.caption), this);
            // The clicked signal comes from the user's action and not from setChecked, so code
            // that sets a box has to repaint the panel itself.
            connect(box, &QCheckBox::clicked, this, [this] { panel->Repaint(); });
            choiceStates_.push_back([box] { return box->isChecked() ? 1 : 0; });
            choiceWidgets_.push_back(box);
        } else {
            auto* group = new QGroupBox(QString::fromUtf8(choice.caption), this);
            auto* column = new QVBoxLayout(group);
            auto* buttons = new QButtonGroup(group);
            for (std::size_t i = 0; i < choice.items.size(); ++i) {
                auto* button = new QRadioButton(QString::fromUtf8(choice.items[i]), group);
                // The id is the item's index, which is what the state function returns to the
                // scene.
                buttons->addButton(button, static_cast<int>(i));
                column->addWidget(button);
            }
            buttons->button(0)->setChecked(true);
            connect(buttons, &QButtonGroup::idClicked, this, [this] { panel->Repaint(); });
            // checkedId is -1 when no button is checked; the scene then gets 0, the first item.
            choiceStates_.push_back([buttons] { return std::max(buttons->checkedId(), 0); });
            choiceWidgets_.push_back(group);
        }
        choiceWidgets_.back()->setObjectName(QString::fromLatin1(choice.name));
        side->addWidget(choiceWidgets_.back());
    }
    // Sized here because painting writes the choices by index. Zeros agree with the controls'
    // first state, boxes clear and first items selected, so read-outs asked for before the first
    // paint are right too.
    choices_.assign(choiceStates_.size(), 0);
    // The widest text a read-out can have reserves its label's width, so the side column need not
    // change width as the values change. The label being made has the index readoutLabels_.size(),
    // since it is appended only at the end of the pass; names beyond the list of widest texts get
    // no reserved width.
    const std::vector<QString> widest = scene_->widestReadouts();
    for (const char* name : scene_->readoutNames()) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        if (readoutLabels_.size() < widest.size())
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest[readoutLabels_.size()]) + 2);
        side->addWidget(label);
        readoutLabels_.push_back(label);
    }
}

void VisualizationWindow::createPanel()
{
    panel = new OpenGLPanel(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFixedSize(description_.panelSize, description_.panelSize);   // until the window has its size
    saveFrame = result_files::addPanelAction(panel, QStringLiteral("Сохранить кадр…"),
                                             QKeySequence(QStringLiteral("Ctrl+S")));
    connect(saveFrame, &QAction::triggered, this, [this] {
        // The program and the sample's time written into the frame's corner.
        QImage frame = panel->grabFramebuffer();
        {
            // The inner block ends the painter before the picture is handed on for saving.
            QPainter p(&frame);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(12);
            p.setFont(font);
            p.setPen(Qt::black);
            const QString text = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                                 QStringLiteral(", ") + timeLabel->text();
            // The painter works in logical units, not in pixels of the image: an 800 by 800 frame
            // at a pixel ratio of 2 gives a 400 by 400 rectangle, which is then inset by 6 at the
            // sides and 4 at top and bottom.
            const QRect room = QRect(QPoint(0, 0), frame.deviceIndependentSize().toSize()).adjusted(6, 4, -6, -4);
            p.drawText(room, Qt::AlignLeft | Qt::AlignBottom, text);
        }
        result_files::savePicture(this, frame, QStringLiteral("кадр"));
    });
    resetView = result_files::addPanelAction(panel, QStringLiteral("Исходный вид"),
                                             QKeySequence(QStringLiteral("Ctrl+R")));
    // Returns to the angles the user met on opening: those of each showing if the description
    // resets the view then, otherwise the starting ones.
    connect(resetView, &QAction::triggered, this, [this] {
        if (description_.resetViewAtShowing)
            setViewAngles(description_.viewAngleXAtShowing, description_.viewAngleYAtShowing);
        else
            setViewAngles(description_.viewAngleX, description_.viewAngleY);
    });
    panel->Font2D = QFont(QStringLiteral("DejaVu Sans"));
    panel->Font2D.setPixelSize(13);
    panel->Font2D.setBold(true);
    // initPanel and paintPanel issue OpenGL commands directly, so they must run only while the
    // panel's context is current, which is why they are given to the panel as callbacks.
    panel->OnInit = [this] { initPanel(); };
    panel->OnPaint = [this] { paintPanel(); };
    panel->OnMouseMove = [this](Qt::MouseButtons b, int x, int y) { panelMouseMove(b, x, y); };
}

void VisualizationWindow::createPlaybackControls(QVBoxLayout* side)
{
    startStopButton = new QToolButton(this);
    startStopButton->setObjectName(QStringLiteral("startStopButton"));
    startStopButton->setText(QStringLiteral("Старт/стоп"));
    startStopButton->setIcon(startStopIcon());
    startStopButton->setIconSize(QSize(24, 24));
    startStopButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    startStopButton->setCheckable(true);
    startStopButton->setMinimumWidth(120);
    // A checkable button has already changed its state when clicked is emitted, so the slot reads
    // the state the user asked for.
    connect(startStopButton, &QToolButton::clicked, this, &VisualizationWindow::startStopClicked);
    side->addWidget(startStopButton);

    restartButton = new QPushButton(QStringLiteral("С начала"), this);
    restartButton->setObjectName(QStringLiteral("restartButton"));
    connect(restartButton, &QPushButton::clicked, this, &VisualizationWindow::restart);
    side->addWidget(restartButton);

    auto* label7 = new QLabel(QStringLiteral("Скорость воспроизведения"), this);
    label7->setObjectName(QStringLiteral("speedLabel"));
    side->addWidget(label7);
    speedBar = new QSlider(Qt::Horizontal, this);
    speedBar->setObjectName(QStringLiteral("speedBar"));
    // The range goes before the value, because a slider clamps its value to the range it has at
    // that moment. The highest position gives the shortest interval, so the window starts at full
    // speed.
    speedBar->setRange(0, description_.speed.maximumPosition);
    speedBar->setValue(description_.speed.maximumPosition);
    speedBar->setTickInterval(5);
    speedBar->setTickPosition(QSlider::TicksBelow);
    // Connected after the value is set, so building the window leaves the playback's interval
    // alone; prepareShowing applies it.
    connect(speedBar, &QSlider::valueChanged, this, &VisualizationWindow::speedChanged);
    side->addWidget(speedBar);

    timeLabel = new QLabel(this);
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    timeLabel->setMinimumWidth(150);
    side->addWidget(timeLabel);
}

void VisualizationWindow::createScaleBars(QVBoxLayout* side)
{
    // Side by side, each with its caption and tick labels.
    auto* bars = new QHBoxLayout;
    // The description's bars, scaleBars and scalePositions_ share one index, and each bar's
    // handler captures it by value.
    for (std::size_t i = 0; i < description_.scaleBars.size(); ++i) {
        const ScaleTrackBar& spec = description_.scaleBars[i];
        auto* column = new QVBoxLayout;
        // Broken into lines here, not by the label: a word-wrapped label's height
        // depends on its width, which the layout underestimates at high pixel
        // densities, and the bars below then run into the next control.
        auto* caption = new QLabel(this);
        caption->setText(linesOfWidth(QString::fromUtf8(spec.caption), caption->fontMetrics(), 90));
        column->addWidget(caption);
        auto* row = new QHBoxLayout;
        auto* bar = new QSlider(Qt::Vertical, this);
        bar->setObjectName(QString::fromLatin1(spec.name));
        bar->setInvertedAppearance(true);   // minimum at the top
        bar->setInvertedControls(true);     // so Up moves the thumb up
        bar->setRange(spec.minimum, spec.maximum);
        // The start must lie within minimum and maximum: the slider would clamp it, while
        // scalePositions_ takes it unchanged and the two would then differ until the bar is moved.
        bar->setValue(spec.start);
        bar->setTickInterval(spec.tickSpacing);
        bar->setTickPosition(QSlider::TicksRight);
        bar->setMinimumHeight(150);
        bar->setToolTip(scaleBarHint(spec, spec.start));
        row->addWidget(bar);
        auto* ticks = new QVBoxLayout;
        // A stretch before the second and the third label spreads them to the top, middle and
        // bottom of the bar.
        for (int t = 0; t < 3; ++t) {
            if (t > 0)
                ticks->addStretch();
            ticks->addWidget(new QLabel(QString::fromUtf8(spec.tickLabels[t]), this));
        }
        row->addLayout(ticks);
        column->addLayout(row);
        bars->addLayout(column);
        scaleBars.push_back(bar);
        scalePositions_.push_back(spec.start);
        connect(bar, &QSlider::valueChanged, this, [this, i] { scaleBarChange(static_cast<int>(i)); });
    }
    side->addLayout(bars);
}

void VisualizationWindow::createViewButtons(QVBoxLayout* side)
{
    graphsButton = new QPushButton(QStringLiteral("Графики"), this);
    graphsButton->setObjectName(QStringLiteral("graphsButton"));
    side->addWidget(graphsButton);
    phaseButton = new QPushButton(QStringLiteral("Фазовый портрет"), this);
    phaseButton->setObjectName(QStringLiteral("phaseButton"));
    side->addWidget(phaseButton);
    // Without a window set by setResultViews the button does nothing; the phase button behaves the
    // same way.
    connect(graphsButton, &QPushButton::clicked, this, [this] {
        if (graphsWindow_)
            showModal(*graphsWindow_);
    });
    connect(phaseButton, &QPushButton::clicked, this, [this] {
        if (phaseWindow_)
            showModal(*phaseWindow_);
    });
}

// The window does not own the two dialogs and is not told when they are destroyed, so they must
// outlive its use of them or be replaced with null.
void VisualizationWindow::setResultViews(QDialog* graphs, QDialog* phase)
{
    graphsWindow_ = graphs;
    phaseWindow_ = phase;
}

void VisualizationWindow::setViewAngles(int x, int y)
{
    // The remainder of a negative number is negative in C++, hence the added turn: -10 gives -10,
    // then 350, while 725 gives 5, then 365, then 5.
    const auto normalised = [](int angle) { return (angle % 360 + 360) % 360; };
    x = normalised(x);
    y = normalised(y);
    // Unchanged angles emit no signal and ask for no paint, so a receiver of viewAnglesChanged may
    // set the same angles back without starting a loop.
    if (x == viewAngleX_ && y == viewAngleY_)
        return;
    viewAngleX_ = x;
    viewAngleY_ = y;
    emit viewAnglesChanged(x, y);
    panel->update();
}

void VisualizationWindow::setVisible(bool visible)
{
    // Null when there is no owner, when it has been destroyed (owner_ is a QPointer) or when its
    // window has no native handle yet; the window then opens without a transient parent.
    QWindow* owner = owner_ ? owner_->window()->windowHandle() : nullptr;
    if (visible && owner) {
        winId();   // the native window, created now, to be given its owner
        windowHandle()->setTransientParent(owner);
    }
    // Read before the base call changes it. Only a real opening fits the window to the screen, so
    // showing a window that is already visible does not move it from where the user put it.
    const bool opening = visible && !isVisible();
    QDialog::setVisible(visible);
    if (opening)
        fitOnScreen(*this);
}

void VisualizationWindow::letPanelResize()
{
    // The window opens at the instrument's panel size; then the panel follows the
    // window, square or not, down to a size where the scene still reads.
    adjustSize();
    // Lifts the fixed size set in createPanel. This has to follow adjustSize, which needs that
    // fixed size to open the window at the instrument's dimensions.
    panel->setMinimumSize(kSmallestPanel, kSmallestPanel);
    panel->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void VisualizationWindow::showSample()
{
    // A tick: the time of the new sample and the scene, painted into the window
    // together at the next frame (a synchronous repaint would flush the window once
    // for the scene and again for the label).
    if (!isVisible())
        return;
    showTime(description_.timeDecimals.onTick);
    panel->update();
}

void VisualizationWindow::showTime(int decimals)
{
    const RunSettings settings = source_.run.settings();
    // A run without a startTime function starts at zero. A negative index is taken as sample 0, so
    // the label has a time to show even with no current sample.
    const double start = source_.run.startTime ? source_.run.startTime() : 0.0;
    const long double t = sampleTime(settings, start, std::max(playback_.index(), 0));
    timeLabel->setText(QStringLiteral("Время, сек ") + FloatToStrF(static_cast<double>(t), FloatFormat::number, 5, decimals));
    const SeriesSet& series = *source_.run.series;
    // The series pointer must not be null, as it is dereferenced before any test. With nothing
    // recorded at the index the read-outs keep their former texts.
    if (scene_ && series.allocated() && playback_.index() >= 0 && playback_.index() < series.capacity()) {
        const std::vector<QString> texts = scene_->readouts(frame(settings));
        for (std::size_t i = 0; i < texts.size() && i < readoutLabels_.size(); ++i)
            readoutLabels_[i]->setText(texts[i]);
    }
}

// The choices are those the last paint stored, not the controls' present state. Read-outs asked
// for between a click and its repaint therefore still follow the old choice.
SceneFrame VisualizationWindow::frame(const RunSettings& settings) const
{
    return {.panel = *panel,
            .parameters = source_.parameters(),
            .settings = settings,
            .series = *source_.run.series,
            .playIndex = playback_.index(),
            .scales = scalePositions_,
            .choices = choices_,
            .symbolFont = symbolFont_};
}

void VisualizationWindow::releaseStartButton()
{
    // setChecked does not emit clicked, so this does not lead back into startStopClicked.
    startStopButton->setChecked(false);
    startStopButton->setAutoRaise(false);   // not flat
}

// With a base of 60 and a maximum position of 50, the left end gives 60 and the right end 10. The
// base has to exceed the maximum position for the interval to stay positive.
int VisualizationWindow::playbackInterval() const
{
    return description_.speed.intervalBase - speedBar->value();
}

void VisualizationWindow::prepareShowing()
{
    if (description_.resetViewAtShowing) {
        setViewAngles(description_.viewAngleXAtShowing, description_.viewAngleYAtShowing);
        // Forgets the old drag point, so the first move of the next drag only records where it is
        // and does not turn the freshly set view.
        lastMouse_.reset();
    }
    showTime(description_.timeDecimals.onShow);
    panel->Repaint();
    playback_.setInterval(playbackInterval());
}

void VisualizationWindow::stopOnHiding()
{
    releaseStartButton();
    playback_.stop();
}

void VisualizationWindow::startStopClicked()
{
    if (startStopButton->isChecked()) {
        playback_.play();
    } else {
        playback_.stop();
        releaseStartButton();
    }
}

void VisualizationWindow::restart()
{
    releaseStartButton();
    playback_.stop();
    // Read before setIndex, which makes it zero in any case. When the index is already 0 no change
    // is signalled, so the scene has to be repainted directly.
    const bool moves = playback_.index() != 0;
    playback_.setIndex(0);   // a move draws the scene at sample 0
    if (!moves)
        panel->Repaint();
    // Also replaces the text that a move to sample 0 has just written with the decimals of a tick.
    showTime(description_.timeDecimals.onRestart);   // after the repaint, as the read-outs' arrows expect
}

void VisualizationWindow::speedChanged()
{
    playback_.setInterval(playbackInterval());
}

// The stored position is what the next frame passes to the scene, so it is updated before any
// repaint.
void VisualizationWindow::scaleBarChange(int bar)
{
    scalePositions_[bar] = scaleBars[bar]->value();
    scaleBars[bar]->setToolTip(scaleBarHint(description_.scaleBars[bar], scalePositions_[bar]));
    // Playing, the next tick shows the new scale; paused, the scene shows it at once.
    if (!playback_.playing() && isVisible())
        panel->Repaint();
}

// One pixel turns the view by one degree. From angles 0 and 0, a drag from (100, 100) to (110, 95)
// gives -5 and -10, which setViewAngles stores as 355 and 350. With no earlier point the move is
// only recorded.
void VisualizationWindow::panelMouseMove(Qt::MouseButtons buttons, int x, int y)
{
    if (!(buttons & Qt::LeftButton))
        return;
    // Right and left turn about the vertical, down and up about the horizontal.
    if (lastMouse_)
        setViewAngles(viewAngleX_ + y - lastMouse_->y(), viewAngleY_ + lastMouse_->x() - x);
    lastMouse_ = QPoint(x, y);
}

void VisualizationWindow::setProjection()
{
    // The view's square fits the panel whole; a panel wider or taller than square
    // shows more beside or above it, never a stretched instrument.
    const int width = panel->devicePixelWidth(), height = panel->devicePixelHeight();
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double w = description_.viewHalfWidth, depth = description_.viewDepth;
    const double aspect = height > 0 ? static_cast<double>(width) / height : 1.0;
    // The shorter side keeps the half-width w and the longer one grows. With w = 10, an 800 by 400
    // panel shows 20 by 10 to each side of the centre, and a 400 by 800 one shows 10 by 20.
    const double x = aspect >= 1 ? w * aspect : w, y = aspect >= 1 ? w : w / aspect;
    glOrtho(-x, x, -y, y, -depth, depth);
    // Callers rely on the model-view matrix being current on return: initPanel loads the identity
    // into it and paintPanel rotates it.
    glMatrixMode(GL_MODELVIEW);
}

void VisualizationWindow::initPanel()
{
    setProjection();
    // This identity is the base of every later paint, since paintPanel only pushes and pops on top
    // of it. A scene that leaves the matrix stack unbalanced would spoil the frames that follow.
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glClearColor(1, 1, 1, 1);
    if (scene_)
        scene_->initialize(*panel);
}

void VisualizationWindow::paintPanel()
{
    ++repaints_;
    // Set again at every paint, because the panel's size follows the window.
    setProjection();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Done before the view is rotated: OpenGL transforms a light's position by the matrix in force
    // when it is given, so positions set here stay fixed to the viewer while the instrument turns.
    if (scene_)
        scene_->setLights();
    glEnable(GL_COLOR_MATERIAL);
    panel->LineWidth(1);
    glPushMatrix();
    // The rotation given last acts on the points first: the scene turns about its own vertical,
    // then tilts about the screen's horizontal. The axis of -1 reverses the sense of the second
    // angle.
    glRotatef(static_cast<GLfloat>(viewAngleX_), 1, 0, 0);
    glRotatef(static_cast<GLfloat>(viewAngleY_), 0, -1, 0);
    // The choices as they stand now; only recorded samples are drawn.
    for (std::size_t i = 0; i < choiceStates_.size(); ++i)
        choices_[i] = choiceStates_[i]();
    const SeriesSet& series = *source_.run.series;
    const int index = playback_.index();
    // The bounds are checked at every paint, because the panel can be painted before a run has
    // allocated the series or while no sample is current.
    if (scene_ && series.allocated() && index >= 0 && index < series.capacity())
        scene_->paint(frame(source_.run.settings()));
    glPopMatrix();
}

} // namespace shell
