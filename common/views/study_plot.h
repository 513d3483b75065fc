// The plot of a parameter study: each measure against the parameter, measures of
// one unit in one panel with its own scale, the panels one above another over the
// parameter's axis; a previous study's curves dashed under the new ones, the
// nominal and working values marked, each panel's key. One painting for the
// window, PNG and PDF.
#pragma once

#include <utility>
#include <vector>

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>

class QPainter;

namespace views {

struct StudyCurve {
    QString title;                // "Y — амплитуда, мкм"
    QString unit;                 // measures of one unit share a panel and its scale
    QColor colour;
    std::vector<QPointF> points;  // (parameter, measure), finished points only
    bool previous = false;        // a study drawn under the new one: dashed
};

struct StudyFigure {
    QString parameterTitle;       // the horizontal axis' title
    bool logarithmic = false;     // the parameter's axis
    // Values of the parameter marked on its axis when inside the range: the shipped
    // file's ("номинал") and the working file's.
    std::vector<std::pair<double, QString>> marks;
    std::vector<StudyCurve> curves;
    QString caption;              // under the plot in saved figures; empty in the window
};

// The colour of the k-th measure, the same in every study.
QColor studyColour(int k);

// Draws the figure filling `width` × `height` from the painter's origin.
void paintStudy(QPainter& painter, int width, int height, const StudyFigure& figure);

class StudyPlot : public QWidget {
public:
    explicit StudyPlot(QWidget* parent = nullptr);
    void setFigure(StudyFigure figure);
    const StudyFigure& figure() const { return figure_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StudyFigure figure_;
};

} // namespace views
