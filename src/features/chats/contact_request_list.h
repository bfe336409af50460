#pragma once

#include "core/services/services_bound.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QAbstractItemModel;
class AccountSession;
class ContactRequests;
class Router;

// The contact requests of the account as the screens show them: the quiet
// row at the top of the chat list that opens their page, and the page's
// answers. The page leaves by itself once no request is left.
class ContactRequestList : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Newest first: address, colorIndex, initials.
    Q_PROPERTY(QAbstractItemModel *model READ model CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The badge: the count, or "99+".
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY countChanged)
    // What a screen reader says of the list's row.
    Q_PROPERTY(QString rowName READ rowName NOTIFY textsChanged)
    // Set by the page: once the last request is answered or withdrawn, the
    // page goes back.
    Q_PROPERTY(bool leavesWhenEmpty MEMBER m_leavesWhenEmpty NOTIFY leavesWhenEmptyChanged)

public:
    static constexpr auto route = "/contact-requests";

    explicit ContactRequestList(QObject *parent = nullptr);
    void bind(AppServices &services) override;

    static QString badgeFor(int count);
    static QString rowNameFor(int count);

    QAbstractItemModel *model() const;
    int count() const;
    QString badgeText() const { return badgeFor(count()); }
    QString rowName() const { return rowNameFor(count()); }

    // Opens the page from the chat list (beside it in a wide window).
    Q_INVOKABLE void open();
    // Lets the person in and asks to see them in turn: they join the contacts.
    Q_INVOKABLE void accept(const QString &address);
    // Tells the person no.
    Q_INVOKABLE void decline(const QString &address);

signals:
    void countChanged();
    void textsChanged();
    void leavesWhenEmptyChanged();

private:
    void leaveIfEmpty();

    QPointer<AccountSession> m_account;
    QPointer<ContactRequests> m_requests;
    QPointer<Router> m_router;
    bool m_leavesWhenEmpty = false;
};
