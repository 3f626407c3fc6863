#include "library/damagewarnings.h"

#include <utility>

#include "core/openfileerror.h"

DamageWarnings::DamageWarnings(DamageShown damageShown)
    : m_damageShown(std::move(damageShown))
{}

void DamageWarnings::warn(const QString &path, const QString &damage)
{
    if (m_holding) {
        m_waiting = path;
        return;
    }
    holdWhile(path, [&path, &damage] { reportDamagedPicture(path, damage); });
}

void DamageWarnings::holdWhile(const QString &path, const std::function<void()> &work)
{
    if (m_holding) {
        work();
        return;
    }
    m_holding = true;
    work();
    m_holding = false;
    const QString waiting = std::exchange(m_waiting, QString());
    // The box just closed spoke of that file; by now another may be gone from the viewer, or
    // turned and whole.
    if (waiting.isEmpty() || waiting == path)
        return;
    const QString damage = m_damageShown(waiting);
    if (!damage.isEmpty())
        warn(waiting, damage);
}
