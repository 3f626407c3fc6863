#include "app/ui.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>

Ui::Ui(QObject *parent)
    : QObject(parent)
{}

QString Ui::getOpenImageFileName()
{
    QString patterns;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        patterns += QLatin1String("*.") + QString::fromLatin1(format) + QLatin1Char(' ');
    const QString filter = QCoreApplication::translate("Dialog_OpenImage", "Image Files") +
                           QLatin1Char('(') + patterns + QLatin1Char(')');
    QFileDialog dialog(QApplication::activeWindow(),
                       QCoreApplication::translate("Dialog_OpenImage", "Open image..."), QString(),
                       filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog behaves alike on every desktop, with or without a platform theme.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
