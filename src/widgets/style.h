// The application theme: colour roles from 1000 on, the cursor set and view polish.
// The colour table is complete for the roles the editor asks; the widget looks come later.
#pragma once

#include <QCursor>

#include "styles/orbstyle.h"

class QWidget;

class Style : public OrbStyle
{
public:
    explicit Style(bool dark, QObject *parent = nullptr);

    QString id() const override;
    bool isDarkTheme() const override;
    QColor color(int role) const override;

    static QCursor cursor(int kind);
    static void polishGraphicsView(QWidget *view, int styleType);

private:
    bool m_dark;
};
