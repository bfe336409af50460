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
    // What a benchmark changes; the tests keep the defaults.
    struct Options
    {
        // Messages one archive query may answer with (Prosody's own default is 50).
        int maxArchiveQueryResults = 1000;
        // Messages one account's archive keeps (Prosody's own default).
        int archiveItemLimit = 10000;
        // "internal" (files, as a server keeps them) or "memory".
        QString archiveStorage = QStringLiteral("internal");
    };

    ProsodyServer();
    explicit ProsodyServer(Options options);
    ~ProsodyServer();

    // Empty when it runs; otherwise why it did not start.
    QString start();
    quint16 port() const { return m_port; }
    QString domain() const { return QStringLiteral("localhost"); }
    // The certificate's file, to be trusted as its own authority.
    QString certificateFile() const;
    // SHA-256, "AB:CD:...".
    QString fingerprint() const { return m_fingerprint; }
    // The password goes to prosodyctl on its standard input, never on a command line.
    bool addAccount(const QString &name, const QString &password);
    // The running server's process, for its CPU time; 0 when it is not running.
    qint64 processId() const { return m_server.processId(); }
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

    Options m_options;
    QTemporaryDir m_dir;
    QProcess m_server;
    quint16 m_port = 0;
    QString m_fingerprint;
};
