#include "library/librarypage.h"

#include <QTimer>

namespace {
constexpr int libraryFrameStyle = 1069;
} // namespace

LibraryPage::LibraryPage(QWidget *parent)
    : OrbFrame(libraryFrameStyle, parent)
{
    setObjectName(QStringLiteral("LibraryPage"));
}

void LibraryPage::showFile(const QString &path)
{
    // On the next loop turn: the main window switches pages only after this call returns.
    QTimer::singleShot(0, this, [this, path] { emit finished(path); });
}

void LibraryPage::setLibraryDir(const QString &) {}

void LibraryPage::retranslate() {}
