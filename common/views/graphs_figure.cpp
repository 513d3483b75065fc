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
#include <QFontMetricsF>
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
        if (w->objectName() == QStringLiteral("mainWindow") && !w->windowTitle().isEmpty())
            return w->windowTitle();
    return {};
}

// The figure's frame around its plot, in logical pixels or points.
constexpr int kMargin = 12, kTitles = 30, kAxis = 22, kCaption = 24;

QFont captionFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

// The caption's height at this width: a long one wraps rather than runs off the edge.
double captionHeight(const QString& text, double width)
{
    const QRectF bounds = QFontMetricsF(captionFont())
                              .boundingRect(QRectF(0, 0, width, 1e6), Qt::AlignLeft | Qt::TextWordWrap, text);
    return std::max<double>(kCaption, bounds.height() + 8);
}

} // namespace

QString GraphsWindow::figureCaption() const
{
    QString caption = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (const QString title = programTitle(); !title.isEmpty())
        caption += QStringLiteral(" — «") + title + QStringLiteral("»");
    if (plot_.window().count() > 0)
        caption += QStringLiteral("; t = ") + shownTimes() + QStringLiteral(" с");
    if (showPrevious->isChecked() && !plot_.legend().isEmpty())
        caption += QStringLiteral("; бледные кривые — предыдущий расчет");
    return caption + QStringLiteral("; ") + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

QImage GraphsWindow::figure()
{
    // The plot painted once more without the time line.
    figureMode_ = true;
    const QImage plot = panel->grabFramebuffer();
    figureMode_ = false;
    panel->update();

    const qreal ratio = plot.devicePixelRatio() > 0 ? plot.devicePixelRatio() : 1;
    const QSize logical(qRound(plot.width() / ratio), qRound(plot.height() / ratio));
    QImage image((figureSize(logical) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawFigureFrame(p, logical);
    p.drawImage(QRect(QPoint(kMargin, kTitles), logical), plot);
    return image;
}

QString GraphsWindow::nominalLine() const
{
    if (!run_.fromNominal)
        return {};
    const std::vector<ParameterChange> changes = run_.fromNominal();
    if (changes.empty())
        return QStringLiteral("Все параметры номинальные");
    QStringList texts;
    for (const ParameterChange& change : changes)
        texts << QStringLiteral("%1 = %2 (номинал %3)")
                     .arg(QString::fromUtf8(change.identifier).simplified(),
                          FloatToStrF(change.after, FloatFormat::general, 7, 0),
                          FloatToStrF(change.before, FloatFormat::general, 7, 0));
    return QStringLiteral("Отличия от номинала: ") + texts.join(QStringLiteral("; "));
}

QSizeF GraphsWindow::figureSize(QSizeF plot) const
{
    const double nominal = nominalLine().isEmpty() ? 0 : kCaption;
    return QSizeF(plot.width() + 2 * kMargin,
                  kTitles + plot.height() + kAxis + captionHeight(figureCaption(), plot.width()) + nominal);
}

void GraphsWindow::drawFigureFrame(QPainter& p, QSizeF plot) const
{
    // The columns' titles as the window shows them, over their sides of the plot.
    p.setFont(leftCaption->font());
    p.setPen(Qt::black);
    for (const QLabel* label : {leftCaption, rightCaption}) {
        const bool right = label == rightCaption;
        p.drawText(QRectF(kMargin, 0, plot.width(), kTitles - 2),
                   (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom, label->text());
    }
    p.setFont(timeAxisLabel->font());
    p.setPen(QColor(0, 0, 255));
    p.drawText(QRectF(kMargin, kTitles + plot.height(), plot.width() - 4, kAxis), Qt::AlignRight | Qt::AlignVCenter,
               timeAxisLabel->text());
    p.setFont(captionFont());
    p.setPen(QColor(40, 40, 40));
    const QString caption = figureCaption();
    const double height = captionHeight(caption, plot.width());
    p.drawText(QRectF(kMargin, kTitles + plot.height() + kAxis, plot.width(), height),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
    // What differs from the shipped file, as much as the line holds (all of it in the
    // PDF's title and in the window's legend of the comparison).
    if (const QString line = nominalLine(); !line.isEmpty())
        p.drawText(QRectF(kMargin, kTitles + plot.height() + kAxis + height, plot.width(), kCaption),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(line, Qt::ElideRight, static_cast<int>(plot.width())));
}

QSizeF GraphsWindow::vectorFigureSize() const
{
    return figureSize(panel->size());
}

QByteArray GraphsWindow::vectorFigure()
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

void GraphsWindow::drawVectorFigure(QPainter& p)
{
    const QSize size = panel->size();
    p.setRenderHint(QPainter::Antialiasing);
    drawFigureFrame(p, size);
    // The plot on the panel's own surface, mapped onto its place on the page.
    const QRectF place(kMargin, kTitles, size.width(), size.height());
    const double pixel = place.width() / std::max(1, panel->devicePixelWidth());
    PainterCanvas canvas(p, place, plot_.A(), pixel);
    QFont plotFont = panel->Font2D;
    plotFont.setPixelSize(std::max(1, qRound(11 * panel->devicePixelRatioF() * pixel)));
    panel->makeCurrent();   // the panel's font is made and measured in its context
    const PlotText ownText = panelText();
    const PlotText text{.width = ownText.width, .draw = [&](float x, float y, const std::string& t) {
                            p.setFont(plotFont);
                            p.setPen(Qt::black);
                            p.drawText(canvas.map(x, y), QString::fromLatin1(t.data(), static_cast<int>(t.size())));
                        }};
    figureMode_ = true;
    plot_.paint(plotFrame(), text, canvas);
    panel->doneCurrent();
    figureMode_ = false;
    panel->update();
}

} // namespace views
