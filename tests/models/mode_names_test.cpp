// Modes named by what their eigenvectors move: each named coordinate, the two elements
// of a group in phase or in anti-phase, the role the coordinates play; and the names
// the three table programs' modes get, tied to the physics each coordinate has alone.
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/kernel/oscillations.h"
#include "dadidavi/model.h"
#include "dadidavi/parameters.h"
#include "gimbal_sim/model.h"
#include "gimbal_sim/parameters.h"
#include "gyroaccel_sim/model.h"
#include "tests/models/model_fixture.h"

using namespace kernel;
using C = std::complex<double>;

TEST(ModeNames, FollowTheCoordinatesTheEigenvectorMoves)
{
    // A state of four coordinates: a frame's angle (its displacement 10 times the angle),
    // two elements of one group, and a coordinate no mode is named by.
    const std::vector<ModeCoordinate> coordinates = {
        {.state = 0, .name = "рамки", .group = nullptr, .role = "выход", .scale = 10},
        {.state = 1, .name = "ЧЭ 1", .group = "ЧЭ 1 и 2", .role = "привод"},
        {.state = 2, .name = "ЧЭ 2", .group = "ЧЭ 1 и 2", .role = "привод"},
    };
    struct Case {
        std::vector<C> vector;
        const char* name;
    };
    const C i(0, 1);
    for (const Case& c : std::vector<Case>{
             {{0.1, 0.01, 0, 5}, "Колебания рамки (выход)"},                     // the frame's 1 against 0.01
             {{0, 1, 1.0 * std::exp(0.3 * i), 0}, "Колебания ЧЭ 1 и 2 в фазе (привод)"},
             {{0, 1, -0.9, 0}, "Колебания ЧЭ 1 и 2 в противофазе (привод)"},
             {{0, 1, 0.8 * i, 0}, "Колебания ЧЭ 1 и 2 (привод)"},             // a quarter period apart
             {{0, 0.1, 1, 0}, "Колебания ЧЭ 2 (привод)"},
             {{0.05, 1, -1, 0}, "Колебания рамки и ЧЭ 1 и 2 в противофазе"},   // roles differ: none said
             {{0, 0, 0, 1}, "Собственное колебание 1"}}) {
        const Eigenmode mode{{-1, 100}, c.vector};
        const Dynamics d = dynamicsOf(std::span(&mode, 1), {}, coordinates);
        ASSERT_EQ(d.modes.size(), 1u);
        EXPECT_EQ(d.modes.front().name, c.name);
    }
}

namespace {

std::vector<std::string> namesOf(const Dynamics& d)
{
    std::vector<std::string> names;
    for (const Mode& m : d.modes)
        names.push_back(m.name);
    return names;
}

const Mode& modeNamed(const Dynamics& d, const std::string& name)
{
    const auto found = std::ranges::find(d.modes, name, &Mode::name);
    if (found == d.modes.end())
        throw std::runtime_error("no mode " + name + " in\n" + dynamicsSummary(d));
    return *found;
}

} // namespace

// gimbal_sim's two modes lie 0.8 1/s apart, both tuned to the drive: the frame's, driven,
// decays at its own damping over the frame's and the plate's inertia about X; the plate's
// at its damping over its inertia about Y.
TEST(ModeNames, GimbalSimNamesTheFrameAndThePlateByTheirOwnDecay)
{
    using namespace gimbal;
    const InstrumentResults shipped = runInstrumentWith(instrument());
    const Dynamics d = table_family::dynamicsOf(instrument(), shipped.held);
    EXPECT_EQ(namesOf(d), (std::vector<std::string>{"Колебания ЧЭ по beta (чувствительность)",
                                                    "Колебания рамки по alfa (привод)"}));
    auto p = [&](Param i) { return static_cast<double>(shipped.held[i]); };
    const double frame = p(dampAlfa) / (2 * (p(inertiaElemX) + p(dInertiaElemX) + p(inertiaFrameX) + p(dInertiaFrameX)));
    const double plate = p(dampBeta) / (2 * (p(inertiaElemY) + p(dInertiaElemY)));
    EXPECT_NEAR(modeNamed(d, "Колебания рамки по alfa (привод)").decayRate(), frame, 0.01 * frame);
    EXPECT_NEAR(modeNamed(d, "Колебания ЧЭ по beta (чувствительность)").decayRate(), plate, 0.01 * plate);
}

// dadidavi's drive (the elements along X in anti-phase) and its sense (along Y in
// anti-phase, turning the frame) lie 11 1/s apart near 62 800 1/s, the split that sets
// the gyro's gain: each has its own name, and neither is the elements moving together.
TEST(ModeNames, DadidaviTellsTheDriveFromTheSenseMode)
{
    using namespace dadidavi;
    const InstrumentResults shipped = runInstrumentWith(instrument());
    const Dynamics d = table_family::dynamicsOf(instrument(), shipped.held);
    const Mode& drive = modeNamed(d, "Колебания ЧЭ 1 и 2 по X в противофазе (привод)");
    const Mode& together = modeNamed(d, "Колебания ЧЭ 1 и 2 по X в фазе (привод)");
    const auto sense = std::ranges::min_element(d.modes, {}, [&](const Mode& m) {
        return m.name == drive.name || m.name == together.name ? 1e300 : std::abs(m.omega() - drive.omega());
    });
    EXPECT_EQ(sense->name, "Колебания ЧЭ 1 и 2 по Y в противофазе и рамки по Fi (чувствительность)");
    EXPECT_NEAR(sense->omega() - drive.omega(), 11.1, 0.5);
    modeNamed(d, "Колебания ЧЭ 1 и 2 по Y в фазе (чувствительность)");
}

// What the summary states of the frame's mode is what a run shows: driven at its
// resonance from rest, the frame's swing grows as 1 − e^(−t/τ) towards its steady
// amplitude, and τ is the mode's stated time constant (within 2 %).
TEST(ModeNames, GimbalSimFramesTimeConstantIsTheRisingSwingsOne)
{
    using namespace gimbal;
    const InstrumentResults run = runInstrumentWith(instrument(), [](table_family::ParameterSet& held) {
        held[calcStep] = 1e-5f;   // a hundred samples a period: the swing's peaks read to 0.05 %
        held[printStep] = 1e-5f;
    });
    const Dynamics d = table_family::dynamicsOf(instrument(), run.held);
    const Mode& frame = modeNamed(d, "Колебания рамки по alfa (привод)");
    const double tau = 1 / frame.decayRate(), period = 2 * std::numbers::pi / frame.omega();
    const double spacing = run.held[printStep];
    auto swingAt = [&](double t) {   // the largest |Alfa| within a period about t
        const int from = static_cast<int>((t - period / 2) / spacing), to = static_cast<int>((t + period / 2) / spacing);
        double m = 0;
        for (int k = from; k <= to; ++k)
            m = std::max(m, std::abs(run[1][k]));
        return m;
    };
    const double steady = swingAt(run.held[stopTime] - period);
    ASSERT_GT(run.held[stopTime], 8 * tau);   // the start has died out by then
    for (const double t : {0.5 * tau, tau, 1.5 * tau}) {
        const double measured = -t / std::log(1 - swingAt(t) / steady);
        EXPECT_NEAR(measured, tau, 0.02 * tau) << "at t = " << t;
    }
}
