/*
 * Plays random user events into the open windows of a running Qt program, one per timer tick, so
 * that a seed gives a repeatable stream of draws. run() starts a chain of ticks and blocks in an
 * event loop; a tick chooses a window and act() draws kinds of event until tryAct() finds
 * something to do it to. An event that opens a modal window does not return until that window
 * closes, so ticks nest inside its loop and share done_ and finished_. Once finished_ is set,
 * ticks only close menus and modal windows, one at a time, until none is left and the loop can
 * quit.
 */
#include "tests/gui/monkey.h"

#include <array>
#include <type_traits>
#include <vector>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

namespace {

// Keys for what a keyboard types without a layout switch; other text (Cyrillic)
// goes in as an input method would put it.
template <class Edit>
void typeInto(Edit* edit, const std::string& text)
{
    // Printable ASCII is 32 to 126, so "0,5" is typed key by key, while "\t" (9) is inserted,
    // since as a key it could move the focus instead. An empty text passes the test and sends no
    // key.
    const QString typed = QString::fromStdString(text);
    bool ascii = true;
    for (QChar c : typed)
        ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
    if (ascii)
        QTest::keyClicks(edit, typed);
    else if constexpr (std::is_same_v<Edit, QLineEdit>)
        edit->insert(typed);
    else
        edit->insertPlainText(typed);
}

} // namespace

// The log is held by reference and must outlive the monkey. The main window is held by a QPointer,
// which turns null if the window is deleted during the run.
Monkey::Monkey(std::uint64_t seed, int events, QWidget* main, std::ostream& log)
    : random_(seed), events_(events), main_(main), log_(log)
{
}

int Monkey::run()
{
    // Nothing happens until the loop below turns. One tick is pending at a time, and the tick that
    // quits asks for no other, so no timer holding this object is left when run() returns.
    QTimer::singleShot(0, [this] { tick(); });
    loop_.exec();
    return done_;
}

std::string Monkey::describe(const QWidget* w)
{
    std::string name = w->objectName().toStdString();
    if (name.empty())
        name = w->metaObject()->className();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        name += " \"" + button->text().toStdString() + "\"";
    if (w->isWindow())
        name += " [" + w->windowTitle().toStdString() + "]";
    return name;
}

// One entry in five is a made-up number of 1 to 8 digits, half of these with a comma; the rest
// come from the pool, where 3.5E38 is just above the largest float and 1e-320 below the smallest
// normal double.
std::string Monkey::text()
{
    // Plausible entries, edge values and nonsense, as students type them.
    static const std::array<const char*, 26> pool = {
        "0",     "1",          "-1",     "0,5",       "0.5",  "9,81",  "1E40",       "3.5E38",  "-0",
        "nan",   "inf",        "300000", "30000000",  "300000000",   "1e-320", "1e308", "",    "abc",
        "Шаг",   "0,000001",   "12 345", "\t",        "0,001",       "2",      "0,02",  "-1e-5"};
    if (chance(0.2)) {
        std::string digits;
        for (int n = 1 + below(8); n > 0; --n)
            digits += static_cast<char>('0' + below(10));
        if (!chance(0.5))
            return digits;
        // A decimal comma somewhere in it (put together whole: GCC 12 warns falsely
        // about an insert into a short string).
        const auto at = static_cast<std::size_t>(below(static_cast<int>(digits.size()) + 1));
        // The comma may stand at either end too: "1234" gives ",1234" for 0 and "1234," for 4.
        return digits.substr(0, at) + ',' + digits.substr(at);
    }
    return pool[static_cast<std::size_t>(below(static_cast<int>(pool.size())))];
}

// The window itself is a candidate without a visibility check, its descendants only when visible
// and enabled. The search is recursive and also reaches controls of visible dialogs the window
// owns. Without a candidate it returns null and draws no random number.
template <class W>
W* Monkey::pick(QWidget* window)
{
    std::vector<W*> found;
    if (auto* self = qobject_cast<W*>(window))
        found.push_back(self);
    for (W* w : window->findChildren<W*>())
        if (w->isVisible() && w->isEnabled())
            found.push_back(w);
    return found.empty() ? nullptr : found[static_cast<std::size_t>(below(static_cast<int>(found.size())))];
}

void Monkey::tick()
{
    // The next event is asked for first: an event that opens a modal window runs
    // its own loop, and the monkey goes on in there.
    if (finished_) {
        // One window per tick, because the loop of a closed window returns only after this handler
        // has.
        if (closeOneModal())
            QTimer::singleShot(0, [this] { tick(); });
        else
            loop_.quit();
        return;
    }
    QTimer::singleShot(1, [this] { tick(); });
    if (QApplication::overrideCursor()) {   // a run is going on: only its own controls answer
        // These ticks leave done_ alone, so a long run uses up none of the events.
        waitOnBusyRun();
        return;
    }
    if (!main_ || !main_->isVisible() || done_ >= events_) {
        log_ << "# finished after " << done_ << " events" << std::endl;
        // The tick asked for above is still to come; it finds this flag and begins the closing.
        finished_ = true;
        return;
    }
    // An open menu takes all input, as it does a user's (a click elsewhere would
    // close it, never open the menu again inside its own loop); then a modal window.
    QWidget* window = QApplication::activePopupWidget();
    if (!window)
        window = QApplication::activeModalWidget();
    if (!window) {
        std::vector<QWidget*> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->isHidden() && w->isWindow())
                windows.push_back(w);
        if (windows.empty())
            return;
        window = windows[static_cast<std::size_t>(below(static_cast<int>(windows.size())))];
    }
    // Counted even if act() finds nothing to do, so the number of events stays bounded.
    ++done_;
    log_ << '#' << done_ << " in " << describe(window) << ": ";
    if (auto* files = qobject_cast<QFileDialog*>(window)) {
        log_ << "file dialog dismissed" << std::endl;   // never a file chosen at random
        files->reject();
        return;
    }
    act(window);
}

void Monkey::act(QWidget* window)
{
    // A kind of event the window has nothing for is drawn again.
    for (int attempt = 0; attempt < 10; ++attempt)
        if (tryAct(window, below(100)))
            return;
    log_ << "nothing" << std::endl;
}

// Kinds 0 to 99 work as percentages: 61 still types into a field, 62 toggles a list item. False
// means that nothing was done or logged, so act() may draw again. The log line is flushed before
// the event, so a crash leaves its cause as the last line. Nothing touches the widgets after the
// last step of an event, which may have closed or deleted them.
bool Monkey::tryAct(QWidget* window, int kind)
{
    if (kind < 40) {
        if (QAbstractButton* button = pick<QAbstractButton>(window)) {
            log_ << "click " << describe(button) << std::endl;
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return true;
        }
    } else if (kind < 62) {
        if (QLineEdit* edit = pick<QLineEdit>(window)) {
            const std::string typed = text();
            // Drawn before logging so that the line describes the whole event. The order of draws
            // is part of what a seed replays: moving one changes the events that follow.
            const bool replace = chance(0.6), enter = chance(0.5);
            log_ << "type \"" << typed << "\" into " << describe(edit) << (replace ? " replacing" : "")
                 << (enter ? " + Enter" : "") << std::endl;
            edit->setFocus();
            if (replace)
                edit->selectAll();
            typeInto(edit, typed);
            // Enter comes last, as it may open a message and stay in its loop.
            if (enter)
                QTest::keyClick(edit, Qt::Key_Return);
            return true;
        }
    } else if (kind < 72) {
        // below() needs at least 1, so an empty list must be ruled out before an item is drawn.
        if (QListWidget* list = pick<QListWidget>(window); list && list->count() > 0) {
            QListWidgetItem* item = list->item(below(list->count()));
            log_ << "toggle item \"" << item->text().toStdString() << "\" of " << describe(list) << std::endl;
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return true;
        }
    } else if (kind < 76) {
        if (QPlainTextEdit* editor = pick<QPlainTextEdit>(window)) {
            const std::string typed = text();
            log_ << "type \"" << typed << "\" into " << describe(editor) << std::endl;
            editor->setFocus();
            typeInto(editor, typed);
            return true;
        }
    } else if (kind < 80) {
        if (QAbstractSlider* slider = pick<QAbstractSlider>(window)) {
            // SliderNoAction is 0, hence the 1 added: the range ends at SliderToMaximum, 6.
            const int action = 1 + below(6);   // single and page steps, either way, and the ends
            log_ << "slider action " << action << " on " << describe(slider) << std::endl;
            slider->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
            return true;
        }
    } else if (kind < 84) {
        if (QWidget* target = pick<QWidget>(window)) {
            const QList<QAction*> actions = target->actions();
            if (!actions.isEmpty()) {
                QAction* action = actions[below(static_cast<int>(actions.size()))];
                log_ << "action \"" << action->text().toStdString() << "\" of " << describe(target) << std::endl;
                action->trigger();
                return true;
            }
        }
    } else if (kind < 96) {
        static constexpr std::array<Qt::Key, 8> keys = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Space,
                                                        Qt::Key_Up,     Qt::Key_Down,   Qt::Key_PageUp, Qt::Key_End};
        const Qt::Key key = keys[static_cast<std::size_t>(below(static_cast<int>(keys.size())))];
        // Keys go to the widget with the focus, or to the window when there is none, so this kind
        // finds a target in any window.
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        log_ << "key " << key << " to " << describe(target) << std::endl;
        QTest::keyClick(target, key);
        return true;
    } else if (kind < 99) {
        if (QWidget* target = pick<QWidget>(window); target && target->width() > 0 && target->height() > 0) {
            const QPoint at(below(target->width()), below(target->height()));
            log_ << "click at " << at.x() << "," << at.y() << " in " << describe(target) << std::endl;
            QTest::mouseClick(target, Qt::LeftButton, {}, at);
            return true;
        }
    }
    // Closing the main window ends the test early, so it is done for one in twenty of these draws,
    // about 1 in 2000 of all draws made there. Other windows close whenever 99 comes up.
    if (kind == 99 && (window != main_ || chance(0.05))) {
        log_ << "close the window" << std::endl;
        window->close();
        return true;
    }
    return false;
}

void Monkey::waitOnBusyRun()
{
    // Tried on each tick of the run. When the 0.3 draw fails, the Escape branch still gets its own
    // 0.05.
    if (auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()); progress && chance(0.3)) {
        log_ << "# run cancelled in its progress dialog" << std::endl;
        progress->cancel();
    } else if (main_ && chance(0.05)) {
        log_ << "# Escape during a run" << std::endl;
        // Qt takes ownership of a posted event and delivers it later from the event loop, so it
        // must be on the heap.
        QCoreApplication::postEvent(main_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    }
}

// True asks tick() for another round, even if the window is still standing; false means nothing
// was left to close.
bool Monkey::closeOneModal()
{
    // A menu open from a button runs its own loop too, and is no modal widget; one
    // that does not close has a modal window over it, which goes first.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        // Closing a submenu can leave its parent menu as the active popup; that one waits for the
        // next tick.
        if (QApplication::activePopupWidget() != popup)
            return true;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    // Progress dialogs and message boxes are QDialogs as well, so they must be tested before the
    // general case.
    if (auto* progress = qobject_cast<QProgressDialog*>(modal))
        progress->cancel();
    else if (auto* box = qobject_cast<QMessageBox*>(modal); box && !box->buttons().isEmpty())
        box->buttons().front()->click();
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
    return true;
}
