/*
 * Draws the gyro with OpenGL at one recorded sample and makes the read-out texts beside it.
 * initialize() loads the rim texture once a GL context is current. readouts() formats the sample's
 * values and also sets the two force arrows, which paint() then draws as they were last left.
 * paint() works through nested matrices: the fixed axes and the hodograph first, then the outer
 * frame turned by alfa, inside it the inner frame turned by beta, and inside both the rotor. Sizes
 * and placements that differ between programs come from the layout, which is held by reference and
 * must outlive the scene.
 */
#include "direction_gyro/windows/scene.h"


#include "common/shell/opengl_panel.h"
#include "common/shell/scene_kit.h"
#include "common/shell/toolkit.h"

using namespace kernel;
using namespace shell;

namespace direction_gyro {

namespace {

// Multiplies the steps onto the current matrix in list order, so the last step acts on the drawn
// shape first. The matrix is not saved here: a caller that wants it back pushes it before.
void apply(const Placement& placement)
{
    for (const Transform& t : placement) {
        if (t.kind == Transform::translate)
            glTranslatef(t.x, t.y, t.z);
        else
            glRotatef(t.a, t.x, t.y, t.z);
    }
}

// A layout's stacks or loops, 0 meaning as many as the shape's slices.
int divisions(int fromLayout, int slices)
{
    return fromLayout > 0 ? fromLayout : slices;
}

void rotateAbout(float degrees, const std::array<float, 3>& axis)
{
    glRotatef(degrees, axis[0], axis[1], axis[2]);
}

// Kept in the same order as readoutValues below, so that text i of readouts() belongs to name i; a
// new read-out needs an entry at the same place in both.
const char* const readoutLabelNames[] = {"alfaReadout", "alfaRateReadout", "betaReadout", "betaRateReadout", "dampingReadout", "forceBetaReadout", "forceAlfaReadout"};
// Prefix and series of each read-out after the time; "рад/c" ends in a Latin c.
const struct {
    const char* prefix;
    int series;
} readoutValues[] = {{"Угол alfa, рад ", series::alfa},          {"Угол alfast, рад/c ", series::alfaRate},
                     {"Угол beta, рад ", series::beta},          {"Угол betast, рад/c ", series::betaRate},
                     {"Демпфирование ", series::damping},        {"Вынужд. сила по beta ", series::forceBeta},
                     {"Вынужд. сила по alfa ", series::forceAlfa}};

} // namespace

Scene::Scene(const SceneLayout& layout, std::function<bool()> withGimbal, std::filesystem::path folder)
    : layout_(layout), withGimbal_(std::move(withGimbal)), folder_(std::move(folder))
{
}

Scene::~Scene() = default;

// The position in this list is the index into SceneFrame::choices: paint() tests entry 0 for the
// hodograph.
std::vector<SceneChoice> Scene::choices() const
{
    return {{.name = "hodographBox", .caption = "Отображать годограф", .items = {}}};
}

std::vector<const char*> Scene::readoutNames() const
{
    return {std::begin(readoutLabelNames), std::end(readoutLabelNames)};
}

void Scene::initialize(OpenGLPanel&)
{
    // The rotor's rim texture, when its picture can be read; the scene is drawn
    // untextured otherwise, and nothing is said.
    const auto picture = LoadBMPTexture(folder_ / "textur1.bmp", true);
    // texture_ stays 0, which drawRotor() takes as the sign to draw the rim plain.
    if (!picture)
        return;
    BMPTexture pixels = *picture;
    // Every fourth byte is the alpha. GL_DECAL below mixes texture and surface colour by it, so
    // 128 of 255 gives about half of each and the shading still shows; a picture of three
    // components has no alpha and covers the colour fully.
    if (pixels.components == 4)
        for (std::size_t i = 3; i < pixels.pixels.size(); i += 4)
            pixels.pixels[i] = 128;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are read without padding. With GL's default of 4, a row of 5 three-byte pixels, 15
    // bytes, would be read as 16 and each following row would slip.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Needed because only level 0 is supplied: the default minifying filter wants mipmaps, and
    // without them GL would leave the texture unapplied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glTexImage2D(GL_TEXTURE_2D, 0, pixels.components, pixels.width, pixels.height, 0, pixels.format, pixels.type,
                 pixels.pixels.data());
    texture_ = name;
}

// Has a side effect that paint() relies on: the arrows' scale and direction are set here, so it
// must run for a sample before that sample is painted. playIndex must be a valid index into the
// recorded series.
std::vector<QString> Scene::readouts(const SceneFrame& frame)
{
    const int k = frame.playIndex;
    std::vector<QString> texts;
    for (const auto& value : readoutValues)
        texts.push_back(QString::fromUtf8(value.prefix) +
                        FloatToStrF(frame.series[value.series][k], FloatFormat::number, 5, 3));
    // The forcing arrows follow the shown sample.
    updateForceArrow(betaArrow_, frame.series[series::forceBeta][k], frame.series.stats[series::forceBeta]);
    updateForceArrow(alfaArrow_, frame.series[series::forceAlfa][k], frame.series.stats[series::forceAlfa]);
    return texts;
}

// Gives one text per read-out, in the order of readouts() and with the same format arguments; a
// change of format there has to be made here too.
std::vector<QString> Scene::widestReadouts() const
{
    // A recorded value is finite and below FLT_MAX; the longest of its texts is among
    // these (eights: the widest digit where digits differ).
    QString widest;
    for (const double probe : {-8.8888888e37, -88888.8888, -8888.8888, -8.8888888e-37, -0.00888888}) {
        const QString text = FloatToStrF(probe, FloatFormat::number, 5, 3);
        if (text.size() > widest.size())
            widest = text;
    }
    std::vector<QString> texts;
    for (const auto& value : readoutValues)
        texts.push_back(QString::fromUtf8(value.prefix) + widest);
    return texts;
}

void Scene::setLights()
{
    // Set with the model-view at identity, before the view turns.
    setTwoSidedLight({{0, 10, 100, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}});
}

void Scene::paint(const SceneFrame& frame)
{
    // Asked once per painting, so that stand, frames and rotor agree on the variant within one
    // picture.
    const bool withGimbal = withGimbal_();
    // The fixed axes: lines, then their letters (xi, eta, zeta in the Symbol face).
    glColor3f(0, 0, 0);
    glBegin(GL_LINES);
    glVertex3f(-95, 0, 0);
    glVertex3f(95, 0, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 95, 0);
    glVertex3f(0, 0, -95);
    glVertex3f(0, 0, 95);
    glEnd();
    // The letters are drawn unlit to keep the plain black set above; the solids that follow need
    // the light again.
    glDisable(GL_LIGHTING);
    const OpenGLFont2D* greek = greek_.get(frame.panel, frame.symbolFont);
    drawTextAt(frame.panel, greek, 97, -4, 0, "x");
    // The scene's vertical y axis carries zeta and its z axis eta, so the letters do not follow
    // GL's own axis names.
    drawTextAt(frame.panel, greek, -3, 97, 0, "z");
    drawTextAt(frame.panel, greek, 0, -4, 97, "h");
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);

    if (withGimbal && layout_.stand) {
        glPushMatrix();
        glColor3f(0.3f, 1, 0);
        glTranslatef(0, -40, 0);
        // Turns local z upwards: the post runs from its foot at y = -40 to y = -30, with the box
        // at the foot.
        glRotatef(90, -1, 0, 0);
        cylinder(2, 2, 10, 50);
        drawBox(5, 5, 1, Normals::outward);
        glPopMatrix();
    }
    if (!frame.choices.empty() && frame.choices[0] == 1)   // "Отображать годограф"
        drawHodograph(frame);

    // From here the turns add up: what is drawn after the alfa turn moves with the outer frame,
    // what is drawn after the beta turn moves with both. Swapping the two turns would change the
    // gimbal's geometry, not just the drawing order.
    glPushMatrix();
    const int k = frame.playIndex;
    rotateAbout(sceneDegrees(frame.series[series::alfa][k]), layout_.outerFrameAxis);
    frame.panel.LineWidth(1);
    if (withGimbal)
        drawFrame(frame, true);
    rotateAbout(sceneDegrees(frame.series[series::beta][k]), layout_.innerFrameAxis);
    if (withGimbal)
        drawFrame(frame, false);
    drawRotor(frame, withGimbal);
    glPopMatrix();
}

// Called before the frames' turns are applied, so the curve lies in the fixed axes and does not
// move with the gimbal.
void Scene::drawHodograph(const SceneFrame& frame) const
{
    const auto points =
        hodographPoints(layout_, frame.series[series::alfa], frame.series[series::beta], frame.playIndex);
    glPushMatrix();
    glColor3f(0.7f, 0.7f, 0);
    frame.panel.LineWidth(2);
    apply(layout_.hodographFrame);
    glBegin(GL_LINE_STRIP);
    for (const auto& p : points)
        glVertex3f(p[0], p[1], p[2]);
    glEnd();
    glPopMatrix();
    // Back to the thin width, which line drawing after the curve expects.
    frame.panel.LineWidth(1);
}

void Scene::drawFrame(const SceneFrame& frame, bool outer) const
{
    // The amplitude set in the parameters, not the force at this sample, decides whether there is
    // an arrow at all.
    const float amplitude = frame.parameters[outer ? forcedAmpAlfa : forcedAmpBeta];
    const ForceArrow& arrow = outer ? alfaArrow_ : betaArrow_;
    if (amplitude != 0.0f) {
        glPushMatrix();
        // arrow.positive serves as an index: entry 0 places the arrow for a negative force, entry
        // 1 for a positive one.
        apply(outer ? layout_.alfaArrow[arrow.positive] : layout_.betaArrow[arrow.positive]);
        drawForceArrow(arrow.scale);
        glPopMatrix();
    }
    glColor3f(0.3f, 1, 0);
    glPushMatrix();
    if (outer) {
        apply(layout_.outerRing);
        drawFrameRing({35, 30, 33, 28, 2, FrameRing::Plane::xy}, Normals::outward);
    } else {
        apply(layout_.innerRing);
        const auto [X, Y] = layout_.innerRingHalfSizes;
        // The opening is 2 smaller than the outside in both half sizes, as with the outer ring's
        // 35 to 33 and 30 to 28.
        drawFrameRing({X, Y, X - 2, Y - 2, 2, FrameRing::Plane::xy}, Normals::outward);
    }
    glPopMatrix();
    if (!outer) {
        glPushMatrix();
        apply(layout_.firstStub);
        cylinder(1, 1, 5, 50);
        // Applied on top of firstStub with no pop between, so the second placement is relative to
        // the first stub, not to the frame.
        apply(layout_.secondStub);
        cylinder(1, 1, 5, 50);
        glPopMatrix();
    }
}

// Moves the current matrix, so the caller saves it. With s = 0.5 the shaft runs from z = 5 to 10
// and the head from 10 to 12; with s = 1 the shaft starts at 0 and the tip stays at 12.
void Scene::drawForceArrow(float s) const
{
    glColor3f(0, 0, 1);
    glTranslatef(0, 0, 10 - 10 * s);
    // The shaft's length follows the force: drawn afresh, not from a list.
    drawCylinder(1, 1, 10 * s, 20, divisions(layout_.cylinderStacks, 20));
    glTranslatef(0, 0, 10 * s);
    cylinder(2, 0, 2, 20);
    disk(0, 0.1, 20);
}

// Goes through the compiled shapes, so it suits fixed sizes only; a size that changes with the
// sample is drawn directly, as the arrow's shaft is.
void Scene::cylinder(double base, double top, double height, int slices, bool textured) const
{
    shapes_.cylinder(base, top, height, slices, divisions(layout_.cylinderStacks, slices), textured);
}

void Scene::disk(double inner, double outer, int slices) const
{
    shapes_.disk(inner, outer, slices, divisions(layout_.diskLoops, slices));
}

void Scene::drawRotor(const SceneFrame& frame, bool withGimbal) const
{
    apply(layout_.rotorAxis);   // the rotor axis is local z from here on
    // Centres the 50 long axle on the gimbal's centre, from -25 to 25. Everything below counts
    // from this shifted start, mass.z included.
    if (withGimbal)
        glTranslatef(0, 0, -25);
    const UnbalanceMass mass = unbalanceMass(withGimbal, frame.parameters[unbalanceArm]);
    if (mass.drawn) {
        glColor3f(0.2f, 0.2f, 0.2f);
        if (mass.lineToIt) {
            glBegin(GL_LINES);
            glVertex3f(0, 0, 0);
            glVertex3f(0, 0, mass.z);
            glEnd();
        }
        glPushMatrix();
        glTranslatef(0, 0, mass.z);
        shapes_.sphere(2, layout_.massDivisions, layout_.massDivisions);
        glPopMatrix();
    }

    glColor3f(0.3f, 1, 0);
    cylinder(1, 1, 50, 50);
    glColor3f(0.5f, 0.5f, 0.5f);
    glBegin(GL_LINES);
    glVertex3f(0, 0, 0);
    // Both variants end at 80 along the axis: 105 - 25 with the gimbal, 80 without.
    glVertex3f(0, 0, withGimbal ? 105 : 80);
    glEnd();

    // The rim, textured: only it takes the texture, so every other part keeps its
    // own colour.
    glTranslatef(0, 0, 20);
    const float momentum = frame.parameters[rotorMomentum];
    // The spin angle is worked out from the momentum and the sample number, not read from a
    // recorded series.
    glRotatef(rotorSpinDegrees(momentum, frame.playIndex), 0, 0, 1);
    glColor3f(1, 1, 1);
    if (texture_ != 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    cylinder(15, 15, 10, 50, true);
    // Done whether or not a texture was bound, so the end disks and the arrow keep their own
    // colours.
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.5f, 0.5f, 0.5f);
    glPushMatrix();
    glTranslatef(0, 0, 10);
    disk(0, 15, 20);
    glPopMatrix();
    disk(0, 15, 20);

    if (momentum != 0.0f) {
        // The angular momentum along the spin axis.
        glColor3f(1, 0, 0);
        // Counted from the rim's start at 20: the shaft begins at 55 along the axle, beyond its
        // end at 50, and the tip is at 55 + 5 + 2 = 62.
        glTranslatef(0, 0, 35);
        cylinder(1, 1, 5, 20);
        glTranslatef(0, 0, 5);
        cylinder(2, 0, 2, 20);
        disk(0, 2, 20);
    }
}

} // namespace direction_gyro
