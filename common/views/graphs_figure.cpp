// The graphs as a figure for a report: the plot without the time line, its scale
// columns' titles above it, the time axis' label below, and a caption line naming
// the program, the run's window and when it was made.
#include <algorithm>

#include <QApplication>
#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>

#include "common/shell/opengl_panel.h"
#include "common/shell/toolkit.h"
#include "common/views/graphs_window.h"

using namespace kernel;
using namespace shell;

namespace views {

namespace {

// The main window's title: the program as its user knows it.
QString programTitle()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("Form1") && !w->windowTitle().isEmpty())
            return w->windowTitle();
    return {};
}

} // namespace

QString TForm8::figureCaption() const
{
    QString caption = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (const QString title = programTitle(); !title.isEmpty())
        caption += QStringLiteral(" — «") + title + QStringLiteral("»");
    const SampleWindow& w = plot_.window();
    if (w.count() > 0) {
        const double start = run_.startTime ? run_.startTime() : 0.0;
        auto time = [&](int i) {
            return FloatToStrF(static_cast<double>(sampleTime(run_.settings(), start, i)), FloatFormat::general, 6, 0);
        };
        caption += QStringLiteral("; t = %1 … %2 с").arg(time(w.first), time(w.end - 1));
    }
    if (ShowPrevious->isChecked() && !plot_.legend().isEmpty())
        caption += QStringLiteral("; бледные кривые — предыдущий расчет");
    return caption + QStringLiteral("; ") + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

QImage TForm8::figure()
{
    // The plot painted once more without the time line.
    figureMode_ = true;
    const QImage plot = OpenGLPanel1->grabFramebuffer();
    figureMode_ = false;
    OpenGLPanel1->update();

    const qreal ratio = plot.devicePixelRatio() > 0 ? plot.devicePixelRatio() : 1;
    const QSize logical(qRound(plot.width() / ratio), qRound(plot.height() / ratio));
    const int margin = 12, titles = 30, axis = 22, captionHeight = 24;
    QImage image(QSize(logical.width() + 2 * margin, titles + logical.height() + axis + captionHeight) * ratio,
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The columns' titles as the window shows them, over their sides of the plot.
    p.setFont(Label2->font());
    p.setPen(Qt::black);
    for (const QLabel* label : {Label2, Label3}) {
        const bool right = label->x() > 16 + logical.width() / 2;
        p.drawText(QRect(margin, 0, logical.width(), titles - 2),
                   (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom, label->text());
    }
    p.drawImage(QRect(QPoint(margin, titles), logical), plot);
    p.setFont(Label4->font());
    p.setPen(QColor(0, 0, 255));
    p.drawText(QRect(margin, titles + logical.height(), logical.width() - 4, axis), Qt::AlignRight | Qt::AlignVCenter,
               Label4->text());
    QFont captionFont(QStringLiteral("DejaVu Sans"));
    captionFont.setPixelSize(12);
    p.setFont(captionFont);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRect(margin, titles + logical.height() + axis, logical.width(), captionHeight),
               Qt::AlignLeft | Qt::AlignVCenter, figureCaption());
    return image;
}

namespace {
constexpr int kMargin = 12, kTitles = 30, kAxis = 22, kCaption = 24;
} // namespace

QSizeF TForm8::vectorFigureSize() const
{
    const QSize panel = OpenGLPanel1->size();
    return QSizeF(panel.width() + 2 * kMargin, kTitles + panel.height() + kAxis + kCaption);
}

QByteArray TForm8::vectorFigure()
{
    // PDF by Qt's own writer (Qt Gui, nothing more to install): the plot drawn again by
    // QPainter in points, lines and text as vectors; only the key and the comparison's
    // legend come as images.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(vectorFigureSize(), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(figureCaption());
    writer.setCreator(QStringLiteral("gyro_suite"));
    QPainter p(&writer);
    drawVectorFigure(p);
    p.end();
    return pdf;
}

void TForm8::drawVectorFigure(QPainter& p)
{
    const QSize panel = OpenGLPanel1->size();
    const int margin = kMargin, titles = kTitles, axis = kAxis, captionHeight = kCaption;
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(Label2->font());
    for (const QLabel* label : {Label2, Label3}) {
        const bool right = label->x() > 16 + panel.width() / 2;
        p.drawText(QRectF(margin, 0, panel.width(), titles - 2), (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom,
                   label->text());
    }
    // The plot on the panel's own surface, mapped onto its place on the page.
    const QRectF place(margin, titles, panel.width(), panel.height());
    const double pixel = place.width() / std::max(1, OpenGLPanel1->devicePixelWidth());
    PainterCanvas canvas(p, place, plot_.A(), pixel);
    QFont plotFont = OpenGLPanel1->Font2D;
    plotFont.setPixelSize(std::max(1, qRound(11 * OpenGLPanel1->devicePixelRatioF() * pixel)));
    OpenGLPanel1->makeCurrent();   // the panel's font is made and measured in its context
    const PlotText ownText = panelText();
    const PlotText text{.width = ownText.width, .draw = [&](float x, float y, const std::string& t) {
                            p.setFont(plotFont);
                            p.setPen(Qt::black);
                            p.drawText(canvas.map(x, y), QString::fromLatin1(t.data(), static_cast<int>(t.size())));
                        }};
    figureMode_ = true;
    plot_.paint(plotFrame(), text, canvas);
    OpenGLPanel1->doneCurrent();
    figureMode_ = false;
    p.setFont(Label4->font());
    p.setPen(QColor(0, 0, 255));
    p.drawText(QRectF(margin, titles + panel.height(), panel.width() - 4, axis), Qt::AlignRight | Qt::AlignVCenter,
               Label4->text());
    QFont captionFont(QStringLiteral("DejaVu Sans"));
    captionFont.setPixelSize(12);
    p.setFont(captionFont);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRectF(margin, titles + panel.height() + axis, panel.width(), captionHeight),
               Qt::AlignLeft | Qt::AlignVCenter, figureCaption());
    OpenGLPanel1->update();
}

} // namespace views
