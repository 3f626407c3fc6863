// The image library page of the main window. For now it hands every picture it is asked to show
// straight back, so that a picture given at start opens in the editor.
#pragma once

#include <QString>

#include "widgets/orbframe.h"

class LibraryPage : public OrbFrame
{
    Q_OBJECT

public:
    explicit LibraryPage(QWidget *parent = nullptr);

    void showFile(const QString &path);
    void setLibraryDir(const QString &path);
    void retranslate();

signals:
    // Empty when the library was left; otherwise the picture to edit.
    void finished(QString path);
};
