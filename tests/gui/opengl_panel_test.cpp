#include <functional>
#include <vector>

#include <GL/gl.h>
#include <GL/glu.h>

#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include "common/shell/opengl_choice.h"
#include "common/shell/opengl_panel.h"
#include "common/shell/quadrics.h"
#include "common/shell/scene_kit.h"
#include "common/shell/windowed_program.h"
#include "common/views/graphs_window.h"
#include "tests/gui/gui_helpers.h"

using namespace shell;
using namespace views;

namespace {

// A 200 x 200 panel in its own window, painting what the test asks.
class PanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        panel.setFixedSize(200, 200);
        panel.Font2D.setPixelSize(20);
        panel.OnInit = [this] {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(-100, 100, -100, 100, -100, 100);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glClearColor(1, 1, 1, 1);
            glEnable(GL_DEPTH_TEST);
            ++inits;
        };
        panel.OnPaint = [this] {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (draw)
                draw();
            ++paints;
        };
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    // The frame in logical pixels (200 x 200), whatever the screen's density.
    QImage frame()
    {
        const QImage device = panel.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        return device.scaled(200, 200, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }

    static int darkPixels(const QImage& image, const QRect& area)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    ++n;
        return n;
    }

    // Intersection over union of the dark pixels of two glyphs, each taken from
    // the top left corner of its own bounding box.
    static double glyphOverlap(const QImage& a, const QImage& b)
    {
        auto box = [](const QImage& image) {
            QRect r;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        r |= QRect(x, y, 1, 1);
            return r;
        };
        const QRect ra = box(a), rb = box(b);
        int both = 0, either = 0;
        for (int y = 0; y < std::max(ra.height(), rb.height()); ++y)
            for (int x = 0; x < std::max(ra.width(), rb.width()); ++x) {
                const bool da = x < ra.width() && y < ra.height() && qGray(a.pixel(ra.x() + x, ra.y() + y)) < 128;
                const bool db = x < rb.width() && y < rb.height() && qGray(b.pixel(rb.x() + x, rb.y() + y)) < 128;
                both += da && db;
                either += da || db;
            }
        return either ? static_cast<double>(both) / either : 0.0;
    }

    // One distant light shining towards -z, leaning by (x, y), on a yellow material.
    static void lightYellowMaterial(GLfloat x, GLfloat y)
    {
        const GLfloat light[4] = {x, y, 1, 0};
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glLightfv(GL_LIGHT0, GL_POSITION, light);
        glEnable(GL_COLOR_MATERIAL);
        glColor3f(0.9f, 0.8f, 0.3f);
    }

    static void drawText(OpenGLPanel& p, const OpenGLFont2D* font, float x, float y, const char* text)
    {
        glDisable(GL_LIGHTING);
        glColor3f(0, 0, 0);
        glRasterPos3f(x, y, 0);
        p.Draw2DText(font, text);
    }

    OpenGLPanel panel;
    std::function<void()> draw;
    int inits = 0;
    int paints = 0;
};

} // namespace

TEST_F(PanelTest, RepaintDrawsAtOnceAndInitRunsOnce)
{
    const int before = paints;
    panel.Repaint();
    EXPECT_EQ(paints, before + 1);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(panel.devicePixelWidth(), static_cast<int>(200 * panel.devicePixelRatioF()));
}

// What the window system shows, not only what the panel drew: the picture reaches
// the screen, opaque even where the drawing left the alpha below one.
TEST_F(PanelTest, ThePictureReachesTheScreen)
{
    draw = [] {
        glClearColor(0.8f, 0.1f, 0.1f, 0.25f);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    panel.Repaint();
    QTest::qWait(100);
    const QImage shown = panel.screen()->grabWindow(panel.winId()).toImage();
    ASSERT_FALSE(shown.isNull());
    const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    EXPECT_NEAR(centre.red(), 204, 2);
    EXPECT_NEAR(centre.green(), 26, 2);
    EXPECT_NEAR(centre.blue(), 26, 2);
    EXPECT_EQ(frame().pixelColor(100, 100), centre);
}

TEST_F(PanelTest, LitSphereIsShadedAndTextIsDrawnWhereItIsPlaced)
{
    draw = [this] {
        lightYellowMaterial(0, 0);
        drawSphere(50, 40, 40);
        drawText(panel, panel.panelFont(), -90, -90, "Text");
    };
    const QImage image = frame();
    const QColor centre = image.pixelColor(100, 100);
    const QColor rim = image.pixelColor(100, 100 - 48);
    EXPECT_GT(centre.red(), 150);
    EXPECT_LT(centre.blue(), centre.red());          // the yellow material
    EXPECT_GT(centre.lightness(), rim.lightness());   // lit from the front: brighter in the middle
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_GT(darkPixels(image, QRect(0, 160, 100, 40)), 20);   // the text near the lower left corner
    EXPECT_EQ(darkPixels(image, QRect(120, 0, 80, 40)), 0);
}

// The programs draw their round solids themselves; they must look exactly as GLU's,
// lit and textured, from the side and from either end.
struct Solid {
    const char* name;
    std::function<void(TextureCoordinates)> ours;
    std::function<void(GLUquadric*)> glu;
};

TEST_F(PanelTest, RoundSolidsMatchGLUsPixelForPixel)
{
    const std::vector<Solid> solids = {
        {"cylinder", [](TextureCoordinates t) { drawCylinder(40, 40, 80, 10, 10, t); }, [](GLUquadric* q) { gluCylinder(q, 40, 40, 80, 10, 10); }},
        {"cone", [](TextureCoordinates t) { drawCylinder(50, 0, 70, 20, 3, t); }, [](GLUquadric* q) { gluCylinder(q, 50, 0, 70, 20, 3); }},
        {"flared", [](TextureCoordinates t) { drawCylinder(10, 60, 50, 7, 4, t); }, [](GLUquadric* q) { gluCylinder(q, 10, 60, 50, 7, 4); }},
        {"disk", [](TextureCoordinates t) { drawDisk(0, 70, 20, 20, t); }, [](GLUquadric* q) { gluDisk(q, 0, 70, 20, 20); }},
        {"ring", [](TextureCoordinates t) { drawDisk(30, 70, 16, 3, t); }, [](GLUquadric* q) { gluDisk(q, 30, 70, 16, 3); }},
        {"sphere", [](TextureCoordinates t) { drawSphere(70, 24, 12, t); }, [](GLUquadric* q) { gluSphere(q, 70, 24, 12); }},
        {"sphere of few slices", [](TextureCoordinates t) { drawSphere(70, 5, 9, t); }, [](GLUquadric* q) { gluSphere(q, 70, 5, 9); }},
    };
    // A checkerboard, so that a texture coordinate out of place shows.
    std::vector<GLubyte> checks(16 * 16 * 3);
    for (int i = 0; i < 16 * 16; ++i)
        checks[3 * i] = checks[3 * i + 1] = ((i % 16) / 2 + (i / 16) / 2) % 2 ? 255 : 40;
    for (const bool textured : {false, true})
        for (const float tilt : {60.f, 150.f, -20.f})
            for (const Solid& solid : solids) {
                SCOPED_TRACE(testing::Message() << solid.name << (textured ? ", textured" : "") << ", tilted " << tilt);
                // Drawn once into a feedback buffer (every vertex's window position,
                // colour and texture coordinates as the pipeline saw them), then on screen.
                auto scene = [&](const std::function<void()>& drawSolid, std::vector<GLfloat>& seen) {
                    return [&, drawSolid] {
                        lightYellowMaterial(0.3f, 0.5f);
                        if (textured) {
                            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 16, 16, 0, GL_RGB, GL_UNSIGNED_BYTE, checks.data());
                            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
                            glEnable(GL_TEXTURE_2D);
                        }
                        glPushMatrix();
                        glRotatef(tilt, 1, 0.3f, 0);
                        seen.assign(1 << 18, 0);
                        glFeedbackBuffer(static_cast<GLsizei>(seen.size()), GL_3D_COLOR_TEXTURE, seen.data());
                        glRenderMode(GL_FEEDBACK);
                        drawSolid();
                        seen.resize(std::max(glRenderMode(GL_RENDER), 0));
                        drawSolid();
                        glPopMatrix();
                        glDisable(GL_TEXTURE_2D);
                    };
                };
                std::vector<GLfloat> oursSeen, gluSeen;
                draw = scene([&] { solid.ours(textured ? TextureCoordinates::made : TextureCoordinates::none); },
                             oursSeen);
                const QImage ours = frame();
                draw = scene([&] {
                    GLUquadric* q = gluNewQuadric();
                    gluQuadricTexture(q, textured ? GL_TRUE : GL_FALSE);
                    solid.glu(q);
                    gluDeleteQuadric(q);
                }, gluSeen);
                const QImage glu = frame();
                EXPECT_GT(gluSeen.size(), 100u);
                EXPECT_TRUE(oursSeen == gluSeen) << oursSeen.size() << " values against GLU's " << gluSeen.size();
                int differing = 0, drawn = 0;
                for (int y = 0; y < 200; ++y)
                    for (int x = 0; x < 200; ++x) {
                        differing += ours.pixel(x, y) != glu.pixel(x, y);
                        drawn += glu.pixel(x, y) != qRgb(255, 255, 255);
                    }
                EXPECT_EQ(differing, 0);
                EXPECT_GT(drawn, 1000);
            }
}

// A cylinder's side is straight and a disk is flat, so the scenes draw them in one
// stack or loop: a software OpenGL lights every vertex in an interpreter, and the
// twenty loops of a disk a few pixels across once cost more than the rest of a
// scene. Under a light as far off for their size as the scenes' lights are, only a
// pixel or two of their outline may differ. (A cone keeps its stacks: its facets
// meet at an apex lit with each slice's normal, and in one stack their shading
// visibly leans.)
TEST_F(PanelTest, StraightAndFlatShapesInOneStackLookAsInMany)
{
    struct Shape {
        const char* name;
        std::function<void(int divisions)> draw;
    };
    const Shape shapes[] = {
        {"cylinder", [](int stacks) { drawCylinder(40, 40, 80, 10, stacks); }},
        {"disk", [](int loops) { drawDisk(0, 70, 20, loops); }},
        {"ring", [](int loops) { drawDisk(30, 70, 16, loops); }},
    };
    for (const Shape& shape : shapes)
        for (const float tilt : {60.f, 150.f, -20.f}) {
            SCOPED_TRACE(testing::Message() << shape.name << ", tilted " << tilt);
            auto frameOf = [&](int divisions) {
                draw = [&] {
                    setTwoSidedLight({{500, -500, 300, 1}, {0.3f, 0.3f, 0.3f, 1}, {0.8f, 0.8f, 0.8f, 1}, {1, 1, 1, 1}});
                    glEnable(GL_LIGHTING);
                    glEnable(GL_LIGHT0);
                    glEnable(GL_COLOR_MATERIAL);
                    glColor3f(0.9f, 0.8f, 0.3f);
                    glPushMatrix();
                    glRotatef(tilt, 1, 0.3f, 0);
                    shape.draw(divisions);
                    glPopMatrix();
                };
                return frame();
            };
            const QImage many = frameOf(20), one = frameOf(1);
            int drawn = 0, differing = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x) {
                    const QColor a = many.pixelColor(x, y), b = one.pixelColor(x, y);
                    const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                            std::abs(a.blue() - b.blue())});
                    drawn += a != QColor(Qt::white);
                    differing += d > 3;
                }
            EXPECT_GT(drawn, 1000);
            EXPECT_LT(differing, drawn / 500) << differing << " of " << drawn;
        }
}

TEST_F(PanelTest, TextAndLinesFollowThePixelDensity)
{
    // A 20-pixel font and a 4-pixel line keep their size in logical pixels.
    draw = [this] {
        drawText(panel, panel.panelFont(), -90, 0, "H");
        panel.LineWidth(4);
        glBegin(GL_LINES);
        glVertex2f(0, -80);
        glVertex2f(90, -80);
        glEnd();
        glLineWidth(1);
    };
    const qreal ratio = panel.devicePixelRatioF();
    const QImage device = panel.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    auto darkRows = [&](int x0, int x1) {
        int top = device.height(), bottom = -1;
        for (int y = 0; y < device.height(); ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(device.pixel(x, y)) < 100) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    EXPECT_NEAR(darkRows(0, static_cast<int>(60 * ratio)), 14.6 * ratio, 2 * ratio);   // cap height of H
    EXPECT_NEAR(darkRows(static_cast<int>(120 * ratio), static_cast<int>(180 * ratio)), 4 * ratio, 1);
}

TEST_F(PanelTest, TextWithACharacterOutsideTheFontDrawsNothing)
{
    draw = [this] { drawText(panel, panel.panelFont(), -90, 0, "Ab\xC0"); };
    EXPECT_EQ(darkPixels(frame(), QRect(0, 0, 200, 200)), 0);
}

TEST_F(PanelTest, AFontOfTheWhole8BitRangeDrawsTheNoBreakSpaceOfGroupedNumbers)
{
    // "1 234" with a no-break space, as a Russian locale groups thousands.
    EXPECT_EQ(toPanelText(QStringLiteral("1\u00A0234,5")), "1\xA0" "234,5");
    EXPECT_EQ(toPanelText(QStringLiteral("1\u202F234")), "1\xA0" "234");   // a narrow one too
    EXPECT_EQ(toPanelText(QStringLiteral("Ω")), "?");
    int narrow = 0, wide = 0;
    for (auto [count, target] : {std::pair{96, &narrow}, std::pair{224, &wide}}) {
        draw = [this, count = count] {
            const OpenGLFont2D* f = panel.Create2DFont(panel.Font2D, 32, count);
            drawText(panel, f, -90, 0, "1\xA0" "234");
        };
        *target = darkPixels(frame(), QRect(0, 0, 200, 200));
    }
    EXPECT_EQ(narrow, 0);   // outside the 32..127 font: nothing at all
    EXPECT_GT(wide, 20);
}

TEST_F(PanelTest, SymbolFaceDrawsTheGreekOmegaForW)
{
    EXPECT_EQ(symbolFaceCharacter('W'), QChar(0x03A9));
    EXPECT_EQ(symbolFaceCharacter('a'), QChar(0x03B1));
    EXPECT_EQ(symbolFaceCharacter('1'), QChar('1'));

    QFont symbol(QStringLiteral("Symbol"));
    symbol.setPixelSize(40);
    QFont latin(QStringLiteral("DejaVu Sans"));
    latin.setPixelSize(40);
    QImage omega, w;
    for (auto [font, target] : {std::pair{&symbol, &omega}, std::pair{&latin, &w}}) {
        draw = [this, font = font] {
            const OpenGLFont2D* f = panel.Create2DFont(*font, 32, 96);
            ASSERT_NE(f, nullptr);
            drawText(panel, f, -20, -20, "W");
        };
        *target = panel.grabFramebuffer().convertToFormat(QImage::Format_RGB32);   // device pixels
    }
    const qreal ratio = panel.devicePixelRatioF();
    ASSERT_GT(darkPixels(omega, QRect(0, 0, omega.width(), omega.height())), 30);
    // Compare the drawn glyph with the omega and the W that Qt paints in the same
    // face: it must match the omega far better.
    auto painted = [ratio](QChar c) {
        QImage image(static_cast<int>(200 * ratio), static_cast<int>(200 * ratio), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(static_cast<int>(40 * ratio));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(static_cast<int>(80 * ratio), static_cast<int>(120 * ratio), QString(c));
        return image;
    };
    EXPECT_GT(glyphOverlap(omega, painted(QChar(0x03A9))), 0.8);
    EXPECT_LT(glyphOverlap(omega, painted(QChar('W'))), 0.6);
    EXPECT_GT(glyphOverlap(w, painted(QChar('W'))), 0.8);
}

TEST(BMPTextureTest, ReadsPixelsBottomRowFirstWithOptionalAlpha)
{
    TempFolder folder;
    QImage image(2, 2, QImage::Format_RGB888);
    image.setPixelColor(0, 0, QColor(255, 0, 0));   // top left
    image.setPixelColor(1, 0, QColor(0, 255, 0));
    image.setPixelColor(0, 1, QColor(0, 0, 255));   // bottom left
    image.setPixelColor(1, 1, QColor(10, 20, 30));
    const QString file = folder.qpath() + "/t.bmp";
    ASSERT_TRUE(image.save(file, "BMP"));
    const auto texture = LoadBMPTexture(folder.path() / "t.bmp", true);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(texture->components, 4);
    EXPECT_EQ(texture->format, static_cast<unsigned>(GL_RGBA));
    EXPECT_EQ(texture->pixels,
              (std::vector<unsigned char>{0, 0, 255, 255, 10, 20, 30, 255, 255, 0, 0, 255, 0, 255, 0, 255}));
    EXPECT_FALSE(LoadBMPTexture(folder.path() / "missing.bmp", false));
}

TEST(ProgramIcons, EachProgramHasItsOwnPictureInTheWindowSizes)
{
    ASSERT_EQ(shell::windowedPrograms().size(), kernel::programs().size());
    std::vector<QImage> pictures;
    for (const shell::WindowedProgram* entry : shell::windowedPrograms()) {
        const char* program = entry->core.name;
        const QImage picture = shell::drawProgramIcon(entry->icon, 64);
        EXPECT_EQ(qAlpha(picture.pixel(32, 32)), 255) << program;   // the rounded square is filled
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << program;       // its corners are not
        for (const QImage& other : pictures)
            EXPECT_NE(picture, other) << program;
        pictures.push_back(picture);
        QList<QSize> sizes = shell::programIcon(entry->icon).availableSizes();
        EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}})) << program;
    }
}

TEST(OpenGLChoiceTest, TheCommandLineChoosesTheOpenGL)
{
    struct Case {
        std::vector<const char*> arguments;
        OpenGLChoice choice;
    };
    const Case cases[] = {
        {{"gimbal_sim"}, OpenGLChoice::automatic},
        {{"gimbal_sim", "--opengl=software"}, OpenGLChoice::software},
        {{"gimbal_sim", "-style", "fusion", "--opengl=system"}, OpenGLChoice::system},
        {{"gimbal_sim", "--opengl=soft"}, OpenGLChoice::automatic},
        {{"gimbal_sim", "--opengl"}, OpenGLChoice::automatic},
        {{"--opengl=software"}, OpenGLChoice::automatic},   // the program's own name is no option
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.arguments)
            argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(openGLChoice(static_cast<int>(argv.size()), argv.data()), c.choice) << c.arguments.back();
    }
}
