// The changes of the whole picture, by an undo step or the collage tool. Each keeps the root's
// "Image", its "Resolution" and the scene's rectangle in step and tells the view through the
// document's resized signal.
#pragma once

class CollageHookup;
class Document;
class GraphicsItem;
class QImage;
class QRect;
class QSize;

class PictureOperations
{
public:
    PictureOperations(Document *document, CollageHookup *collage);

    void setImage(const QImage &image, bool fitToView);
    void resizeImage(const QSize &size, const QRect &sourceRect, bool fitToView);
    void rotateImage(double degrees);
    void flipImage(bool horizontal, bool vertical);
    void setItemImage(GraphicsItem *item, const QImage &image);
    void showRootImage();

private:
    Document *const q;
    CollageHookup *const m_collage;
};

// Grey, indexed and 16-bit pictures are turned into the 8-bit colour formats that painting,
// transforming and the effect engine all handle alike.
QImage workingPicture(const QImage &image);
