// The lab report: one document made from a run's parameters, figures, measures and
// study, written as ODT (to edit and add conclusions) and as PDF (A4, to print). The
// figures are painted by the same code as the saved ones: in vectors on the PDF's
// pages, as pictures in the ODT.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;
class QTextDocument;

namespace views {

// Who hands the report in; remembered between runs of a program.
struct ReportAuthor {
    QString name;
    QString group;
    QString work;   // the work's title
};

struct ReportParameter {
    QString caption;   // with its unit, as the window or the file says it
    QString value;
    QString nominal;   // the shipped file's; empty when not known
    bool differs = false;
};

// A figure: painted into a rectangle of its natural size at the painter's origin.
struct ReportFigure {
    QString caption;
    QSizeF size;   // natural, in its own pixels or points
    std::function<void(QPainter&)> paint;
};

struct ReportTable {
    QStringList header;
    std::vector<QStringList> rows;
};

struct ReportContent {
    ReportAuthor author;
    QString program;      // the executable's name
    QString instrument;   // the main window's title
    QDateTime made;
    std::vector<ReportParameter> parameters;   // empty: left out
    std::vector<ReportFigure> figures;         // the run's: graphs, phase portrait, scene
    std::optional<ReportTable> measures;
    QString measuresSpan;                      // over what they were measured
    std::optional<ReportFigure> studyFigure;
    std::optional<ReportTable> studyTable;
    QStringList comparison;                    // what changed since the previous run; empty: left out
    std::optional<ReportFigure> comparisonFigure;
};

// The document, figures numbered in order. With `vectorFigures` they are objects
// painted by their own code when the document is drawn (for the PDF); otherwise
// pictures in the document's resources (for the ODT, which keeps pictures only).
QTextDocument* reportDocument(const ReportContent& content, bool vectorFigures);

// The bytes of the two formats: nothing when Qt could not make them.
std::optional<std::string> reportOdt(const ReportContent& content);
std::optional<std::string> reportPdf(const ReportContent& content);

} // namespace views
