// "Измерения": the measures of each shown curve over the graphs' visible time window,
// as a table that Ctrl+C copies as tab-separated text and "Сохранить…" writes for a
// spreadsheet.
#pragma once

#include <vector>

#include <QDialog>
#include <QString>

#include "common/kernel/measures.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace views {

struct MeasuredCurve {
    QString caption;   // "1. Y, мкм"
    kernel::CurveMeasures measures;
};

class MeasuresWindow : public QDialog {
    Q_OBJECT
public:
    // `span` says over what the curves were measured ("t = 0,1 … 0,3 с, 2001 точка").
    MeasuresWindow(const QString& span, const std::vector<MeasuredCurve>& curves, QWidget* parent = nullptr);

    // The table as text: a header row and a row per curve, fields split by `separator`.
    QString tableText(QChar separator) const;

    QTableWidget* Table;
    QLabel* SpanLabel;
    QPushButton* CopyButton;   // "Копировать" (Ctrl+C)
    QPushButton* SaveButton;   // "Сохранить…"
    QPushButton* CloseButton;  // "Закрыть"
};

} // namespace views
