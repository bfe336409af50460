#include "state/session_notifier.h"

#include "platform/preferences_store.h"
#include "state/pref_keys.h"

SessionNotifier::SessionNotifier(PreferencesStore &prefs, QObject *parent) : QObject(parent), _prefs(prefs)
{
    m_state.onboardingSeen = _prefs.getBool(PrefKeys::onboardingSeen).value_or(false);
    m_state.loggedIn = _prefs.getBool(PrefKeys::loggedIn).value_or(false);
    m_state.firstName = _prefs.getString(PrefKeys::meName).value_or(QString());
    m_state.lastName = _prefs.getString(PrefKeys::meLast).value_or(QString());
    m_state.phone = _prefs.getString(PrefKeys::mePhone).value_or(QString());
}

void SessionNotifier::login(const QString &firstName, const QString &lastName, const QString &phone)
{
    _prefs.setBool(PrefKeys::loggedIn, true);
    _prefs.setString(PrefKeys::meName, firstName);
    _prefs.setString(PrefKeys::meLast, lastName);
    _prefs.setString(PrefKeys::mePhone, phone);
    publish({true, true, firstName, lastName, phone});
}

void SessionNotifier::seenOnboarding()
{
    _prefs.setBool(PrefKeys::onboardingSeen, true);
    SessionState next = m_state;
    next.onboardingSeen = true;
    publish(next);
}

void SessionNotifier::logout()
{
    _prefs.setBool(PrefKeys::loggedIn, false);
    publish({true, false, {}, {}, {}});
}

void SessionNotifier::publish(SessionState next)
{
    m_state = std::move(next);
    emit stateChanged();
}
