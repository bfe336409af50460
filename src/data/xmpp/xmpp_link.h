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
    // Empty: where the domain's service records say (looked up in the
    // background), or the domain itself. Given: that host only, never looked up.
    QString host;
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
//
// A connection lost without a goodbye is resumed where it stopped at the
// next open(), when the server still keeps its session (stream management):
// nothing sent either way in between is lost or doubled. What the server
// sends is read within bounds: a stanza larger than maxStanzaBytes, or a
// stream that stops being XML, ends the connection (Refused).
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

    // Far beyond any stanza a server passes on from a client (Prosody takes
    // 256 KiB at most): the bytes one stanza may take on the wire.
    static constexpr quint64 maxStanzaBytes = 384 * 1024;

    explicit XmppLink(QObject *parent = nullptr);
    ~XmppLink() override;

    void open(const XmppAccount &account);
    // Creates the account on the server (in-band registration), then signs
    // in to it as open() does.
    void registerAccount(const XmppAccount &account);
    // Ends the session: the next open() starts a new one.
    void close();
    // Gives up on a connection as if it were lost (one that stopped
    // answering): its session may be resumed by the next open().
    void drop();
    void send(const XmlElement &stanza);

    State state() const { return m_state; }
    Failure failure() const { return m_failure; }
    // The address the server bound this session to (name@server/resource).
    QString boundJid() const { return m_boundJid; }
    // Whether the session now online is the one that was lost, resumed: the
    // server kept what was sent to it, and the library sent again what the
    // server had not confirmed.
    bool resumed() const { return m_resumed; }
    // The certificate that was refused, for the user to compare and trust.
    QString certificateFingerprint() const { return m_fingerprint; }

    // "AB:CD:..." from any spelling of a SHA-256 fingerprint, or empty.
    static QString normalizedFingerprint(const QString &fingerprint);

signals:
    void stateChanged(XmppLink::State state);
    void received(const XmlElement &stanza);

private:
    void onReceived(const QList<XmlElement> &stanzas);
    void onState(XmppLink::State state, XmppLink::Failure failure, const QString &boundJid, const QString &fingerprint,
                 bool resumed);

    std::shared_ptr<QThread> m_network;
    XmppLinkWorker *m_worker = nullptr;
    State m_state = State::Offline;
    Failure m_failure = Failure::None;
    QString m_boundJid;
    QString m_fingerprint;
    bool m_resumed = false;
};
