#pragma once

#include "core/services/services_bound.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AccountSession;
class NoticeHost;
class Router;

// The "Yangi chat" page of an account: the address typed, whether it can be
// started, what is wrong with it once the user tried, and the start itself:
// the person joins the contacts and their chat opens in the page's place.
class NewChatForm : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    // Something is typed (a start may still find it wrong).
    Q_PROPERTY(bool canStart READ canStart NOTIFY addressChanged)
    // Why the last start did not happen; empty again once the text changes.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)

public:
    explicit NewChatForm(QObject *parent = nullptr);
    void bind(AppServices &services) override;

    // Why `text` cannot be started, or empty when it can.
    static QString errorFor(const QString &text);

    QString address() const { return m_address; }
    void setAddress(const QString &address);
    bool canStart() const { return !m_address.trimmed().isEmpty(); }
    QString error() const { return m_wrong ? errorFor(m_address) : QString(); }
    static int maxLength();

    // Adds the person and opens their chat (the saved messages for the
    // user's own address); true when it did.
    Q_INVOKABLE bool start();

signals:
    void addressChanged();
    void errorChanged();

private:
    void setWrong(bool wrong);

    QPointer<AccountSession> m_account;
    QPointer<NoticeHost> m_notices;
    QPointer<Router> m_router;
    QString m_address;
    // The last start found the address wrong (its words follow the language).
    bool m_wrong = false;
};
