// Tells the user of the damaged pictures the viewer shows, one box at a time. While a box of the
// library is up (such a warning, or a question about a file), a picture handed over from outside
// may come to show; its warning waits until that box has closed, and is given only when the viewer
// then still shows the picture damaged and the box was about another file.
#pragma once

#include <QString>
#include <functional>

class DamageWarnings
{
public:
    // What is damaged in the picture at the path as the viewer now shows it; empty when the viewer
    // has moved on or the picture is whole.
    using DamageShown = std::function<QString(const QString &path)>;

    explicit DamageWarnings(DamageShown damageShown);

    void warn(const QString &path, const QString &damage);
    // Runs work that may show boxes about the file at the path (a question, an error); warnings
    // that come meanwhile wait until it is done.
    void holdWhile(const QString &path, const std::function<void()> &work);

private:
    DamageShown m_damageShown;
    bool m_holding = false;
    // The last picture whose warning waits.
    QString m_waiting;
};
