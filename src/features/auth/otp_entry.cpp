/*
 * Filters each edit of the hidden field into the stored code and, when an edit completes it,
 * pushes the profile step with the phone number.
 */
#include "features/auth/otp_entry.h"

#include "core/i18n/translations.h"
#include "core/router/router.h"
#include "core/services/app_services.h"

OtpEntry::OtpEntry(QObject *parent) : QObject(parent) {}

void OtpEntry::bind(AppServices &services)
{
    m_router = services.router();
    connect(services.translations(), &Translations::changed, this, &OtpEntry::phoneChanged);
}

QString OtpEntry::subtitle() const
{
    //: %1 is the phone number the code went to.
    return tr("%1 raqamiga SMS yubordik").arg(m_phone);
}

OtpEntry::Cell OtpEntry::cellFor(int index, int filled)
{
    // With two digits typed, cells 0 and 1 are Filled, 2 is Next, the rest Empty; at five no cell
    // is Next.
    if (index < filled)
        return Filled;
    return index == filled ? Next : Empty;
}

void OtpEntry::setPhone(const QString &phone)
{
    if (phone == m_phone)
        return;
    m_phone = phone;
    emit phoneChanged();
}

void OtpEntry::edit(const QString &typed)
{
    const QString next = filter(m_code, typed);
    // A refused sixth digit leaves the full code unchanged, so it doesn't push the profile step
    // again.
    const bool changed = next != m_code;
    m_code = next;
    emit codeChanged();
    if (changed && m_code.size() == length)
        _verify();
}

void OtpEntry::_verify()
{
    if (m_router)
        m_router->push(QStringLiteral("/auth/profile"), std::optional<QString>(m_phone));
}
