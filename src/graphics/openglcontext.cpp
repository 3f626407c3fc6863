/*
 * Runs single full-image shader passes on an offscreen OpenGL context and reads each result back
 * as an image. A pass keeps one order: prepareFramebuffer sets up a render target of the picture's
 * size, prepareInput or uploadTexture puts pixels in a texture, prepareProgram binds a cached
 * program, uniforms are set, and draw renders the shared quad and reads the framebuffer back.
 * releaseResources then drops the textures and hands a small framebuffer to the spare list. A
 * failed set-up step sets m_error, after which GL passes give null images and the blur falls to
 * ProcessorBlur.
 */
#include "graphics/openglcontext.h"

#include <QOffscreenSurface>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

#include <algorithm>

#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/imagesettings.h"
#include "graphics/processorblur.h"
#include "tracelogger.h"

namespace {

// Position x, y then texture coordinate s, t; t = 0 is the first row of the image.
constexpr float kEffectQuadVertices[] = {
        -1.0f, 1.0f,  0.0f, 1.0f, //
        1.0f,  1.0f,  1.0f, 1.0f, //
        -1.0f, -1.0f, 0.0f, 0.0f, //
        1.0f,  -1.0f, 1.0f, 0.0f,
};
// Drawn as a triangle strip, these indices give top-left, top-right, bottom-left and bottom-right,
// two triangles that cover the whole viewport.
constexpr GLuint kEffectQuadIndices[] = {0, 1, 2, 3};
// Four floats per vertex make 16 bytes; draw reads the position at offset 0 and the texture
// coordinate at offset 8.
constexpr int kEffectQuadStride = 4 * sizeof(float);
// Framebuffers and inputs up to this many pixels (the filter thumbnails, small pictures) are kept
// for the next pass; a photo's would hold a hundred megabytes between passes.
constexpr qint64 kEffectKeptPixels = 1 << 20;
// Past this count the oldest spare is dropped, so at most four small framebuffers wait between
// passes.
constexpr size_t kEffectSpareFramebuffers = 4;

// Read once per constructor, so switching it affects only engines built afterwards.
bool effectEngineFailsForTesting = false;

void warnEffectEngineSetup(const char *what)
{
    qWarning() << "OpenGL Error:" << what;
}

// Widened before multiplying: 50000 by 50000 is 2.5e9 pixels, past what an int holds.
qint64 effectPixels(const QSize &size)
{
    return qint64(size.width()) * size.height();
}

template <typename T>
T effectFilterValue(const GraphicsObject *filter, QLatin1String key)
{
    return qvariant_cast<T>(filter->value(key));
}

} // namespace

// Each failing step below sets m_error and set-up carries on, so every cause is logged, not just
// the first.
OpenGLContext::OpenGLContext(QObject *parent)
    : QOpenGLContext(parent)
{
    TraceLogger trace("OpenGLContext::OpenGLContext", QStringLiteral("OpenGLContext init"));
    // Seeded from the test switch so a test can take the failure path without a broken driver.
    m_error = effectEngineFailsForTesting;

    if (!create()) {
        warnEffectEngineSetup("Can't create GL context.");
        m_error = true;
    }
    if (!isValid()) {
        warnEffectEngineSetup("Context !isValid.");
        m_error = true;
    }
    qInfo() << format();

    // Parented to the context so the destructor can find it again with findChild and make it
    // current.
    auto *surface = new QOffscreenSurface(nullptr, this);
    surface->setFormat(format());
    surface->create();
    if (!surface->isValid()) {
        warnEffectEngineSetup("Surface not valid.");
        m_error = true;
    }
    if (!makeCurrent(surface)) {
        warnEffectEngineSetup("Can't make context current.");
        m_error = true;
    }

    // GLES and desktop GL take different shader dialects, so each has its own resource folder.
    m_shaderFolder = openGLModuleType() == QOpenGLContext::LibGLES
                             ? QStringLiteral(":/shaders/es/")
                             : QStringLiteral(":/shaders/gl/");

    // Without a current context there is nothing to ask and any GL call would crash.
    if (!m_error)
        logContextInfo();
    // Called even after an error; createBuffers checks m_error itself before allocating.
    createBuffers();
}

// The teardown order below matches what it frees: textures and input first, then programs,
// framebuffers and buffers.
OpenGLContext::~OpenGLContext()
{
    // GL objects can only be freed while their context is current; a context that was current
    // before is current again afterwards.
    QOpenGLContext *previous = QOpenGLContext::currentContext();
    QSurface *previousSurface = previous ? previous->surface() : nullptr;
    auto *surface = findChild<QOffscreenSurface *>();
    if (surface && isValid())
        makeCurrent(surface);
    // Resetting the pointers destroys the GL objects, which needs this context current, hence
    // makeCurrent just above.
    m_textures[1].reset();
    m_textures[0].reset();
    m_input.reset();
    m_program = nullptr;
    m_programs.clear();
    m_framebuffer.reset();
    m_spareFramebuffers.clear();
    m_vertexBuffer.destroy();
    m_indexBuffer.destroy();
    // Skipped when this context was the current one, since it is being destroyed.
    if (previous && previous != this && previousSurface)
        previous->makeCurrent(previousSurface);
}

bool OpenGLContext::hasError() const
{
    return m_error;
}

void OpenGLContext::setSetupFailureForTesting(bool fail)
{
    effectEngineFailsForTesting = fail;
}

void OpenGLContext::setBlurPath(BlurPath path)
{
    m_blurPath = path;
}

// An empty size counts as usable here because fitsTexture rejects it; a null picture then reaches
// blurOnGpu, which returns a null image after its warning.
bool OpenGLContext::blursOnProcessor(const QSize &size) const
{
    // Pictures beyond the largest texture cannot go through the GPU at all.
    const bool gpuUsable = openGLModuleType() != QOpenGLContext::LibGLES && !m_error &&
                           (size.isEmpty() || fitsTexture(size));
    if (!gpuUsable)
        return true;
    // A forced path counts only once the GPU is usable; OpenGL over GLES or with a set-up error
    // still blurs on the processor.
    switch (m_blurPath) {
    case BlurPath::Processor:
        return true;
    case BlurPath::OpenGL:
        return false;
    case BlurPath::Automatic:
        break;
    }
    // Automatic: the renderer check from logContextInfo decides, and it stays false when the
    // context never got that far.
    return m_softwareRasterizer;
}

bool OpenGLContext::isSoftwareRasterizer(const QByteArray &renderer)
{
    // Lowered first so the match ignores case: a renderer reported as "LLVMPIPE" still contains
    // "llvmpipe".
    const QByteArray name = renderer.toLower();
    // Mesa's classic swrast calls itself "Software Rasterizer".
    for (const char *rasterizer : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (name.contains(rasterizer))
            return true;
    }
    return false;
}

// Needs the context current; the constructor calls it only when no set-up step failed.
void OpenGLContext::logContextInfo()
{
    QOpenGLFunctions *gl = functions();
    const auto text = [gl](GLenum name) {
        return reinterpret_cast<const char *>(gl->glGetString(name));
    };
    qInfo() << "Renderer \t:" << text(GL_RENDERER);
    qInfo() << "Vendor  \t:" << text(GL_VENDOR);
    qInfo() << "Version \t:" << text(GL_VERSION);
    qInfo() << "Shader Path \t" << m_shaderFolder;
    qInfo() << "GLSL version \t:" << text(GL_SHADING_LANGUAGE_VERSION) << format().version();
    m_softwareRasterizer = isSoftwareRasterizer(text(GL_RENDERER));
    if (m_softwareRasterizer)
        qInfo() << "Software renderer: the blur runs on the processor";

    GLint maxTexture = 0;
    gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    GLint maxViewport[2] = {0, 0};
    gl->glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    // The smallest of the three limits, because a pass renders a framebuffer as large as its
    // texture with a viewport of the same size; with a texture limit of 16384 and viewport limits
    // of 8192, pictures up to 8192 on a side fit. It stays 0 when this never runs, so fitsTexture
    // then refuses every size.
    m_maxTextureSize = qMin(maxTexture, qMin(maxViewport[0], maxViewport[1]));
}

// The quad's vertices and indices are uploaded once and shared by every pass; vertex failures stop
// before the index buffer is touched.
void OpenGLContext::createBuffers()
{
    if (!m_vertexBuffer.create()) {
        warnEffectEngineSetup("Can't create vertex buffer.");
        m_error = true;
    }
    if (!m_vertexBuffer.bind()) {
        warnEffectEngineSetup("Can't bind vertex buffer.");
        m_error = true;
    }
    if (m_error)
        return;
    m_vertexBuffer.allocate(kEffectQuadVertices, sizeof(kEffectQuadVertices));

    if (!m_indexBuffer.create()) {
        warnEffectEngineSetup("Can't create index buffer.");
        m_error = true;
    }
    if (!m_indexBuffer.bind()) {
        warnEffectEngineSetup("Can't bind index buffer.");
        m_error = true;
    }
    if (!m_error)
        m_indexBuffer.allocate(kEffectQuadIndices, sizeof(kEffectQuadIndices));
}

// Both branches give an image of the source's size, or a null image on failure.
QImage OpenGLContext::blur(const QImage &source, float strength)
{
    if (blursOnProcessor(source.size())) {
        qDebug() << "blur CPU";
        return ProcessorBlur::blur(source, strength);
    }
    return blurOnGpu(source, strength);
}

// The framebuffer comes first so the program and input are bound into it; any failure ends in
// failPass, which frees what was prepared.
QImage OpenGLContext::blurOnGpu(const QImage &source, float strength)
{
    qDebug() << "blur GPU";
    if (source.isNull()) {
        qWarning() << "Error Image isNULL";
        return QImage();
    }
    if (!prepareFramebuffer(source.size()))
        return failPass("fbo is Null");
    if (!prepareProgram(QStringLiteral("blur")))
        return failPass("Error shader");
    if (!prepareInput(source))
        return failPass("Error texture bind");

    // The strength goes to the shader as aSize; its meaning in pixels is up to the shader.
    m_program->setUniformValue("aSize", strength);
    const QImage result = draw("texture");
    releaseResources();
    return result;
}

QImage OpenGLContext::applyFilter(const QImage &source, const GraphicsObject *filter)
{
    if (source.isNull()) {
        qWarning() << "Error Image isNULL";
        return QImage();
    }
    if (!filter) {
        qWarning() << "Filter isNULL";
        return QImage();
    }
    if (filter->objectType() != GraphicsObject::Filter) {
        qWarning() << "GraphicsObject is not filter";
        return QImage();
    }
    qInfo() << filter->name();

    // Order sets precedence: a shader name wins over a texture, and a filter with neither is read
    // as plain colour settings.
    if (filter->contains(PropertyKey::ShaderName))
        return applyShaderFilter(source, filter->value(PropertyKey::ShaderName).toString());
    if (filter->contains(PropertyKey::Texture))
        return applyTextureFilter(source, filter);
    return applyColourFilter(source,
                             effectFilterValue<ImageSettings>(filter, PropertyKey::ImageSettings));
}

// A null filter gives a null thumbnail, so applyFilter returns a null image after a warning.
QImage OpenGLContext::filterPreview(const GraphicsObject *filter)
{
    const QImage thumbnail =
            filter ? effectFilterValue<QImage>(filter, PropertyKey::Image) : QImage();
    return applyFilter(thumbnail, filter);
}

QImage OpenGLContext::applyShaderFilter(const QImage &source, const QString &programName)
{
    if (!prepareFramebuffer(source.size()))
        return failPass("fbo is Null");
    if (!prepareInput(source))
        return failPass("Error texture bind");
    if (!prepareProgram(programName))
        return failPass("Error shader");

    const QImage result = draw("texture");
    releaseResources();
    return result;
}

// Three renders into one framebuffer: the picture with its settings, the stretched texture with
// its own settings, then the base program mixing the two by the percent.
QImage OpenGLContext::applyTextureFilter(const QImage &source, const GraphicsObject *filter)
{
    const auto settings = effectFilterValue<ImageSettings>(filter, PropertyKey::ImageSettings);
    const auto percent = filter->value(PropertyKey::Percent).toDouble();
    const auto textureSettings =
            effectFilterValue<ImageSettings>(filter, PropertyKey::TextureSettings);
    const auto texture = effectFilterValue<QImage>(filter, PropertyKey::Texture);

    if (!prepareFramebuffer(source.size()))
        return failPass("fbo is Null");
    QOpenGLTexture *input = prepareInput(source);
    if (!input)
        return failPass("Error texture bind");
    // Drawn before the slot textures change, since the first render reads the pass input.
    const QImage picture = renderEnhancement(settings, input);

    // Stretched to the source size, ignoring its aspect, so the overlay lines up pixel for pixel
    // with the picture.
    const QImage stretched =
            texture.scaled(source.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // applyEnhancement reads slot 0, so the stretched texture goes there for the second render.
    if (!uploadTexture(stretched, 0))
        return failPass("Error texture bind");
    const QImage overlay = applyEnhancement(textureSettings);

    // Both readbacks go back up: the enhanced picture replaces slot 0, the enhanced overlay fills
    // slot 1.
    if (!uploadTexture(picture, 0) || !uploadTexture(overlay, 1))
        return failPass("Error texture bind");
    if (!prepareProgram(QStringLiteral("base")))
        return failPass("Error shader");

    m_program->setUniformValue("aPercent", float(percent));
    // texture2 reads unit 1; draw sets texture1 to unit 0, matching the binds below.
    m_program->setUniformValue("texture2", 1);
    QOpenGLFunctions *gl = functions();
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, m_textures[0]->textureId());
    gl->glActiveTexture(GL_TEXTURE1);
    gl->glBindTexture(GL_TEXTURE_2D, m_textures[1]->textureId());
    const QImage result = draw("texture1");
    // Unbinds unit 1 first, then returns to unit 0 and unbinds it, leaving unit 0 active as later
    // binds expect.
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    releaseResources();
    return result;
}

QImage OpenGLContext::applyColourFilter(const QImage &source, const ImageSettings &settings)
{
    if (!prepareFramebuffer(source.size()))
        return failPass("fbo is Null");
    QOpenGLTexture *input = prepareInput(source);
    if (!input)
        return failPass("Error texture bind");
    const QImage result = renderEnhancement(settings, input);
    releaseResources();
    return result;
}

QImage OpenGLContext::applyEnhancement(const ImageSettings &settings)
{
    return renderEnhancement(settings, m_textures[0].get());
}

// Shared by the colour filter, the texture filter and previews; it frees nothing, which leaves
// release to the caller.
QImage OpenGLContext::renderEnhancement(const ImageSettings &settings, QOpenGLTexture *input)
{
    if (!m_framebuffer || m_error) {
        qWarning() << "fbo is Null";
        return QImage();
    }
    // Drawing without an input would read an unbound texture and give black.
    if (!input) {
        qWarning() << "Error texture bind";
        return QImage();
    }
    if (!prepareProgram(QStringLiteral("shader")))
        return QImage();
    // Binds to the active texture unit, which draw points the sampler at.
    input->bind();

    m_program->setUniformValue("aExposure", settings.exposure);
    m_program->setUniformValue("aContrast", settings.contrast);
    m_program->setUniformValue("aSaturation", settings.saturation);
    m_program->setUniformValue("aTemperature", settings.temperature);
    m_program->setUniformValue("aTint", settings.tint);
    m_program->setUniformValue("aHighlights", settings.highlights);
    m_program->setUniformValue("aShadows", settings.shadows);
    return draw("texture");
}

// The same size keeps the framebuffer and everything bound to it, so repeated renders of one size
// stay prepared; any other size first ends the earlier pass.
void OpenGLContext::createFramebuffer(const QSize &size)
{
    if (m_framebuffer && m_framebuffer->size() == size)
        return;
    releaseResources();
    if (m_error)
        return;
    if (!fitsTexture(size)) {
        qWarning() << "Can't create framebuffer of" << size
                   << "; largest texture:" << m_maxTextureSize;
        return;
    }
    // A spare of the exact size is reused instead of allocating; spares exist only up to
    // kEffectKeptPixels.
    auto framebuffer = takeSpareFramebuffer(size);
    if (!framebuffer) {
        framebuffer = std::make_unique<QOpenGLFramebufferObject>(
                size, QOpenGLFramebufferObject::NoAttachment, GLenum(GL_TEXTURE_2D));
    }
    if (!framebuffer->isValid()) {
        qWarning() << "Can't create framebuffer of" << size;
        return;
    }
    m_framebuffer = std::move(framebuffer);
    m_framebuffer->bind();
    // The viewport matches the framebuffer so the quad covers every pixel of it.
    functions()->glViewport(0, 0, size.width(), size.height());
}

// Only slots 0 and 1 exist; the slot's earlier texture is replaced, and on failure the slot is
// left empty.
bool OpenGLContext::uploadTexture(const QImage &image, int slot)
{
    if (slot < 0 || slot >= int(m_textures.size()))
        return false;
    auto &texture = m_textures[size_t(slot)];
    texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
    if (!setTextureData(image, texture.get())) {
        texture.reset();
        return false;
    }
    if (m_framebuffer)
        qDebug() << "Textures" << m_framebuffer->textures();
    return true;
}

bool OpenGLContext::setTextureData(const QImage &image, QOpenGLTexture *texture)
{
    if (!texture)
        return false;
    if (image.isNull()) {
        qWarning() << "texture: set data null.";
        return false;
    }
    // Uploading needs this context current; an image too large for a texture cannot be stored.
    if (m_error || !fitsTexture(image.size())) {
        qWarning() << "Texture not bound.";
        return false;
    }
    // Mipmaps are generated on every upload.
    texture->setData(image, QOpenGLTexture::GenerateMipMaps);
    texture->bind();
    if (!texture->isBound()) {
        qWarning() << "Texture not bound.";
        return false;
    }
    qDebug() << "Texture id: " << texture->textureId();
    return true;
}

// Ends a pass; createFramebuffer also calls it whenever the size changes.
void OpenGLContext::releaseResources()
{
    for (auto &texture : m_textures) {
        if (texture) {
            texture->release();
            texture.reset();
        }
    }
    if (m_input) {
        m_input->release();
        // Inputs up to kEffectKeptPixels stay for the next pass: a 1024 by 1024 thumbnail (exactly
        // 1048576 pixels) is kept, a 1025 by 1024 one is dropped. Zeroing the key goes with it so
        // nothing can match a freed input.
        if (effectPixels(QSize(m_input->width(), m_input->height())) > kEffectKeptPixels) {
            m_input.reset();
            m_inputKey = 0;
        }
    }
    if (m_program) {
        m_program->release();
        m_program = nullptr;
    }
    if (m_framebuffer) {
        // Makes the default framebuffer current again.
        m_framebuffer->release();
        // Ownership moves to the spare list, or the framebuffer is freed there when too large.
        keepFramebuffer(std::move(m_framebuffer));
    }
}

// Appended at the back and trimmed from the front, so the list stays oldest first; with four
// spares kept, a fifth pushes out the first.
void OpenGLContext::keepFramebuffer(std::unique_ptr<QOpenGLFramebufferObject> framebuffer)
{
    if (effectPixels(framebuffer->size()) > kEffectKeptPixels)
        return;
    m_spareFramebuffers.push_back(std::move(framebuffer));
    if (m_spareFramebuffers.size() > kEffectSpareFramebuffers)
        m_spareFramebuffers.erase(m_spareFramebuffers.begin());
}

// The match is removed from the list, so a framebuffer is either current or spare, never both.
std::unique_ptr<QOpenGLFramebufferObject> OpenGLContext::takeSpareFramebuffer(const QSize &size)
{
    const auto found =
            std::find_if(m_spareFramebuffers.begin(), m_spareFramebuffers.end(),
                         [&size](const auto &framebuffer) { return framebuffer->size() == size; });
    if (found == m_spareFramebuffers.end())
        return nullptr;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer = std::move(*found);
    m_spareFramebuffers.erase(found);
    return framebuffer;
}

// Loads name.vert and name.frag from the shader folder; it finishes by binding the program, so a
// loaded program is ready to use.
bool OpenGLContext::loadProgram(const QString &name, QOpenGLShaderProgram *program)
{
    if (!program)
        return false;
    program->removeAllShaders();
    qInfo() << "init shader: " << name;
    if (!program->addShaderFromSourceFile(QOpenGLShader::Vertex, m_shaderFolder + name + ".vert")) {
        qWarning() << "Can't add vertex shader." << name;
        return false;
    }
    if (!program->addShaderFromSourceFile(QOpenGLShader::Fragment,
                                          m_shaderFolder + name + ".frag")) {
        qWarning() << "Can't add fragment shader." << name;
        return false;
    }
    if (!program->link()) {
        qWarning() << "Can't link program." << name;
        return false;
    }
    if (!program->bind()) {
        qWarning() << "Can't bind program." << name;
        return false;
    }
    return true;
}

bool OpenGLContext::isPrepared(const QSize &size) const
{
    return m_framebuffer && m_framebuffer->size() == size && m_textures[0];
}

bool OpenGLContext::prepareFramebuffer(const QSize &size)
{
    createFramebuffer(size);
    return m_framebuffer != nullptr;
}

// A cached program only needs binding; loadProgram already binds a new one.
bool OpenGLContext::prepareProgram(const QString &name)
{
    auto found = m_programs.find(name);
    if (found == m_programs.end()) {
        auto program = std::make_unique<QOpenGLShaderProgram>();
        // A program that failed is not kept: the next pass tries again and says why.
        if (!loadProgram(name, program.get()))
            return false;
        found = m_programs.emplace(name, std::move(program)).first;
    } else if (!found->second->bind()) {
        qWarning() << "Can't bind program." << name;
        return false;
    }
    m_program = found->second.get();
    return true;
}

// The pass input sits apart from the two slot textures, so uploadTexture never replaces it.
QOpenGLTexture *OpenGLContext::prepareInput(const QImage &image)
{
    // Equal keys mean the same pixels: a changed image gets a new key.
    if (m_input && m_inputKey == image.cacheKey()) {
        m_input->bind();
        return m_input.get();
    }
    // Cleared before the upload so a failed upload leaves no key that could match.
    m_inputKey = 0;
    m_input = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
    if (!setTextureData(image, m_input.get())) {
        m_input.reset();
        return nullptr;
    }
    m_inputKey = image.cacheKey();
    return m_input.get();
}

// Needs a bound program and framebuffer; every caller prepares both first.
QImage OpenGLContext::draw(const char *sampler)
{
    m_program->enableAttributeArray("aPosition");
    m_program->setAttributeBuffer("aPosition", GL_FLOAT, 0, 2, kEffectQuadStride);
    m_program->enableAttributeArray("aTexCoord");
    m_program->setAttributeBuffer("aTexCoord", GL_FLOAT, 2 * sizeof(float), 2, kEffectQuadStride);
    // The named sampler reads texture unit 0, where the pass input or slot 0 is bound.
    m_program->setUniformValue(sampler, 0);
    // The null pointer is an offset into the bound index buffer, not client memory.
    functions()->glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_INT, nullptr);

    // false asks for the pixels without the vertical flip toImage otherwise applies.
    QImage image = m_framebuffer->toImage(false);
    // The passes write straight colours: read them as such, not as premultiplied ones.
    if (image.format() == QImage::Format_RGBA8888_Premultiplied)
        image.reinterpretAsFormat(QImage::Format_RGBA8888);
    else if (image.format() == QImage::Format_ARGB32_Premultiplied)
        image.reinterpretAsFormat(QImage::Format_ARGB32);
    return image;
}

QImage OpenGLContext::failPass(const char *warning)
{
    qWarning() << warning;
    // A failed pass must not leave its program or input behind for the next one.
    releaseResources();
    return QImage();
}

// Also false for empty sizes and whenever m_maxTextureSize was never read.
bool OpenGLContext::fitsTexture(const QSize &size) const
{
    return !size.isEmpty() && size.width() <= m_maxTextureSize && size.height() <= m_maxTextureSize;
}
