// The program's interface languages as a table model; switches the application's translation.
#pragma once

#include <QAbstractTableModel>
#include <memory>

// Lists the interface languages as rows of a table model and switches the application's
// translation to a chosen locale.
class OrbTranslator : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Translations are read from the folder "translations" beside the executable.
    explicit OrbTranslator(const QString &filePrefix, QObject *parent = nullptr);
    // Takes the translation folder explicitly instead of the default one beside the executable.
    OrbTranslator(const QString &filePrefix, const QString &folder, QObject *parent = nullptr);
    // Declared here and defined out of line, because unique_ptr needs Private to be a complete
    // type where it is destroyed.
    ~OrbTranslator() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    bool translate(const QString &localeName, bool force = false);
    QString currentLanguage() const;
    QModelIndex indexOfLocale(const QString &localeName) const;
    QString localeForLanguage(const QString &language) const;

    // Static, so the system locale and the default folder can be read without a translator object.
    static QString systemLocaleName();
    static QString defaultFolder();

signals:
    // Carries the language code of the newly applied translation.
    void languageChanged(QString langCode);

private:
    class Private;
    // Private implementation, owned solely by this object and destroyed with it.
    std::unique_ptr<Private> d;
};
