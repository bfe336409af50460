/*
 * Makes a throwaway key and self-signed certificate by running the openssl command-line tool
 * twice: once to create the pair, once to read the fingerprint back from the written file. Both
 * runs go through one helper that blocks until the process ends and returns its output as text.
 */
#include "support/test_certificate.h"

#include <QDir>
#include <QProcess>

namespace {

QString run(const QStringList &args, int *exitCode)
{
    QProcess p;
    // openssl writes its diagnostics to stderr; merging the channels brings them into the returned
    // text, and so into `error`.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(30000))
        p.kill();
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

} // namespace

TestCertificate TestCertificate::make(const QString &folder)
{
    TestCertificate c;
    c.certificateFile = QDir(folder).filePath(QStringLiteral("localhost.crt"));
    c.keyFile = QDir(folder).filePath(QStringLiteral("localhost.key"));
    int code = 0;
    // -nodes leaves the key without a passphrase, so it can be loaded unattended.
    const QString made =
        run({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=localhost"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost"),
             QStringLiteral("-keyout"), c.keyFile, QStringLiteral("-out"), c.certificateFile},
            &code);
    if (code != 0) {
        c.error = QStringLiteral("openssl: ") + made;
        return c;
    }
    const QString fp = run({QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                            QStringLiteral("-sha256"), QStringLiteral("-in"), c.certificateFile},
                           &code);
    // Keeps what follows the first '=': "sha256 Fingerprint=AB:CD" and a newline become "AB:CD".
    c.fingerprint = fp.section(QLatin1Char('='), 1).trimmed().toUpper();
    return c;
}
