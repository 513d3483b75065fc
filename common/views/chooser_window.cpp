#include "common/views/chooser_window.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>

namespace views {

CurveChooser::CurveChooser(std::span<const char* const> names, const views::ViewsLayout& layout, QWidget* parent) : QDialog(parent)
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
    auto* ok = new QPushButton(QStringLiteral("OK"), panel);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(layout.chooserButtonX, listHeight + 19, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

bool CurveChooser::checked(int item) const
{
    return curveList->item(item)->checkState() == Qt::Checked;
}

int CurveChooser::count() const
{
    return curveList->count();
}

bool CurveChooser::anyChecked() const
{
    for (int i = 0; i < count(); ++i)
        if (checked(i))
            return true;
    return false;
}

} // namespace views
