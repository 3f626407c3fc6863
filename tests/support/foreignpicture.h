// A picture on the clipboard as another program offers it: the encoded bytes under their type,
// decoded only when the picture itself is asked for, as Qt does for another program's data. It
// counts those decodes, so a test can tell that a picture was judged by its header alone.
#pragma once

#include <QByteArray>
#include <QMimeData>
#include <QString>

class ForeignPicture : public QMimeData
{
public:
    explicit ForeignPicture(const QByteArray &encoded,
                            const QString &type = QStringLiteral("image/png"));

    // The picture's type comes back empty while the decoded picture is still handed out, as when
    // the owner answers only Qt's own picture type.
    static ForeignPicture *onlyDecoded(const QByteArray &encoded,
                                       const QString &type = QStringLiteral("image/png"));

    QStringList formats() const override;
    bool hasFormat(const QString &mimeType) const override;

    // How often the picture was decoded whole.
    int decodes() const { return m_decodes; }

protected:
    QVariant retrieveData(const QString &mimeType, QVariant::Type type) const override;

private:
    ForeignPicture(const QByteArray &offered, const QByteArray &decoded, const QString &type);

    const QByteArray m_offered;
    const QByteArray m_decoded;
    const QString m_type;
    mutable int m_decodes = 0;
};
