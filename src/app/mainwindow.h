// The application's main window: a frameless framework window holding the home, editor and
// library pages, with the title-bar buttons (update, settings, help, service), the title, the
// default size and place, and the close request handed to the application.
#pragma once

#include <QRect>

#include "windows/orbwindow.h"

class EditorPage;
class HomePage;
class LibraryPage;
class OrbButton;
class QStackedWidget;

class MainWindow : public OrbWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void translateUi() override;
    void moveToDefaultPosition() override;
    void updateTitle();

    // Where the window opens without a saved geometry, on a screen with this available area:
    // 1400 wide and up to 865 high (never below the minimum height) centred where 1400 fits,
    // else maximised with a 10-pixel margin.
    struct Placement
    {
        QRect geometry;
        bool maximized = false;
    };
    static Placement defaultPlacement(const QRect &available, int minimumHeight);

    QStackedWidget *pages() const;
    HomePage *homePage() const;
    EditorPage *editorPage() const;
    LibraryPage *libraryPage() const;
    OrbButton *updateButton() const;
    OrbButton *settingsButton() const;
    OrbButton *helpButton() const;
    OrbButton *serviceButton() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Private;
    Private *d;
};
