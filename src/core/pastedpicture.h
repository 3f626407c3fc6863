// A picture pasted as data rather than named by a file: another program's picture on the
// clipboard, or the payload of our own cut-out format. It comes in by the rules of files: the
// acceptance rule reads it (core/imageacceptance.h) and damaged JPEG data comes in with the part
// that could be read, once the user is told. Having no file, it is told of as the clipboard's.
#pragma once

#include <QImage>
#include <QString>

class QByteArray;
class QMimeData;

class PastedPicture
{
public:
    PastedPicture() = default;
    // The encoded picture in the bytes, refused when there is none.
    explicit PastedPicture(const QByteArray &encoded);
    // The picture the data holds (ImageAcceptance::readMimeData); none when it holds none.
    explicit PastedPicture(const QMimeData *data);

    // Null when there is none or on refusal.
    QImage image() const;
    // Tells the user of the refusal or of the damage; nothing for a whole picture or for none.
    // GUI thread only: the words come in a modal box.
    void report() const;

private:
    void read(const QByteArray &encoded);

    QImage m_image;
    bool m_refused = false;
    QString m_refusal;
    QString m_damage;
};
