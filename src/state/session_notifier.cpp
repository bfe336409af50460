/*
 * Reads the session from the preferences once, at construction, and afterwards serves it from
 * memory. Each later change writes its preferences first and then passes a whole new state to
 * publish(), which replaces m_state and emits stateChanged. Until that call m_state still
 * describes the outgoing session, and writeServer() and logout() rely on this.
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
    // Trimmed because onServer() only tests for emptiness: a value of nothing but spaces must not
    // count as an account.
    m_state.account = m_prefs.getString(PrefKeys::account).value_or(QString()).trimmed();
    m_state.serverHost = m_prefs.getString(PrefKeys::accountHost).value_or(QString()).trimmed();
    const qint64 port = m_prefs.getInt(PrefKeys::accountPort).value_or(0);
    // The range is checked on the 64-bit value, before narrowing: 65537 cast straight to quint16
    // would become port 1. A missing or out-of-range port becomes 0.
    m_state.serverPort = port > 0 && port <= 65535 ? quint16(port) : 0;
    m_state.trustedFingerprint = m_prefs.getString(PrefKeys::accountFingerprint).value_or(QString());
}

void SessionNotifier::login(const QString &firstName, const QString &lastName, const QString &phone)
{
    m_prefs.setBool(PrefKeys::loggedIn, true);
    m_prefs.setString(PrefKeys::meName, firstName);
    m_prefs.setString(PrefKeys::meLast, lastName);
    m_prefs.setString(PrefKeys::mePhone, phone);
    writeServer({});
    // The values follow the member order of SessionState, onboardingSeen first. The members left
    // out keep their defaults, so the account is empty and onServer() turns false.
    publish({true, true, firstName, lastName, phone});
}

void SessionNotifier::loginAccount(const SessionState &account)
{
    SessionState next = account;
    next.loggedIn = true;
    next.onboardingSeen = true;
    next.phone.clear();
    m_prefs.setBool(PrefKeys::loggedIn, true);
    m_prefs.setString(PrefKeys::meName, next.firstName);
    m_prefs.setString(PrefKeys::meLast, next.lastName);
    m_prefs.setString(PrefKeys::mePhone, QString());
    writeServer(next);
    publish(std::move(next));
}

void SessionNotifier::nameAccount(const QString &account, const QString &name)
{
    // A name for an account other than the signed-in one changes nothing, nor does an empty name,
    // which would otherwise wipe the one held.
    if (!m_state.loggedIn || !m_state.onServer() || account != m_state.account || name.isEmpty())
        return;
    // Its first word is the first name, as the demonstration's sign-in asks
    // for it: the initials show both.
    const QString first = name.section(QLatin1Char(' '), 0, 0);
    // Everything after the first space: "One Two Three" gives "One" and "Two Three", and a single
    // word leaves the last name empty.
    const QString last = name.section(QLatin1Char(' '), 1);
    if (first == m_state.firstName && last == m_state.lastName)
        return;
    m_prefs.setString(PrefKeys::meName, first);
    m_prefs.setString(PrefKeys::meLast, last);
    SessionState next = m_state;
    next.firstName = first;
    next.lastName = last;
    publish(std::move(next));
}

void SessionNotifier::trustCertificate(const QString &fingerprint)
{
    if (!m_state.onServer())
        return;
    m_prefs.setString(PrefKeys::accountFingerprint, fingerprint);
    SessionState next = m_state;
    next.trustedFingerprint = fingerprint;
    publish(std::move(next));
}

// Here `s` is the session to come and m_state the one being left, so callers run this before
// publish(). An `s` without an account overwrites the stored server values with empty ones.
void SessionNotifier::writeServer(const SessionState &s)
{
    // Written only when an account was or is signed in, so the demonstration's
    // file stays as it was.
    if (!s.onServer() && !m_state.onServer() && !m_prefs.getString(PrefKeys::account))
        return;
    m_prefs.setString(PrefKeys::account, s.account);
    m_prefs.setString(PrefKeys::accountHost, s.serverHost);
    m_prefs.setInt(PrefKeys::accountPort, s.serverPort);
    m_prefs.setString(PrefKeys::accountFingerprint, s.trustedFingerprint);
}

void SessionNotifier::seenOnboarding()
{
    m_prefs.setBool(PrefKeys::onboardingSeen, true);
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
        // m_state was not touched and nothing is emitted, so listeners go on seeing the user
        // signed in.
        return false;
    }
    // Reached only after the sign-out has persisted, so a refused one keeps its account and
    // trusted certificate.
    writeServer({});
    publish({true, false, {}, {}, {}});
    return true;
}

void SessionNotifier::publish(SessionState next)
{
    m_state = std::move(next);
    emit stateChanged();
}
