// Offers PNG instead of a format without transparency when the picture has transparent pixels:
// the picture as the chosen format would show it next to the picture as it is.
#pragma once

#include <memory>

#include "windows/orbdialog.h"

class QImage;

class RecommendFormatDialog : public OrbDialog
{
    Q_OBJECT

public:
    RecommendFormatDialog(QWidget *parent, const QImage &picture);
    ~RecommendFormatDialog() override;

    // The format the user chose, named on the first footer button.
    void setFormat(const QByteArray &format);
    void translateUi() override;

private:
    class Private;
    std::unique_ptr<Private> d;
};
