// Asks the maker's update endpoint for the newest version and reports when it is newer.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class Updater : public QObject
{
    Q_OBJECT

public:
    // An empty check address selects the built-in update endpoint.
    Updater(const QString &machineId, const QString &productId, const QString &checkUrl,
            const QString &newFeaturesUrl, const QString &downloadUrl, QObject *parent = nullptr);
    ~Updater() override;

    // Aborts a running check; a reply that takes longer than timeout ms is aborted too.
    void check(int timeout);

signals:
    void finished();
    void newVersionAvalible(const QString &newVerion, const QString &newFeaturesUrl,
                            const QString &downloadUrl);
    void error(const QString &errorString);

private:
    class Private;
    std::unique_ptr<Private> d;
};
