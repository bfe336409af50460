#include "features/auth/profile_setup.h"

#include "core/components/notice_host.h"
#include "core/router/router.h"
#include "state/app_container.h"
#include "state/session_notifier.h"

#include <QTextBoundaryFinder>

ProfileSetup::ProfileSetup(QObject *parent) : QObject(parent) {}

QString ProfileSetup::cappedName(const QString &name)
{
    const QString t = name.trimmed();
    if (t.size() <= nameLimit)
        return t;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, t);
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
    AppContainer *c = AppContainer::current();
    if (first.isEmpty() || !c)
        return false;
    c->session()->login(first, cappedName(lastName), m_phone);
    c->router()->go(QStringLiteral("/chats"));
    return true;
}

void ProfileSetup::pickPhoto()
{
    if (AppContainer *c = AppContainer::current())
        c->notices()->soon(QStringLiteral("Rasm yuklash"));
}
