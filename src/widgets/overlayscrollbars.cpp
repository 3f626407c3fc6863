/*
 * installOverlayScrollBars takes a style type, a scroll area and options, and changes none of
 * them.
 */
#include "widgets/overlayscrollbars.h"

#include <QAbstractScrollArea>

void installOverlayScrollBars(int styleType, QAbstractScrollArea *area, int options)
{
    Q_UNUSED(styleType)
    Q_UNUSED(area)
    Q_UNUSED(options)
}
