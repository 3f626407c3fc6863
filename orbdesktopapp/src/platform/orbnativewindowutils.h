// What a native frame gives a window, for a frameless framework window: resize borders, a
// draggable caption with double-click maximise, user move and resize notifications and the
// custom shadow. Moves and resizes go through the window manager where one answers and are done
// by hand where none does (a bare X server).
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <memory>

class QWidget;
class OrbWindowFrame;

class OrbNativeWindowUtils : public QObject
{
    Q_OBJECT

public:
    // Hit-test results, the values of the native non-client hit codes.
    enum HitCode {
        HitError = -2,
        HitNowhere = 0,
        HitClient = 1,
        HitCaption = 2,
        HitLeft = 10,
        HitRight = 11,
        HitTop = 12,
        HitTopLeft = 13,
        HitTopRight = 14,
        HitBottom = 15,
        HitBottomLeft = 16,
        HitBottomRight = 17,
    };

    // How far, as a Manhattan length in logical pixels, a press on the caption or the window's
    // background moves before it becomes a move of the window.
    static constexpr int dragDistance = 5;

    explicit OrbNativeWindowUtils(QWidget *window);
    ~OrbNativeWindowUtils() override;

    // Offered every native event of the window; consumes none.
    bool nativeEvent(const QByteArray &eventType, void *message, long *result);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The hit code for a screen position in device pixels.
    int hitTest(int x, int y) const;
    // Resize border thickness in device pixels at a device pixel ratio.
    static int borderWidth(double dpr);

    void setResizable(bool resizable);
    void setCaptionDragEnabled(bool enabled);
    void setCaptionWidget(QWidget *widget);
    void addNonCaptionWidget(QWidget *widget);
    void addNonCaptionWidgets(const QList<QWidget *> &widgets);
    void setDwmFrame(bool on);
    bool isDwmFrame() const;
    OrbWindowFrame *windowFrame() const;
    bool isUserMoving() const;
    bool isInSizeMove() const;
    // The window's client size in device pixels; invalid until the window was first sized.
    QSize clientSize() const;

    // Starts a user move (edges 0) or resize by the left button, which went down at the global
    // logical position, as exact as the native window learnt it (its events' screenPos; Qt rounds
    // the widgets' ones): through the window manager, else by hand until the button's release. A
    // drag whose button was up before the program came to it goes by hand too: a manager would
    // hold the pointer with no release to end it. The window keeps its place under the pointer
    // from that press on.
    void startUserMoveResize(Qt::Edges edges, const QPointF &pressPos);

    static void forcedActivateWindow(QWidget *widget);
    // Starts a user move of the widget's window by the left button, which went down at the global
    // logical position, whole as a widget learns it: where that is the window's last press, its
    // exact position is taken.
    static void startSystemMove(QWidget *widget, const QPoint &pressPos);
    static void setStaysOnTop(QWidget *widget, bool on);
    static void setShowWithoutActivating(QWidget *widget, bool on);
    static void setShowInTaskbar(QWidget *widget, bool show);
    // Layered window styles do not exist here.
    static void removeLayeredStyle(QWidget *widget);
    static void dropLayeredStylesOnMinimize(QWidget *window);
    // There is no desktop window manager frame to extend.
    static bool isCompositionEnabled();

signals:
    void moveByUserStarted();
    void moveByUserFinished();
    void resizeByUserStarted();
    void resizeByUserFinished();

private:
    class Private;
    std::unique_ptr<Private> d;
};

// Always false: the system is not Windows.
bool isWindows10OrLater(int build = -1);
