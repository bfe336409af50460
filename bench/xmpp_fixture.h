#pragma once
// What the chat-server benches share: a Prosody of their own on 127.0.0.1
// with accounts whose passwords are made for the run, the app's account
// settings for one of them, and the two bare libstrophe clients
// (xmpp_bare_clients) as a separate process spoken to in lines.

#include "data/xmpp/xmpp_link.h"
#include "support/prosody_server.h"

#include <QProcess>
#include <QStringList>
#include <QUuid>

namespace XmppFixture {

struct Login
{
    QString name;
    QString password = QUuid::createUuid().toString(QUuid::Id128);
    QString jid() const { return name + QStringLiteral("@localhost"); }
};

// Starts the server and creates the accounts; qFatal when either fails, as a
// bench without its server has nothing to say.
inline void start(ProsodyServer &server, const QList<Login> &logins)
{
    const QString why = server.start();
    if (!why.isEmpty())
        qFatal("the chat server did not start: %s", qPrintable(why));
    for (const Login &l : logins) {
        if (!server.addAccount(l.name, l.password))
            qFatal("could not create %s", qPrintable(l.jid()));
    }
}

inline XmppAccount account(const ProsodyServer &server, const Login &login)
{
    XmppAccount a;
    a.jid = login.jid();
    a.password = login.password;
    a.host = QStringLiteral("127.0.0.1");
    a.port = server.port();
    a.caFile = server.certificateFile();
    return a;
}

// The first login sends, the second answers.
class BareClients
{
public:
    BareClients(const ProsodyServer &server, const Login &from, const Login &to)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(XMPP_BARE_CLIENTS),
                        {QStringLiteral("127.0.0.1"), QString::number(server.port()), server.certificateFile()});
        if (!m_process.waitForStarted(10000))
            qFatal("xmpp_bare_clients did not start");
        m_process.write(
            QStringLiteral("%1 %2\n%3 %4\n").arg(from.jid(), from.password, to.jid(), to.password).toUtf8());
        if (answer(30000).value(0) != QStringLiteral("ready"))
            qFatal("the bare clients did not sign in");
    }
    ~BareClients()
    {
        m_process.write("quit\n");
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }

    // One command, its answer split into words.
    QStringList command(const QString &line, int timeoutMs)
    {
        m_process.write(line.toUtf8() + '\n');
        const QStringList words = answer(timeoutMs);
        if (words.isEmpty() || words.first() == QStringLiteral("failed"))
            qFatal("the bare clients failed at \"%s\"", qPrintable(line));
        return words;
    }

private:
    QStringList answer(int timeoutMs)
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(timeoutMs))
                return {};
        }
        return QString::fromUtf8(m_process.readLine()).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    QProcess m_process;
};

} // namespace XmppFixture
