#include "common/shell/run_progress.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QProgressDialog>

#include "common/shell/toolkit.h"

namespace shell {

namespace {

// Waiting events are handled this often during a run: often enough for a press of
// "Отмена" or Escape to feel immediate, rarely enough to cost the run nothing.
constexpr qint64 eventsEveryMs = 40;

// Handles the waiting events (but for the user's input, when `input` says so) if
// eventsEveryMs have passed since `last`.
void letEventsThrough(qint64 now, qint64& last, bool input = true)
{
    if (now - last >= eventsEveryMs) {
        last = now;
        QCoreApplication::processEvents(input ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace

RunProgressDialog::RunProgressDialog(QWidget* parent, std::chrono::milliseconds delay)
    : parent_(parent), delay_(delay)
{
    clock_.start();
}

RunProgressDialog::~RunProgressDialog()
{
    delete dialog_;
}

void RunProgressDialog::begin()
{
    clock_.start();
    lastEvents_ = 0;
    cancelled_ = false;
}

void RunProgressDialog::end()
{
    delete dialog_;
}

bool RunProgressDialog::operator()(int percent)
{
    if (cancelled_)
        return false;
    const qint64 now = clock_.elapsed();
    if (!dialog_) {
        if (now < delay_.count()) {
            // Painting and closing go on; a click could start a second run, and waits.
            letEventsThrough(now, lastEvents_, false);
            return true;
        }
        dialog_ = new QProgressDialog(QStringLiteral("Идет расчет..."), QStringLiteral("Отмена"), 0, 100, parent_);
        // A short title: the main window's would be elided in a dialog this narrow.
        dialog_->setWindowTitle(QStringLiteral("Расчет"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setMinimumDuration(0);
        dialog_->show();
        appeared_ = true;
    }
    if (percent != dialog_->value())
        dialog_->setValue(percent);
    letEventsThrough(now, lastEvents_);
    cancelled_ = dialog_ && dialog_->wasCanceled();
    return !cancelled_;
}

EscapeToCancel::EscapeToCancel()
{
    clock_.start();
    qApp->installEventFilter(this);
}

EscapeToCancel::~EscapeToCancel()
{
    qApp->removeEventFilter(this);
}

bool EscapeToCancel::poll()
{
    letEventsThrough(clock_.elapsed(), lastEvents_);
    return !cancelled_;
}

bool EscapeToCancel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            cancelled_ = true;
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

ProgressBarView::ProgressBarView(QWidget& label, QProgressBar& bar, QWidget& hint, std::function<void(int)> shown)
    : label_(label), bar_(bar), hint_(hint), shown_(std::move(shown))
{
}

ProgressBarView::~ProgressBarView() = default;

void ProgressBarView::begin()
{
    escape_ = std::make_unique<EscapeToCancel>();
    for (QWidget* shown : {&label_, &hint_}) {
        shown->show();
        shown->repaint();
    }
    bar_.setValue(0);
    bar_.show();
}

bool ProgressBarView::operator()(int percent)
{
    shown_(percent);
    return escape_->poll();
}

void ProgressBarView::end()
{
    label_.hide();
    hint_.hide();
    bar_.hide();
    escape_.reset();
}

HeldCloses::HeldCloses()
{
    qApp->installEventFilter(this);
}

HeldCloses::~HeldCloses()
{
    qApp->removeEventFilter(this);
}

bool HeldCloses::holds(const QWidget* window) const
{
    return std::any_of(windows_.begin(), windows_.end(), [window](const auto& held) { return held == window; });
}

void HeldCloses::carryOut()
{
    qApp->removeEventFilter(this);
    const auto windows = std::exchange(windows_, {});
    for (const QPointer<QWidget>& window : windows)
        if (window)
            window->close();
}

bool HeldCloses::eventFilter(QObject* watched, QEvent* event)
{
    // The run's own progress dialog closes as it likes (its close cancels the run).
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::Close || !widget || !widget->isWindow() || qobject_cast<QProgressDialog*>(widget))
        return QObject::eventFilter(watched, event);
    event->ignore();
    if (!holds(widget))
        windows_.append(widget);
    return true;
}

bool closedDuringRun(HeldCloses& closes, const QWidget* main)
{
    const bool mainClosed = closes.holds(main);
    closes.carryOut();
    return mainClosed;
}

} // namespace shell
