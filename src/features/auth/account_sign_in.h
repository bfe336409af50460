#pragma once

#include "core/services/services_bound.h"
#include "data/xmpp/xmpp_link.h"
#include "features/auth/account_address.h"
#include "state/account_password.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class NoticeHost;
class Router;
class Scheduler;
class SessionNotifier;

// The account sign-in screen's rules and state: what it takes (address,
// server host, port), signing in or creating the account on the server,
// the one sentence of every failure, and trusting a certificate the system
// does not. The password passes through here only on its way to the
// connection and the secret service; it is never a property.
class AccountSignIn : public QObject, public ServicesBound
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY formChanged)
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY formChanged)
    Q_PROPERTY(QString port READ port WRITE setPort NOTIFY formChanged)
    Q_PROPERTY(bool passwordGiven READ passwordGiven WRITE setPasswordGiven NOTIFY formChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY stateChanged)
    Q_PROPERTY(Step step READ step NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QString fingerprint READ fingerprint NOTIFY stateChanged)
    Q_PROPERTY(QString fingerprintText READ fingerprintText NOTIFY stateChanged)
    Q_PROPERTY(QString reasonText READ reasonText NOTIFY stateChanged)
    Q_PROPERTY(bool moreOpen READ moreOpen WRITE setMoreOpen NOTIFY formChanged)
    Q_PROPERTY(int maxAddressLength READ maxAddressLength CONSTANT)
    // Asked for the password of the account still signed in: it may be
    // signed out of instead, as from the settings.
    Q_PROPERTY(bool canSignOut READ canSignOut NOTIFY stateChanged)
    Q_PROPERTY(QString signOutQuestion READ signOutQuestion NOTIFY stateChanged)

public:
    enum class Step {
        Form,        // waiting for the user
        SigningIn,   // connecting to sign in
        Registering, // connecting to create the account
    };
    Q_ENUM(Step)

    // A sign-in that gets no answer in this time counts as a server not reached.
    static constexpr int timeoutMs = 30000;

    explicit AccountSignIn(QObject *parent = nullptr);
    ~AccountSignIn() override;
    void bind(AppServices &services) override;

    QString address() const { return m_address; }
    void setAddress(const QString &address);
    QString host() const { return m_host; }
    void setHost(const QString &host);
    QString port() const { return m_port; }
    void setPort(const QString &port);
    bool passwordGiven() const { return m_passwordGiven; }
    void setPasswordGiven(bool given);
    bool moreOpen() const { return m_moreOpen; }
    void setMoreOpen(bool open);
    static int maxAddressLength() { return AccountAddress::maxName + 1 + AccountAddress::maxDomain; }

    bool canSubmit() const;
    Step step() const { return m_step; }
    bool busy() const { return m_step != Step::Form; }
    QString errorText() const { return m_error ? m_error() : QString(); }
    // The refused certificate's SHA-256, shown with "Ishonish"; empty otherwise.
    QString fingerprint() const { return m_fingerprint; }
    // The same in four lines of eight pairs, to compare by eye.
    QString fingerprintText() const { return groupedFingerprint(m_fingerprint); }
    static QString groupedFingerprint(const QString &fingerprint);
    // Why the password is asked again at this start; empty otherwise.
    QString reasonText() const { return reasonTextOf(m_reason); }

    // "Kirish" and "Yangi hisob yaratish". Do nothing while busy or blank.
    Q_INVOKABLE void signIn(const QString &password);
    Q_INVOKABLE void createAccount(const QString &password);
    // "Ishonish": the attempt again, accepting the certificate just shown.
    Q_INVOKABLE void trust(const QString &password);
    bool canSignOut() const;
    QString signOutQuestion() const;
    // "Hisobdan chiqish", once confirmed: the account's password and messages
    // leave this device and the phone screen of the demonstration is next.
    // Does nothing while an attempt is under way.
    Q_INVOKABLE void signOut();

    static QString failureText(XmppLink::Failure failure);
    static QString addressProblemText();
    static QString hostProblemText();
    static QString portProblemText();
    static QString reasonTextOf(AccountPassword::Status status);
    static QString passwordNotKeptText();

signals:
    void formChanged();
    void stateChanged();

private:
    void start(Step step, const QString &password);
    void onLink(XmppLink::State state);
    // `text` is asked again in each language the screen is shown in.
    void fail(std::function<QString()> text, const QString &fingerprint = {});
    void succeed();
    void endAttempt();
    // A changed address or server is another attempt: its certificate is
    // not the one trusted here.
    void formEdited();

    QPointer<SessionNotifier> m_session;
    QPointer<Router> m_router;
    QPointer<NoticeHost> m_notices;
    QPointer<AccountPassword> m_passwords;
    Scheduler *m_scheduler = nullptr;
    std::unique_ptr<XmppLink> m_link;

    QString m_address;
    QString m_host;
    QString m_port;
    bool m_passwordGiven = false;
    bool m_moreOpen = false;
    Step m_step = Step::Form;
    Step m_lastStep = Step::SigningIn;
    std::function<QString()> m_error;
    QString m_fingerprint;
    AccountPassword::Status m_reason = AccountPassword::Status::None;
    // The certificate the user trusts for this account (remembered, or just accepted).
    QString m_trusted;
    // The attempt in flight, its password among it until the connection has it.
    XmppAccount m_attempt;
    bool m_linkStarted = false;
    quint64 m_deadline = 0;
};
