// The JPEG files that the viewer, Edit and the rotator must all tell damaged or whole alike: data
// cut short, also between scans, or corrupt is damage; zero bytes before the end marker or the
// restart markers, as some cameras write, and a missing end marker alone are not. One row runs
// with the decoder's warnings switched off in the log, which must change nothing.
#pragma once

#include <QString>
#include <QVector>

namespace DamageFixtures {

struct Case
{
    const char *name;
    QString fixture; // a file in tests/data
    bool damaged;
    bool quietLog;
};

// Every case, in the table's order.
QVector<Case> cases();

// Adds the columns fixture, damaged (bool) and quietLog (bool), as Case holds them.
void addColumns();
// Adds those columns and a row for each case.
void addRows();

// While it lives, when quiet, the log drops the JPEG reader's warnings, as logging rules set up
// for a quieter log may have it.
class QuietLog
{
public:
    explicit QuietLog(bool quiet);
    ~QuietLog();

    QuietLog(const QuietLog &) = delete;
    QuietLog &operator=(const QuietLog &) = delete;

private:
    const bool m_quiet;
};

} // namespace DamageFixtures
