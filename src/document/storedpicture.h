// A picture an undo step keeps for its undo or its redo. The history's store may move it to its
// spill file while the step waits; reading it brings it back. Without a store it stays here.
#pragma once

#include <QImage>
#include <QSize>

class PictureStore;

class StoredPicture
{
public:
    // What the step needs the picture for: a picture that redoes a step is the base of the
    // steps above it.
    enum Use { ForUndo, ForRedo };

    explicit StoredPicture(PictureStore *store, Use use, const QImage &picture = QImage());
    ~StoredPicture();

    StoredPicture(const StoredPicture &) = delete;
    StoredPicture &operator=(const StoredPicture &) = delete;

    void set(const QImage &picture);
    void clear();
    // Whether no picture is kept.
    bool isNull() const;
    QSize size() const;
    // The picture as it was kept; a null image when it could not be read back, and then the
    // step that needed it must leave the picture as it is and drop itself.
    QImage picture() const;

private:
    PictureStore *m_store;
    Use m_use;
    quint64 m_id = 0;
    QImage m_picture;
};
