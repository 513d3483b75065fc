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
using namespace shell;

namespace views {

TForm8::TForm8(const ViewsDescription& description, RunView run, QWidget* parent)
    : QDialog(parent), description_(description), run_(run), plot_(description, std::move(run))
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Графики"));
    createCaptions();
    createPanel();
    createControls();
    createTimeWindowControls();
    makeResizable();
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
        this, OpenGLPanel1, QStringLiteral("графики"), [this] { return figure(); }, run_, [this] { return shownSamples(); });
    SavePicture = save.picture;
    SaveData = save.data;
    SaveSpreadsheet = save.spreadsheet;
    SaveVectorPicture = result_files::addPanelAction(OpenGLPanel1, QStringLiteral("Сохранить рисунок PDF…"),
                                                     QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    connect(SaveVectorPicture, &QAction::triggered, this, [this] {
        const QByteArray pdf = vectorFigure();
        result_files::saveText(this, pdf.toStdString(), QStringLiteral("графики"), QStringLiteral("pdf"),
                               QStringLiteral("Документ PDF (*.pdf)"));
    });
    ShowPrevious = result_files::addPanelAction(OpenGLPanel1, QStringLiteral("Показать предыдущий расчет"), {});
    ShowPrevious->setCheckable(true);
    connect(ShowPrevious, &QAction::toggled, this, [this] { OpenGLPanel1->update(); });
    ShowKey = result_files::addPanelAction(OpenGLPanel1, QStringLiteral("Показывать легенду"),
                                           QKeySequence(QStringLiteral("Ctrl+L")));
    ShowKey->setCheckable(true);
    ShowKey->setChecked(true);
    connect(ShowKey, &QAction::toggled, this, [this] { OpenGLPanel1->update(); });
    OpenGLPanel1->Font2D = QFont(QStringLiteral("DejaVu Sans"));
    OpenGLPanel1->Font2D.setPixelSize(11);
    OpenGLPanel1->OnInit = [this] { OpenGLPanel1Init(); };
    OpenGLPanel1->OnPaint = [this] { OpenGLPanel1Paint(); };
    OpenGLPanel1->OnMouseDown = [this](Qt::MouseButton button, int x, int y) {
        if (!startsRange(button, x) && button == Qt::LeftButton)
            seek(x, y);
    };
    // Dragging the time line moves playback along.
    OpenGLPanel1->OnMouseMove = [this](Qt::MouseButtons buttons, int x, int y) {
        if ((buttons & Qt::LeftButton) && !rangeFrom_)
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
    if (visible)
        fitOnScreen(*this);
}

void TForm8::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        OpenGLPanel1->Repaint();   // FormActivate
}

void TForm8::setBounds()
{
    plot_.setBounds(fixedScale->isChecked());
}

namespace {
// The one reading of the time field.
double timeFieldValue(const QLineEdit& field)
{
    return StrToFloat(QString::fromStdString(Trim(field.text().toStdString())));
}
} // namespace

void TForm8::FormShow()
{
    // The comparison is offered only when there is a previous run to compare with.
    const bool previous = run_.previous && run_.previous().series;
    ShowPrevious->setEnabled(previous);
    if (!previous)
        ShowPrevious->setChecked(false);
    windowStart_ = 0;
    zoomed_ = false;
    StartEdit->setText(QStringLiteral("0"));
    showWholeRun();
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
    // The plot shows only a time accepted here: whatever the field holds meanwhile
    // is not painted. A text that is no number leaves the empty grid with a note.
    double T;
    try {
        T = timeFieldValue(*MaskEdit1);
    } catch (const ConversionError& error) {
        span_.reset();
        OpenGLPanel1->Repaint();
        showError(this, error);
        return;
    }
    // stopTime is single precision and the field shows it rounded: the typed value
    // is compared at that precision, so the window's own text is always accepted.
    if (static_cast<float>(T) > run_.settings().stopTime) {
        messageBox(this, QStringLiteral("Превышение расчетного времени. Введите другое значение"));
        showWholeRun();
        OpenGLPanel1->Repaint();
        return;
    }
    span_ = T;
    // A time typed here keeps the window's start while it lies before it; the scales
    // follow the window only while it starts later than 0.
    if (!(windowStart_ < T)) {
        windowStart_ = 0;
        StartEdit->setText(QStringLiteral("0"));
    }
    zoomed_ = windowStart_ > 0;
    OpenGLPanel1->Repaint();
}

void TForm8::OpenGLPanel1Init()
{
    plot_.setSurface(OpenGLPanel1->devicePixelWidth(), OpenGLPanel1->devicePixelHeight(),
                     OpenGLPanel1->devicePixelRatioF());
}

const OpenGLFont2D* TForm8::panelFont()
{
    // Built at the first paint, at the screen's pixel density. Text needs the whole
    // 8-bit range: a Russian thousands separator is a no-break space.
    if (!font_)
        font_ = OpenGLPanel1->Create2DFont(OpenGLPanel1->Font2D, 32, 224);
    return font_;
}

PlotText TForm8::panelText()
{
    const OpenGLFont2D* font = panelFont();
    return {.width = [font](const std::string& text) { return OpenGLPanel::TextWidth(font, text); },
            .draw = [this, font](float x, float y, const std::string& text) {
                glRasterPos2f(x, y);
                OpenGLPanel1->Draw2DText(font, text);
            }};
}

std::optional<int> TForm8::cursorIndex() const
{
    if (!playback_ || !(playback_->playing() || playback_->index() > 0))
        return std::nullopt;
    return playback_->index();
}

PlotFrame TForm8::plotFrame() const
{
    PlotFrame frame{.span = span_,
                    .curves = {},
                    .markers = CheckBox1->isChecked(),
                    .fixedScale = fixedScale->isChecked(),
                    .showPrevious = ShowPrevious->isChecked(),
                    .cursorIndex = figureMode_ ? std::nullopt : cursorIndex(),
                    .key = ShowKey->isChecked(),
                    .start = windowStart_,
                    .zoomed = zoomed_};
    for (int r = 0; chooser && r < description_.curveCount && r < chooser->count(); ++r)
        if (chooser->checked(r))
            frame.curves.push_back(r);
    return frame;
}

void TForm8::OpenGLPanel1Paint()
{
    ++paints_;
    // The time span Enter accepted; after a text that is no number the panel shows
    // the empty grid with a note instead of curves until a time is accepted.
    const PlotFrame frame = plotFrame();
    if (Label5->isHidden() == !frame.span)
        Label5->setVisible(!frame.span);
    // The surface and its projection as the panel is now: the window can be resized.
    plot_.setSurface(OpenGLPanel1->devicePixelWidth(), OpenGLPanel1->devicePixelHeight(),
                     OpenGLPanel1->devicePixelRatioF());
    plot_.paint(frame, panelText());
}

void TForm8::showWholeRun()
{
    MaskEdit1->setText(stopTimeText());
    span_ = timeFieldValue(*MaskEdit1);
}

void TForm8::setPlayback(Playback* playback)
{
    playback_ = playback;
    if (!playback_)
        return;
    connect(playback_, &Playback::indexChanged, this, &TForm8::followPlayback);
    connect(playback_, &Playback::playingChanged, this, &TForm8::followPlayback);
}

void TForm8::followPlayback()
{
    // Painted again only when the line moves by a pixel column or more: a dense
    // run's samples outnumber the columns, and every paint draws all curves.
    if (!isVisible() || !playback_)
        return;
    const std::optional<int> index = cursorIndex();
    const std::optional<float> x = index ? plot_.cursorAt(*index) : std::nullopt;
    const double units = plot_.unitsPerColumn();
    const auto column = [&](const std::optional<float>& v) { return v ? std::lround(*v / units) : LONG_MIN; };
    if (column(x) != column(plot_.cursorX()))
        OpenGLPanel1->update();
}

void TForm8::seek(int x, int y)
{
    if (!playback_)
        return;
    if (const std::optional<int> index = plot_.sampleAt(x, y))
        playback_->setIndex(*index);
}

} // namespace views
