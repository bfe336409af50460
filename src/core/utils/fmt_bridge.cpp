/*
 * Forwards each QML call to the static Fmt function of the same name, passing the held clock where
 * the wording depends on the current moment.
 */
#include "core/utils/fmt_bridge.h"

#include "core/utils/fmt.h"

#include <QQmlEngine>

QString FmtBridge::hm(const QDateTime &t) const
{
    return Fmt::hm(t);
}

QString FmtBridge::chatListTime(const QDateTime &t) const
{
    return Fmt::chatListTime(t, m_clock);
}

QString FmtBridge::dateChip(const QDateTime &t) const
{
    return Fmt::dateChip(t, m_clock);
}

QString FmtBridge::lastSeen(const QDateTime &t) const
{
    return Fmt::lastSeen(t.isValid() ? std::optional<QDateTime>(t) : std::nullopt, m_clock);
}

QString FmtBridge::phone(const QString &s) const
{
    return Fmt::phone(s);
}
