#include "state/language_notifier.h"

#include "platform/preferences_store.h"
#include "state/pref_keys.h"

LanguageNotifier::LanguageNotifier(PreferencesStore &prefs, const QString &systemCode, QObject *parent)
    : QObject(parent), m_prefs(prefs)
{
    // A stored value the app does not speak (a hand edit, a damaged file)
    // reads as Uzbek: only an absent choice follows the desktop.
    const std::optional<QString> stored = m_prefs.getString(PrefKeys::language);
    const bool anyStored = stored || m_prefs.getInt(PrefKeys::language) || m_prefs.getDouble(PrefKeys::language) ||
                           m_prefs.getBool(PrefKeys::language);
    m_code = stored ? supported(*stored) : anyStored ? defaultCode() : fromSystem(systemCode);
}

const QStringList &LanguageNotifier::codes()
{
    static const QStringList list = {QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en")};
    return list;
}

QString LanguageNotifier::supported(const QString &code)
{
    return codes().contains(code) ? code : defaultCode();
}

QString LanguageNotifier::fromSystem(const QString &systemCode)
{
    return systemCode == QLatin1String("ru") ? systemCode : defaultCode();
}

void LanguageNotifier::set(const QString &code)
{
    if (!codes().contains(code))
        return;
    // Stored even when it is the language shown: a choice made while the
    // desktop's language was followed is kept from then on.
    if (m_prefs.getString(PrefKeys::language) != code)
        m_prefs.setString(PrefKeys::language, code);
    if (code == m_code)
        return;
    m_code = code;
    emit stateChanged();
}
