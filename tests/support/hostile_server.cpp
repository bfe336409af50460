/*
 * Walks each client through an XMPP sign-in as a small state machine: plain stream, TLS, password,
 * bound address, then the test's own chunks. The listener passes on raw descriptors,
 * onConnection() wraps each in a TLS socket with its own Client record, and onData() collects
 * bytes until a marker shows that the client's turn is complete. Input is matched by substring and
 * not parsed. start() has to succeed first, since it makes the certificate that each socket loads.
 */
#include "support/hostile_server.h"

#include <QFile>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslSocket>

namespace {

// The stream element is left open because it lasts as long as the stream. It is sent three times,
// as XMPP starts a new stream after TLS and again after the password.
const QByteArray streamHeader = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                                "xmlns:stream='http://etherx.jabber.org/streams' id='s1' from='localhost' "
                                "version='1.0'>";

} // namespace

// The steps advance in the order listed. No branch answers in Bound, so later input is just
// recorded. `pending` holds what has arrived since the last answer.
struct HostileServer::Client
{
    enum class Step { Plain, Secured, Authenticated, Bound };
    QSslSocket *socket = nullptr;
    Step step = Step::Plain;
    QByteArray pending;
};

HostileServer::HostileServer()
{
    // Set before start() can listen, because the listener calls it without checking and an empty
    // std::function would throw.
    m_server.accepted = [this](qintptr descriptor) { onConnection(descriptor); };
}

HostileServer::~HostileServer()
{
    // The sockets have no parent, so they are deleted here, while the records their handlers point
    // to still exist.
    for (const auto &c : std::as_const(m_clients))
        delete c->socket;
}

QString HostileServer::start()
{
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    m_certificate = TestCertificate::make(m_dir.path());
    if (!m_certificate.error.isEmpty())
        return m_certificate.error;
    // Port 0 lets the system choose a free one, which port() then reports.
    return m_server.listen(QHostAddress::LocalHost, 0) ? QString() : m_server.errorString();
}

void HostileServer::onConnection(qintptr descriptor)
{
    auto c = std::make_shared<Client>();
    c->socket = new QSslSocket;
    c->socket->setSocketDescriptor(descriptor);
    QFile cert(m_certificate.certificateFile), key(m_certificate.keyFile);
    cert.open(QIODevice::ReadOnly);
    key.open(QIODevice::ReadOnly);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(QSslCertificate(cert.readAll()));
    config.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    c->socket->setSslConfiguration(config);
    // The handlers keep a plain pointer; it stays valid because records are not removed from
    // m_clients while the server lives. For the same reason connections() also counts clients that
    // have left.
    Client *raw = c.get();
    connect(c->socket, &QSslSocket::readyRead, this, [this, raw] { onData(*raw); });
    connect(c->socket, &QSslSocket::encrypted, this, [raw] { raw->step = Client::Step::Secured; });
    m_clients << c;
}

void HostileServer::onData(Client &c)
{
    const QByteArray got = c.socket->readAll();
    heard += got;
    c.pending += got;
    using Step = Client::Step;
    if (c.step == Step::Plain && c.pending.contains("<stream:stream")) {
        // Without this the old stream header would still match when "<starttls" arrives, and the
        // first branch would answer again.
        c.pending.clear();
        c.socket->write(streamHeader + "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'>"
                                       "<required/></starttls></stream:features>");
    } else if (c.step == Step::Plain && c.pending.contains("<starttls")) {
        c.pending.clear();
        c.socket->write("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
        // The go-ahead must leave unencrypted, before the socket starts its side of the TLS
        // handshake.
        c.socket->flush();
        c.socket->startServerEncryption();
    } else if (c.step == Step::Secured && c.pending.contains("<stream:stream")) {
        c.pending.clear();
        c.socket->write(streamHeader + "<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>"
                                       "<mechanism>PLAIN</mechanism></mechanisms></stream:features>");
    } else if (c.step == Step::Secured && c.pending.contains("</auth>")) {
        c.pending.clear();
        c.step = Step::Authenticated;
        c.socket->write("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
    } else if (c.step == Step::Authenticated && c.pending.contains("<stream:stream")) {
        c.pending.clear();
        c.socket->write(prolog + streamHeader +
                        "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>");
    } else if (c.step == Step::Authenticated && c.pending.contains("</iq>")) {
        // The client pairs the answer with its request by id, so the id is copied back, whichever
        // quotes it came in.
        const QRegularExpressionMatch id =
            QRegularExpression(QStringLiteral("id=[\"']([^\"']+)[\"']")).match(QString::fromUtf8(c.pending));
        c.pending.clear();
        c.step = Step::Bound;
        ++m_signIns;
        c.socket->write("<iq type='result' id='" + id.captured(1).toUtf8() +
                        "'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'><jid>aziza@localhost/r1</jid></bind></iq>");
        // Sent right behind the bind result, without waiting for the client to say anything more.
        for (const QByteArray &chunk : std::as_const(afterSignIn))
            c.socket->write(chunk);
    }
}
