// The one offscreen OpenGL engine: single full-image shader passes read back as images.
#pragma once

#include <QImage>
#include <QOpenGLBuffer>
#include <QOpenGLContext>

#include <array>
#include <map>
#include <memory>
#include <vector>

class GraphicsObject;
class QOpenGLFramebufferObject;
class QOpenGLShaderProgram;
class QOpenGLTexture;
struct ImageSettings;

// Every pass takes an image and returns one of the same size, or a null image after a logged
// warning. GUI thread only: the context stays current on its offscreen surface for its whole life.
// Compiled programs live as long as the engine; small framebuffers and the last small pass input
// are kept for the next pass, so a round of filter previews of one thumbnail compiles, allocates
// and uploads once.
class OpenGLContext : public QOpenGLContext
{
    Q_OBJECT

public:
    // Where the blur runs. Automatic takes the processor when the renderer is a software
    // rasterizer, which would run the shader on the processor anyway and far slower. The blur
    // always runs on the processor where the shader cannot run at all.
    enum class BlurPath { Automatic, Processor, OpenGL };
    Q_ENUM(BlurPath)

    explicit OpenGLContext(QObject *parent = nullptr);
    ~OpenGLContext() override;

    QImage blur(const QImage &source, float strength);
    QImage applyFilter(const QImage &source, const GraphicsObject *filter);
    QImage filterPreview(const GraphicsObject *filter);
    // Renders whatever texture slot 0 holds into the current framebuffer; frees nothing, so a
    // preview can upload once and render many times.
    QImage applyEnhancement(const ImageSettings &settings);

    void createFramebuffer(const QSize &size);
    bool uploadTexture(const QImage &image, int slot);
    void releaseResources();
    bool loadProgram(const QString &name, QOpenGLShaderProgram *program);
    bool setTextureData(const QImage &image, QOpenGLTexture *texture);

    // Whether a set-up step failed: the blur then runs on the processor and the other passes give
    // null images. Set in the constructor, never cleared.
    bool hasError() const;
    // Tests: every engine constructed while this is on reports a failed set-up.
    static void setSetupFailureForTesting(bool fail);

    // Tests force either path; the program leaves it Automatic.
    void setBlurPath(BlurPath path);
    // Whether a blur of a picture of this size runs on the processor.
    bool blursOnProcessor(const QSize &size) const;
    // Whether a GL_RENDERER string names one of Mesa's software rasterizers.
    static bool isSoftwareRasterizer(const QByteArray &renderer);

    // Whether a framebuffer of this size with an uploaded input is still in place. Every other
    // pass frees these shared resources, so a preview checks this and uploads again when needed.
    bool isPrepared(const QSize &size) const;

private:
    QImage blurOnGpu(const QImage &source, float strength);
    QImage applyShaderFilter(const QImage &source, const QString &programName);
    QImage applyTextureFilter(const QImage &source, const GraphicsObject *filter);
    QImage applyColourFilter(const QImage &source, const ImageSettings &settings);
    QImage renderEnhancement(const ImageSettings &settings, QOpenGLTexture *input);

    bool prepareFramebuffer(const QSize &size);
    bool prepareProgram(const QString &name);
    // The pass input in a texture of its own: the same image as last time is not uploaded again.
    QOpenGLTexture *prepareInput(const QImage &image);
    void keepFramebuffer(std::unique_ptr<QOpenGLFramebufferObject> framebuffer);
    std::unique_ptr<QOpenGLFramebufferObject> takeSpareFramebuffer(const QSize &size);
    QImage draw(const char *sampler);
    QImage failPass(const char *warning);
    bool fitsTexture(const QSize &size) const;
    void logContextInfo();
    void createBuffers();

    bool m_error = false;
    bool m_softwareRasterizer = false;
    BlurPath m_blurPath = BlurPath::Automatic;
    QString m_shaderFolder;
    QOpenGLBuffer m_vertexBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer m_indexBuffer{QOpenGLBuffer::IndexBuffer};
    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
    // Small framebuffers of earlier passes, the least recently used first.
    std::vector<std::unique_ptr<QOpenGLFramebufferObject>> m_spareFramebuffers;
    // Every program compiled so far, by name; the current pass's one is bound.
    std::map<QString, std::unique_ptr<QOpenGLShaderProgram>> m_programs;
    QOpenGLShaderProgram *m_program = nullptr;
    std::array<std::unique_ptr<QOpenGLTexture>, 2> m_textures;
    std::unique_ptr<QOpenGLTexture> m_input;
    qint64 m_inputKey = 0;
    int m_maxTextureSize = 0;
};
