/*
 * Builds a QTextDocument from the report's content and turns it into ODT or PDF bytes. One writer
 * appends the sections in reading order, leaves out those without content and numbers headings and
 * figures as they come. A figure takes one of two ways: for the PDF it is a placeholder character
 * whose handler calls the figure's paint function when the page is drawn, for the ODT it is
 * painted at once into a picture resource. The handler is registered after the last figure and
 * before printing, and the paint functions must still be callable then.
 */
#include "common/views/report.h"
#include "common/views/report_figures.h"

#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextObjectInterface>
#include <QTextTable>

namespace views {

FigureObject::FigureObject(std::vector<ReportFigure> figures, QObject* parent)
    : QObject(parent), figures_(std::move(figures))
{
}

// The layout asks here how much room to leave: 16 cm at the paint device's resolution, or at 96
// dpi without a device, with the height in the figure's proportions. At 300 dpi a 600 × 300 figure
// takes about 1890 × 945.
QSizeF FigureObject::intrinsicSize(QTextDocument* document, int, const QTextFormat& format)
{
    // The property is the figure's place in the list given to the constructor; `at` throws if it
    // lies outside.
    const ReportFigure& f = figures_.at(static_cast<std::size_t>(format.intProperty(kFigureIndex)));
    const QPaintDevice* device = document->documentLayout()->paintDevice();
    const double dpi = device ? device->logicalDpiX() : 96;
    const double width = kFigureWidthCm / 2.54 * dpi;
    return {width, width * f.size.height() / f.size.width()};
}

void FigureObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format)
{
    const ReportFigure& f = figures_.at(static_cast<std::size_t>(format.intProperty(kFigureIndex)));
    painter->save();
    painter->translate(rect.topLeft());
    // The paint function works in the figure's natural units from the origin, so the origin is
    // moved first and the units stretched after; the other way round the offset would be scaled
    // too.
    painter->scale(rect.width() / f.size.width(), rect.height() / f.size.height());
    // Set after the scaling, hence in the figure's own units; it keeps strokes that overrun the
    // edge off the text around.
    painter->setClipRect(QRectF(QPointF(0, 0), f.size));
    f.paint(*painter);
    painter->restore();
}

namespace {


// A figure as a picture, for a format that keeps pictures only.
QImage figureImage(const ReportFigure& f)
{
    // A 600 × 400 figure is scaled by 3 to 1800 × 1200, which over 16 cm is about 286 pixels per
    // inch.
    constexpr double kPixels = 1800;
    const double scale = kPixels / f.size.width();
    QImage image(QSizeF(f.size * scale).toSize(), QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, and a paint function need not cover all of it.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    f.paint(p);
    return image;
}

// Appends at the document's end with one cursor, so the calls must come in reading order: title()
// first, finish() after the last figure. It refers to the document without owning it.
class Writer {
public:
    Writer(QTextDocument& document, bool vectorFigures) : document_(document), cursor_(&document), vector_(vectorFigures)
    {
    }

    void title(const QString& text)
    {
        QTextBlockFormat block;
        block.setAlignment(Qt::AlignHCenter);
        block.setBottomMargin(12);
        QTextCharFormat chars;
        chars.setFontPointSize(16);
        chars.setFontWeight(QFont::Bold);
        // An empty document already has one block; the title formats that one, since inserting
        // another would leave a blank line above.
        cursor_.setBlockFormat(block);
        cursor_.insertText(text, chars);
    }

    void heading(const QString& text)
    {
        ++section_;
        QTextBlockFormat block;
        block.setTopMargin(14);
        block.setBottomMargin(6);
        // Marks the block as a heading in the document's structure; its look still has to be set
        // by hand.
        block.setHeadingLevel(1);
        QTextCharFormat chars;
        chars.setFontPointSize(13);
        chars.setFontWeight(QFont::Bold);
        cursor_.insertBlock(block, chars);
        cursor_.insertText(QString::number(section_) + QStringLiteral(". ") + text, chars);
    }

    void paragraph(const QString& text, bool bold = false)
    {
        QTextCharFormat chars;
        chars.setFontPointSize(10);
        if (bold)
            chars.setFontWeight(QFont::Bold);
        // The character format goes to the block as well, so that a paragraph with empty text
        // still has the height of a 10 point line.
        cursor_.insertBlock(QTextBlockFormat(), chars);
        cursor_.insertText(text, chars);
    }

    // Rows of cells; the marked rows' cells in bold. `widths`, in percent of the text's
    // width, keep a long caption on one line where it fits.
    void table(const QStringList& header, const std::vector<QStringList>& rows, const std::vector<bool>& marked = {},
               const std::vector<double>& widths = {})
    {
        QTextTableFormat format;
        format.setBorder(0.5);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setCellPadding(3);
        format.setCellSpacing(0);
        // Header rows are repeated at the top of each page that the table runs on to.
        format.setHeaderRowCount(header.isEmpty() ? 0 : 1);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QList<QTextLength> constraints;
        for (const double w : widths)
            constraints << QTextLength(QTextLength::PercentageLength, w);
        format.setColumnWidthConstraints(constraints);
        // The header sets the number of columns, or the first row when there is no header. In the
        // other rows cells beyond it are dropped and lacking ones stay blank.
        const int columns = static_cast<int>(header.isEmpty() ? (rows.empty() ? 1 : rows.front().size()) : header.size());
        const int count = static_cast<int>(rows.size()) + (header.isEmpty() ? 0 : 1);
        cursor_.insertBlock();
        QTextTable* t = cursor_.insertTable(count, columns, format);
        auto fill = [&](int row, const QStringList& cells, bool bold) {
            QTextCharFormat chars;
            chars.setFontPointSize(8);
            if (bold)
                chars.setFontWeight(QFont::Bold);
            for (int c = 0; c < columns && c < cells.size(); ++c)
                t->cellAt(row, c).firstCursorPosition().insertText(cells[c], chars);
        };
        int row = 0;
        if (!header.isEmpty())
            fill(row++, header, true);
        // `marked` may be shorter than `rows`, or empty: the rows past its end are plain.
        for (std::size_t r = 0; r < rows.size(); ++r)
            fill(row++, rows[r], r < marked.size() && marked[r]);
        // insertTable() leaves the cursor in the first cell; without this step the next block
        // would land inside the table.
        cursor_.movePosition(QTextCursor::End);
    }

    void figure(const ReportFigure& f)
    {
        ++figures_;
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        centred.setTopMargin(8);
        cursor_.insertBlock(centred);
        // Picture sizes count 96 pixels to the inch, so 16 cm is about 605, whatever the number of
        // pixels in the picture itself.
        const double width = kFigureWidthCm / 2.54 * 96;
        if (vector_) {
            QTextCharFormat object;
            object.setObjectType(kFigureObject);
            // The index is taken before the push, so the first figure gets 0, its place in the
            // list that finish() hands over.
            object.setProperty(kFigureIndex, static_cast<int>(painted_.size()));
            painted_.push_back(f);
            cursor_.insertText(QString(QChar::ObjectReplacementCharacter), object);
        } else {
            // The running number keeps the names distinct; a repeated name would replace the
            // earlier picture's resource.
            const QString name = QStringLiteral("figure%1.png").arg(figures_);
            document_.addResource(QTextDocument::ImageResource, QUrl(name), figureImage(f));
            QTextImageFormat image;
            image.setName(name);
            image.setWidth(width);
            image.setHeight(width * f.size.height() / f.size.width());
            cursor_.insertImage(image);
        }
        QTextCharFormat chars;
        chars.setFontPointSize(9);
        chars.setFontItalic(true);
        QTextBlockFormat under = centred;
        under.setTopMargin(2);
        under.setBottomMargin(8);
        cursor_.insertBlock(under, chars);
        cursor_.insertText(QStringLiteral("Рисунок %1. ").arg(figures_) + f.caption, chars);
    }

    // The handler of the painted figures, once they are all known.
    void finish()
    {
        // The handler gets a copy of the list, so a figure added later would have an index it
        // doesn't know. The document is its parent and deletes it, which lets it outlive this
        // writer.
        if (vector_ && !painted_.empty())
            document_.documentLayout()->registerHandler(kFigureObject, new FigureObject(painted_, &document_));
    }

private:
    QTextDocument& document_;
    QTextCursor cursor_;
    bool vector_;
    // The last numbers given out; each is raised before use, so counting starts from 1.
    int section_ = 0, figures_ = 0;
    std::vector<ReportFigure> painted_;
};

} // namespace

// The document has no parent: the caller owns it and must delete it.
QTextDocument* reportDocument(const ReportContent& c, bool vectorFigures)
{
    auto* document = new QTextDocument;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    // The writer sets sizes and weights only, so the family of every text comes from here.
    document->setDefaultFont(font);
    const QString work = c.author.work.isEmpty() ? QStringLiteral("Лабораторная работа") : c.author.work;
    document->setMetaInformation(QTextDocument::DocumentTitle, work);
    Writer w(*document, vectorFigures);

    w.title(work);
    w.table({}, {{QStringLiteral("Программа"), c.program},
                 {QStringLiteral("Прибор"), c.instrument},
                 {QStringLiteral("Студент"), c.author.name},
                 {QStringLiteral("Группа"), c.author.group},
                 {QStringLiteral("Дата"), QLocale().toString(c.made, QLocale::ShortFormat)}});

    if (!c.parameters.empty()) {
        w.heading(QStringLiteral("Параметры расчета"));
        bool anyDiffers = false;
        std::vector<QStringList> rows;
        std::vector<bool> marked;
        // The rows are collected before anything is written, because the sentence above the table
        // depends on whether any of them differs.
        for (const ReportParameter& p : c.parameters) {
            rows.push_back({p.caption, p.value, p.nominal, p.differs ? QStringLiteral("изменен") : QString()});
            marked.push_back(p.differs);
            anyDiffers = anyDiffers || p.differs;
        }
        w.paragraph(anyDiffers ? QStringLiteral("Значения, отличные от номинальных (файла, поставленного с программой), "
                                                "выделены и отмечены словом «изменен».")
                               : QStringLiteral("Все значения номинальные (как в файле, поставленном с программой)."));
        w.table({QStringLiteral("Параметр"), QStringLiteral("Значение"), QStringLiteral("Номинал"), QString()}, rows,
                marked, {68, 12, 12, 8});
    }
    if (!c.figures.empty()) {
        w.heading(QStringLiteral("Результаты расчета"));
        for (const ReportFigure& f : c.figures)
            w.figure(f);
    }
    if (c.measures) {
        w.heading(QStringLiteral("Измерения"));
        w.paragraph(c.measuresSpan);
        // The first column takes 22 percent and the others share 78: with five columns, 19.5 each.
        // With a single column the loop doesn't run, so nothing is divided by zero.
        std::vector<double> widths{22};
        for (int i = 1; i < c.measures->header.size(); ++i)
            widths.push_back(78.0 / static_cast<double>(c.measures->header.size() - 1));
        w.table(c.measures->header, c.measures->rows, {}, widths);
    }
    if (c.studyFigure || c.studyTable) {
        w.heading(QStringLiteral("Исследование"));
        if (c.studyFigure)
            w.figure(*c.studyFigure);
        if (c.studyTable)
            w.table(c.studyTable->header, c.studyTable->rows);
    }
    // The lines decide about the section: without them its figure is left out too.
    if (!c.comparison.isEmpty()) {
        w.heading(QStringLiteral("Сравнение с предыдущим расчетом"));
        for (const QString& line : c.comparison)
            w.paragraph(line);
        if (c.comparisonFigure)
            w.figure(*c.comparisonFigure);
    }
    // Written even when all else is absent, with four blank lines as room for the text.
    w.heading(QStringLiteral("Выводы"));
    for (int i = 0; i < 4; ++i)
        w.paragraph(QString());
    w.finish();
    return document;
}

std::optional<std::string> reportOdt(const ReportContent& content)
{
    const std::unique_ptr<QTextDocument> document(reportDocument(content, false));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(document.get()))
        return std::nullopt;
    return bytes.toStdString();
}

std::optional<std::string> reportPdf(const ReportContent& content)
{
    const std::unique_ptr<QTextDocument> document(reportDocument(content, true));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own scope, so it is gone and done with the buffer before the
        // bytes are read.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Has to be set before printing, since the figures take their size in dots from the
        // device's resolution.
        writer.setResolution(300);
        writer.setTitle(document->metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(QStringLiteral("gyro_suite"));
        // Numbered pages with 2 cm margins: Qt's own printing of a document.
        document->print(&writer);
    }
    // print() reports no result, so an empty buffer is the only sign of failure looked at.
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes.toStdString();
}

} // namespace views

