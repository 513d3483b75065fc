// Keeping a long run answerable: a progress dialog with "Отмена" for the programs
// that have no progress of their own, and Escape for those that show it in their
// window. Both let waiting events through now and then, and nothing else: input
// that could start a second run meanwhile never reaches the windows.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

class QProgressBar;
class QProgressDialog;
class QWidget;

namespace shell {

// What a window shows while its run goes on: told each percentage, false once the
// student asked to stop.
class RunProgressView {
public:
    virtual ~RunProgressView() = default;
    virtual void begin() {}
    virtual bool operator()(int percent) = 0;
    virtual void end() {}
};

// "Идет расчет...", the percentage and "Отмена", over every window of the program;
// it appears once the run has lasted `delay`, and until then a call costs one clock
// reading.
class RunProgressDialog : public RunProgressView {
public:
    RunProgressDialog(QWidget* parent, std::chrono::milliseconds delay);
    ~RunProgressDialog() override;
    RunProgressDialog(const RunProgressDialog&) = delete;
    RunProgressDialog& operator=(const RunProgressDialog&) = delete;

    // The run starts: the delay counts from here.
    void begin() override;
    // Told the percentage of the run done; false once the user cancelled.
    bool operator()(int percent) override;
    // The run ended: the dialog goes.
    void end() override;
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

// The run's progress in a window's own bar, with a label and an Escape hint shown
// beside it while the run goes on; `shown` sets the bar. Events are let through
// now and then, for Escape; a click meanwhile goes nowhere, so no second run can
// start.
class ProgressBarView : public RunProgressView {
public:
    ProgressBarView(QWidget& label, QProgressBar& bar, QWidget& hint, std::function<void(int percent)> shown);
    ~ProgressBarView() override;
    void begin() override;
    bool operator()(int percent) override;
    void end() override;

private:
    QWidget& label_;
    QProgressBar& bar_;
    QWidget& hint_;
    std::function<void(int percent)> shown_;
    std::unique_ptr<EscapeToCancel> escape_;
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

} // namespace shell
