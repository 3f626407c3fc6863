// Where the framework needs behaviour that Qt's public, mostly non-virtual interface does not
// offer, it reaches it by Qt means instead of patching Qt's functions:
// - OrbUtils::widgetAt finds widgets through windows that are transparent for the mouse;
// - QLabel's text setters are defined again by the program, ahead of Qt's, so that OrbLabel
//   reports every text change; labels lay out wrapped text themselves;
// - objects registered for text-option callbacks adjust the default text option of their
//   document through OrbUtils::setDefaultTextOption;
// - window geometry needs no correction under one scale factor for all screens.
// The installers keep their call order at start-up and log once how each need is met.
#pragma once

class QObject;
class QPoint;
class QTextDocument;
class QTextOption;
class QWidget;

void installWidgetAtHook();
void installWindowGeometryHook();
void installSetDefaultTextOptionHook();
void installLabelSetTextHook();

namespace OrbUtils {

// Adjusts the default text option of the first QTextDocument inside a registered object.
class ITextOptionCallback
{
public:
    virtual void adjustTextOption(QTextOption &option) = 0;
    virtual ~ITextOptionCallback();
};

// Replaces an earlier entry of the object; the entry goes when the object is destroyed. The
// callback must outlive the entry: unregister before it is deleted.
void registerTextOptionCallback(QObject *object, ITextOptionCallback *callback);
void unregisterTextOptionCallback(QObject *object);
// Sets the document's default text option, adjusted by the callback of the registered object
// (visited in address order) whose first QTextDocument descendant is this document; unchanged
// when there is none.
void setDefaultTextOption(QTextDocument *document, const QTextOption &option);

// QApplication::widgetAt, except that top-level windows transparent for mouse events
// (Qt::WA_TransparentForMouseEvents or Qt::WindowTransparentForInput) are looked through.
QWidget *widgetAt(const QPoint &globalPos);

} // namespace OrbUtils
