/*
 * Fills a message store with predictable chats and texts, and compares two sets of timings by
 * their medians. The chats are put first, then their messages in batches that run on across chat
 * boundaries. Ids and texts depend only on the arguments, so equal arguments produce equal
 * content.
 */
#pragma once
// Store files filled for the benchmarks, and a ratio printed beside its budget.

#include "data/store/sqlite_message_store.h"
#include "spread.h"

#include "../tests/data/store_test_util.h"

namespace StoreFixture {

using namespace StoreTest;

inline Message textMessage(const QString &chatId, qint64 k)
{
    // Every third message, from k = 0, is from "me"; each step of k adds 180,000 to the time.
    Message m = message(chatId, QStringLiteral("%1-m%2").arg(chatId).arg(k), 1'600'000'000'000 + k * 180'000,
                        QStringLiteral("Xabar %1: bugun uchrashamizmi?").arg(k),
                        k % 3 ? QStringLiteral("u1") : QStringLiteral("me"));
    return m;
}

// `chats` chats of `perChat` messages each, plus `extra` chats of given sizes;
// the chats' ids follow `idPattern` (an account's are addresses).
inline void fill(const QString &path, int chats, int perChat, const QList<std::pair<QString, int>> &extra = {},
                 const QString &idPattern = QStringLiteral("c%1"))
{
    SqliteMessageStore store(path);
    QList<Chat> list;
    for (int c = 0; c < chats; ++c) {
        Chat chat;
        // The pattern needs its %1, or all these chats would share one id.
        chat.id = idPattern.arg(c);
        chat.user = person(QStringLiteral("u%1").arg(c), QStringLiteral("Do'st %1").arg(c));
        list << chat;
    }
    for (const auto &[id, count] : extra) {
        Chat chat;
        chat.id = id;
        chat.user = person(QStringLiteral("u-") + id, id);
        list << chat;
    }
    stored([&](auto done) { store.putChats(list, done); });
    QList<Message> batch;
    // Emptying the batch restarts the count to 5000: three chats of 2000 go in as 5000, then 1000.
    const auto flush = [&] {
        stored([&](auto done) { store.putMessages(batch, done); });
        batch.clear();
    };
    for (int c = 0; c < chats; ++c) {
        for (int k = 0; k < perChat; ++k) {
            batch << textMessage(idPattern.arg(c), k);
            if (batch.size() == 5000)
                flush();
        }
    }
    for (const auto &[id, count] : extra) {
        for (int k = 0; k < count; ++k) {
            batch << textMessage(id, k);
            if (batch.size() == 5000)
                flush();
        }
    }
    // Stores the remainder, which is an empty list when the total is a multiple of 5000.
    flush();
}

inline QString ratio(const Spread &big, const Spread &small, double budget)
{
    // With no runs in `small` the divisor is 0, and the infinity or NaN that results reads as
    // "MISSED" for any finite budget.
    const double r = big.median() / small.median();
    return QStringLiteral("ratio %1   budget %2: %3")
        .arg(r, 0, 'f', 2)
        .arg(budget)
        .arg(r <= budget ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

} // namespace StoreFixture
