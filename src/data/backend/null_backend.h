#pragma once

#include "data/backend/backend.h"

// A backend with no server behind it: it answers nothing and ignores every
// command. The base of a backend that keeps only some commands to itself
// (the demonstration keeps no pins, mutes or read marks), and of the silent
// backends that tests and benchmarks play the server with; `address` makes
// it an account on a server, and setConnection and refuse play its connection.
class NullBackend : public Backend
{
    Q_OBJECT

public:
    explicit NullBackend(QString address = {}, QObject *parent = nullptr)
        : Backend(parent), m_address(std::move(address))
    {
    }

    void start() override {}
    void stop() override {}
    Connection connection() const override { return m_connection; }
    QString ownAddress() const override { return m_address; }
    // Changes the state and announces it, as a backend would.
    void setConnection(Connection state)
    {
        m_connection = state;
        emit connectionChanged(state);
    }

    Refusal refusal() const override { return m_refusal; }
    // Turned away by the server, as a backend would say it.
    void refuse(Refusal why)
    {
        m_refusal = why;
        setConnection(Connection::Refused);
    }

    void requestChats() override {}
    void requestHistory(const QString &, const QString &, int) override {}
    void send(const Message &) override {}
    void edit(const QString &, const QString &, const QString &) override {}
    void remove(const QString &, const QString &) override {}
    void markRead(const QString &, const QString &) override {}
    void setTyping(const QString &, bool) override {}
    void setPinned(const QString &, bool) override {}
    void setMuted(const QString &, bool) override {}
    void setArchived(const QString &, bool) override {}
    void deleteChat(const QString &) override {}
    void addContact(const QString &) override {}

private:
    QString m_address;
    Connection m_connection = Connection::Offline;
    Refusal m_refusal = Refusal::None;
};
