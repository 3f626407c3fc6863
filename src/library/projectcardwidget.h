// One recent file on the home page: a card with the picture, its name and folder that opens the
// file when clicked, and a close button in its corner, shown while the pointer is over the card,
// that takes the file off the list.
#pragma once

#include <QFileInfo>

#include "widgets/orbbutton.h"

class ProjectCardWidget : public OrbButton
{
    Q_OBJECT

public:
    explicit ProjectCardWidget(const QFileInfo &file, QWidget *parent = nullptr);
    ~ProjectCardWidget() override;

    QFileInfo fileInfo() const;
    OrbButton *closeButton() const;

signals:
    void deleted();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QFileInfo m_file;
    OrbButton *m_closeButton;
};
