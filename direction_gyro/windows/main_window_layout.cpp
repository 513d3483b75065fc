// The main window's controls, where the instrument's window had them.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "common/shell/picture_kit.h"
#include "direction_gyro/windows/main_window.h"

using namespace shell;

namespace direction_gyro {

// The constructor calls this before it sizes the window, because it reads the right edge of
// withGimbal. The order of creation matters too: several places are worked out from the geometry
// of controls already placed.
void MainWindow::createControls()
{
    // The places are the instrument's; a caption wider than its place widens it.
    auto place = [](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(x, y, std::max(width, w->sizeHint().width()), std::max(height, w->sizeHint().height()));
    };
    auto named = [this](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    withoutGimbal = named(new QRadioButton(QString::fromUtf8(program_.core.withoutCaption), this), "withoutGimbal");
    place(withoutGimbal, 20, 8, 281, 17);
    // setChecked does not emit clicked, so this first choice does not call variantChosen.
    withoutGimbal->setChecked(true);
    withGimbal = named(new QRadioButton(QString::fromUtf8(program_.core.withCaption), this), "withGimbal");
    // Stays at 340 until the first button is wider than 305: at 320 its right edge is 339 and this
    // one starts at 355.
    place(withGimbal, std::max(340, withoutGimbal->geometry().right() + 16), 8, 277, 17);
    connect(withoutGimbal, &QRadioButton::clicked, this, &MainWindow::variantChosen);
    connect(withGimbal, &QRadioButton::clicked, this, &MainWindow::variantChosen);

    picture = named(new picture::PictureFrame(program_.drawPicture, this), "picture");
    picture->setGeometry(16, 36, 601, program_.pictureHeight);

    // The controls below the picture keep their distances to it.
    const int below = 36 + program_.pictureHeight;
    parametersButton = named(new QPushButton(QStringLiteral("Параметры расчета"), this), "parametersButton");
    place(parametersButton, 12, below + 15, 113, 25);
    visualizationButton = named(new QPushButton(QStringLiteral("Визуализация"), this), "visualizationButton");
    // Each button starts from the right edge of the one before, so a widened caption pushes the
    // rest along; with none widened they start at 139, 238 and 352.
    place(visualizationButton, parametersButton->geometry().right() + 15, below + 15, 85, 25);
    studyButton = named(new QPushButton(QStringLiteral("Исследование…"), this), "studyButton");
    place(studyButton, visualizationButton->geometry().right() + 15, below + 15, 100, 25);
    connect(parametersButton, &QPushButton::clicked, this, &MainWindow::editParameters);
    connect(visualizationButton, &QPushButton::clicked, this, &MainWindow::showVisualization);
    reportButton = named(new QPushButton(QStringLiteral("Отчет…"), this), "reportButton");
    place(reportButton, studyButton->geometry().right() + 15, below + 15, 70, 25);
    connect(studyButton, &QPushButton::clicked, this, &MainWindow::openStudy);
    // openReport is tested at the click, so it may be assigned after the window is made; while it
    // is empty the button does nothing.
    connect(reportButton, &QPushButton::clicked, this, [this] {
        if (openReport)
            openReport();
    });

    runningLabel = named(new QLabel(QStringLiteral("Идет расчет..."), this), "runningLabel");
    runningLabel->adjustSize();
    runningLabel->move(278, below + 51);
    // Without an explicit hide a child would appear together with the window.
    runningLabel->hide();
    progressBar = named(new QProgressBar(this), "progressBar");
    progressBar->setGeometry(174, below + 68, 274, 16);
    progressBar->setRange(0, 100);
    progressBar->setTextVisible(false);
    progressBar->hide();
    escapeHint = named(new QLabel(QStringLiteral("Esc — прервать"), this), "escapeHint");
    escapeHint->setStyleSheet(QStringLiteral("color: #606060;"));
    escapeHint->adjustSize();
    // Needs the size adjusted above, since the label's height centres it on the bar.
    escapeHint->move(progressBar->geometry().right() + 10,
                     progressBar->geometry().center().y() - escapeHint->height() / 2);
    escapeHint->hide();
    runStatus = named(new QLabel(this), "runStatus");
    // Across the window under the buttons: a note on the step runs to a few lines.
    runStatus->setWordWrap(true);
    // Starts at the bar's top, so the two overlap if both are shown.
    runStatus->move(12, progressBar->geometry().top());
    // runPrepared takes the label's height from this width, 604 for a picture whose right edge is
    // at 616.
    runStatus->setFixedWidth(picture->geometry().right() - 12);
    runStatus->hide();
}

} // namespace direction_gyro
