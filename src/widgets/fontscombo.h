// The button with which the text settings choose a font family. Every combo opens the same
// searchable popup, which lists the installed families in their own typefaces; it is built once
// at start-up because reading and measuring hundreds of families takes long.
#pragma once

#include "widgets/orbbutton.h"

class FontsCombo : public OrbButton
{
    Q_OBJECT

public:
    explicit FontsCombo(int styleType, QWidget *parent = nullptr);
    ~FontsCombo() override;

    // Builds the shared popup; once per process, before any combo opens.
    static void initSharedMenu(QWidget *parent, int popupStyleType, int itemStyleType,
                               int searchStyleType);
    static void setPlaceholderText(const QString &text);

    QString family() const;
    bool hasBold() const;
    bool hasItalic() const;

    // Shows the family without telling anyone; an empty or unchanged name is ignored.
    void setFamily(const QString &name);
    // As setFamily, reporting the family and whichever style flags changed.
    void selectFamily(const QString &name);

signals:
    void familyChanged(QString value);
    void hasBoldChanged(bool value);
    void hasItalicChanged(bool value);

private:
    void onToggled(bool checked);
    // False, changing nothing, for an empty or unchanged name.
    bool takeFamily(const QString &name, bool *boldChanged, bool *italicChanged);

    QString m_family;
    bool m_hasBold = false;
    bool m_hasItalic = false;
};
