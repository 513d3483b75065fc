// Driving real windows in tests: acting on modal windows as they appear, and a
// temporary folder with a program's parameter file.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPointF>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// Modal windows a test waits for with onNextModal, not yet handled.
inline int& expectedModals()
{
    static int count = 0;
    return count;
}

// Runs `action` once on the next modal window other than `except` that shows up.
inline void onNextModal(std::function<void(QWidget*)> action, QWidget* except = nullptr)
{
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    ++expectedModals();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action, except] {
        QWidget* modal = QApplication::activeModalWidget();
        if ((modal && modal != except && modal->isVisible()) || clock->elapsed() > 10000) {
            --expectedModals();
            timer->stop();
            timer->deleteLater();
            delete clock;
            if (modal && modal != except)
                action(modal);
            else
                ADD_FAILURE() << "no modal window appeared";
        }
    });
    timer->start(20);
}

// Closes the next message box, keeping its caption and text.
struct SeenMessage {
    QString caption;
    QString text;
    bool seen = false;
};
inline void closeNextMessage(SeenMessage& seen, QWidget* except = nullptr)
{
    onNextModal(
        [&seen](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr) << "expected a message box, got " << w->metaObject()->className();
            seen = {box->windowTitle(), box->text(), true};
            box->accept();
        },
        except);
}

// Centre of the pixels of `image` that satisfy `match`, and their number
// ((-1, -1) when there are none).
template <class Match>
std::pair<QPointF, int> pixelCentroid(const QImage& image, Match match)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(QColor(image.pixel(x, y)))) {
                sx += x;
                sy += y;
                ++n;
            }
    return {n ? QPointF(sx / n, sy / n) : QPointF(-1, -1), n};
}

class TempFolder {
public:
    TempFolder()
    {
        path_ = std::filesystem::temp_directory_path() /
                ("gyro_gui_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    QString qpath() const { return QString::fromStdString(path_.string()); }

private:
    static int& counter()
    {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

// The text of a PDF as pdftotext reads it (its layout kept): what a reader copies
// from the document, not its pixels.
inline QString pdfText(const QByteArray& pdf)
{
    const TempFolder folder;
    const QString file = folder.qpath() + "/figure.pdf";
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size())
        return {};
    out.close();
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// A window shown on the screen the tests run on, inside a 1366 × 768 laptop screen
// or the test's smaller one (1024 × 600 in the small-screen run), a title bar
// included, with every button it shows inside it: reachable.
inline void expectWholeOnTheScreen(QWidget& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    constexpr int kTitleBar = 32;
    const QSize screen = window.screen()->size().boundedTo(QSize(1366, 768));
    const std::string name = window.objectName().toStdString();
    EXPECT_LE(window.frameGeometry().width(), screen.width()) << name;
    EXPECT_LE(window.frameGeometry().height(), screen.height() - kTitleBar) << name;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window) && button->window() == &window) {
            const QRect at(button->mapTo(&window, QPoint(0, 0)), button->size());
            EXPECT_TRUE(window.rect().contains(at)) << name << ": \"" << button->text().toStdString() << "\" at "
                                                    << at.x() << "," << at.y() << " in " << window.width() << "×"
                                                    << window.height();
        }
}

