/*
 * Turns the damage table into QTest data: addColumns declares three typed columns, and addRows
 * streams each Case into a row named by Case::name. QuietLog sets a logging filter rule for its
 * lifetime and clears it again.
 */
#include "support/damagefixtures.h"

#include <QLoggingCategory>
#include <QtTest>

QVector<DamageFixtures::Case> DamageFixtures::cases()
{
    // Fields go in the order name, file, damaged, quietLog. The last row reuses truncated.jpg from
    // "cut short", so it differs only in the quiet log.
    return {
            {"whole", QStringLiteral("sample.jpg"), false, false},
            {"zero padding before the end", QStringLiteral("zero-padded-end.jpg"), false, false},
            {"zero padding before restart markers", QStringLiteral("zero-padded-restarts.jpg"),
             false, false},
            {"no end marker", QStringLiteral("no-end-marker.jpg"), false, false},
            {"cut short", QStringLiteral("truncated.jpg"), true, false},
            {"corrupt coded data", QStringLiteral("corrupt-data.jpg"), true, false},
            {"progressive, cut short", QStringLiteral("truncated-progressive.jpg"), true, false},
            {"progressive, cut between scans", QStringLiteral("progressive-cut-between-scans.jpg"),
             true, false},
            {"cut short, warnings off in the log", QStringLiteral("truncated.jpg"), true, true},
    };
}

void DamageFixtures::addColumns()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("quietLog");
}

void DamageFixtures::addRows()
{
    addColumns();
    for (const Case &row : cases())
        QTest::newRow(row.name) << row.fixture << row.damaged << row.quietLog;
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
    // An empty rule string replaces whatever rules setFilterRules last set, so the warnings show
    // again.
    if (m_quiet)
        QLoggingCategory::setFilterRules(QString());
}
