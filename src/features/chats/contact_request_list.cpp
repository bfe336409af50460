/*
 * Relays the account's pending contact requests to QML and passes the user's answers back to the
 * account. Until bind() has taken the account, its request list and the router, the count reads 0
 * and the actions do nothing. A count change refreshes the badge and the row's name, then queues a
 * check that may close the page.
 */
#include "features/chats/contact_request_list.h"

#include "core/i18n/translations.h"
#include "core/router/router.h"
#include "core/services/app_services.h"
#include "state/account_session.h"
#include "state/contact_requests.h"

ContactRequestList::ContactRequestList(QObject *parent) : QObject(parent) {}

void ContactRequestList::bind(AppServices &services)
{
    m_account = services.account();
    m_router = services.router();
    if (m_account)
        m_requests = m_account->requests();
    if (m_requests) {
        connect(m_requests, &ContactRequests::countChanged, this, &ContactRequestList::countChanged);
        // The row's name contains the number, so it goes stale with the count as well as with the
        // language.
        connect(m_requests, &ContactRequests::countChanged, this, &ContactRequestList::textsChanged);
        // A request withdrawn while the page shows may be its last.
        connect(m_requests, &ContactRequests::countChanged, this, &ContactRequestList::leaveIfEmpty,
                Qt::QueuedConnection);
    }
    connect(services.translations(), &Translations::changed, this, &ContactRequestList::textsChanged);
}

QString ContactRequestList::badgeFor(int count)
{
    if (count <= 0)
        return {};
    // 99 shows as "99", 100 as "99+".
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

QString ContactRequestList::rowNameFor(int count)
{
    //: The chat list's row that opens the pending contact requests, for a screen reader; %1 is how many.
    return tr("Kontakt so'rovlari: %1").arg(count);
}

QAbstractItemModel *ContactRequestList::model() const
{
    return m_requests;
}

int ContactRequestList::count() const
{
    return m_requests ? m_requests->count() : 0;
}

void ContactRequestList::open()
{
    if (m_router && count() > 0 && m_router->currentPath() != QLatin1String(route))
        m_router->open(QLatin1String(route), std::optional<QString>());
}

void ContactRequestList::accept(const QString &address)
{
    if (m_account)
        m_account->answerContactRequest(address, true);
}

void ContactRequestList::decline(const QString &address)
{
    if (m_account)
        m_account->answerContactRequest(address, false);
}

void ContactRequestList::leaveIfEmpty()
{
    // The flag is false by default, so an instance that only shows the row never pops. The path is
    // checked because this call arrives queued: the user may have moved to another page by then,
    // and that one must stay.
    if (m_leavesWhenEmpty && count() == 0 && m_router && m_router->currentPath() == QLatin1String(route))
        m_router->pop();
}
