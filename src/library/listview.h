// The thumbnail grid's view: reports Enter and Delete, and turns Ctrl+wheel into a zoom request
// that its owner routes through the zoom slider.
#pragma once

#include <QListView>

class ListView : public QListView
{
    Q_OBJECT

public:
    enum Key { Enter = 0, Delete = 1 };
    Q_ENUM(Key)

    explicit ListView(QWidget *parent = nullptr);

signals:
    void zoomChanged(const QSize &size);
    void keyPressed(ListView::Key key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
