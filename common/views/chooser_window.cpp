/*
 * Builds a fixed-size dialog with one checkable row per name and passes each tick straight to the
 * shared CurveSelection. The row number is the curve index, so the names must come in the order of
 * the curves. The button only closes the dialog: a mark counts from the moment it is set, and
 * closing in another way keeps it too.
 */
#include "common/views/chooser_window.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>

namespace views {

CurveChooser::CurveChooser(std::span<const char* const> names, const views::ViewsLayout& layout,
                           std::shared_ptr<CurveSelection> selection, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("curveChooser"));
    setWindowTitle(QStringLiteral("Выбор графиков"));
    const int listHeight = layout.chooserListHeight;
    setFixedSize(347, layout.chooserWindowHeight);
    // A panel fills the window, its bevels lowered; the list and the button lie on it.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setGeometry(0, 0, 347, layout.chooserWindowHeight);
    curveList = new QListWidget(panel);
    curveList->setObjectName(QStringLiteral("curveList"));
    curveList->setGeometry(12, 12, 317, listHeight);
    for (const char* name : names) {
        auto* item = new QListWidgetItem(QString::fromUtf8(name), curveList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Connected after the rows are filled, so setting their flags and first state does not reach
    // the selection. The captured shared_ptr keeps the selection alive as long as this connection.
    connect(curveList, &QListWidget::itemChanged, this, [this, selection](QListWidgetItem* item) {
        const int curve = curveList->row(item);
        // choose() throws on an index out of range; a row without a curve is ignored here instead.
        if (curve >= 0 && curve < selection->count())
            selection->choose(curve, item->checkState() == Qt::Checked);
    });
    auto* ok = new QPushButton(QStringLiteral("OK"), panel);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(layout.chooserButtonX, listHeight + 19, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

int CurveChooser::count() const
{
    return curveList->count();
}

} // namespace views
