#pragma once

#include "models/chat.h"
#include "models/message.h"
#include "models/pv_user.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>

class Clock;

// The whole content of the demonstration. Built on first use, with every time
// an offset from one moment read from the clock at that point, so the
// conversations always look recent. Never changed afterwards.
class MockData
{
public:
    explicit MockData(const Clock &clock);

    // The built-in record of the signed-in user; needs no clock.
    static const PvUser &builtInMe();

    const QList<PvUser> &users() const;
    const QList<Chat> &chats() const;
    // Chat ids of `messages` in their fixed order.
    const QStringList &messageChatIds() const;
    // A chat's seed messages, oldest first; empty for an unknown id.
    QList<Message> messages(const QString &chatId) const;

    // The user with this id, or the built-in signed-in user when none has it.
    PvUser userById(const QString &id) const;

    // The moment all seed times are counted back from.
    QDateTime now() const;

private:
    void ensureBuilt() const;
    void buildUsers() const;
    void buildMessages() const;
    void buildChats() const;
    QDateTime _ago(int d = 0, int h = 0, int m = 0) const;

    const Clock &m_clock;
    mutable std::optional<QDateTime> m_now;
    mutable bool m_built = false;
    mutable QList<PvUser> m_users;
    mutable QList<Chat> m_chats;
    mutable QStringList m_chatIds;
    mutable QHash<QString, QList<Message>> m_messages;
};
