// A picture size in pixels, with the list of common screen sizes offered as presets.
#pragma once

#include <QList>
#include <QMetaType>
#include <QSize>
#include <QString>

class Resolution
{
public:
    Resolution() = default;
    Resolution(int width, int height);
    explicit Resolution(const QSize &size);

    int width() const { return m_width; }
    int height() const { return m_height; }
    QSize toSize() const;
    QString toString() const;
    bool isPreset() const;

    static QList<Resolution> presets();

    friend bool operator==(const Resolution &a, const Resolution &b)
    {
        return a.m_width == b.m_width && a.m_height == b.m_height;
    }
    friend bool operator!=(const Resolution &a, const Resolution &b) { return !(a == b); }
    // Only so that drop-downs can order their items by data.
    friend bool operator<(const Resolution &a, const Resolution &b)
    {
        return a.m_width != b.m_width ? a.m_width < b.m_width : a.m_height < b.m_height;
    }

private:
    int m_width = 0;
    int m_height = 0;
};

Q_DECLARE_METATYPE(Resolution)
