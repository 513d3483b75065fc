// An OpenGL panel for fixed-function, immediate-mode drawing: it raises OnInit,
// OnPaint, OnMouseMove and OnMouseDown with its context current, paints at once on
// Repaint, and offers bitmap-font text and BMP textures.
//
// It draws into a framebuffer object of its own context and shows the picture as an
// image in a plain widget. A QOpenGLWidget would make Qt compose its whole window
// with OpenGL at every frame, shaders and all: cheap on a graphics card, but with a
// software OpenGL (Mesa's softpipe, shipped for Windows computers without a driver)
// that composition took twenty times the scene's own drawing, and playback crawled
// at five samples a second.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace shell {

// A bitmap font in display lists: one list per character code from `first`.
struct OpenGLFont2D {
    unsigned listBase = 0;
    int first = 32;
    int count = 96;
    int height = 0;   // pixel height of a line
    std::vector<int> advances;   // device pixels each character moves the raster position
};

// Pixels of a BMP picture, bottom row first, R G B (A) bytes.
struct BMPTexture {
    int components = 3;   // 3, or 4 with alpha
    int width = 0;
    int height = 0;
    unsigned format = 0;  // GL_RGB or GL_RGBA
    unsigned type = 0;    // GL_UNSIGNED_BYTE
    std::vector<unsigned char> pixels;
};

std::optional<BMPTexture> LoadBMPTexture(const std::filesystem::path& file, bool addAlpha);

// The face "Symbol" has no counterpart here: its glyphs are the Greek letters that
// the classic Symbol encoding puts on the Latin codes ("W" is the capital omega).
QChar symbolFaceCharacter(char code);

class OpenGLPanel : public QWidget {
    Q_OBJECT
public:
    explicit OpenGLPanel(QWidget* parent = nullptr);
    ~OpenGLPanel() override;

    std::function<void()> OnInit;
    std::function<void()> OnPaint;
    // Pointer position in panel pixels (logical, as the mouse reports them).
    std::function<void(Qt::MouseButtons buttons, int x, int y)> OnMouseMove;
    // A button pressed, at that position.
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;
    // A button released, at that position.
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseUp;
    // The wheel turned by `eighths` of a degree (120 a notch; above 0 away from the
    // user), the pointer at that position.
    std::function<void(int eighths, int x, int y)> OnWheel;

    // Redraws at once: OnPaint has run when this returns.
    void Repaint();

    // The panel's OpenGL context, made at the first paint or grab; null before, or
    // when it could not be made.
    QOpenGLContext* context() const { return context_.get(); }
    bool isValid() const;
    // The context current, drawing into the panel's framebuffer (when it has one).
    void makeCurrent();
    void doneCurrent();
    // Draws the picture now and returns it, in device pixels.
    QImage grabFramebuffer();

    // Sets the line width in logical pixels, so lines keep their look on a high-DPI
    // screen.
    void LineWidth(float width) const;

    // Size of the drawing surface in device pixels (width() and height() are logical).
    int devicePixelWidth() const;
    int devicePixelHeight() const;

    // The panel's own font, built at the first paint.
    QFont Font2D = QFont(QStringLiteral("DejaVu Sans"));
    const OpenGLFont2D* panelFont() const { return font2D_; }

    // Builds a bitmap font of `count` glyphs from code `first`; nothing when no
    // context is current. Call with the panel's context current (inside its
    // events); the panel owns the font and frees it with its context.
    const OpenGLFont2D* Create2DFont(const QFont& font, int first = 32, int count = 96);

    // Draws 8-bit text at the current raster position with the panel font or the
    // given one; nothing when a character lies outside the font's range.
    void Draw2DText(std::string_view text);
    void Draw2DText(const OpenGLFont2D* font, std::string_view text);
    // Width in device pixels that Draw2DText gives the text (0 when it draws nothing).
    static int TextWidth(const OpenGLFont2D* font, std::string_view text);

    // Paints so far and the time they took, drawing finished, when the playback
    // report is asked for (see playback_report.h); none otherwise.
    unsigned long timedPaints() const { return timedPaints_; }
    double paintSeconds() const { return paintSeconds_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Makes the context and raises OnInit, once; false when there is no context.
    bool initialize();
    // Draws the picture into the framebuffer (sized to the panel) and reads it back.
    void render();
    // The framebuffer of that size with its depth buffer, the context current;
    // false when this OpenGL cannot make one.
    bool makeFramebuffer(const QSize& size);
    void freeFramebuffer();
    // The framebuffer's picture into frame_, top row first.
    void readFrame(const QSize& size);
    void paintGL();
    void freeFonts();

    std::unique_ptr<QOffscreenSurface> surface_;
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
    unsigned depthBuffer_ = 0;   // its renderbuffer
    QImage frame_;

    const OpenGLFont2D* font2D_ = nullptr;
    std::vector<std::unique_ptr<OpenGLFont2D>> fonts_;
    bool contextFailed_ = false;
    unsigned long paintCount_ = 0;
    unsigned long timedPaints_ = 0;
    double paintSeconds_ = 0;
};

} // namespace shell
