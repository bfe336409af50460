/*
 * Holds the chosen country and the grouped number, and passes every text through one setter that
 * also updates validity. Number rules come from PhoneFormat, and the full number goes to the code
 * step through the router.
 */
#include "features/auth/phone_entry.h"

#include "core/i18n/translations.h"
#include "core/router/router.h"
#include "core/services/app_services.h"

#include <QVariantMap>

PhoneEntry::PhoneEntry(QObject *parent) : QObject(parent) {}

void PhoneEntry::bind(AppServices &services)
{
    m_router = services.router();
    // The list follows textsChanged but the chosen country's name follows countryChanged, so a new
    // language needs both.
    connect(services.translations(), &Translations::changed, this, [this] {
        emit textsChanged();
        emit countryChanged();
    });
}

QVariantList PhoneEntry::countries()
{
    QVariantList out;
    for (const PhoneCountry &c : PhoneFormat::countries())
        out << QVariantMap{{"flag", c.flag}, {"name", PhoneFormat::countryName(c)}, {"code", c.code}};
    return out;
}

void PhoneEntry::setText(const QString &text)
{
    m_text = text;
    emit textChanged();
    const bool valid = PhoneFormat::isValid(m_text, country());
    if (valid != m_valid) {
        m_valid = valid;
        emit validChanged();
    }
}

void PhoneEntry::edit(const QString &typed)
{
    setText(PhoneFormat::fromInput(typed, country()));
}

void PhoneEntry::chooseCountry(int index)
{
    if (index < 0 || index >= PhoneFormat::countries().size())
        return;
    m_country = index;
    emit countryChanged();
    // Runs after m_country is set, since country() reads it. Going from ten digits to nine drops
    // the last: "912 345 67 89" becomes "91 234 56 78".
    setText(PhoneFormat::format(m_text, country()));
}

bool PhoneEntry::next()
{
    if (!PhoneFormat::isValid(m_text, country()))
        return false;
    if (m_router)
        m_router->push(QStringLiteral("/auth/otp"), std::optional<QString>(fullNumber()));
    return true;
}
