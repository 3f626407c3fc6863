// Picks a colour from the picture on the canvas: while active, the cursor is a pipette, a
// magnifier follows it over the canvas and a click there reports the colour under it. Escape or
// a click elsewhere ends picking without a result.
#pragma once

#include <QColor>
#include <QCursor>
#include <QObject>
#include <QPointer>

class PipettePreview;
class QTimer;
class WorkplaceView;

class PipetteDialog : public QObject
{
    Q_OBJECT

public:
    explicit PipetteDialog(QObject *parent = nullptr);
    // Picking ends with the controller: cursor and canvas are given back.
    ~PipetteDialog() override;

    void start();
    void stop();
    bool isActive() const;
    PipettePreview *preview() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void colorSelected(QColor color);

private:
    bool m_active = false;
    QPointer<PipettePreview> m_preview;
    QPointer<WorkplaceView> m_view;
    QCursor m_cursor;
    QTimer *m_timer;
};
