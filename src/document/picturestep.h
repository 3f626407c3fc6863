// Shared helpers of the steps that replace the whole picture or a picture item's image.
#pragma once

#include <QImage>

class Document;
class GraphicsEnhancementLayer;
class GraphicsItem;
class PictureStore;
class QUndoCommand;
class StoredPicture;

// The root object's "Image"; a null image when no picture is open.
QImage rootPicture(const Document *document);
// The "Image" of an item's object; a null image without an object.
QImage itemPicture(const GraphicsItem *item);

// Where the document's undo steps keep their pictures; null without a history.
PictureStore *historyPictures(const Document *document);

// Records that a step could not make its change. Refused on its first run, the step is made
// obsolete so that the stack drops it instead of keeping a step that changed nothing. A later
// failure keeps the step in place: steps above it were recorded on top of it.
void refusePictureStep(QUndoCommand *step, bool firstRun, const QString &reason);

// The picture the step kept; null when it kept none, and null too when the picture could not be
// read back: then the step is dropped, and it must change nothing.
QImage restoredPicture(QUndoCommand *step, const StoredPicture &picture);

// Writes the enhancement layer's settings, rendered over its unedited picture, into the root:
// outside the enhancement tool nothing else shows them. A failed render keeps the picture.
void writeRenderedEnhancement(Document *document, GraphicsEnhancementLayer *layer);
