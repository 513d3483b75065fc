// A run as a main window makes it: the controller's notices told and asked, the
// busy pointer and the window's own progress while it runs, what happened said
// afterwards. Both families' main windows run through here.
#pragma once

#include "common/kernel/run_controller.h"
#include "common/shell/run_progress.h"

class QLabel;
class QWidget;

namespace shell {

// How a run asked for in a window ended: complete, refused before it started (with
// a message), or cancelled by the user.
enum class RunOutcome { done, refused, cancelled };

// Before the prepared run: each notice in turn, a note or a refusal in a message
// box, a step warning asked with "Все равно рассчитать?" (an answer of yes told to
// the controller). False when the run is not to go ahead.
bool tellBeforeRun(QWidget* window, kernel::RunController& controller);

// The prepared run of `controller`, told and asked first, its progress shown by
// `progress`; windows closed meanwhile close once it ends (the main window among
// them: cancelled, nothing of it kept or said). A cancelled run is said in `status` (hidden when
// a run starts); a run that stopped being finite is done and says when.
RunOutcome runInWindow(QWidget& window, kernel::RunController& controller, RunProgressView& progress,
                       QLabel& status);

} // namespace shell
