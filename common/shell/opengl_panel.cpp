#include "common/shell/opengl_panel.h"

#include <algorithm>
#include <cstdio>

#include <GL/gl.h>

#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QFontMetrics>

#include "common/kernel/text_io.h"
#include "common/shell/opengl_choice.h"
#include "common/shell/playback_report.h"

namespace shell {

namespace {

// Greek letters on the Latin codes of the classic Symbol encoding.
const char16_t symbolUpper[26] = {u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι', u'ϑ', u'Κ', u'Λ', u'Μ',
                                  u'Ν', u'Ο', u'Π', u'Θ', u'Ρ', u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};
const char16_t symbolLower[26] = {u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι', u'ϕ', u'κ', u'λ', u'μ',
                                  u'ν', u'ο', u'π', u'θ', u'ρ', u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};

bool isSymbolFace(const QFont& font)
{
    return font.family().compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0;
}

} // namespace

QChar symbolFaceCharacter(char code)
{
    if (code >= 'A' && code <= 'Z')
        return QChar(symbolUpper[code - 'A']);
    if (code >= 'a' && code <= 'z')
        return QChar(symbolLower[code - 'a']);
    return QChar::fromLatin1(code);
}

std::optional<BMPTexture> LoadBMPTexture(const std::filesystem::path& file, bool addAlpha)
{
    // Read through the kernel, which keeps the path's bytes.
    const std::optional<std::string> bytes = kernel::readWholeFile(file);
    QImage image;
    if (!bytes || !image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()), "BMP") ||
        image.isNull())
        return std::nullopt;
    image = image.convertToFormat(QImage::Format_RGB888);
    BMPTexture texture;
    texture.components = addAlpha ? 4 : 3;
    texture.width = image.width();
    texture.height = image.height();
    texture.format = addAlpha ? GL_RGBA : GL_RGB;
    texture.type = GL_UNSIGNED_BYTE;
    texture.pixels.reserve(static_cast<std::size_t>(texture.width) * texture.height * texture.components);
    for (int row = texture.height - 1; row >= 0; --row) {
        const uchar* line = image.constScanLine(row);
        for (int x = 0; x < texture.width; ++x) {
            texture.pixels.insert(texture.pixels.end(), line + 3 * x, line + 3 * x + 3);
            if (addAlpha)
                texture.pixels.push_back(255);
        }
    }
    return texture;
}

OpenGLPanel::OpenGLPanel(QWidget* parent) : QWidget(parent)
{
    // The picture covers the whole panel: nothing to clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

OpenGLPanel::~OpenGLPanel()
{
    // Display lists and the framebuffer go with the context, which must be current.
    if (context_ && context_->makeCurrent(surface_.get())) {
        freeFonts();
        freeFramebuffer();
        context_->doneCurrent();
    }
}

bool OpenGLPanel::initialize()
{
    if (context_ || contextFailed_)
        return !contextFailed_;
    surface_ = std::make_unique<QOffscreenSurface>(screen());
    surface_->setFormat(QSurfaceFormat::defaultFormat());
    surface_->create();
    context_ = std::make_unique<QOpenGLContext>();
    context_->setFormat(QSurfaceFormat::defaultFormat());
    if (!context_->create() || !context_->makeCurrent(surface_.get())) {
        contextFailed_ = true;
        context_.reset();
        QMessageBox::critical(this, QStringLiteral(" "), QStringLiteral("Не удалось создать контекст OpenGL."));
        return false;
    }
    // Which OpenGL draws, once a run, for whoever looks into a picture that is wrong.
    static const bool reported = [] {
        std::fprintf(stderr, "OpenGL: %s\n", currentOpenGLDescription().c_str());
        return true;
    }();
    (void)reported;
    if (OnInit)
        OnInit();
    return true;
}

bool OpenGLPanel::isValid() const
{
    return context_ != nullptr;
}

void OpenGLPanel::makeCurrent()
{
    if (!initialize())
        return;
    context_->makeCurrent(surface_.get());
    if (framebuffer_)
        framebuffer_->bind();
}

void OpenGLPanel::doneCurrent()
{
    if (context_)
        context_->doneCurrent();
}

bool OpenGLPanel::makeFramebuffer(const QSize& size)
{
    freeFramebuffer();
    framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::NoAttachment);
    if (!framebuffer_->isValid()) {
        framebuffer_.reset();
        return false;
    }
    // A 16-bit depth buffer and no stencil, which the scenes never use: a software
    // OpenGL (Mesa's softpipe) tests 16-bit depth on a fast path of its own and
    // every other depth format on a general one, which took a sixth of the gimbal
    // scene's time. Sixteen bits resolve a two-hundredth of a unit over the
    // scenes' depth of 300, far finer than any gap between their parts.
    QOpenGLFunctions* gl = context_->functions();
    framebuffer_->bind();
    gl->glGenRenderbuffers(1, &depthBuffer_);
    gl->glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, size.width(), size.height());
    gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    gl->glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        freeFramebuffer();
        return false;
    }
    return true;
}

void OpenGLPanel::freeFramebuffer()
{
    framebuffer_.reset();
    if (depthBuffer_ != 0)
        context_->functions()->glDeleteRenderbuffers(1, &depthBuffer_);
    depthBuffer_ = 0;
}

void OpenGLPanel::readFrame(const QSize& size)
{
    // Read as the 32-bit words 0xAARRGGBB that the window's own pictures are made
    // of, so that neither the OpenGL nor the painting converts a pixel, into an
    // image that is reused from frame to frame.
    if (frame_.size() != size || !frame_.isDetached())
        frame_ = QImage(size, QImage::Format_RGB32);
    context_->functions()->glReadPixels(0, 0, size.width(), size.height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                                        frame_.bits());
    // The rows came bottom first. The panel is opaque: whatever alpha the drawing
    // left, its colours are shown as they are, as a window shows an OpenGL surface.
    for (int top = 0, bottom = size.height() - 1; top <= bottom; ++top, --bottom) {
        auto* upper = reinterpret_cast<quint32*>(frame_.scanLine(top));
        auto* lower = reinterpret_cast<quint32*>(frame_.scanLine(bottom));
        for (int x = 0; x < size.width(); ++x) {
            const quint32 pixel = upper[x] | 0xff000000u;
            upper[x] = lower[x] | 0xff000000u;
            lower[x] = pixel;
        }
    }
}

void OpenGLPanel::render()
{
    if (!initialize())
        return;
    context_->makeCurrent(surface_.get());
    const QSize size(std::max(devicePixelWidth(), 1), std::max(devicePixelHeight(), 1));
    if (!framebuffer_ || framebuffer_->size() != size) {
        if (!makeFramebuffer(size)) {
            // An OpenGL 1.1 without framebuffer objects: the system's own on a
            // computer without a graphics driver, when the software one was refused.
            context_->doneCurrent();
            contextFailed_ = true;
            QMessageBox::critical(this, QStringLiteral(" "),
                                  QStringLiteral("OpenGL этого компьютера не может рисовать картину панели "
                                                 "(нужен OpenGL 2 или новее). Запустите программу с ключом "
                                                 "--opengl=software."));
            return;
        }
    }
    framebuffer_->bind();
    glViewport(0, 0, size.width(), size.height());
    paintGL();
    readFrame(size);
    frame_.setDevicePixelRatio(devicePixelRatioF());
    context_->doneCurrent();
}

QImage OpenGLPanel::grabFramebuffer()
{
    render();
    return frame_;
}

void OpenGLPanel::paintEvent(QPaintEvent*)
{
    render();
    QPainter painter(this);
    if (frame_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(QPoint(0, 0), frame_);
}

void OpenGLPanel::freeFonts()
{
    for (const auto& font : fonts_)
        glDeleteLists(font->listBase, font->count);
    fonts_.clear();
    font2D_ = nullptr;
}

void OpenGLPanel::Repaint()
{
    repaint();
}

void OpenGLPanel::LineWidth(float width) const
{
    glLineWidth(static_cast<GLfloat>(width * devicePixelRatioF()));
}

int OpenGLPanel::devicePixelWidth() const
{
    return static_cast<int>(width() * devicePixelRatioF() + 0.5);
}

int OpenGLPanel::devicePixelHeight() const
{
    return static_cast<int>(height() * devicePixelRatioF() + 0.5);
}

const OpenGLFont2D* OpenGLPanel::Create2DFont(const QFont& requested, int first, int count)
{
    if (!QOpenGLContext::currentContext())
        return nullptr;
    const GLuint base = glGenLists(count);
    if (base == 0)
        return nullptr;

    const bool symbol = isSymbolFace(requested);
    QFont font = requested;
    if (symbol)
        font.setFamily(QStringLiteral("DejaVu Sans"));
    // Glyphs at the screen's pixel density, so text stays sharp on high-DPI panels.
    const qreal ratio = devicePixelRatioF();
    if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(font.pixelSize() * ratio + 0.5));
    else
        font.setPointSizeF(font.pointSizeF() * ratio);
    const QFontMetrics metrics(font);
    const int height = metrics.height();
    const int descent = metrics.descent();

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<int> advances;
    for (int i = 0; i < count; ++i) {
        const int code = first + i;
        const QChar ch = symbol && code < 128 ? symbolFaceCharacter(static_cast<char>(code)) : QChar::fromLatin1(static_cast<char>(code));
        const int advance = metrics.horizontalAdvance(ch);
        advances.push_back(advance);
        const int width = std::max(advance, 1);
        QImage glyph(width, height, QImage::Format_Grayscale8);
        glyph.fill(0);
        {
            QPainter painter(&glyph);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(0, height - descent, QString(ch));
        }
        // glBitmap rows run bottom-up, one bit a pixel, most significant bit first.
        const int bytesPerRow = (width + 7) / 8;
        std::vector<GLubyte> bits(static_cast<std::size_t>(bytesPerRow) * height, 0);
        for (int row = 0; row < height; ++row) {
            const uchar* line = glyph.constScanLine(height - 1 - row);
            for (int x = 0; x < width; ++x)
                if (line[x] >= 128)
                    bits[row * bytesPerRow + x / 8] |= static_cast<GLubyte>(0x80 >> (x % 8));
        }
        glNewList(base + i, GL_COMPILE);
        glBitmap(width, height, 0.0f, static_cast<GLfloat>(descent), static_cast<GLfloat>(advance), 0.0f, bits.data());
        glEndList();
    }
    fonts_.push_back(std::make_unique<OpenGLFont2D>(OpenGLFont2D{base, first, count, height, std::move(advances)}));
    return fonts_.back().get();
}

void OpenGLPanel::Draw2DText(std::string_view text)
{
    Draw2DText(font2D_, text);
}

int OpenGLPanel::TextWidth(const OpenGLFont2D* font, std::string_view text)
{
    if (!font)
        return 0;
    int width = 0;
    for (const char ch : text) {
        const int code = static_cast<unsigned char>(ch) - font->first;
        if (code < 0 || code >= static_cast<int>(font->advances.size()))
            return 0;
        width += font->advances[code];
    }
    return width;
}

void OpenGLPanel::Draw2DText(const OpenGLFont2D* font, std::string_view text)
{
    if (!font || text.empty())
        return;
    for (char c : text) {
        const int code = static_cast<unsigned char>(c);
        if (code < font->first || code >= font->first + font->count)
            return;   // a character the font lacks: nothing is drawn
    }
    glListBase(font->listBase - font->first);
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
}

void OpenGLPanel::paintGL()
{
    ++paintCount_;
    // Built at the first paint, when the panel knows the pixel density of its screen.
    if (!font2D_ && !contextFailed_)
        font2D_ = Create2DFont(Font2D);
    if (contextFailed_ || !OnPaint)
        return;
    if (!playbackReportAsked()) {
        OnPaint();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    OnPaint();
    glFinish();   // a software renderer draws when the commands are flushed
    paintSeconds_ += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    ++timedPaints_;
}

void OpenGLPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        const QPoint p = event->position().toPoint();
        OnMouseMove(event->buttons(), p.x(), p.y());
    }
}

void OpenGLPanel::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(event->button(), p.x(), p.y());
    }
    QWidget::mousePressEvent(event);
}

void OpenGLPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp) {
        const QPoint p = event->position().toPoint();
        OnMouseUp(event->button(), p.x(), p.y());
    }
    QWidget::mouseReleaseEvent(event);
}

void OpenGLPanel::wheelEvent(QWheelEvent* event)
{
    if (!OnWheel || event->angleDelta().y() == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    OnWheel(event->angleDelta().y(), p.x(), p.y());
    event->accept();
}

} // namespace shell
