#include "support/damagefixtures.h"

#include <QLoggingCategory>
#include <QtTest>

void DamageFixtures::addRows()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("quietLog");

    QTest::newRow("whole") << "sample.jpg" << false << false;
    QTest::newRow("zero padding before the end") << "zero-padded-end.jpg" << false << false;
    QTest::newRow("zero padding before restart markers")
            << "zero-padded-restarts.jpg" << false << false;
    QTest::newRow("no end marker") << "no-end-marker.jpg" << false << false;
    QTest::newRow("cut short") << "truncated.jpg" << true << false;
    QTest::newRow("corrupt coded data") << "corrupt-data.jpg" << true << false;
    QTest::newRow("progressive, cut short") << "truncated-progressive.jpg" << true << false;
    QTest::newRow("progressive, cut between scans")
            << "progressive-cut-between-scans.jpg" << true << false;
    QTest::newRow("cut short, warnings off in the log") << "truncated.jpg" << true << true;
}

DamageFixtures::QuietLog::QuietLog(bool quiet)
    : m_quiet(quiet)
{
    // Qt's JPEG reader warns through the default category.
    if (m_quiet)
        QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
}

DamageFixtures::QuietLog::~QuietLog()
{
    if (m_quiet)
        QLoggingCategory::setFilterRules(QString());
}
