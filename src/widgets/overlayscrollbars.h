// Overlay scroll bars drawn over a scroll area's content instead of beside it.
// Placeholder until the application widgets land: the area keeps Qt's own scroll bars.
#pragma once

class QAbstractScrollArea;

void installOverlayScrollBars(int styleType, QAbstractScrollArea *area, int options);
