// Keeping a long run answerable: a progress dialog with "Отмена" for the programs
// that have no progress of their own, and Escape for those that show it in their
// window. Both let waiting events through now and then, and nothing else: input
// that could start a second run meanwhile never reaches the windows.
#pragma once

#include <chrono>
#include <string>

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

#include "common/kernel/sampled_run.h"

class QProgressDialog;
class QWidget;

namespace shell {

// Before a run: when its samples will not lie printStep apart, says so in a message
// box, once for the same settings (`lastNoted` keeps what was said last).
void noteSampleSpacing(QWidget* parent, const kernel::RunSettings& settings, std::string& lastNoted);

// Before a run: a step too large for the instrument's fastest oscillation is said,
// with "Все равно рассчитать?"; false when the student answers no. Asked once for
// the same warning (`lastConfirmed` keeps the one agreed to).
bool confirmStep(QWidget* parent, const std::optional<std::string>& warning, std::string& lastConfirmed);

// How a run asked for in a window ended: complete, refused before it started (with
// a message), or cancelled by the user.
enum class RunOutcome { done, refused, cancelled };

// "Идет расчет...", the percentage and "Отмена", over every window of the program;
// it appears once the run has lasted `delay`, and until then a call costs one clock
// reading.
class RunProgressDialog {
public:
    RunProgressDialog(QWidget* parent, std::chrono::milliseconds delay);
    ~RunProgressDialog();
    RunProgressDialog(const RunProgressDialog&) = delete;
    RunProgressDialog& operator=(const RunProgressDialog&) = delete;

    // Told the fraction of the run done; false once the user cancelled.
    bool operator()(double fraction);
    bool appeared() const { return appeared_; }

private:
    QWidget* parent_;
    std::chrono::milliseconds delay_;
    QElapsedTimer clock_;
    qint64 lastEvents_ = 0;
    QPointer<QProgressDialog> dialog_;
    bool appeared_ = false;
    bool cancelled_ = false;
};

// While alive, holds back the user's input to every window except Escape, which
// asks the run to stop.
class EscapeToCancel : public QObject {
public:
    EscapeToCancel();
    ~EscapeToCancel() override;

    // Handles the waiting events, at most every 40 ms; false once Escape was pressed.
    bool poll();
    bool cancelled() const { return cancelled_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer clock_;
    qint64 lastEvents_ = 0;
    bool cancelled_ = false;
};

// While alive, a window closed meanwhile (by the user, or by anything else) stays
// open: a run must not lose its windows under it. carryOut() closes them once the
// run has ended.
class HeldCloses : public QObject {
public:
    HeldCloses();
    ~HeldCloses() override;

    bool holds(const QWidget* window) const;
    bool any() const { return !windows_.isEmpty(); }
    // Closes the held windows, this time for real.
    void carryOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> windows_;
};

// After a run: closes the windows held meanwhile; true when `main` was among them
// (the program is ending, and nothing of the run is shown).
bool closedDuringRun(HeldCloses& closes, const QWidget* main);

// How a run that started ended: cancelled, or done; a run that stopped being finite
// is done (what was finite is shown) and says when, and why it may have happened.
RunOutcome outcomeOf(QWidget* parent, const kernel::RunReport& report);

// The main window's line after a cancelled run: what the student now sees.
QString cancelledRunText(bool previousResultsKept);

} // namespace shell
