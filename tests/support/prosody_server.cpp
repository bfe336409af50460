/*
 * Runs a real Prosody process from a configuration written into a temporary folder. start() makes
 * the certificate, picks a port and writes the configuration; launch() starts the process and
 * waits until the port answers. restart() and renewCertificate() go through launch() again with
 * the same file, which keeps the port and the data folder. start() must come before them and
 * before addAccount(), since all of them use that file. Except for addAccount(), which returns a
 * bool, failures come back as text and an empty string means success.
 */
#include "support/prosody_server.h"

#include "support/test_certificate.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <unistd.h>

namespace {

// Runs a program to its end and returns what it printed, errors included, as both channels are
// merged. A crash is reported as exit code -1.
QString run(const QString &program, const QStringList &args, int *exitCode = nullptr, const QByteArray &input = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!input.isEmpty() && p.waitForStarted(30000)) {
        p.write(input);
        // Closing the channel gives the program an end of input, so it cannot sit waiting for
        // more.
        p.closeWriteChannel();
    }
    if (!p.waitForFinished(30000))
        p.kill();
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

// Binding to port 0 makes the system pick a port; the probe gives it up again when it goes out of
// scope. Returns 0 when listening fails.
quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

ProsodyServer::ProsodyServer() : ProsodyServer(Options{}) {}

ProsodyServer::ProsodyServer(Options options) : m_options(std::move(options)) {}

ProsodyServer::~ProsodyServer()
{
    stop();
}

void ProsodyServer::stop()
{
    // Does nothing when no process runs, so the destructor and restart() can call it in any state.
    // Prosody gets five seconds to close by itself before it is killed.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

QString ProsodyServer::restart()
{
    stop();
    return launch();
}

QString ProsodyServer::certificateFile() const
{
    return path(QStringLiteral("localhost.crt"));
}

// Uses the same folder every time, so the paths in the configuration stay right for a renewed
// certificate. The fingerprint changes only on success.
QString ProsodyServer::makeCertificate()
{
    const TestCertificate certificate = TestCertificate::make(m_dir.path());
    if (!certificate.error.isEmpty())
        return certificate.error;
    m_fingerprint = certificate.fingerprint;
    return {};
}

QString ProsodyServer::renewCertificate()
{
    stop();
    const QString why = makeCertificate();
    // When no certificate can be made, the reason is returned and the server stays stopped.
    return why.isEmpty() ? launch() : why;
}

QString ProsodyServer::start()
{
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    if (const QString why = makeCertificate(); !why.isEmpty())
        return why;

    m_port = freePort();
    QDir().mkpath(path(QStringLiteral("data")));
    QFile config(path(QStringLiteral("prosody.cfg.lua")));
    if (!config.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write the configuration");
    // The first arg() call fills %1 and %2 together; each later one fills the lowest number left,
    // so port, storage and the two limits must follow in that order. Prosody refuses to run as
    // root unless told otherwise, hence %2.
    const QString lua = QStringLiteral(R"(
pidfile = "%1/prosody.pid"
data_path = "%1/data"
log = { info = "%1/prosody.log" }
run_as_root = %2
daemonize = false
interfaces = { "127.0.0.1" }
c2s_ports = { %3 }
c2s_direct_tls_ports = { }
legacy_ssl_ports = { }
s2s_ports = { }
modules_disabled = { "s2s" }
modules_enabled = { "roster"; "saslauth"; "tls"; "disco"; "carbons"; "mam"; "smacks"; "ping";
                    "register"; "offline"; "time"; "version"; "vcard4"; "vcard_legacy"; "pep"; "blocklist"; "csi_simple";
                    "lastactivity" }
c2s_require_encryption = true
authentication = "internal_hashed"
allow_registration = true
default_storage = "internal"
storage = { archive = "%4" }
network_settings = { nagle = false }
max_archive_query_results = %5
storage_archive_item_limit = %6
VirtualHost "localhost"
    ssl = { certificate = "%1/localhost.crt"; key = "%1/localhost.key" }
)")
                            .arg(m_dir.path(), ::geteuid() == 0 ? QStringLiteral("true") : QStringLiteral("false"))
                            .arg(m_port)
                            .arg(m_options.archiveStorage)
                            .arg(m_options.maxArchiveQueryResults)
                            .arg(m_options.archiveItemLimit);
    config.write(lua.toUtf8());
    // Closing flushes the text to disk before Prosody reads it.
    config.close();
    return launch();
}

QString ProsodyServer::launch()
{
    const QString config = path(QStringLiteral("prosody.cfg.lua"));
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // -F keeps Prosody in the foreground, so m_server is the server itself and stop() and
    // processId() act on the right process.
    m_server.start(QStringLiteral("prosody"), {QStringLiteral("--config"), config, QStringLiteral("-F")});
    if (!m_server.waitForStarted(10000))
        return QStringLiteral("prosody: ") + m_server.errorString();
    const QDeadlineTimer deadline(20000);
    // A started process may not be listening yet, so the port is tried until it accepts, for up to
    // 20 seconds. An early exit ends the loop too, and the output then goes into the message.
    while (!deadline.hasExpired() && m_server.state() == QProcess::Running) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(200))
            return {};
        QThread::msleep(50);
    }
    return QStringLiteral("prosody did not listen: ") + QString::fromUtf8(m_server.readAll());
}

bool ProsodyServer::addAccount(const QString &name, const QString &password)
{
    int code = 0;
    // adduser asks for the password twice.
    const QByteArray typed = (password + QLatin1Char('\n')).toUtf8();
    run(QStringLiteral("prosodyctl"),
        {QStringLiteral("--config"), path(QStringLiteral("prosody.cfg.lua")), QStringLiteral("adduser"),
         name + QLatin1Char('@') + domain()},
        &code, typed + typed);
    return code == 0;
}
