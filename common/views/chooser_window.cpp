#include "common/views/chooser_window.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>

namespace views {

TForm9::TForm9(std::span<const char* const> names, const views::ViewsLayout& layout, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Выбор графиков"));
    const int listHeight = layout.chooserListHeight;
    setFixedSize(347, layout.chooserWindowHeight);
    // Panel1 fills the window, its bevels lowered; the list and the button lie on it.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setGeometry(0, 0, 347, layout.chooserWindowHeight);
    CheckListBox1 = new QListWidget(panel);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setGeometry(12, 12, 317, listHeight);
    for (const char* name : names) {
        auto* item = new QListWidgetItem(QString::fromUtf8(name), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), panel);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setGeometry(layout.chooserButtonX, listHeight + 19, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

bool TForm9::checked(int item) const
{
    return CheckListBox1->item(item)->checkState() == Qt::Checked;
}

int TForm9::count() const
{
    return CheckListBox1->count();
}

bool TForm9::anyChecked() const
{
    for (int i = 0; i < count(); ++i)
        if (checked(i))
            return true;
    return false;
}

} // namespace views
