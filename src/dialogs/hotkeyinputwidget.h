// The key-sequence field of the hotkey page: shows a sequence as key chips and, in editable mode,
// captures a new one from the keyboard by physical key, whatever the layout.
#pragma once

#include <memory>

#include <QKeySequence>

#include "widgets/orbframe.h"

class HotkeyInputWidget : public OrbFrame
{
    Q_OBJECT

public:
    enum Mode {
        Editable = 0,
        ReadOnly = 1,
    };

    explicit HotkeyInputWidget(QWidget *parent = nullptr);
    ~HotkeyInputWidget() override;

    // Native text in, portable text out: the stored form must not follow the interface language.
    void setKeySequenceText(const QString &text);
    QString keySequenceText() const;
    void setMode(int mode);
    int mode() const;

    // Marks the field and shows the conflict tip under it; clearing hides a tip shown for it.
    void setError(bool error);
    void setErrorSilently(bool error);
    bool hasError() const;

    void translateUi();

signals:
    void keySequenceChanges(QKeySequence newSeq, QKeySequence previousSeq);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};
