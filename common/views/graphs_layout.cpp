// The graphs window's controls as its size changes: the panel takes what the window
// gains or loses; the right caption and the buttons keep to the right edge, the
// controls under the panel to the bottom. Narrower than its first width, the time
// fields move left under "Масштаб"'s side and "Маркеры" below it, so the buttons find
// room; the window opens inside the screen's available area.
#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include "common/shell/opengl_panel.h"
#include "common/views/graphs_window.h"

namespace views {

namespace {
constexpr int kBaseHeight = 533;
constexpr int kPanelHeight = 361;
constexpr int kNarrowWidth = 660;    // the compact arrangement's least width
constexpr int kLeastHeight = 420;    // the panel then 248 high
} // namespace

void GraphsWindow::makeResizable()
{
    const int width = description_.layout.graphsWindowWidth;
    setMinimumSize(kNarrowWidth, kLeastHeight);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width, kBaseHeight);
}

void GraphsWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const ViewsLayout& layout = description_.layout;
    const int dx = width() - layout.graphsWindowWidth, dy = height() - kBaseHeight;
    const int panelWidth = layout.graphsPanelWidth + dx;
    panel->setGeometry(16, 40, panelWidth, kPanelHeight + dy);
    rightCaption->move(16 + panelWidth - rightCaption->width(), rightCaption->y());
    timeAxisLabel->move(16 + panelWidth - timeAxisLabel->width() - 4, 40 + kPanelHeight + dy + 2);
    enterTimeNote->move(16 + (panelWidth - enterTimeNote->width()) / 2, 40 + (kPanelHeight + dy - enterTimeNote->height()) / 2);

    auto* group = findChild<QGroupBox*>(QStringLiteral("scaleGroup"));
    auto* timeLabel = findChild<QLabel*>(QStringLiteral("timeFieldLabel"));
    auto* startLabel = findChild<QLabel*>(QStringLiteral("startLabel"));
    group->move(16, 425 + dy);
    const int buttonsX = layout.graphsButtonsX + dx;
    // The first row while the buttons clear the time fields, else the compact one.
    const bool compact = buttonsX < 610;
    const int fieldsX = compact ? 330 : 440;
    markersBox->move(compact ? 16 : 330, (compact ? 486 : 440) + dy);
    timeLabel->move(fieldsX, 440 + dy);
    timeEdit->move(fieldsX + 70, 438 + dy);
    startLabel->move(fieldsX, 470 + dy);
    startEdit->move(fieldsX + 70, 468 + dy);
    const int buttonsLeft = compact ? std::max(fieldsX + 170, width() - 156) : buttonsX;
    chooseButton->move(buttonsLeft, 425 + dy);
    closeButton->move(buttonsLeft, 462 + dy);
}

} // namespace views
