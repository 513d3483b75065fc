// The floor of the start-up benchmark: the plainest Qt Widgets program with a
// window of a few controls, as small as a program's main window.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "common/shell/startup_probe.h"


int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    startup_probe::installIfAsked(app);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Моделирование")));
    layout->addWidget(new QPushButton(QStringLiteral("Параметры расчета")));
    layout->addWidget(new QPushButton(QStringLiteral("Визуализация")));
    window.resize(305, 285);
    window.show();
    return app.exec();
}
