/*
 * Keeps the session in memory and in the preferences side by side. The constructor reads the
 * stored keys once, taking false or an empty string for an absent one; from then on the getters
 * answer from m_state. A change writes its keys first and then goes through publish(), which
 * assigns the new state before it emits, so a slot on stateChanged already sees the new values.
 */
#include "state/session_notifier.h"

#include "platform/preferences_store.h"
#include "state/pref_keys.h"

SessionNotifier::SessionNotifier(PreferencesStore &prefs, QObject *parent) : QObject(parent), m_prefs(prefs)
{
    m_state.onboardingSeen = m_prefs.getBool(PrefKeys::onboardingSeen).value_or(false);
    m_state.loggedIn = m_prefs.getBool(PrefKeys::loggedIn).value_or(false);
    m_state.firstName = m_prefs.getString(PrefKeys::meName).value_or(QString());
    m_state.lastName = m_prefs.getString(PrefKeys::meLast).value_or(QString());
    m_state.phone = m_prefs.getString(PrefKeys::mePhone).value_or(QString());
}

void SessionNotifier::login(const QString &firstName, const QString &lastName, const QString &phone)
{
    m_prefs.setBool(PrefKeys::loggedIn, true);
    m_prefs.setString(PrefKeys::meName, firstName);
    m_prefs.setString(PrefKeys::meLast, lastName);
    m_prefs.setString(PrefKeys::mePhone, phone);
    publish({true, true, firstName, lastName, phone});
}

void SessionNotifier::seenOnboarding()
{
    m_prefs.setBool(PrefKeys::onboardingSeen, true);
    // A copy with one field changed: the sign-in flag, the names and the phone go through
    // publish() as they were.
    SessionState next = m_state;
    next.onboardingSeen = true;
    publish(next);
}

bool SessionNotifier::logout()
{
    m_prefs.setBool(PrefKeys::loggedIn, false);
    if (!m_prefs.persisted(PrefKeys::loggedIn)) {
        // On a shared computer a sign-out that does not stick is worse than
        // none: the session stays as the file has it, and the caller says so.
        m_prefs.setBool(PrefKeys::loggedIn, m_state.loggedIn);
        return false;
    }
    publish({true, false, {}, {}, {}});
    return true;
}

void SessionNotifier::publish(SessionState next)
{
    m_state = std::move(next);
    emit stateChanged();
}
