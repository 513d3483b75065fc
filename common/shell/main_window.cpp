/*
 * Runs the main window's cycle: read the parameter file into held, size the series from it, run
 * the model into the series, then play the samples back. The first show does the reading and
 * allocating, Button1 repeats them and runs the model after the parameter window is accepted, and
 * Button3 runs it only if no valid results exist. computed and playIndex link these steps: one
 * says whether the series hold a finished run, the other which sample is shown. attachWindows must
 * come before the parameter window can be opened.
 */
#include "main_window.h"

#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "opengl_panel.h"
#include "parameter_file.h"
#include "parameter_window.h"
#include "toolkit.h"
#include "visualization_window.h"

using namespace kernel;

namespace {

// Image1: the program's drawing of its instrument inside a sunken bevel.
class InstrumentPicture : public QFrame {
public:
    InstrumentPicture(void (*draw)(QPainter&, const QRect&), QWidget* parent) : QFrame(parent), draw_(draw)
    {
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Sunken);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base class draws the bevel first; the white fill keeps to contentsRect and so leaves
        // it visible.
        QFrame::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(contentsRect(), Qt::white);
        if (draw_)
            draw_(painter, contentsRect().adjusted(4, 4, -4, -4));
    }

private:
    void (*draw_)(QPainter&, const QRect&);
};

} // namespace

TForm1::TForm1(const TableProgram& program, QString folder, QWidget* parent)
    : QWidget(parent),
      rk(program.instrument.stateSize),
      series(static_cast<int>(program.instrument.seriesNames.size())),
      program_(program),
      folder_(std::move(folder))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(program.caption));
    held.assign(program.instrument.rows.size(), 0.0f);
    // Ends every event loop now running and, queued, the main loop even when it has
    // not started yet (the file is first read while the window is being shown).
    terminateProgram = [this] {
        hide();
        QCoreApplication::exit(1);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
    };

    Image1 = new InstrumentPicture(program.drawPicture, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Button1 = new QPushButton(QStringLiteral("Параметры расчета"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button3 = new QPushButton(QStringLiteral("Визуализация"), this);
    Button3->setObjectName(QStringLiteral("Button3"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    if (program.buttonsStacked) {
        layout->addWidget(Button1, 0, 0);
        layout->addWidget(Button3, 1, 0);
        // The empty third row takes the spare height, keeping both buttons at the top beside a
        // picture that spans all three rows.
        layout->setRowStretch(2, 1);
        layout->addWidget(Image1, 0, 1, 3, 1);
        layout->setColumnStretch(1, 1);
    } else {
        layout->addWidget(Image1, 0, 0, 1, 2);
        layout->setRowStretch(0, 1);
        layout->addWidget(Button1, 1, 0);
        layout->addWidget(Button3, 1, 1);
    }
    resize(program.clientSize);

    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
}

TForm1::~TForm1()
{
    freeSeries();
}

void TForm1::attachWindows(TForm3* parameters, TForm2* visualization)
{
    form3_ = parameters;
    form2_ = visualization;
    form3_->filePath = parameterFilePath();
    form3_->onCannotOpen = [this](const QString& fileName) { cannotOpen(fileName); };
}

QString TForm1::parameterFilePath() const
{
    return QDir(folder_).filePath(QString::fromUtf8(program_.instrument.parameterFile));
}

void TForm1::cannotOpen(const QString& fileName)
{
    messageBox(this, QStringLiteral("Can't open ") + fileName);
    // Set before terminateProgram runs, because a handler may return and Button1Click must then
    // stop instead of loading again.
    terminated = true;
    if (terminateProgram)
        terminateProgram();
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shown_ && !event->spontaneous()) {
        // Marked before FormShow, which may open a message box, so a further show event cannot
        // start a second load.
        shown_ = true;
        FormShow();
    }
}

bool TForm1::loadParameters()
{
    if (!loadParameterSet(parameterFilePath().toStdString(), program_.instrument.rows, held).opened) {
        cannotOpen(QString::fromUtf8(program_.instrument.parameterFile));
        return false;
    }
    series.sampleCount = sampleCountFor(held[2], held[1]);
    return true;
}

bool TForm1::allocateSeries()
{
    if (auto error = series.allocate(held[2], held[1])) {
        messageBox(this, QString::fromStdString(*error));
        return false;
    }
    return true;
}

void TForm1::freeSeries()
{
    series.free();
}

bool TForm1::runModel()
{
    InstrumentRun run;
    {
        // The inner scope destroys the busy cursor before a message box can appear.
        BusyCursor busy;
        run = runInstrument(program_.instrument, held, rk, series);
    }
    if (run.error) {
        // Refused before it started: no results to replay.
        computed = false;
        messageBox(this, QString::fromStdString(*run.error));
        return false;
    }
    computed = true;
    ++runs;
    return true;
}

void TForm1::FormShow()
{
    if (loadParameters())
        allocateSeries();
}

void TForm1::Button1Click()
{
    // terminated is tested last because the parameter window can set it, through onCannotOpen,
    // while it is open.
    if (!form3_ || showModal(*form3_) != mrOk || terminated)
        return;
    playIndex = 0;
    // The old results go before the file is read again, since new settings may change the sample
    // count; computed stays false unless the run succeeds.
    freeSeries();
    computed = false;
    if (!loadParameters() || !allocateSeries())
        return;
    runModel();
}

void TForm1::Button3Click()
{
    // Playback that has reached its end starts over: with 100 samples index 98 returns to 0, while
    // 97 resumes where it stopped.
    if (playIndex >= series.sampleCount - 2)
        playIndex = 0;
    if (!computed && !runModel())
        return;
    if (!form2_)
        return;
    showModal(*form2_);
    form2_->releaseStartButton();
}

void TForm1::Timer1Timer()
{
    // The same bound as in Button3Click: of 100 samples the last step moves 97 to 98, and the next
    // tick stops the timer.
    if (playIndex >= series.sampleCount - 2) {
        Timer1->stop();
        return;
    }
    ++playIndex;
    if (form2_) {
        form2_->showTime(4);
        form2_->OpenGLPanel1->Repaint();
    }
}
