#pragma once

#include "models/chat.h"

#include <QList>

// The chat list's display order: archived chats left out; pinned chats first;
// then the newest last message first; equal times keep their order in `chats`.
// Nothing else (unread count, mute, type) takes part.
QList<Chat> sortedChats(const QList<Chat> &chats);

// The display order filtered by a search text: chats whose lower-cased
// display name contains the lower-cased query. The query is not trimmed; an
// empty query keeps every chat.
QList<Chat> filterChats(const QList<Chat> &sorted, const QString &query);
