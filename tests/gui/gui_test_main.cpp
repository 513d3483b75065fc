// GoogleTest main for window tests: an OpenGL compatibility context is requested
// and the toolkit application exists before any test runs. A modal window that no
// test waits for fails the running test at once, named, and is closed: otherwise
// it would hold the test until its time-out.
#include <dlfcn.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "common/shell/toolkit.h"
#include "tests/gui/gui_helpers.h"

using namespace shell;

namespace {

// How long a modal window may stand with no onNextModal waiting for it. Tests that
// meet modal windows in their own way (a progress dialog that ends by itself) stay
// well within it.
constexpr qint64 kUnexpectedModalMs = 3000;

void watchForUnexpectedModals()
{
    auto* timer = new QTimer(qApp);
    static QElapsedTimer sinceSeen;
    static QPointer<QWidget> seenModal;
    QObject::connect(timer, &QTimer::timeout, [since = &sinceSeen, seen = &seenModal] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || expectedModals() > 0) {
            *seen = nullptr;
            return;
        }
        if (*seen != modal) {
            *seen = modal;
            since->start();
            return;
        }
        if (since->elapsed() < kUnexpectedModalMs)
            return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        ADD_FAILURE() << "an unexpected modal window: " << modal->metaObject()->className() << " \""
                      << modal->windowTitle().toStdString() << "\""
                      << (box ? " saying \"" + box->text().toStdString() + "\"" : std::string());
        *seen = nullptr;
        if (box && box->buttons().size() > 0)
            box->buttons().front()->click();
        else
            modal->close();
    });
    timer->start(100);
}

} // namespace

TEST(WindowTests, AModalWindowNoTestWaitsForFailsTheTestAtOnce)
{
    EXPECT_NONFATAL_FAILURE(messageBox(nullptr, QStringLiteral("Шаг расчета должен быть положительным числом.")),
                            "an unexpected modal window: QMessageBox \" \" saying \"Шаг расчета");
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The software OpenGL driver is loaded with the first scene window and unloaded
    // when the last context goes, leaving blocks it never freed behind with no
    // module to name in the leak report. Kept loaded, as in the programs (which end
    // with their windows open), its memory is held until exit like any library's.
    for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
        if (dlopen(driver, RTLD_NOW | RTLD_NODELETE))
            break;
    requestCompatibilityOpenGL();
    ToolkitApplication app(argc, argv);
    watchForUnexpectedModals();
    return RUN_ALL_TESTS();
}
