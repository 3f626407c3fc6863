// The editor inside a text item: a transparent, frameless text box with its own blinking caret
// that reports every key press that changed the text, so typing can become undo steps.
#pragma once

#include <QTextEdit>
#include <QTimer>

class QGraphicsSceneMouseEvent;
class QTextCharFormat;

class TextEdit : public QTextEdit
{
    Q_OBJECT

public:
    enum TypeChanged { Typing = 0, NewLine = 1, Deletion = 2 };
    Q_ENUM(TypeChanged)

    explicit TextEdit(QWidget *parent = nullptr);
    ~TextEdit() override;

    void setTextEditeFocus();
    void clearTextEditeFocus();
    // Puts the caret where a press on the canvas landed.
    void pressAt(QGraphicsSceneMouseEvent *event);
    // The canvas level of detail, so the caret keeps two screen pixels when zoomed out.
    void setCaretScale(double scale);
    QString previousText() const;
    // Replaces the whole text in one edit, typed in the given format; the caret ends at the end.
    void replaceText(const QString &text, const QTextCharFormat &format);

signals:
    void newCommand();
    void changed(TextEdit::TypeChanged type);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    double m_caretScale = 1.0;
    bool m_caretVisible = true;
    QTimer m_blinkTimer;
    QString m_previousText;
};
