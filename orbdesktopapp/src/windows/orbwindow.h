// The framework's one top-level window: frameless, drawing its own background and border, with
// an optional title bar and side bar, moved and resized through its native window utils, with a
// shadow window where a compositor runs, geometry remembered under its object name and placed
// on show by a strategy. Typing the developer code with Ctrl+Alt held toggles maintenance mode.
#pragma once

#include <QPointer>
#include <memory>

#include "styles/orbstyleable.h"
#include "widgets/orbwidget.h"

class QScreen;
class OrbNativeWindowUtils;
class OrbTitleBar;
class OrbWindowFrame;

class OrbWindow : public OrbWidget, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    enum WindowParam {
        Movable = 0x1,
        Resizable = 0x2,
        MinimizeButton = 0x4,
        MaximizeButton = 0x8,
        TitleBar = 0x10,
        SideBar = 0x20,
        Popup = 0x40,
    };
    Q_DECLARE_FLAGS(WindowParams, WindowParam)

    enum ShadowType {
        Custom_D2D_Compatible = 0,
        DWM_API = 1,
        Not_Set = 2,
        Default = 3,
    };
    Q_ENUM(ShadowType)

    enum ShowStrategy {
        NoChange = 0,
        CenteredOnParent = 1,
        CursorPos = 2,
        CursorScreen = 3,
    };
    Q_ENUM(ShowStrategy)

    OrbWindow(int styleType, WindowParams params, QWidget *parent = nullptr,
              ShadowType shadowType = Default, bool noStyle = false,
              const QString &objectName = QString());
    explicit OrbWindow(WindowParams params, QWidget *parent = nullptr,
                       ShadowType shadowType = Default, bool noStyle = false,
                       const QString &objectName = QString());
    ~OrbWindow() override;

    OrbWidget *centralWidget() const;
    OrbTitleBar *titleBar() const;
    // The side bar's widget; null without SideBar.
    OrbWidget *sideBar() const;
    static OrbWindowFrame *windowFrame(QWidget *window);
    OrbNativeWindowUtils *nativeWindowUtils() const;
    WindowParams windowParams() const;
    // The resolved shadow type.
    ShadowType shadowType() const;
    bool isMovingOrResizingByUser() const;

    void setTitle(const QString &title);
    void setTitleIcon(const QString &iconName);
    void setBlockedOverlayEnabled(bool enabled);
    void setStaysOnTop(bool on);
    void setShowWithoutActivating(bool on);
    void setShowInTaskbar(bool show);

    void setGeometryAnimated(const QRect &rect, bool animated, int durationMs = -1,
                             bool wait = false);
    void setVisibleAnimated(bool visible, bool animated, int durationMs = -1, bool wait = false);
    void showAnimated();
    void hideAnimated();
    Qt::Edge showNextToRect(const QRect &anchor, Qt::Edge edge, Qt::AlignmentFlag alignment,
                            bool animated, const QPoint &offset = QPoint(), int step = 1);

    static void showWithStrategy(QWidget *window, ShowStrategy strategy);
    static void centerOnScreen(QWidget *window, QScreen *screen = nullptr);
    static QSize effectiveSizeHint(QWidget *window);

    // Whether the settings hold a geometry under objectName + "_Geometry".
    bool hasSavedGeometry() const;
    QByteArray savedGeometry() const;

    virtual void translateUi();
    virtual void restoreSavedGeometry();
    virtual void moveToDefaultPosition();
    virtual void saveGeometryToSettings();

    void applyStyle() override;
    bool hasHeightForWidth() const override;

signals:
    void hovered();
    void leaved();
    void moveByUserStarted();
    void moveByUserFinished();
    void resizeByUserStarted();
    void resizeByUserFinished();
    void devicePixelRatioChanged(double newDpr, double oldDpr);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;

private:
    class Private;
    Private *d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(OrbWindow::WindowParams)

// How log lines name a window: its object name, else its class name, and its address.
QString orbWindowLogName(const QWidget *window);
