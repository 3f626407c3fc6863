/*
 * Sends one GET request at a time to the check address, carrying the application version, the
 * product id and two request hashes, then compares the reply body with the running application's
 * version. A single-shot timeout timer and a size limit can each abort the reply; every reply,
 * aborted or not, ends in onReplyFinished, which emits newVersionAvalible only for a strictly
 * newer version and finished in every case. A new check aborts the one still running.
 */
#include "updater/updater.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVersionNumber>

#include "metrics/requesthash.h"
#include "orbbuildconfig.h"

namespace {
// A version number is a few bytes; anything much larger is not a version reply.
constexpr qint64 kUpdaterMaxReplySize = 1024;
} // namespace

class Updater::Private
{
public:
    explicit Private(Updater *owner)
        : owner(owner)
    {}

    void stop();
    void onReplyFinished(QNetworkReply *finishedReply);

    Updater *owner;
    QPointer<QNetworkAccessManager> manager;
    QPointer<QNetworkReply> reply;
    QTimer timeoutTimer;
    QString machineId;
    QString productId;
    QString checkUrl;
    QString newFeaturesUrl;
    QString downloadUrl;
};

void Updater::Private::stop()
{
    // Nothing to do when no reply is current; otherwise the timer is stopped first so it cannot
    // fire later against another request.
    if (!reply)
        return;
    timeoutTimer.stop();
    reply->abort();
}

void Updater::Private::onReplyFinished(QNetworkReply *finishedReply)
{
    // Only the current request owns the timer; an aborted one may finish after its successor
    // started.
    if (finishedReply == reply) {
        timeoutTimer.stop();
        reply.clear();
    }
    if (finishedReply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << "Update checker reply error:" << finishedReply->errorString();
    } else {
        const QString body = QString::fromUtf8(finishedReply->readAll());
        qInfo().noquote() << "Server response:" << body;
        if (!body.isEmpty()) {
            // fromString reads the leading dotted numbers. Example: server "2.1.0" against current
            // "2.0.5" compares as positive and emits; an equal or older version emits nothing, and
            // an empty body is not compared.
            const QVersionNumber server = QVersionNumber::fromString(body);
            const QVersionNumber current =
                    QVersionNumber::fromString(QCoreApplication::applicationVersion());
            const int result = QVersionNumber::compare(server, current);
            qInfo().noquote() << "Compare versions. server version:" << body
                              << "current version:" << current.toString() << "result:" << result;
            if (result > 0) {
                qInfo().noquote() << "Emit newVersionAvalible:" << body;
                emit owner->newVersionAvalible(body, newFeaturesUrl, downloadUrl);
            }
        }
    }
    // deleteLater, because the reply is still inside its own finished signal.
    finishedReply->deleteLater();
    emit owner->finished();
}

Updater::Updater(const QString &machineId, const QString &productId, const QString &checkUrl,
                 const QString &newFeaturesUrl, const QString &downloadUrl, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this))
{
    d->machineId = machineId;
    d->productId = productId;
    d->checkUrl = checkUrl.isEmpty() ? QStringLiteral(ORB_UPDATE_URL) : checkUrl;
    d->newFeaturesUrl = newFeaturesUrl;
    d->downloadUrl = downloadUrl;
    d->timeoutTimer.setSingleShot(true);
    connect(&d->timeoutTimer, &QTimer::timeout, this, [this] { d->stop(); });
    qInfo() << "Instance created";
}

Updater::~Updater()
{
    d.reset();
    qInfo() << "Instance destroyed";
}

void Updater::check(int timeout)
{
    // The network manager is made on the first check and kept as a child of the updater.
    if (!d->manager)
        d->manager = new QNetworkAccessManager(this);
    if (d->reply) {
        qInfo() << "Update check is running yet, force stop previous request";
        d->stop();
    }
    // mh hashes the machine id and h hashes the product id followed by mh; both go into the query
    // next to the version and product id.
    const QString mh = orbRequestHash(d->machineId);
    const QString h = orbRequestHash(d->productId + mh);
    const QString address =
            QStringLiteral("%1?ver=%2&pid=%3&mh=%4&h=%5")
                    .arg(d->checkUrl, QCoreApplication::applicationVersion(), d->productId, mh, h);
    qDebug().noquote() << "Get actual version number from" << address;

    QNetworkReply *reply = d->manager->get(QNetworkRequest(QUrl(address, QUrl::TolerantMode)));
    d->reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { d->onReplyFinished(reply); });
    connect(reply, &QNetworkReply::readyRead, this, [reply] {
        // readyRead only sees the bytes buffered so far; more than kUpdaterMaxReplySize aborts the
        // reply, which then ends in the error branch of onReplyFinished.
        if (reply->bytesAvailable() > kUpdaterMaxReplySize) {
            qWarning() << "Update checker reply too large, aborted";
            reply->abort();
        }
    });
    // Restarting the single-shot timer gives each request its own timeout, in milliseconds.
    d->timeoutTimer.start(timeout);
}
