#include "state/me_provider.h"

#include "data/mock/mock_data.h"
#include "state/session_notifier.h"

MeProvider::MeProvider(SessionNotifier &session, QObject *parent) : QObject(parent), m_session(session)
{
    // Filled before connecting, so user() is complete from construction without a signal.
    m_user = fromSession(m_session.state());
    connect(&m_session, &SessionNotifier::stateChanged, this, &MeProvider::recompute);
}

PvUser MeProvider::fromSession(const SessionState &session)
{
    const PvUser &builtIn = MockData::builtInMe();
    if (!session.loggedIn || session.firstName.isEmpty())
        return builtIn;
    PvUser me = builtIn;
    me.firstName = session.firstName;
    me.lastName = session.lastName.isEmpty() ? std::nullopt : std::optional<QString>(session.lastName);
    me.phone = session.phone.isEmpty() ? builtIn.phone : session.phone;
    if (session.onServer()) {
        // An account on a server is reached by its address: it has no phone
        // number here, and nothing of the demonstration's own person.
        me.address = session.account;
        me.phone.clear();
        me.username.reset();
        me.bio.reset();
    }
    return me;
}

void MeProvider::recompute()
{
    m_user = fromSession(m_session.state());
    emit stateChanged();
}
