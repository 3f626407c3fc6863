// The library's top bar in grid mode: Back, the folder shown (a click picks another), the
// thumbnail zoom and the name search.
#pragma once

#include <QDir>
#include <memory>

#include "widgets/orbframe.h"

class LibraryZoomBox;
class OrbButton;
class OrbLineEdit;

class SelectImageBar : public OrbFrame
{
    Q_OBJECT

public:
    explicit SelectImageBar(QWidget *parent = nullptr);
    ~SelectImageBar() override;

    // Stores the folder as the library's folder in the settings and announces it.
    void setDir(const QString &path);
    QDir dir() const { return m_dir; }
    // Through the zoom slider, whose change emits sizeChanged.
    void setZoom(int value);

    OrbButton *backButton() const;
    OrbButton *folderButton() const;
    LibraryZoomBox *zoomBox() const;
    OrbLineEdit *searchField() const;

    void retranslate();
    void applyStyle() override;

signals:
    void backButtonClicked();
    void currentDirChanged(const QString &newPath);
    void sizeChanged(int size);
    void filterChanged(const QString &text);

private:
    void selectFolder();

    class Private;
    const std::unique_ptr<Private> d;
    QDir m_dir;
};
