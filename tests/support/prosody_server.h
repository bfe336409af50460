#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Prosody of the test's own on 127.0.0.1, host "localhost", with a fresh
// self-signed certificate and in-band registration allowed; stopped when
// this goes.
class ProsodyServer
{
public:
    ProsodyServer();
    ~ProsodyServer();

    // Empty when it runs; otherwise why it did not start.
    QString start();
    quint16 port() const { return m_port; }
    QString domain() const { return QStringLiteral("localhost"); }
    // The certificate's file, to be trusted as its own authority.
    QString certificateFile() const;
    // SHA-256, "AB:CD:...".
    QString fingerprint() const { return m_fingerprint; }
    bool addAccount(const QString &name, const QString &password);
    // Stops the server, as a dropped connection would look to its clients,
    // and starts it again on the same port with the same accounts.
    void stop();
    QString restart();
    // Restarts it with a new certificate (and so a new fingerprint).
    QString renewCertificate();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString launch();
    QString makeCertificate();

    QTemporaryDir m_dir;
    QProcess m_server;
    quint16 m_port = 0;
    QString m_fingerprint;
};
