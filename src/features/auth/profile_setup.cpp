/*
 * Keeps the phone and first name for the profile step, and on finishing caps both names, signs in
 * through the session and sends the router to the chat list.
 */
#include "features/auth/profile_setup.h"

#include "core/components/notice_host.h"
#include "core/router/router.h"
#include "core/services/app_services.h"
#include "state/session_notifier.h"

#include <QTextBoundaryFinder>

ProfileSetup::ProfileSetup(QObject *parent) : QObject(parent) {}

void ProfileSetup::bind(AppServices &services)
{
    m_session = services.session();
    m_router = services.router();
    m_notices = services.notices();
}

QString ProfileSetup::cappedName(const QString &name)
{
    const QString t = name.trimmed();
    if (t.size() <= nameLimit)
        return t;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, t);
    // If a two-unit emoji fills units 63 and 64, position 64 falls inside it and the cut moves
    // back to 63. The second trim removes a space the cut may leave at the end.
    graphemes.setPosition(nameLimit);
    if (!graphemes.isAtBoundary())
        graphemes.toPreviousBoundary();
    return t.left(graphemes.position()).trimmed();
}

QString ProfileSetup::letterFor(const QString &firstName)
{
    const QString t = firstName.trimmed();
    if (t.isEmpty())
        return QStringLiteral("?");
    // A character outside the basic plane takes two UTF-16 units; taking one would show half of
    // it.
    const int n = t.size() > 1 && t.at(0).isHighSurrogate() ? 2 : 1;
    return t.left(n).toUpper();
}

void ProfileSetup::setPhone(const QString &phone)
{
    if (phone == m_phone)
        return;
    m_phone = phone;
    emit phoneChanged();
}

void ProfileSetup::setFirstName(const QString &name)
{
    if (name == m_firstName)
        return;
    m_firstName = name;
    emit firstNameChanged();
}

bool ProfileSetup::finish(const QString &firstName, const QString &lastName)
{
    const QString first = cappedName(firstName);
    // Session and router are both checked before login, so a false return means nobody was signed
    // in.
    if (first.isEmpty() || !m_session || !m_router)
        return false;
    m_session->login(first, cappedName(lastName), m_phone);
    m_router->go(QStringLiteral("/chats"));
    return true;
}

void ProfileSetup::pickPhoto()
{
    if (m_notices)
        m_notices->soon(tr("Rasm yuklash"));
}
