#include "data/xmpp/xmpp_link.h"

#include "data/xmpp/socket_tuning.h"
#include "data/xmpp/srv_targets.h"
#include "data/xmpp/stanza_reader.h"
#include "data/xmpp/stanza_writer.h"
#include "data/xmpp/xmpp_namespaces.h"

#include <QDnsLookup>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <memory>
#include <mutex>
#include <poll.h>
#include <strophe.h>
#include <sys/socket.h>

namespace {

// The library renders and frees a stanza by recursion, a frame for each level
// of nesting, and a stranger's stanza may nest as deep as its size allows
// (see XmppLink::maxStanzaBytes). Only what is used of it is ever touched.
constexpr uint networkStackBytes = 64u << 20;

// The protocol library keeps static state (its digest buffer among it), so
// every connection of the process shares this one thread.
class NetworkThread : public QThread
{
public:
    NetworkThread()
    {
        setObjectName(QStringLiteral("xmpp"));
        setStackSize(networkStackBytes);
        start();
    }
    ~NetworkThread() override
    {
        quit();
        wait();
    }

    // Only a weak reference is kept here, so the thread ends with the last link that holds it and
    // the next link starts a new one. The lock covers both the look-up and the creation; otherwise
    // two links made at once could each start a thread.
    static std::shared_ptr<NetworkThread> shared()
    {
        static QMutex lock;
        static std::weak_ptr<NetworkThread> current;
        QMutexLocker locker(&lock);
        std::shared_ptr<NetworkThread> thread = current.lock();
        if (!thread) {
            thread = std::make_shared<NetworkThread>();
            current = thread;
        }
        return thread;
    }
};

} // namespace

// Lives on the network thread; owns the library's context and connection.
class XmppLinkWorker : public QObject
{
    Q_OBJECT

public:
    XmppLinkWorker() : m_tick(this)
    {
        m_tick.setInterval(20);
        connect(&m_tick, &QTimer::timeout, this, &XmppLinkWorker::pump);
    }
    ~XmppLinkWorker() override
    {
        release();
        forget();
        if (m_ctx) {
            s_owners.remove(m_ctx);
            xmpp_ctx_free(m_ctx);
        }
    }

    void open(const XmppAccount &account, bool registerFirst = false);
    void close();
    void send(const XmlElement &stanza);
    void drop();

signals:
    void stateChanged(XmppLink::State state, XmppLink::Failure failure, const QString &boundJid,
                      const QString &fingerprint, bool resumed);
    // The stanzas one read of the socket brought, in order.
    void received(const QList<XmlElement> &stanzas);

private:
    static void onConnection(xmpp_conn_t *conn, xmpp_conn_event_t event, int error, xmpp_stream_error_t *streamError,
                             void *self);
    static int onStanza(xmpp_conn_t *conn, xmpp_stanza_t *stanza, void *self);
    static int onCertificate(const xmpp_tlscert_t *cert, const char *errorText);
    static int onSocket(xmpp_conn_t *conn, void *sock);
    static void onLog(void *self, xmpp_log_level_t level, const char *area, const char *msg);

    void lookUp();
    void attempt();
    void connected();
    void registrationStep(xmpp_stanza_t *stanza);
    void sendStanza(const XmlElement &e);
    void ended(xmpp_stream_error_t *streamError);
    // Ends a stream that cannot go on, at once: its socket is shut, and the
    // library finds it closed on its next turn.
    void abandon(XmppLink::Failure why);
    void pump();
    // What was read so far goes to the owner's thread in one call: a burst
    // (a page of the archive) costs one hand-over per wake-up, not per stanza.
    void handOver();
    // The state goes after every stanza read before it.
    void announce(XmppLink::State state, XmppLink::Failure failure = XmppLink::Failure::None,
                  const QString &boundJid = {}, const QString &fingerprint = {}, bool resumed = false);
    void release();
    // The state of a lost session, kept to resume it, is let go.
    void forget();

    // Callbacks that carry no user data find their worker here; touched on
    // the network thread only.
    static inline QHash<const void *, XmppLinkWorker *> s_owners;

    xmpp_ctx_t *m_ctx = nullptr;
    xmpp_conn_t *m_conn = nullptr;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_readable;
    QTimer m_tick; // only while connecting or disconnecting
    std::unique_ptr<QDnsLookup> m_lookup;
    // Where to try, in order, when an address does not answer.
    QList<SrvTargets::HostPort> m_targets;
    QString m_trusted;
    QString m_refusedFingerprint;
    bool m_online = false;
    bool m_closing = false;
    bool m_authRefused = false;
    // Set on the way out of a stream this side gave up on.
    XmppLink::Failure m_abandoned = XmppLink::Failure::None;
    bool m_unparsable = false;
    // Socket bytes read by the end of the turn in which the last whole stanza
    // came: what came since is one stanza still being read, and it may grow
    // only so far. Asked once a turn, not once a stanza (two system calls).
    quint64 m_readAtStanza = 0;
    bool m_stanzaCame = false;
    QList<XmlElement> m_arrived; // read, not handed over yet
    // Stream resumption: the state of a session lost without a goodbye and
    // whose it was; whether this attempt offered it, and the server took it.
    xmpp_sm_state_t *m_session = nullptr;
    bool m_keepSession = false;
    bool m_resuming = false;
    bool m_resumed = false;
    QString m_sessionJid;
    // In-band registration: a raw stream this worker leads up to the
    // request itself, then a sign-in as usual.
    bool m_registering = false;
    bool m_registered = false;
    XmppLink::Failure m_registerFailure = XmppLink::Failure::None;
    // Kept while signing in (another address may need it), dropped once in.
    XmppAccount m_account;
    // Read for a few facts only, and never kept or printed: its debug lines
    // carry whole stanzas.
    const xmpp_log_t m_log{&XmppLinkWorker::onLog, this};
};

void XmppLinkWorker::open(const XmppAccount &account, bool registerFirst)
{
    static std::once_flag initialized;
    std::call_once(initialized, [] { xmpp_initialize(); });
    release();
    m_trusted = XmppLink::normalizedFingerprint(account.trustedFingerprint);
    m_registering = registerFirst;
    m_account = account;
    announce(XmppLink::State::Connecting);
    if (account.host.isEmpty()) {
        lookUp();
        return;
    }
    m_targets = {{account.host, account.port}};
    attempt();
}

// The domain's service records say where its chat server is. The lookup runs
// in the background; this thread only waits for its answer.
void XmppLinkWorker::lookUp()
{
    const QString domain = m_account.jid.section(QLatin1Char('@'), 1).section(QLatin1Char('/'), 0, 0);
    m_lookup = std::make_unique<QDnsLookup>(QDnsLookup::SRV, QStringLiteral("_xmpp-client._tcp.") + domain);
    connect(m_lookup.get(), &QDnsLookup::finished, this, [this, domain] {
        QList<SrvTargets::Record> records;
        for (const QDnsServiceRecord &r : m_lookup->serviceRecords())
            records.append({r.target(), r.port(), r.priority(), r.weight()});
        // The lookup object is inside its own signal: let go of it after.
        m_lookup.release()->deleteLater();
        // No answer at all is no records: the domain itself, on the standard port.
        m_targets =
            SrvTargets::order(records, domain, [](quint32 n) { return QRandomGenerator::global()->bounded(n); });
        if (m_targets.isEmpty()) {
            announce(XmppLink::State::Offline, XmppLink::Failure::Unreachable);
            return;
        }
        attempt();
    });
    m_lookup->lookup();
}

void XmppLinkWorker::attempt()
{
    const SrvTargets::HostPort where = m_targets.takeFirst();
    m_refusedFingerprint.clear();
    m_online = m_closing = m_authRefused = m_registered = m_unparsable = false;
    m_abandoned = m_registerFailure = XmppLink::Failure::None;

    // One context for the worker's life: a kept session's state lives in it.
    if (!m_ctx) {
        m_ctx = xmpp_ctx_new(nullptr, &m_log);
        s_owners.insert(m_ctx, this);
    }
    m_conn = xmpp_conn_new(m_ctx);
    s_owners.insert(m_conn, this);
    xmpp_conn_set_flags(m_conn, XMPP_CONN_FLAG_MANDATORY_TLS);
    xmpp_conn_set_jid(m_conn, m_account.jid.toUtf8().constData());
    xmpp_conn_set_pass(m_conn, m_account.password.toUtf8().constData());
    if (!m_account.caFile.isEmpty())
        xmpp_conn_set_cafile(m_conn, m_account.caFile.toUtf8().constData());
    xmpp_conn_set_certfail_handler(m_conn, &XmppLinkWorker::onCertificate);
    xmpp_conn_set_sockopt_callback(m_conn, &XmppLinkWorker::onSocket);
    xmpp_handler_add(m_conn, &XmppLinkWorker::onStanza, nullptr, nullptr, nullptr, this);
    // A session lost on the way is resumed where it stopped, when the server
    // still keeps it: nothing either side sent in between is lost or doubled.
    m_resuming = m_resumed = false;
    if (m_session) {
        if (!m_registering && m_sessionJid == m_account.jid && xmpp_conn_set_sm_state(m_conn, m_session) == XMPP_EOK)
            m_resuming = true;
        else
            xmpp_free_sm_state(m_session);
        m_session = nullptr;
    }

    const QByteArray host = where.host.toUtf8();
    const char *at = host.isEmpty() ? nullptr : host.constData();
    const int started = m_registering
                            ? xmpp_connect_raw(m_conn, at, where.port, &XmppLinkWorker::onConnection, this)
                            : xmpp_connect_client(m_conn, at, where.port, &XmppLinkWorker::onConnection, this);
    if (started != XMPP_EOK) {
        release();
        if (!m_targets.isEmpty()) {
            QMetaObject::invokeMethod(this, &XmppLinkWorker::attempt, Qt::QueuedConnection);
            return;
        }
        announce(XmppLink::State::Offline, XmppLink::Failure::Unreachable);
        return;
    }
    m_tick.start();
    pump();
}

void XmppLinkWorker::close()
{
    forget();
    m_targets.clear();
    if (m_lookup) {
        m_lookup.reset();
        announce(XmppLink::State::Offline);
    }
    if (!m_conn)
        return;
    m_closing = true;
    xmpp_disconnect(m_conn);
    m_tick.start();
    pump();
}

void XmppLinkWorker::drop()
{
    if (m_conn && m_online)
        abandon(XmppLink::Failure::Unreachable);
}

void XmppLinkWorker::abandon(XmppLink::Failure why)
{
    if (!m_conn || m_closing || m_fd < 0 || m_abandoned != XmppLink::Failure::None)
        return;
    m_abandoned = why;
    ::shutdown(m_fd, SHUT_RDWR);
    m_tick.start();
}

void XmppLinkWorker::send(const XmlElement &stanza)
{
    if (!m_online)
        return;
    xmpp_stanza_t *s = StanzaWriter::write(m_ctx, stanza);
    xmpp_send(m_conn, s);
    xmpp_stanza_release(s);
    pump();
}

void XmppLinkWorker::onConnection(xmpp_conn_t *conn, xmpp_conn_event_t event, int, xmpp_stream_error_t *streamError,
                                  void *self)
{
    auto *worker = static_cast<XmppLinkWorker *>(self);
    if (worker->m_conn != conn)
        return;
    // A raw connection (registration) opens its own stream, and then reports
    // that stream as connected: it is not signed in by then.
    if (event == XMPP_CONN_RAW_CONNECT)
        xmpp_conn_open_stream_default(conn);
    else if (event == XMPP_CONN_CONNECT && !worker->m_registering)
        worker->connected();
    else if (event == XMPP_CONN_DISCONNECT || event == XMPP_CONN_FAIL)
        worker->ended(streamError);
}

void XmppLinkWorker::connected()
{
    m_online = true;
    m_tick.stop();
    const QString bound = QString::fromUtf8(xmpp_conn_get_bound_jid(m_conn));
    const bool resumed = m_resuming && m_resumed;
    m_resuming = m_resumed = false;
    m_sessionJid = m_account.jid;
    m_account.password.clear();
    m_targets.clear();
    announce(XmppLink::State::Online, XmppLink::Failure::None, bound, {}, resumed);
}

void XmppLinkWorker::ended(xmpp_stream_error_t *streamError)
{
    using F = XmppLink::Failure;
    F failure = F::None;
    if (m_closing)
        failure = F::None;
    else if (!m_refusedFingerprint.isEmpty())
        failure = F::UntrustedCertificate;
    else if (m_abandoned != F::None)
        failure = m_abandoned;
    else if (streamError)
        failure = streamError->type == XMPP_SE_NOT_AUTHORIZED ? F::NotAuthorized : F::Refused;
    else if (m_authRefused)
        failure = F::NotAuthorized;
    else
        failure = F::Unreachable;
    if (m_registering && !m_refusedFingerprint.isEmpty())
        failure = F::UntrustedCertificate;
    else if (m_registering && m_registerFailure != F::None)
        failure = m_registerFailure;
    else if (m_registering && !m_registered)
        failure = F::Unreachable;
    const QString fingerprint = m_refusedFingerprint;
    // A session lost without a goodbye may be resumed; one this side ended may not.
    m_keepSession = m_online && !m_closing;
    const bool wasOnline = m_online;
    m_online = false;
    m_tick.stop();
    // The library closes the socket right after this.
    if (m_readable)
        m_readable->setEnabled(false);
    m_fd = -1;
    // The connection is still inside the library's call: let go of it after.
    if (m_registering && m_registered) {
        // The account exists now: sign in to it.
        QMetaObject::invokeMethod(
            this, [this, account = m_account] { open(account); }, Qt::QueuedConnection);
        return;
    }
    if (!wasOnline && failure == F::Unreachable && !m_targets.isEmpty()) {
        // The next address the domain named.
        QMetaObject::invokeMethod(
            this,
            [this] {
                release();
                attempt();
            },
            Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(this, &XmppLinkWorker::release, Qt::QueuedConnection);
    announce(XmppLink::State::Offline, failure, {}, fingerprint);
}

int XmppLinkWorker::onStanza(xmpp_conn_t *, xmpp_stanza_t *stanza, void *self)
{
    auto *worker = static_cast<XmppLinkWorker *>(self);
    worker->m_stanzaCame = true;
    if (worker->m_registering) {
        worker->registrationStep(stanza);
        return 1;
    }
    // One past the bounds is not read at all.
    if (std::optional<XmlElement> e = StanzaReader::read(stanza))
        worker->m_arrived.append(std::move(*e));
    return 1;
}

void XmppLinkWorker::sendStanza(const XmlElement &e)
{
    xmpp_stanza_t *s = StanzaWriter::write(m_ctx, e);
    xmpp_send(m_conn, s);
    xmpp_stanza_release(s);
}

// The stream before sign-in: secure it, then ask for the account. The
// password leaves only over TLS.
void XmppLinkWorker::registrationStep(xmpp_stanza_t *stanza)
{
    using F = XmppLink::Failure;
    const XmlElement e = StanzaReader::read(stanza).value_or(XmlElement());
    const bool secured = xmpp_conn_is_secured(m_conn);
    if (e.name.endsWith(QStringLiteral("features"))) {
        if (!secured && e.child(QStringLiteral("starttls"))) {
            sendStanza(XmlElement(QStringLiteral("starttls"), XmppNs::tls));
        } else if (secured && e.child(QStringLiteral("register"), XmppNs::registerFeature)) {
            const QString jid = m_account.jid.section(QLatin1Char('@'), 0, 0);
            sendStanza(XmlElement(QStringLiteral("iq"))
                           .set(QStringLiteral("type"), QStringLiteral("set"))
                           .set(QStringLiteral("id"), QStringLiteral("pv-register"))
                           .add(XmlElement(QStringLiteral("query"), XmppNs::registration)
                                    .add(XmlElement(QStringLiteral("username")).withText(jid))
                                    .add(XmlElement(QStringLiteral("password")).withText(m_account.password))));
        } else {
            m_registerFailure = F::RegistrationRefused;
            xmpp_disconnect(m_conn);
        }
    } else if (e.name == QStringLiteral("proceed")) {
        if (xmpp_conn_tls_start(m_conn) == XMPP_EOK)
            xmpp_conn_open_stream_default(m_conn);
        else
            xmpp_disconnect(m_conn);
    } else if (e.name == QStringLiteral("iq") && e.attribute(QStringLiteral("id")) == QStringLiteral("pv-register")) {
        if (e.attribute(QStringLiteral("type")) == QStringLiteral("result")) {
            m_registered = true;
        } else {
            const XmlElement *error = e.child(QStringLiteral("error"));
            m_registerFailure =
                error && error->child(QStringLiteral("conflict")) ? F::NameTaken : F::RegistrationRefused;
        }
        xmpp_disconnect(m_conn);
    }
}

// The library tells a few facts only in its log: a refused sign-in (every
// mechanism the server offered failed), a resumed session, and a stream it
// could not parse, after which it waits for the server to close it (and a
// hostile one never does).
void XmppLinkWorker::onLog(void *self, xmpp_log_level_t level, const char *area, const char *msg)
{
    auto *worker = static_cast<XmppLinkWorker *>(self);
    const auto says = [msg](const char *text) { return msg && std::strncmp(msg, text, std::strlen(text)) == 0; };
    if (level == XMPP_LEVEL_ERROR && qstrcmp(area, "auth") == 0)
        worker->m_authRefused = true;
    else if (qstrcmp(area, "xmpp") == 0 && says("parse error"))
        worker->m_unparsable = true;
    else if (qstrcmp(area, "xmpp") == 0 && says("Session resumed successfully"))
        worker->m_resumed = true;
}

// Asked only about a certificate that failed the library's own verification; 1 accepts it all the
// same, 0 ends the connection. The fingerprint is thus an exception for one certificate, not a
// further demand on valid ones.
int XmppLinkWorker::onCertificate(const xmpp_tlscert_t *cert, const char *)
{
    // The library hands no connection here, only its context.
    XmppLinkWorker *worker = s_owners.value(xmpp_tlscert_get_ctx(cert));
    if (!worker)
        return 0;
    const QString seen =
        XmppLink::normalizedFingerprint(QString::fromUtf8(xmpp_tlscert_get_string(cert, XMPP_CERT_FINGERPRINT_SHA256)));
    if (!seen.isEmpty() && seen == worker->m_trusted)
        return 1;
    // The "?" keeps the field from being empty when no fingerprint could be read, so ended() still
    // sees a refused certificate.
    worker->m_refusedFingerprint = seen.isEmpty() ? QStringLiteral("?") : seen;
    return 0;
}

int XmppLinkWorker::onSocket(xmpp_conn_t *conn, void *sock)
{
    XmppLinkWorker *worker = s_owners.value(conn);
    const int fd = *static_cast<int *>(sock);
    SocketTuning::tune(fd);
    if (worker) {
        worker->m_fd = fd;
        worker->m_readAtStanza = 0;
        worker->m_readable = std::make_unique<QSocketNotifier>(qintptr(fd), QSocketNotifier::Read);
        connect(worker->m_readable.get(), &QSocketNotifier::activated, worker, &XmppLinkWorker::pump);
    }
    return 0;
}

// Runs the library until the socket stays quiet: a write leaves on the call
// after the one that made it, and TLS may hold data it has already read.
void XmppLinkWorker::pump()
{
    for (int round = 0, quiet = 0; m_conn && round < 512 && quiet < 3; ++round) {
        xmpp_run_once(m_ctx, 0);
        if (!m_conn)
            break;
        if (std::exchange(m_stanzaCame, false) && m_fd >= 0)
            m_readAtStanza = SocketTuning::bytesRead(m_fd);
        // A stream the library could not parse never recovers; a stanza that
        // grows past any bound would cost memory and time without end. Each
        // turn reads a few kilobytes at most, so it is caught on its way.
        const qint64 growing = m_fd >= 0 ? qint64(SocketTuning::bytesRead(m_fd)) - qint64(m_readAtStanza) : 0;
        if (m_fd >= 0 && (m_unparsable || growing > qint64(XmppLink::maxStanzaBytes))) {
            abandon(XmppLink::Failure::Refused);
            break;
        }
        pollfd p{m_fd, POLLIN, 0};
        const bool more = m_fd >= 0 && ::poll(&p, 1, 0) > 0;
        // Nothing more to read for now: what came goes at once. In a burst
        // it waits for the next pause, or the end of this wake-up.
        if (!more)
            handOver();
        quiet = more ? 0 : quiet + 1;
    }
    handOver();
}

void XmppLinkWorker::handOver()
{
    if (!m_arrived.isEmpty())
        emit received(std::exchange(m_arrived, {}));
}

void XmppLinkWorker::announce(XmppLink::State state, XmppLink::Failure failure, const QString &boundJid,
                              const QString &fingerprint, bool resumed)
{
    handOver();
    emit stateChanged(state, failure, boundJid, fingerprint, resumed);
}

void XmppLinkWorker::release()
{
    m_lookup.reset();
    m_readable.reset();
    m_tick.stop();
    if (m_conn) {
        if (m_online) {
            m_closing = true;
            m_keepSession = false;
            xmpp_disconnect(m_conn);
            for (int k = 0; k < 4; ++k)
                xmpp_run_once(m_ctx, 0);
            handOver();
        }
        // The goodbye is out. Closing TLS waits for the server's own, up to
        // most of a second, and a server that never says it would hold up
        // whoever waits for this: the socket is shut first.
        if (m_fd >= 0)
            ::shutdown(m_fd, SHUT_RDWR);
        if (m_keepSession) {
            forget();
            m_session = xmpp_conn_get_sm_state(m_conn);
        }
        m_keepSession = false;
        s_owners.remove(m_conn);
        xmpp_conn_release(m_conn);
        m_conn = nullptr;
    }
    m_fd = -1;
    m_online = false;
}

void XmppLinkWorker::forget()
{
    if (m_session)
        xmpp_free_sm_state(m_session);
    m_session = nullptr;
}

// ---- the owner's side

XmppLink::XmppLink(QObject *parent) : QObject(parent), m_network(NetworkThread::shared())
{
    // A write to a connection the server dropped must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    qRegisterMetaType<XmlElement>();
    qRegisterMetaType<QList<XmlElement>>();
    qRegisterMetaType<XmppAccount>();
    m_worker = new XmppLinkWorker;
    m_worker->moveToThread(m_network.get());
    connect(m_worker, &XmppLinkWorker::stateChanged, this, &XmppLink::onState);
    connect(m_worker, &XmppLinkWorker::received, this, &XmppLink::onReceived);
}

// The worker's timer and notifier must be destroyed on their own thread, so the deletion is posted
// there and waited for. m_network still holds the thread at this point. Running this on the
// network thread itself would deadlock.
XmppLink::~XmppLink()
{
    XmppLinkWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker] { delete worker; }, Qt::BlockingQueuedConnection);
}

// The old failure is cleared at once, so the owner does not read it before the worker has
// answered. The account is captured by value because the call runs later on the other thread.
void XmppLink::open(const XmppAccount &account)
{
    m_failure = Failure::None;
    m_fingerprint.clear();
    QMetaObject::invokeMethod(m_worker, [w = m_worker, account] { w->open(account); });
}

void XmppLink::registerAccount(const XmppAccount &account)
{
    m_failure = Failure::None;
    m_fingerprint.clear();
    QMetaObject::invokeMethod(m_worker, [w = m_worker, account] { w->open(account, true); });
}

void XmppLink::close()
{
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->close(); });
}

void XmppLink::drop()
{
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->drop(); });
}

void XmppLink::send(const XmlElement &stanza)
{
    QMetaObject::invokeMethod(m_worker, [w = m_worker, stanza] { w->send(stanza); });
}

void XmppLink::onReceived(const QList<XmlElement> &stanzas)
{
    // A receiver may end this link on the way (a sign-out).
    const QPointer<XmppLink> alive(this);
    for (const XmlElement &stanza : stanzas) {
        emit received(stanza);
        if (!alive)
            return;
    }
}

void XmppLink::onState(State state, Failure failure, const QString &boundJid, const QString &fingerprint, bool resumed)
{
    m_failure = failure;
    m_boundJid = boundJid;
    m_fingerprint = fingerprint;
    m_resumed = resumed;
    if (m_state == state && state != State::Offline)
        return;
    m_state = state;
    emit stateChanged(state);
}

// Brings different spellings to one form that can be compared as text: "ab cd ..." and "ABCD..."
// both become "AB:CD:...". A SHA-256 digest has 32 bytes, so anything but 64 hex digits gives an
// empty string, which callers must treat as no fingerprint.
QString XmppLink::normalizedFingerprint(const QString &fingerprint)
{
    QString hex = fingerprint.toUpper();
    hex.remove(QRegularExpression(QStringLiteral("[^0-9A-F]")));
    if (hex.size() != 64)
        return {};
    QStringList pairs;
    for (int k = 0; k < hex.size(); k += 2)
        pairs << hex.mid(k, 2);
    return pairs.join(QLatin1Char(':'));
}

#include "xmpp_link.moc"
