#include "result_views.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TForm9::TForm9(std::span<const char* const> names, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Выбор графиков"));
    auto* layout = new QVBoxLayout(this);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    for (const char* name : names) {
        auto* item = new QListWidgetItem(QString::fromUtf8(name), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(CheckListBox1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    resize(347, 215);
}

bool TForm9::checked(int item) const
{
    return CheckListBox1->item(item)->checkState() == Qt::Checked;
}

int TForm9::count() const
{
    return CheckListBox1->count();
}

namespace {

// Stands in for a view until it is built.
std::unique_ptr<QDialog> placeholderView(const char* objectName, const char* caption, QWidget* parent)
{
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setObjectName(QString::fromLatin1(objectName));
    dialog->setWindowTitle(QString::fromUtf8(caption));
    auto* layout = new QVBoxLayout(dialog.get());
    layout->addWidget(new QLabel(QStringLiteral("Окно пока не готово."), dialog.get()));
    auto* close = new QPushButton(QStringLiteral("Закрыть"), dialog.get());
    QObject::connect(close, &QPushButton::clicked, dialog.get(), &QDialog::reject);
    layout->addWidget(close);
    return dialog;
}

} // namespace

ResultViews createResultViews(const InstrumentDescription& instrument, const SeriesSet&, const ParameterSet&,
                              QWidget* parent)
{
    ResultViews views;
    views.graphs = placeholderView("Form8", "Графики", parent);
    views.phase = placeholderView("Form5", "Фазовый портрет", parent);
    views.chooser = std::make_unique<TForm9>(instrument.seriesNames, parent);
    return views;
}
