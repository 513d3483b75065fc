// Every shipped default file of the programs of the list, run as the programs run it: a few
// samples of every series and each series' statistics, pinned to 1e-9 relative.
//
// How the values were confirmed: an independent implementation of the models,
// written from their equations apart from this code, agreed with every series of
// these runs to about 1e-13; the physics tests beside this file check the laws the
// models follow (textbook equations, energy and momentum balances, precession and
// nutation rates). A change here means a model's output changed.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/kernel/program.h"

using namespace kernel;
namespace fs = std::filesystem;

namespace {

// Expected values for one recorded series. atSamples runs parallel to ReferenceRun::samples, so
// its entry k belongs to the sample number at position k there; adding or dropping a pinned sample
// means changing both lists together.
struct SeriesReference {
    std::vector<double> atSamples;     // the series at the pinned samples
    // The third number does double duty: besides being checked, it is the scale from which the
    // test derives the smallest tolerance for this series.
    std::array<double, 3> stats;       // min, max, maxAbs
};

// One confirmed run. Entries are found by file name, so their order in the table is free, but the
// order of the series inside an entry must be the order in which the model records them, since
// those are matched by position.
struct ReferenceRun {
    // Must equal stem() of a listed variant's file; a difference in spelling fails both tests
    // below, once as a run without a reference and once as a reference without a run.
    const char* file;                  // the default file, without ".dat"
    // Counts sample 0 too, so the last valid index is one less: 30001 recorded samples end at
    // index 30000, which is the last one pinned for that run.
    int recorded;
    // Indices into the recorded series, not times. They start at 1, so sample 0 is left unpinned,
    // and end at recorded - 1, which catches an error that has grown over the whole run.
    std::vector<int> samples;
    std::vector<SeriesReference> series;
};

// Printed from the runs with %.17g (the statistics with %.9g) when the values were
// confirmed.
const ReferenceRun referenceRuns[] = {
    {"gyroaccel_sim", 30001, {1, 10000, 20000, 30000},
     {
      {{-0.00049781454118709846, -0.22014932157213665, -0.21876161811699982, -0.2162365984477852}, {-0.364868551, 0, 0.364868551}},
      {{0.0069443458882778378, 6.1071610293118139, 2.5903923088342369, -1.1828391101497866}, {-12.8894653, 12.8257904, 12.8894653}},
      {{-99.325348556951255, -15.02356608449611, -39.228858727958944, -59.487070068271883}, {-1265.7478, 965.523438, 1265.7478}},
      {{1385.0329580963639, 64794.394262459959, 73505.548988481751, 74820.833208862357}, {-82148.7734, 81792.5234, 82148.7734}},
      {{3970.4846867184228, 3216.6451312074519, 3220.0391745153474, 3227.16147408907}, {0, 3970.48462, 3970.48462}},
     }},
    {"gimbal_sim", 3999, {1, 1333, 2666, 3998},
     {
      {{-8.6172593490271143e-10, -6.6940605630193612e-05, -3.9175288385901575e-05, 2.0728224235928777e-05}, {-7.48588573e-05, 7.48588936e-05, 7.48588936e-05}},
      {{2.4882528526288493e-05, 0.014426119021807739, 0.0072611387934369224, -0.0053288752649292333}, {-0.0156184165, 0.0156184016, 0.0156184165}},
      {{-2.3833774538978863e-05, -0.18258528515530723, 0.40104560647625515, 0.45231930466089004}, {-0.470752954, 0.470752627, 0.470752954}},
      {{0.46372279817154211, 33.002897982297952, -86.952696959984124, -92.336899889992281}, {-98.2213135, 98.2213287, 98.2213287}},
      {{0, 0, 0, 0}, {0, 0, 0}},
     }},
    {"dadidavi", 3967, {1, 1322, 2644, 3966},
     {
      {{0.35270706047867861, 11.778038435620601, -19.026566887005174, 18.859946089563209}, {-19.9413052, 19.9413166, 19.9413166}},
      {{-0.35270706047867861, -11.778038435620601, 19.026566887005174, -18.859946089563209}, {-19.9413166, 19.9413052, 19.9413166}},
      {{-1.8174776816020437e-06, -0.031722642158616213, 0.061540160396394546, -0.06944887441917072}, {-0.0706290454, 0.0686080605, 0.0706290454}},
      {{1.8174776816020437e-06, 0.031722642158616213, -0.061540160396394546, 0.06944887441917072}, {-0.0686080605, 0.0706290454, 0.0706290454}},
      {{4382.0910676672065, -1010549.813294254, 374945.05717228429, 406783.79605686979}, {-1252329.5, 1252321.75, 1252329.5}},
      {{-4382.0910676672065, 1010549.813294254, -374945.05717228429, -406783.79605686979}, {-1252321.75, 1252329.5, 1252329.5}},
      {{-0.093658027284926115, 3602.0555887249984, -1846.8829213953763, -818.54646181334022}, {-4357.61914, 4387.75488, 4387.75488}},
      {{0.093658027284926115, -3602.0555887249984, 1846.8829213953763, 818.54646181334022}, {-4387.75488, 4357.61914, 4387.75488}},
      {{3.8061096638812906e-09, 6.5131164559494405e-05, -0.00012983707659110566, 0.00014469688703135113}, {-0.000145393642, 0.000146867445, 0.000146867445}},
      {{0.00021013945209978843, -7.5222156856969633, 4.0032405452561877, 1.5965984588236561}, {-9.18824959, 9.16216183, 9.18824959}},
      {{0, 0, 0, 0}, {0, 0, 0}},
     }},
    {"orthodrome_sim_n", 1000, {1, 333, 666, 999},
     {
      {{-0.098872383677977113, 0.21673333822891103, -0.072401520062977856, 0.11511712443390341}, {-0.455201626, 0.508715034, 0.508715034}},
      {{0.48116035774538923, -0.19973652320039365, 0.033393942594604584, 0.0098581268159681299}, {-0.465064645, 0.5, 0.5}},
      {{-0.00049758037885384843, 0.12939485358090197, 0.29985647612523225, 0.46842984337874222}, {-0.0433611609, 0.468429834, 0.468429834}},
      {{0.20492191144340718, 0.1832546594255729, 0.197808008440821, 0.19322951175746572}, {0.17689389, 0.22300157, 0.22300157}},
      {{0.0059999004006385803, 0.0020353926811367273, 0.0058596828021109104, 0.0023110611364245415}, {0.00200000266, 0.00600000005, 0.00600000005}},
      {{0.0039982003247293011, -0.0033778779290211539, 0.0017050291907199601, 0.00049818782996421777}, {-0.0039999974, 0.00400000019, 0.00400000019}},
      {{0.0029996625323701165, 0.00083659280567919398, -0.0025334083484566837, -0.0022495469255082909}, {-0.0029999658, 0.00300000003, 0.00300000003}},
     }},
    {"orthodrome_sim_k_n", 1000, {1, 333, 666, 999},
     {
      {{-0.063101093671684816, 0.17074669026841097, -0.066181261248369067, 0.14243196970711186}, {-0.402232856, 0.459572375, 0.459572375}},
      {{0.48775750136244755, -0.27935244014275123, 0.12549991922423134, -0.061036246296630646}, {-0.46625945, 0.5, 0.5}},
      {{-0.00031685810501246682, 0.11414793950902145, 0.2979998276304921, 0.45563530263261254}, {-0.0534617342, 0.455635309, 0.455635309}},
      {{0.20494700550028247, 0.18087014402302981, 0.19938717683826263, 0.18801872685603835}, {0.167065024, 0.232036367, 0.232036367}},
      {{0.0059999004006385803, 0.0020353926811367273, 0.0058596828021109104, 0.0023110611364245415}, {0.00200000266, 0.00600000005, 0.00600000005}},
      {{0.0039982003247293011, -0.0033778779290211539, 0.0017050291907199601, 0.00049818782996421777}, {-0.0039999974, 0.00400000019, 0.00400000019}},
      {{0.0029996625323701165, 0.00083659280567919398, -0.0025334083484566837, -0.0022495469255082909}, {-0.0029999658, 0.00300000003, 0.00300000003}},
     }},
    {"pendulum_sim_v", 2000, {1, 666, 1333, 1999},
     {
      {{-0.0037241366552864092, 0.060865126353678488, -0.046458394808665537, 0.10545130460771736}, {-0.142355591, 0.15028286, 0.15028286}},
      {{0.0014059109294517957, 0.10150791488562265, -0.014376998609584008, -0.020613978308520475}, {-0.121735476, 0.141668126, 0.141668126}},
      {{0.14998143876498812, -0.13519980424642014, 0.023004171613130852, 0.015860122784304792}, {-0.149178416, 0.150000006, 0.150000006}},
      {{7.1869288872998997e-06, 0.083854561073189823, -0.11009321347573607, 0.14275487032385151}, {-0.15017724, 0.167666137, 0.167666137}},
      {{0.0029999876860529184, 0.0010176963405683637, 0.0029279899317771196, 0.0011582191800698638}, {0.00100000005, 0.00300000003, 0.00300000003}},
      {{0.0029994000460145569, 0.002187629096190183, 0.00013056761321261835, -0.0019557145631473858}, {-0.0029999963, 0.00300000003, 0.00300000003}},
      {{0.0019999000958139841, 0.0018596826915673705, 0.0014446609543339577, 0.00083438023029238305}, {-0.00199999753, 0.00200000009, 0.00200000009}},
     }},
    {"pendulum_sim_k_v", 2000, {1, 666, 1333, 1999},
     {
      {{-0.0023990001118104299, -0.022778053919682576, -0.034334306359595883, 0.092988715616589834}, {-0.143477574, 0.124900632, 0.143477574}},
      {{0.0011513062888623769, 0.072037471129142064, -0.04669409725936513, 0.027575475557867036}, {-0.124360703, 0.141069934, 0.141069934}},
      {{0.14998803980191253, -0.14571977541374462, 0.051655871724466548, -0.02802869449606072}, {-0.147399709, 0.150000006, 0.150000006}},
      {{5.8379728747251291e-06, 0.083947907066617339, -0.094436696495840522, 0.14172046096310184}, {-0.14212729, 0.158371627, 0.158371627}},
      {{0.0029999876860529184, 0.0010176963405683637, 0.0029279899317771196, 0.0011582191800698638}, {0.00100000005, 0.00300000003, 0.00300000003}},
      {{0.0029994000460145569, 0.002187629096190183, 0.00013056761321261835, -0.0019557145631473858}, {-0.0029999963, 0.00300000003, 0.00300000003}},
      {{0.0019999000958139841, 0.0018596826915673705, 0.0014446609543339577, 0.00083438023029238305}, {-0.00199999753, 0.00200000009, 0.00200000009}},
     }},
};

// Each way each listed program can be run, from its shipped file.
struct ListedRun {
    // Points at the description held by the program list, which this struct does not own.
    const kernel::ProgramDescription* program;
    kernel::ProgramVariant variant;
};

// Flattens programs and their variants into one list, so that a program with two variants gives
// two separate tests. The parameterised suite and the last test both build their list here and
// therefore agree on what is listed.
std::vector<ListedRun> listedRuns()
{
    std::vector<ListedRun> runs;
    for (const kernel::ProgramDescription* program : kernel::programs())
        for (const kernel::ProgramVariant& variant : program->variants)
            runs.push_back({program, variant});
    return runs;
}

// The file's name without ".dat", as the references name it.
std::string stem(const char* file)
{
    // The cut is at the last dot: "gimbal_sim.dat" gives "gimbal_sim". A name without a dot comes
    // back whole, because rfind then returns npos and substr takes everything.
    const std::string name = file;
    return name.substr(0, name.rfind('.'));
}

} // namespace

// Holds no state of its own. One test per listed run means that a failed ASSERT ends only that
// run's check and the other files are still tried.
class DefaultFileRun : public testing::TestWithParam<ListedRun> {};

// Looks up the pinned entry for the file, runs the program on it without a window, then compares
// sizes before values. The size checks are assertions because the loops below index the computed
// series and the pinned lists with the same numbers.
TEST_P(DefaultFileRun, ReproducesTheConfirmedSamplesAndStatistics)
{
    const ListedRun& listed = GetParam();
    // Found by name rather than by position, so programs can be reordered in the list without
    // touching the table.
    const auto expected = std::ranges::find_if(
        referenceRuns, [&listed](const ReferenceRun& r) { return stem(listed.variant.file) == r.file; });
    // Has to stop the test here: expected is dereferenced below, and the end iterator points at no
    // entry. This is also what a newly listed file meets until its values are pinned.
    ASSERT_NE(expected, std::end(referenceRuns)) << listed.variant.file << " has no confirmed run pinned here";
    // Points the program at its own source folder, so the file read is the shipped one and not an
    // edited copy from elsewhere.
    kernel::ProgramRunRequest request{.defaultFolder = fs::path(GYRO_SOURCE_DIR) / listed.program->name};
    // A variant may have no name; the request then keeps its default variant instead of being
    // assigned a null pointer.
    if (listed.variant.name)
        request.variant = listed.variant.name;
    kernel::ProgramRun run;
    // The result converts to true when the run failed, and there would be no series worth
    // comparing.
    ASSERT_FALSE(listed.program->run(request, run, {}));
    const SeriesSet& series = run.series;
    // Also guards the indexing below, as the largest pinned sample is recorded - 1.
    ASSERT_EQ(run.rows, expected->recorded);
    ASSERT_EQ(series.count(), static_cast<int>(expected->series.size()));
    // The allowed error is 1e-9 of the reference, but never less than 1e-12 of the series' largest
    // magnitude, so samples near a zero crossing are not held to digits lost in rounding. For the
    // reference 0.0937 in a series reaching 4387.75 the floor is 4.39, which allows 4.4e-9 instead
    // of 9.4e-11. A series that is zero throughout gets a tolerance of 0 and must match exactly,
    // which <= still accepts. A NaN fails, since its comparison is false.
    auto near = [](double value, double reference, double scale) {
        return std::fabs(value - reference) <= 1e-9 * std::max(std::fabs(reference), 1e-3 * scale);
    };
    for (int i = 0; i < series.count(); ++i) {
        const SeriesReference& e = expected->series[i];
        // The pinned maxAbs, not the computed one, so a wrong result cannot widen its own
        // tolerance.
        const double scale = e.stats[2];
        for (std::size_t k = 0; k < expected->samples.size(); ++k)
            EXPECT_PRED3(near, series[i][expected->samples[k]], e.atSamples[k], scale)
                << "series " << i << ", sample " << expected->samples[k];
        // The statistics are single precision, pinned by the float their text reads as.
        EXPECT_PRED3(near, series.stats[i].min, static_cast<float>(e.stats[0]), scale) << "series " << i << " min";
        // The cast matters: nine digits identify a float but do not equal it. In 0.364868551 the
        // rounding can reach 5e-10, about 1.4e-9 of the value, which alone would exceed the
        // tolerance if the text were compared as a double.
        EXPECT_PRED3(near, series.stats[i].max, static_cast<float>(e.stats[1]), scale) << "series " << i << " max";
        EXPECT_PRED3(near, series.stats[i].maxAbs, static_cast<float>(e.stats[2]), scale) << "series " << i << " maxAbs";
    }
}

// The third argument names the tests after their files. GoogleTest wants unique names of letters,
// digits and underscores, so the extension with its dot has to go.
INSTANTIATE_TEST_SUITE_P(Files, DefaultFileRun, testing::ValuesIn(listedRuns()),
                         [](const testing::TestParamInfo<ListedRun>& info) { return stem(info.param.variant.file); });

// The opposite direction of the check above: that one fails for a listed run without a reference,
// this one for a reference whose program or variant has left the list and which would otherwise go
// unused without notice.
TEST(ReferenceRuns, EachBelongsToAListedProgram)
{
    for (const ReferenceRun& reference : referenceRuns)
        EXPECT_TRUE(std::ranges::any_of(listedRuns(), [&reference](const ListedRun& listed) {
            // Compares a std::string with a C string by content, so the two names need not be the
            // same pointer.
            return stem(listed.variant.file) == reference.file;
        })) << reference.file;
}
