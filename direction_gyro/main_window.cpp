/*
 * Runs the main window, where the user picks a variant, edits its parameters and opens the
 * visualization. Results are computed on demand: a flag tells whether the series still belong to
 * the current choice, and showing them when it is down first loads the file, allocates the series
 * and runs the model, in that order. Changing the variant or confirming a recalculation lowers the
 * flag. The run happens inside the click handler and blocks the window until it ends.
 */
#include "main_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "parameter_editor.h"
#include "picture_kit.h"
#include "playback.h"
#include "toolkit.h"
#include "visualization_window.h"

using namespace kernel;

namespace direction_gyro {

TForm1::TForm1(const WindowsProgram& program, std::filesystem::path executable, Playback& playback, QWidget* parent)
    : QWidget(parent),
      program_(program),
      executable_(std::move(executable)),
      playback_(playback),
      rk_(ModelBase::stateSize),
      series_(seriesCount)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(program.core.caption));
    // Must come before the size is fixed, since the width is taken from where the second radio
    // button ended up.
    createControls();
    // The window's own size, wider when the captions need it.
    setFixedSize(std::max(program.clientSize.width(), RadioButton2->geometry().right() + 16),
                 program.clientSize.height());
}

TForm1::~TForm1()
{
    freeSeries();
}

void TForm1::createControls()
{
    RadioButton1 = new QRadioButton(QString::fromUtf8(program_.core.withoutCaption), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // The places are the instrument's; a caption wider than its place widens it.
    auto place = [](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(x, y, std::max(width, w->sizeHint().width()), std::max(height, w->sizeHint().height()));
    };
    place(RadioButton1, 20, 8, 281, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QString::fromUtf8(program_.core.withCaption), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // The second button moves right when the first one's caption is wide. At its usual 281 the
    // first ends at 300 and this one stays at 340; at a width of 340 the first ends at 359 and
    // this one starts at 375.
    place(RadioButton2, std::max(340, RadioButton1->geometry().right() + 16), 8, 277, 17);
    // Both buttons share one handler, as either click only has to drop the results.
    connect(RadioButton1, &QRadioButton::clicked, this, &TForm1::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TForm1::RadioButton1Click);

    Image1 = new picture::PictureFrame(program_.drawPicture, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 36, 601, program_.pictureHeight);

    // The controls below the picture keep their distances to it.
    const int below = 36 + program_.pictureHeight;
    Button1 = new QPushButton(QStringLiteral("Параметры расчета"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    place(Button1, 12, below + 15, 113, 25);
    Button3 = new QPushButton(QStringLiteral("Визуализация"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    place(Button3, Button1->geometry().right() + 15, below + 15, 85, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

    Label1 = new QLabel(QStringLiteral("Идет расчет..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->adjustSize();
    Label1->move(278, below + 51);
    Label1->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(174, below + 68, 274, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
}

// Either pointer may be null: the handlers check before use and then skip that window.
void TForm1::attachWindows(TForm3* parameters, TForm2* visualization)
{
    form3_ = parameters;
    form2_ = visualization;
}

GimbalVariant TForm1::variant() const
{
    return RadioButton2->isChecked() ? GimbalVariant::with : GimbalVariant::without;
}

// Follows the radio buttons at the moment of the call, so the same call can name another file
// after a click.
std::filesystem::path TForm1::variantFile() const
{
    return variantFilePath(executable_, program_.core, variant());
}

bool TForm1::loadParameters()
{
    if (auto error = direction_gyro::loadParameters(variantFile(), program_.core, variant(), params_)) {
        showError(this, std::runtime_error(*error));
        return false;
    }
    series_.sampleCount = sampleCountFor(params_.P[stopTime], params_.P[printStep]) + 1;
    return true;
}

bool TForm1::allocateSeries()
{
    // Sizes the series to their own length and zero-fills exactly that.
    if (auto error = series_.allocate(params_.P[stopTime], params_.P[printStep])) {
        messageBox(this, QString::fromStdString(*error));
        return false;
    }
    return true;
}

void TForm1::freeSeries()
{
    series_.free();
}

// A repeated percent is dropped before the repaint, so the drawing does not slow a run that
// reports often. The bar is set to 0 before a run, so a first report of 0 is dropped too.
void TForm1::showProgress(int percent)
{
    if (percent == ProgressBar1->value())
        return;
    ProgressBar1->setValue(percent);
    progressShown_.push_back(percent);
    // Drawn at once: the run takes no events, so no second run can start meanwhile.
    ProgressBar1->repaint();
}

// Needs the parameters loaded and the series allocated for them. The flag goes up before the run
// and is taken back if the run is refused.
bool TForm1::runModel()
{
    computed_ = true;
    progressShown_.clear();
    DirectionGyroRun run;
    {
        // Lives only to the end of this block, so it is gone before a message box can open.
        BusyCursor busy;
        Label1->show();
        Label1->repaint();
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        // The callback always answers true, so a run started from this window is not stopped by
        // it.
        run = program_.run(params_, rk_, series_, [this](int percent) {
            showProgress(percent);
            return true;
        });
        Label1->hide();
        ProgressBar1->hide();
    }
    if (run.error) {
        // Refused before it started: there are no results to show.
        computed_ = false;
        messageBox(this, QString::fromStdString(*run.error));
        return false;
    }
    ++runs_;
    if (form2_)
        form2_->Button3Click();   // playback back to the first sample
    return true;
}

// Clicking the button that is already chosen also lands here and forces a new run at the next
// show. The series stay allocated until then.
void TForm1::RadioButton1Click()
{
    computed_ = false;
}

// Nothing is touched until the parameter window is accepted and the question confirmed. The values
// are then read from the variant's file again, not taken from that window, so only what the file
// holds affects the run.
void TForm1::Button1Click()
{
    if (!form3_ || showModal(*form3_) != mrOk)
        return;
    if (messageBoxYesNo(this, QStringLiteral("Произвести перерасчет?")) != 6)
        return;
    freeSeries();
    // The old results are gone: a failed load leaves nothing to show, so the next
    // "Визуализация" loads and runs again.
    computed_ = false;
    if (!loadParameters() || !allocateSeries())
        return;
    runModel();
}

void TForm1::Button3Click()
{
    // Playback that has reached its end starts over; stopped midway, it keeps its place unless a
    // new run resets it.
    if (playback_.atEnd())
        playback_.setIndex(0);
    // The chain stops at the first step that fails, and the flag stays down, so the next click
    // tries again from the file.
    if (!computed_ && (!loadParameters() || !allocateSeries() || !runModel()))
        return;
    if (!form2_)
        return;
    form2_->releaseStartButton();
    showModal(*form2_);
}

} // namespace direction_gyro
