#include "direction_gyro/windows/scene.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QLabel>

#include "common/shell/opengl_panel.h"
#include "common/shell/scene_kit.h"
#include "common/shell/toolkit.h"

using namespace kernel;

namespace direction_gyro {

namespace {

void apply(const Placement& placement)
{
    for (const Transform& t : placement) {
        if (t.kind == Transform::translate)
            glTranslatef(t.x, t.y, t.z);
        else
            glRotatef(t.a, t.x, t.y, t.z);
    }
}

void rotateAbout(float degrees, const std::array<float, 3>& axis)
{
    glRotatef(degrees, axis[0], axis[1], axis[2]);
}

// A rectangular bar frame in the plane z = 0: outer edge +-X by +-Y, inner edge 2
// less, 4 thick.
void drawFrameRing(float X, float Y)
{
    const float x = X - 2, y = Y - 2;
    const float outer[5][2] = {{X, Y}, {-X, Y}, {-X, -Y}, {X, -Y}, {X, Y}};
    const float inner[5][2] = {{x, y}, {-x, y}, {-x, -y}, {x, -y}, {x, y}};
    auto sides = [](const float (&edge)[5][2], float normalSign) {
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i < 5; ++i) {
            // Normal of the face that starts at this corner: outward or into the opening.
            const int j = i < 4 ? i : 0;
            const float nx = edge[j][0] == edge[j + 1][0] ? (edge[j][0] > 0 ? 1.0f : -1.0f) : 0.0f;
            const float ny = edge[j][1] == edge[j + 1][1] ? (edge[j][1] > 0 ? 1.0f : -1.0f) : 0.0f;
            glNormal3f(normalSign * nx, normalSign * ny, 0);
            glVertex3f(edge[i][0], edge[i][1], -2);
            glVertex3f(edge[i][0], edge[i][1], 2);
        }
        glEnd();
    };
    sides(outer, 1);
    sides(inner, -1);
    for (const float z : {2.0f, -2.0f}) {
        glNormal3f(0, 0, z > 0 ? 1.0f : -1.0f);
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i < 5; ++i) {
            glVertex3f(outer[i][0], outer[i][1], z);
            glVertex3f(inner[i][0], inner[i][1], z);
        }
        glEnd();
    }
}

// The closed box from (-A, -B, -C) to (A, B, C).
void drawHalfBox(float A, float B, float C)
{
    const float faces[6][4][3] = {
        {{A, -B, -C}, {A, B, -C}, {A, B, C}, {A, -B, C}},     {{-A, -B, C}, {-A, B, C}, {-A, B, -C}, {-A, -B, -C}},
        {{-A, B, -C}, {-A, B, C}, {A, B, C}, {A, B, -C}},     {{-A, -B, C}, {-A, -B, -C}, {A, -B, -C}, {A, -B, C}},
        {{-A, -B, C}, {A, -B, C}, {A, B, C}, {-A, B, C}},     {{A, -B, -C}, {-A, -B, -C}, {-A, B, -C}, {A, B, -C}},
    };
    const float normals[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    glBegin(GL_QUADS);
    for (int f = 0; f < 6; ++f) {
        glNormal3fv(normals[f]);
        for (const auto& v : faces[f])
            glVertex3fv(v);
    }
    glEnd();
}

// A forcing arrow of scale s along local z: its tip always at z = 12, its shaft
// growing backwards from z = 10.
void drawForceArrow(GLUquadric* q, float s)
{
    glColor3f(0, 0, 1);
    glTranslatef(0, 0, 10 - 10 * s);
    gluCylinder(q, 1, 1, 10 * s, 20, 20);
    glTranslatef(0, 0, 10 * s);
    gluCylinder(q, 2, 0, 2, 20, 20);
    gluDisk(q, 0, 0.1, 20, 20);
}

const char* const readoutNames[] = {"Label2", "Label3", "Label4", "Label5", "Label6", "Label8", "Label9"};
// Prefix and series of each read-out after the time; "рад/c" ends in a Latin c.
const struct {
    const char* prefix;
    int series;
} readoutValues[] = {{"Угол alfa, рад ", 2},  {"Угол alfast, рад/c ", 0},   {"Угол beta, рад ", 3},
                     {"Угол betast, рад/c ", 1}, {"Демпфирование ", 4}, {"Вынужд. сила по beta ", 5},
                     {"Вынужд. сила по alfa ", 6}};

} // namespace

Scene::Scene(const SceneLayout& layout, std::function<bool()> withGimbal, QString folder)
    : layout_(layout), withGimbal_(std::move(withGimbal)), folder_(std::move(folder))
{
}

Scene::~Scene() = default;

void Scene::addControls(QWidget* parent, QBoxLayout* layout, const std::function<void()>& repaint)
{
    CheckBox1 = new QCheckBox(QStringLiteral("Отображать годограф"), parent);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    QObject::connect(CheckBox1, &QCheckBox::clicked, parent, [repaint] { repaint(); });
    layout->addWidget(CheckBox1);
    for (const char* name : readoutNames) {
        auto* label = new QLabel(parent);
        label->setObjectName(QString::fromLatin1(name));
        layout->addWidget(label);
        readouts.push_back(label);
    }
}

void Scene::initialize(OpenGLPanel&)
{
    // The rotor's rim texture, when its picture can be read; the scene is drawn
    // untextured otherwise, and nothing is said.
    const auto picture = LoadBMPTexture(QDir(folder_).filePath(QStringLiteral("textur1.bmp")), true);
    if (!picture)
        return;
    BMPTexture pixels = *picture;
    if (pixels.components == 4)
        for (std::size_t i = 3; i < pixels.pixels.size(); i += 4)
            pixels.pixels[i] = 128;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glTexImage2D(GL_TEXTURE_2D, 0, pixels.components, pixels.width, pixels.height, 0, pixels.format, pixels.type,
                 pixels.pixels.data());
    texture_ = name;
}

void Scene::showReadouts(const SceneFrame& frame)
{
    const int k = frame.playIndex;
    for (std::size_t i = 0; i < readouts.size(); ++i)
        readouts[i]->setText(QString::fromUtf8(readoutValues[i].prefix) +
                             FloatToStrF(frame.series[readoutValues[i].series][k], FloatFormat::number, 5, 3));
    updateForceArrow(betaArrow_, frame.series[5][k], frame.series.stats[5]);
    updateForceArrow(alfaArrow_, frame.series[6][k], frame.series.stats[6]);
}

void Scene::setLights()
{
    // Set with the model-view at identity, before the view turns.
    setTwoSidedLight({{0, 10, 100, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}});
}

void Scene::paint(const SceneFrame& frame)
{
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
    glDisable(GL_LIGHTING);
    const OpenGLFont2D* greek = greek_.get(frame.panel, frame.symbolFont);
    drawTextAt(frame.panel, greek, 97, -4, 0, "x");
    drawTextAt(frame.panel, greek, -3, 97, 0, "z");
    drawTextAt(frame.panel, greek, 0, -4, 97, "h");
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);

    if (withGimbal && layout_.stand) {
        glPushMatrix();
        glColor3f(0.3f, 1, 0);
        glTranslatef(0, -40, 0);
        glRotatef(90, -1, 0, 0);
        cylinder(2, 2, 10, 50);
        drawHalfBox(5, 5, 1);
        glPopMatrix();
    }
    if (CheckBox1 && CheckBox1->isChecked())
        drawHodograph(frame);

    glPushMatrix();
    const int k = frame.playIndex;
    rotateAbout(sceneDegrees(frame.series[2][k]), layout_.outerFrameAxis);
    frame.panel.LineWidth(1);
    if (withGimbal)
        drawFrame(frame, true);
    rotateAbout(sceneDegrees(frame.series[3][k]), layout_.innerFrameAxis);
    if (withGimbal)
        drawFrame(frame, false);
    drawRotor(frame, withGimbal);
    glPopMatrix();
}

void Scene::drawHodograph(const SceneFrame& frame) const
{
    const auto points = hodographPoints(layout_, frame.series[2], frame.series[3], frame.playIndex);
    glPushMatrix();
    glColor3f(0.7f, 0.7f, 0);
    frame.panel.LineWidth(2);
    apply(layout_.hodographFrame);
    glBegin(GL_LINE_STRIP);
    for (const auto& p : points)
        glVertex3f(p[0], p[1], p[2]);
    glEnd();
    glPopMatrix();
    frame.panel.LineWidth(1);
}

void Scene::drawFrame(const SceneFrame& frame, bool outer) const
{
    Quadric q;
    const float amplitude = frame.parameters[outer ? forcedAmpAlfa : forcedAmpBeta];
    const ForceArrow& arrow = outer ? alfaArrow_ : betaArrow_;
    if (amplitude != 0.0f) {
        glPushMatrix();
        apply(outer ? layout_.alfaArrow[arrow.positive] : layout_.betaArrow[arrow.positive]);
        drawForceArrow(q, arrow.scale);
        glPopMatrix();
    }
    glColor3f(0.3f, 1, 0);
    glPushMatrix();
    if (outer) {
        apply(layout_.outerRing);
        drawFrameRing(35, 30);
    } else {
        apply(layout_.innerRing);
        drawFrameRing(layout_.innerRingHalfSizes[0], layout_.innerRingHalfSizes[1]);
    }
    glPopMatrix();
    if (!outer) {
        glPushMatrix();
        apply(layout_.firstStub);
        cylinder(1, 1, 5, 50);
        apply(layout_.secondStub);
        cylinder(1, 1, 5, 50);
        glPopMatrix();
    }
}

void Scene::cylinder(double base, double top, double height, int slices, bool textured) const
{
    shapes_.cylinder(base, top, height, slices, fineShapes ? slices : 1, textured);
}

void Scene::drawRotor(const SceneFrame& frame, bool withGimbal) const
{
    apply(layout_.rotorAxis);   // the rotor axis is local z from here on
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
        // Radius 2, a few pixels across: 20 × 20 shows the same ball.
        const int divisions = fineShapes ? 50 : 20;
        shapes_.sphere(2, divisions, divisions);
        glPopMatrix();
    }

    glColor3f(0.3f, 1, 0);
    cylinder(1, 1, 50, 50);
    glColor3f(0.5f, 0.5f, 0.5f);
    glBegin(GL_LINES);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, withGimbal ? 105 : 80);
    glEnd();

    // The rim, textured: only it takes the texture, so every other part keeps its
    // own colour.
    glTranslatef(0, 0, 20);
    const float momentum = frame.parameters[rotorMomentum];
    glRotatef(rotorSpinDegrees(momentum, frame.playIndex), 0, 0, 1);
    glColor3f(1, 1, 1);
    if (texture_ != 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    cylinder(15, 15, 10, 50, true);
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.5f, 0.5f, 0.5f);
    glPushMatrix();
    glTranslatef(0, 0, 10);
    shapes_.disk(0, 15, 20, 20);
    glPopMatrix();
    shapes_.disk(0, 15, 20, 20);

    if (momentum != 0.0f) {
        // The angular momentum along the spin axis.
        glColor3f(1, 0, 0);
        glTranslatef(0, 0, 35);
        cylinder(1, 1, 5, 20);
        glTranslatef(0, 0, 5);
        cylinder(2, 0, 2, 20);
        shapes_.disk(0, 2, 20, 20);
    }
}

} // namespace direction_gyro
