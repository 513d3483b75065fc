// The report's figures as objects of its document: painted by their own code
// wherever the document is drawn, so that on the PDF's pages their lines and text
// stay vectors.
#pragma once

#include <vector>

#include <QObject>
#include <QTextObjectInterface>

#include "common/views/report.h"

namespace views {

inline constexpr int kFigureObject = QTextFormat::UserObject + 1;
inline constexpr int kFigureIndex = QTextFormat::UserProperty + 1;
inline constexpr double kFigureWidthCm = 16;   // the text's width on A4 less Qt's 2 cm margins, and a little

class FigureObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    FigureObject(std::vector<ReportFigure> figures, QObject* parent);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    std::vector<ReportFigure> figures_;
};

} // namespace views
