// The application-wide registry of images by name.
#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class ImageCash : public QObject
{
public:
    explicit ImageCash(QObject *parent = nullptr);
    ~ImageCash() override;

    // The image registered under the name, else the image loaded from the file of that name,
    // else a shared null image. Never null.
    const QImage *image(const char *name);
    // Takes ownership of the image on success; a null image or a taken name is refused.
    bool registerImage(QImage *image, const char *name);

private:
    QHash<QString, QImage *> m_images;
    std::unique_ptr<QImage> m_nullImage;
};

// The application's one image cache.
ImageCash *imageCash();
