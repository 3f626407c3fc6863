// Places its items left to right in rows and starts a new row when the next item would cross the
// right edge, like words in a paragraph; its height depends on its width. Items keep their size
// hints: they are neither stretched, aligned in a cell nor shrunk.
#pragma once

#include <QLayout>
#include <QStyle>
#include <memory>

class OrbFlowLayout : public QLayout
{
    Q_OBJECT

public:
    // A negative spacing takes the parent's.
    explicit OrbFlowLayout(QWidget *parent = nullptr, const QMargins &margins = QMargins(),
                           int horizontalSpacing = -1, int verticalSpacing = -1);
    ~OrbFlowLayout() override;

    void setHorizontalSpacing(int spacing);
    // The effective spacing: the parent's while the own one is negative.
    int horizontalSpacing() const;
    void setVerticalSpacing(int spacing);
    int verticalSpacing() const;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;
    void invalidate() override;

protected:
    // Lays the items out in rect (or only measures, with testOnly); returns the height they need.
    virtual int doLayout(const QRect &rect, const QList<QLayoutItem *> &items, bool testOnly) const;

private:
    int smartSpacing(QStyle::PixelMetric metric) const;

    class Private;
    std::unique_ptr<Private> d;
};
