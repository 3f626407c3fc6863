// Placeholder until the UI controller lands: only the open-image dialog the collage cells ask.
#pragma once

#include <QObject>
#include <QString>

class Ui : public QObject
{
public:
    explicit Ui(QObject *parent = nullptr);

    // Runs the modal open-image dialog; empty when the user cancels.
    QString getOpenImageFileName();
};
