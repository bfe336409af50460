/*
 * Reads the desktop's colour preference once in start() and then follows the portal's change
 * signal. Both ways end in darkOf(), which strips the variant wrapping and maps the number to
 * dark, light or no preference, so the first answer and later changes are judged alike.
 */
#include "platform/portal_color_scheme.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace {
const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");
// A running portal answers in a millisecond; a stuck one must not hold the
// first frame.
constexpr int readTimeoutMs = 200;

// Read wraps the value in one more variant than SettingChanged does.
QVariant unwrap(QVariant value)
{
    // Peels off as many layers as there are: a 1 inside two variants and a 1 inside one both come
    // out as a plain 1.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}
} // namespace

PortalColorScheme::PortalColorScheme(QDBusConnection bus, QObject *parent) : QObject(parent), m_bus(std::move(bus)) {}

std::optional<bool> PortalColorScheme::darkOf(const QVariant &value)
{
    const QVariant v = unwrap(value);
    // Checked before toInt(), which would also convert a string such as "1".
    if (v.userType() != QMetaType::UInt && v.userType() != QMetaType::Int)
        return std::nullopt;
    switch (v.toInt()) {
    case 1:
        return true;
    case 2:
        return false;
    default:
        return std::nullopt;
    }
}

// Call it once the receiver is ready for changed(); nothing is subscribed before this, and without
// a bus connection nothing is subscribed at all.
std::optional<bool> PortalColorScheme::start()
{
    if (!m_bus.isConnected())
        return std::nullopt;
    // Any sender: a portal that starts later is followed too.
    m_bus.connect(QString(), path, interface, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    // Subscribing first means a change made while the value is being read still arrives as a
    // signal.
    const QDBusReply<bool> running = m_bus.interface()->isServiceRegistered(service);
    if (!running.isValid() || !running.value())
        return std::nullopt;
    QDBusMessage read = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Read"));
    read << appearance << colorScheme;
    // The portal could exit after the check above; the call must not start it again.
    read.setAutoStartService(false);
    // Blocks the caller, but for 200 ms at most; a timeout comes back as an error message and
    // counts as no preference.
    const QDBusMessage reply = m_bus.call(read, QDBus::Block, readTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return darkOf(reply.arguments().constFirst());
}

void PortalColorScheme::onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value)
{
    // The signal covers the portal's other settings too, so both namespace and key must match.
    if (ns == appearance && key == colorScheme)
        emit changed(darkOf(value.variant()));
}
