// The "New image" dialog: size, background colour and an optional background picture for a new
// blank picture, with a preview. On Create the picture goes into the caller's image.
#pragma once

#include <memory>

#include "windows/orbdialog.h"

class QImage;

class NewImageDialog : public OrbDialog
{
    Q_OBJECT

public:
    explicit NewImageDialog(QImage *result, QWidget *parent = nullptr);
    ~NewImageDialog() override;

    void done(int result) override;
    void translateUi() override;

    void setBackgroundImage(const QImage &picture);
    // Asks the UI controller for a file and reads it as the background picture.
    void chooseBackgroundFile();
    // Reads the file as the background picture; an unreadable one is reported to the user.
    void openBackgroundFile(const QString &path);

private:
    class Private;
    std::unique_ptr<Private> d;
};
