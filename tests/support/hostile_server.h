#pragma once

#include "support/test_certificate.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QSslSocket;

// A chat server of the test's own on 127.0.0.1 that follows the protocol
// just far enough to let a client in (STARTTLS, any password, a bound
// address "aziza@localhost/r1"), then sends whatever the test wrote: the
// server a client must survive. Runs on the test's event loop.
class HostileServer : public QObject
{
    Q_OBJECT

public:
    HostileServer();
    ~HostileServer() override;

    // Empty when it listens; otherwise why not.
    QString start();
    quint16 port() const { return m_server.serverPort(); }
    QString certificateFile() const { return m_certificate.certificateFile; }

    // Sent before the stream that follows sign-in, where a document type
    // (with its entities) may stand.
    QByteArray prolog;
    // Sent once the client has its address, on every connection.
    QList<QByteArray> afterSignIn;
    // How many clients connected, and signed in, so far.
    int connections() const { return int(m_clients.size()); }
    int signIns() const { return m_signIns; }
    // Everything the clients sent, in order.
    QByteArray heard;

private:
    struct Client;
    // Hands each new connection over as a descriptor, for a socket that can
    // start TLS on it later.
    class Listener : public QTcpServer
    {
    public:
        std::function<void(qintptr)> accepted;

    protected:
        void incomingConnection(qintptr descriptor) override { accepted(descriptor); }
    };
    void onConnection(qintptr descriptor);
    void onData(Client &c);

    QTemporaryDir m_dir;
    TestCertificate m_certificate;
    Listener m_server;
    QList<std::shared_ptr<Client>> m_clients;
    int m_signIns = 0;
};
