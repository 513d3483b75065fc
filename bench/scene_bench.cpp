// Paint time of each table-window scene at the visualization panel's size, on the
// machine's OpenGL (software rendering under Xvfb here). Run it under an X server:
//   xvfb-run -a build/bin/scene_bench
// As the software OpenGL shipped for Windows draws (Mesa's softpipe, without LLVM,
// which lights every vertex in an interpreter):
//   GALLIUM_DRIVER=softpipe DRAW_USE_LLVM=0 xvfb-run -a build/bin/scene_bench
#include <filesystem>
#include <string>

#include <GL/gl.h>

#include <QCheckBox>
#include <QOpenGLContext>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QLabel>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QListWidget>

#include "common/shell/opengl_panel.h"
#include "common/shell/playback.h"
#include "common/shell/toolkit.h"
#include "common/shell/windowed_program.h"
#include "common/shell/visualization_window.h"
#include "common/views/result_views.h"
#include "dadidavi/program.h"
#include "direction_gyro/windows/main_window.h"
#include "direction_gyro/windows/scene.h"
#include "direction_gyro/windows/startup.h"
#include "gyroaccel_sim/program.h"
#include "table_family/core/parameter_file.h"
#include "table_family/windows/main_window.h"
#include "table_family/windows/startup.h"

using namespace table_family;
using namespace shell;
using namespace views;

namespace {

// The scene's own drawing, finished by the GPU (or llvmpipe) before the clock stops.
void scenePaint(benchmark::State& state, const TableProgram& program)
{
    const std::string folder = std::string(GYRO_SOURCE_DIR) + "/" + program.instrument.program;
    TableWindows w = createTableWindows(program, folder);
    w.main->show();
    if (!w.main->runModel()) {
        state.SkipWithError("run refused");
        return;
    }
    w.visualization->show();
    if (!QTest::qWaitForWindowExposed(w.visualization.get())) {
        state.SkipWithError("no window");
        return;
    }
    OpenGLPanel& panel = *w.visualization->panel;
    const int last = w.main->controller().series().shown() - 1;
    int index = 0;
    for (auto _ : state) {
        w.playback->setIndex(index);
        index = index + 1 < last ? index + 1 : 0;
        panel.makeCurrent();
        panel.OnPaint();
        glFinish();
        panel.doneCurrent();
    }
    // The whole synchronous repaint, composition included, once for reference.
    w.visualization->hide();
    w.main->hide();
}

void fullRepaint(benchmark::State& state, const TableProgram& program)
{
    const std::string folder = std::string(GYRO_SOURCE_DIR) + "/" + program.instrument.program;
    TableWindows w = createTableWindows(program, folder);
    w.main->show();
    w.main->runModel();
    w.visualization->show();
    (void)QTest::qWaitForWindowExposed(w.visualization.get());
    for (auto _ : state) {
        w.main->playbackTick();   // one playback tick: next sample, label, repaint
        if (w.playback->atEnd())
            w.playback->setIndex(0);
    }
    w.visualization->hide();
    w.main->hide();
}

// The graphs window with every curve checked over a long run: stopTime raised
// tenfold gives tens of thousands of samples.
void graphsPaint(benchmark::State& state, const TableProgram& program, float stopTimeFactor)
{
    // The default file with its stopTime raised, in a folder of its own.
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("gyro_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / program.instrument.parameterFile;
    std::vector<float> values(program.instrument.rows.size());
    table_family::readParameterFile(fs::path(GYRO_SOURCE_DIR) / program.instrument.program / program.instrument.parameterFile,
                              values);
    values[2] *= stopTimeFactor;
    table_family::writeParameterFile(file, program.instrument.rows, values);
    TableWindows w = createTableWindows(program, folder);
    w.main->show();
    fs::remove_all(folder);
    if (!w.main->runModel()) {
        state.SkipWithError("run refused");
        return;
    }
    for (int i = 0; i < w.chooser->count(); ++i)
        w.chooser->curveList->item(i)->setCheckState(Qt::Checked);
    w.graphs->markersBox->setChecked(true);
    w.graphs->show();
    (void)QTest::qWaitForWindowExposed(w.graphs.get());
    OpenGLPanel& panel = *w.graphs->panel;
    for (auto _ : state) {
        panel.makeCurrent();
        panel.OnPaint();
        glFinish();
        panel.doneCurrent();
    }
    state.counters["samples"] = w.main->controller().series().shown();
    state.counters["curves"] = w.chooser->count();
    w.graphs->hide();
}

// A direction-gyro scene late in its default run, with the gimbal and the hodograph
// on, so that the frames, arrows and a long hodograph are all drawn.
void directionGyroScenePaint(benchmark::State& state, const direction_gyro::WindowsProgram& program)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("gyro_bench_dg_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path source = fs::path(GYRO_SOURCE_DIR) / program.core.program;
    const std::string withGimbal =
        std::string(program.core.program) + program.core.suffix(direction_gyro::GimbalVariant::with);
    fs::copy_file(source / withGimbal, folder / withGimbal, fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(GYRO_SOURCE_DIR) / "direction_gyro" / "textur1.bmp", folder / "textur1.bmp",
                  fs::copy_options::overwrite_existing);
    direction_gyro::Windows w =
        direction_gyro::createWindows(program, folder / (std::string(program.core.program) + ".exe"));
    w.main->show();
    w.main->withGimbal->click();
    const bool ran = w.main->loadAndRun();
    fs::remove_all(folder);
    if (!ran) {
        state.SkipWithError("run refused");
        return;
    }
    qobject_cast<QCheckBox*>(w.visualization->choiceWidgets().at(0))->setChecked(true);   // the hodograph
    w.visualization->show();
    (void)QTest::qWaitForWindowExposed(w.visualization.get());
    OpenGLPanel& panel = *w.visualization->panel;
    const int last = w.main->controller().series().shown() - 1;
    int index = last * 9 / 10;
    for (auto _ : state) {
        w.playback->setIndex(index);
        index = index + 1 < last ? index + 1 : last * 9 / 10;
        panel.makeCurrent();
        panel.OnPaint();
        glFinish();
        panel.doneCurrent();
    }
    state.counters["hodograph_points"] = index;
    w.visualization->hide();
    w.main->hide();
}

// Playback in a real window at the fastest speed for a few seconds, the event loop
// running as in the program, after half a second of warming up (the software
// rasterizer compiles its shaders at the first frames): the samples shown per
// second, each painted in its own frame, against the nominal rate, and how many
// frames showed a time label other than the painted sample's time.
void realPlayback(benchmark::State& state, VisualizationWindow& window, Playback& playback, double printStep)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("no window");
        return;
    }
    window.speedBar->setValue(window.speedBar->maximum());
    OpenGLPanel& panel = *window.panel;
    QElapsedTimer clock;
    std::vector<std::pair<int, qint64>> painted;   // sample and time of each frame
    int labelOff = 0;
    const std::function<void()> paint = panel.OnPaint;
    panel.OnPaint = [&] {
        paint();
        painted.emplace_back(playback.index(), clock.nsecsElapsed());
        // The label as the same frame shows it, to the digits it shows.
        const QString label = window.timeLabel->text().section(' ', -1);
        const int decimals = std::max<int>(0, static_cast<int>(label.size()) - label.indexOf(QRegularExpression("[.,]")) - 1);
        try {
            if (std::fabs(StrToFloat(label) - playback.index() * printStep) > 0.6 * std::pow(10.0, -decimals))
                ++labelOff;
        } catch (const std::exception&) {
            ++labelOff;
        }
    };
    auto play = [&](int milliseconds) {
        QEventLoop loop;   // as the program's own (QTest::qWait sleeps between events)
        QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        playback.play();
        loop.exec();
        playback.stop();
    };
    double perSecond = 0;
    for (auto _ : state) {
        playback.setIndex(0);
        play(500);
        painted.clear();
        labelOff = 0;
        clock.start();
        play(3000);
        state.SetIterationTime(clock.elapsed() / 1000.0);
        int distinct = 0;
        for (std::size_t i = 0; i < painted.size(); ++i)
            distinct += i == 0 || painted[i].first != painted[i - 1].first;
        if (painted.size() > 1)
            perSecond = (distinct - 1) / ((painted.back().second - painted.front().second) * 1e-9);
    }
    panel.OnPaint = paint;
    state.counters["samples_per_s"] = perSecond;
    state.counters["nominal_per_s"] = 1000.0 / playback.interval();
    state.counters["frames"] = static_cast<double>(painted.size());
    state.counters["label_off"] = labelOff;
    window.hide();
}

} // namespace

int main(int argc, char** argv)
{
    requestCompatibilityOpenGL();
    ToolkitApplication app(argc, argv);
    std::vector<std::pair<std::string, const TableProgram*>> programs;
    std::vector<const direction_gyro::WindowsProgram*> directionGyros;
    for (const shell::WindowedProgram* program : shell::windowedPrograms()) {
        if (program->table)
            programs.emplace_back(program->core.name, program->table);
        else
            directionGyros.push_back(program->directionGyro);
    }
    for (const auto& [name, program] : programs) {
        benchmark::RegisterBenchmark((std::string("scene_paint/") + name).c_str(),
                                     [program = program](benchmark::State& s) { scenePaint(s, *program); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("playback_tick/") + name).c_str(),
                                     [program = program](benchmark::State& s) { fullRepaint(s, *program); })
            ->Unit(benchmark::kMillisecond);
    }
    for (const direction_gyro::WindowsProgram* program : directionGyros)
        benchmark::RegisterBenchmark((std::string("scene_paint/") + program->core.program + "_gimbal_hodograph").c_str(),
                                     [program](benchmark::State& s) { directionGyroScenePaint(s, *program); })
            ->Unit(benchmark::kMillisecond);
    for (const auto& [name, program] : programs)
        benchmark::RegisterBenchmark((std::string("real_playback/") + name).c_str(), [program = program](benchmark::State& s) {
            const std::string folder = std::string(GYRO_SOURCE_DIR) + "/" + program->instrument.program;
            TableWindows w = createTableWindows(*program, folder);
            w.main->show();
            if (!w.main->runModel())
                return s.SkipWithError("run refused");
            realPlayback(s, *w.visualization, *w.playback, w.main->controller().runSettings().printStep);
            w.main->hide();
        })->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
    for (const direction_gyro::WindowsProgram* program : directionGyros)
        benchmark::RegisterBenchmark((std::string("real_playback/") + program->core.program).c_str(), [program](benchmark::State& s) {
            namespace fs = std::filesystem;
            const fs::path folder = fs::path(GYRO_SOURCE_DIR) / program->core.program;
            direction_gyro::Windows w =
                direction_gyro::createWindows(*program, folder / (std::string(program->core.program) + ".exe"));
            w.main->show();
            if (!(w.main->loadAndRun()))
                return s.SkipWithError("run refused");
            realPlayback(s, *w.visualization, *w.playback, w.main->params().P[direction_gyro::printStep]);
            w.main->hide();
        })->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("graphs_paint/gyroaccel_sim", [](benchmark::State& s) {
        graphsPaint(s, gyroaccel::windowsDescription(), 1);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("graphs_paint/dadidavi", [](benchmark::State& s) {
        graphsPaint(s, dadidavi::windowsDescription(), 1);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("graphs_paint/dadidavi_long", [](benchmark::State& s) {
        graphsPaint(s, dadidavi::windowsDescription(), 10);
    })->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
