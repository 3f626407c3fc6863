// The start-up splash: a picture with a progress line of growing dots and the version drawn over
// it, up for at least a minimum time, then closed or handed over to the main window.
#pragma once

#include <QColor>
#include <QSplashScreen>
#include <memory>

class OrbWindow;

class OrbSplash : public QSplashScreen
{
public:
    // A null offset or an invalid colour selects the default.
    OrbSplash(QRect screenGeometry, QPixmap pixmap, QString version, int minDurationMs,
              int tickIntervalMs, int firstDotCount, int maxDotCount, bool showMainWindow,
              QPoint textOffset = QPoint(), QPoint versionOffset = QPoint(),
              QColor textColor = QColor(), QColor versionColor = QColor());
    ~OrbSplash() override;

    // The main window now exists, or null when none will come.
    void setMainWindowIsReady(OrbWindow *mainWindow);

    QString progressText() const;
    QRect textRect() const;
    QRect versionRect() const;

protected:
    void drawContents(QPainter *painter) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};
