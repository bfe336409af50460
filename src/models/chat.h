#pragma once

#include "models/chat_type.h"
#include "models/message.h"
#include "models/pv_user.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// The fields the chat list may change; a field left empty keeps its value, so
// a chat can never lose its last message.
struct ChatChanges
{
    std::optional<Message> lastMessage = std::nullopt;
    std::optional<int> unreadCount = std::nullopt;
    std::optional<bool> pinned = std::nullopt;
    std::optional<bool> muted = std::nullopt;
    std::optional<bool> archived = std::nullopt;
    std::optional<QString> draft = std::nullopt;
};

// One entry of the chat list. Immutable by convention: changes go through copyWith.
struct Chat
{
    QString id;
    ChatType type = ChatType::Private;
    // Private: the other person; saved: the signed-in user; group: the member
    // whose colour the group avatar takes.
    PvUser user;
    std::optional<QString> title = std::nullopt;
    QList<PvUser> members;
    Message lastMessage;
    int unreadCount = 0;
    bool pinned = false;
    bool muted = false;
    bool archived = false;
    // What the user typed and did not send yet.
    QString draft;

    QString displayName() const;

    bool operator==(const Chat &) const = default;

    Chat copyWith(const ChatChanges &changes = {}) const
    {
        Chat c = *this;
        if (changes.lastMessage)
            c.lastMessage = *changes.lastMessage;
        if (changes.unreadCount)
            c.unreadCount = *changes.unreadCount;
        if (changes.pinned)
            c.pinned = *changes.pinned;
        if (changes.muted)
            c.muted = *changes.muted;
        if (changes.archived)
            c.archived = *changes.archived;
        if (changes.draft)
            c.draft = *changes.draft;
        return c;
    }
};

// Declared with the type so that every user (test data tables, queued
// signals) sees one metatype, whatever it instantiated first.
Q_DECLARE_METATYPE(Chat)
