#include "common/shell/run_progress.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QKeyEvent>
#include <QProgressDialog>

namespace shell {

namespace {

// Waiting events are handled this often during a run: often enough for a press of
// "Отмена" or Escape to feel immediate, rarely enough to cost the run nothing.
constexpr qint64 eventsEveryMs = 40;

// Handles the waiting events if eventsEveryMs have passed since `last`.
void letEventsThrough(qint64 now, qint64& last)
{
    if (now - last >= eventsEveryMs) {
        last = now;
        QCoreApplication::processEvents();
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

bool RunProgressDialog::operator()(double fraction)
{
    if (cancelled_)
        return false;
    const qint64 now = clock_.elapsed();
    if (!dialog_) {
        if (now < delay_.count())
            return true;
        dialog_ = new QProgressDialog(QStringLiteral("Идет расчет..."), QStringLiteral("Отмена"), 0, 100, parent_);
        dialog_->setWindowTitle(parent_ ? parent_->window()->windowTitle() : QString());
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setMinimumDuration(0);
        dialog_->show();
        appeared_ = true;
    }
    const int percent = static_cast<int>(std::clamp(std::floor(fraction * 100), 0.0, 100.0));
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
    case QEvent::Close:
        // A window closed by the user waits until the run has ended.
        if (event->spontaneous()) {
            event->ignore();
            return true;
        }
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace shell
