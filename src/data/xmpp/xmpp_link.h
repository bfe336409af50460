#pragma once

#include "data/xmpp/xml_element.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>
#include <memory>

class XmppLinkWorker;

// Where and how to sign in. The password lives here only until the link
// hands it to the connection; nothing here is ever written or logged.
struct XmppAccount
{
    QString jid; // name@server
    QString password;
    QString host;     // empty: the server named in the address
    quint16 port = 0; // 0: the standard port
    // A certificate authority to trust besides the system's (a server of
    // one's own, or a test).
    QString caFile;
    // The SHA-256 fingerprint of a certificate the user chose to trust for
    // this account ("AB:CD:..."); any other untrusted certificate is refused.
    QString trustedFingerprint;
};

Q_DECLARE_METATYPE(XmppAccount)

// One connection to a chat server: sign in, send stanzas, receive them.
// The protocol library runs on a thread of its own (its handshakes and
// lookups block), woken only by its socket, so an idle connection costs
// nothing; everything here is called and signalled on the owner's thread.
class XmppLink : public QObject
{
    Q_OBJECT

public:
    enum class State { Offline, Connecting, Online };
    Q_ENUM(State)
    enum class Failure {
        None,
        NotAuthorized,        // wrong address or password
        Unreachable,          // no server answered there
        UntrustedCertificate, // see certificateFingerprint
        Refused,              // the server ended the stream (an error of its own)
        NameTaken,            // registration: the name belongs to someone
        RegistrationRefused,  // registration: the server does not allow it
    };
    Q_ENUM(Failure)

    explicit XmppLink(QObject *parent = nullptr);
    ~XmppLink() override;

    void open(const XmppAccount &account);
    // Creates the account on the server (in-band registration), then signs
    // in to it as open() does.
    void registerAccount(const XmppAccount &account);
    void close();
    void send(const XmlElement &stanza);

    State state() const { return m_state; }
    Failure failure() const { return m_failure; }
    // The address the server bound this session to (name@server/resource).
    QString boundJid() const { return m_boundJid; }
    // The certificate that was refused, for the user to compare and trust.
    QString certificateFingerprint() const { return m_fingerprint; }

    // "AB:CD:..." from any spelling of a SHA-256 fingerprint, or empty.
    static QString normalizedFingerprint(const QString &fingerprint);

signals:
    void stateChanged(XmppLink::State state);
    void received(const XmlElement &stanza);

private:
    void onState(XmppLink::State state, XmppLink::Failure failure, const QString &boundJid, const QString &fingerprint);

    std::shared_ptr<QThread> m_network;
    XmppLinkWorker *m_worker = nullptr;
    State m_state = State::Offline;
    Failure m_failure = Failure::None;
    QString m_boundJid;
    QString m_fingerprint;
};
