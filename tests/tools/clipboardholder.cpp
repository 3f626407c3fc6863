// Holds the clipboard as another program does once its user copied there: offers each TYPE with
// the bytes of FILE and keeps them until its standard input closes. Tests start it through
// support/clipboardowner.h.
//
//   clipboardholder TYPE FILE [TYPE FILE ...]
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdio>
#include <memory>

#include "support/standardinput.h"

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty() || arguments.size() % 2 != 0) {
        std::fputs("usage: clipboardholder TYPE FILE [TYPE FILE ...]\n", stderr);
        return 2;
    }
    auto content = std::make_unique<QMimeData>();
    for (int i = 0; i < arguments.size(); i += 2) {
        QFile file(arguments.at(i + 1));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "clipboardholder: cannot read %s\n", qPrintable(file.fileName()));
            return 1;
        }
        content->setData(arguments.at(i), file.readAll());
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(content.release());
    if (!clipboard->ownsClipboard()) {
        std::fputs("clipboardholder: the clipboard was not taken\n", stderr);
        return 1;
    }

    StandardInput::quitWhenClosed();
    return app.exec();
}
