// The one offscreen OpenGL engine: single full-image shader passes read back as images.
#pragma once

#include <QImage>
#include <QOpenGLBuffer>
#include <QOpenGLContext>

#include <array>
#include <memory>

class GraphicsObject;
class QOpenGLFramebufferObject;
class QOpenGLShaderProgram;
class QOpenGLTexture;
struct ImageSettings;

// Every pass takes an image and returns one of the same size, or a null image after a logged
// warning. GUI thread only: the context stays current on its offscreen surface for its whole life.
class OpenGLContext : public QOpenGLContext
{
    Q_OBJECT

public:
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

    // Whether a framebuffer of this size with an uploaded input is still in place. Every other
    // pass frees these shared resources, so a preview checks this and uploads again when needed.
    bool isPrepared(const QSize &size) const;

private:
    QImage blurOnCpu(const QImage &source, float radius) const;
    QImage blurOnGpu(const QImage &source, float strength);
    QImage applyShaderFilter(const QImage &source, const QString &programName);
    QImage applyTextureFilter(const QImage &source, const GraphicsObject *filter);
    QImage applyColourFilter(const QImage &source, const ImageSettings &settings);

    bool prepareFramebuffer(const QSize &size);
    bool prepareProgram(const QString &name);
    QImage draw(const char *sampler);
    QImage failPass(const char *warning);
    bool fitsTexture(const QSize &size) const;
    void logContextInfo();
    void createBuffers();

    bool m_error = false;
    QString m_shaderFolder;
    QOpenGLBuffer m_vertexBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer m_indexBuffer{QOpenGLBuffer::IndexBuffer};
    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
    std::unique_ptr<QOpenGLShaderProgram> m_program;
    std::array<std::unique_ptr<QOpenGLTexture>, 2> m_textures;
    int m_maxTextureSize = 0;
};
