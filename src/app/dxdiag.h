// The diagnostics report "dxdiag.txt" in the log folder that crash reports carry: the system, the
// processor and memory, the screens and the OpenGL strings.
#pragma once

#include <QString>

class QOpenGLContext;

// The screens and the OpenGL vendor, renderer and version. GUI thread only; a context that is
// not current gives no OpenGL lines.
QString dxDiagGuiSection(QOpenGLContext *context);

// Writes the report with the GUI section unless one less than 30 days old exists. Any thread.
void runDxDiag(const QString &guiSection);
