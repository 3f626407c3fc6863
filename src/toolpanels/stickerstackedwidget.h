// The sticker browser of the add-image panel: every built-in sticker as a tile, in two sizes.
#pragma once

#include <QString>

#include "widgets/orbframe.h"

class OrbButton;
class OrbExclusiveButtonGroup;
class OrbIconLabel;

class StickerStackedWidget : public OrbFrame
{
    Q_OBJECT

public:
    explicit StickerStackedWidget(QWidget *parent = nullptr);

    int stickerCount() const;
    void retranslate();

signals:
    // The resource path of the chosen sticker.
    void addSticker(const QString &path);
    void buttonBackClick();

private:
    void onStickerToggled(const QVariant &path);
    void setViewSize(const QVariant &size);

    OrbIconLabel *m_headerLabel;
    OrbButton *m_backButton;
    OrbExclusiveButtonGroup *m_stickerGroup;
    int m_stickerCount = 0;
};
