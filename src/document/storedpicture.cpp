/*
 * Holds a picture either as an id in the PictureStore or, with no store, as a QImage of its own.
 * Id 0 means nothing is kept. The destructor releases the id so the store can drop the picture.
 */
#include "document/storedpicture.h"

#include <utility>

#include "document/picturestore.h"

StoredPicture::StoredPicture(PictureStore *store, Use use, const QImage &picture)
    : m_store(store)
    , m_use(use)
{
    set(picture);
}

StoredPicture::~StoredPicture()
{
    clear();
}

void StoredPicture::set(const QImage &picture)
{
    // The previous id is released before the new picture is kept.
    clear();
    if (m_store)
        m_id = m_store->keep(picture);
    else
        m_picture = picture;
}

void StoredPicture::clear()
{
    if (m_store && m_id)
        m_store->release(std::exchange(m_id, 0));
    m_picture = QImage();
}

bool StoredPicture::isNull() const
{
    return m_store ? m_id == 0 : m_picture.isNull();
}

QSize StoredPicture::size() const
{
    return m_store ? m_store->pictureSize(m_id) : m_picture.size();
}

QImage StoredPicture::picture() const
{
    // The store is told whether the picture redoes a step.
    return m_store ? m_store->picture(m_id, m_use == ForRedo) : m_picture;
}
