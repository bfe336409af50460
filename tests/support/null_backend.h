#pragma once

#include "data/backend/backend.h"

// A backend that answers nothing: every command is a no-op. Tests derive
// from it to record or answer the few commands they care about, and emit its
// events themselves; `address` makes it an account on a server.
class NullBackend : public Backend
{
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
};
