#include "common/shell/window_run.h"

#include <variant>

#include <QLabel>

#include "common/kernel/run_messages.h"
#include "common/shell/run_progress.h"
#include "common/shell/toolkit.h"

namespace shell {

namespace {

QString textOf(const std::string& text)
{
    return QString::fromStdString(text);
}

// The main window's line after a cancelled run: what the student now sees.
QString cancelledRunText(bool previousResultsKept)
{
    return previousResultsKept ? QStringLiteral("Расчет прерван: показаны результаты прежнего расчета.")
                               : QStringLiteral("Расчет прерван: результатов нет.");
}

} // namespace

bool tellBeforeRun(QWidget* window, kernel::RunController& controller)
{
    for (const kernel::RunNotice& notice : controller.notices()) {
        if (const auto* refusal = std::get_if<kernel::RunRefusal>(&notice)) {
            messageBox(window, textOf(kernel::messageOf(*refusal)));
            return false;
        }
        if (const auto* note = std::get_if<kernel::SpacingNote>(&notice)) {
            messageBox(window, textOf(kernel::messageOf(*note)), QStringLiteral("Шаг записи"));
            continue;
        }
        const auto& warning = std::get<kernel::StepWarning>(notice);
        if (messageBoxYesNo(window, textOf(kernel::messageOf(warning)) + QStringLiteral("\n\nВсе равно рассчитать?"),
                            QStringLiteral("Шаг расчета")) != Answer::yes)
            return false;
        controller.agree(warning);
    }
    return true;
}

RunOutcome runInWindow(QWidget& window, kernel::RunController& controller, RunProgressView& progress, QLabel& status)
{
    if (!tellBeforeRun(&window, controller))
        return RunOutcome::refused;
    status.hide();
    kernel::RunResult result;
    HeldCloses closes;
    {
        BusyCursor busy;
        progress.begin();
        // A main window closed meanwhile ends the program: nothing of its run is kept.
        result = controller.runModel([&progress](int percent) { return progress(percent); },
                                     [&closes, &window] { return !closes.holds(&window); });
        progress.end();
    }
    if (closedDuringRun(closes, &window))
        return RunOutcome::cancelled;
    if (result.refusal) {
        messageBox(&window, textOf(kernel::messageOf(*result.refusal)));
        return RunOutcome::refused;
    }
    if (result.interrupted) {
        status.setText(cancelledRunText(controller.computed()));
        status.adjustSize();
        status.show();
        return RunOutcome::cancelled;
    }
    if (result.divergedAt)
        messageBox(&window, textOf(kernel::divergenceMessage(*result.divergedAt, controller.model().divergenceCauses())), QStringLiteral("Расчет расходится"));
    else if (const auto note = controller.forcedResponseNote()) {
        // Said beside the results for as long as they are shown: the shipped files
        // keep their step, and a question before every run would only be clicked away.
        status.setText(textOf(kernel::messageOf(*note)));
        status.adjustSize();
        status.show();
    }
    return RunOutcome::done;
}

} // namespace shell
