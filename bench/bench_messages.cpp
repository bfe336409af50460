// Conversation costs at 100 000 messages: building the model rows, one new
// message, one status change and one edit (median and worst beside the
// budget), against rebuilding the whole model.
#include "data/backend/demo_backend.h"
#include "data/repositories/chat_repository.h"
#include "data/store/memory_message_store.h"
#include "features/chat/message_list_model.h"
#include "platform/manual_time.h"
#include "spread.h"
#include "state/chats_notifier.h"
#include "state/contacts.h"
#include "state/messages_notifier.h"
#include "state/typing_chats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {
constexpr int messageCount = 100000;

// Serves one big conversation; writes answer at once.
class BigRepository : public ChatRepository
{
public:
    explicit BigRepository(QList<Message> messages) : m_messages(std::move(messages)) {}
    void getChats(std::function<void(QList<Chat>)> done) override { done({}); }
    void getMessages(const QString &, std::function<void(QList<Message>)> done) override { done(m_messages); }
    void sendMessage(const Message &m, std::function<void(Message)> done) override
    {
        if (done)
            done(m);
    }
    void editMessage(const QString &, const QString &, const QString &, std::function<void()> done) override
    {
        if (done)
            done();
    }
    void deleteMessage(const QString &, const QString &, std::function<void()> done) override
    {
        if (done)
            done();
    }

private:
    QList<Message> m_messages;
};

QList<Message> makeMessages(const QDateTime &now)
{
    QList<Message> list;
    list.reserve(messageCount);
    for (int i = 0; i < messageCount; ++i) {
        Message m;
        m.id = QStringLiteral("m%1").arg(i);
        m.chatId = QStringLiteral("big");
        m.senderId = i % 3 ? QStringLiteral("u1") : QStringLiteral("me");
        m.text = QStringLiteral("Xabar %1").arg(i);
        // About 200 days, three minutes apart.
        m.time = now.addSecs(-qint64(messageCount - i) * 180);
        m.status = MessageStatus::Read;
        if (i % 50 == 1)
            m.replyToId = QStringLiteral("m%1").arg(i - 1);
        list.append(m);
    }
    return list;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    ManualTime time;
    BigRepository repo(makeMessages(time.now()));
    DemoBackend backend(repo, {}, time, time);
    backend.start();
    TypingChats typing(nullptr);
    Contacts contacts;
    MemoryMessageStore store;
    ChatsNotifier chats(backend, store, typing);
    int counter = 0;
    // The whole conversation in one page: the figures are for a conversation held whole.
    MessagesNotifier conversation(
        QStringLiteral("big"),
        {backend, store, chats, time, [&] { return QStringLiteral("local_%1").arg(counter++); }, messageCount});
    QObject::connect(&backend, &Backend::historyPage, &conversation,
                     [&](const QString &, const QString &beforeId, const QList<Message> &page, bool more) {
                         conversation.applyPage(beforeId, page, more);
                     });
    QObject::connect(&backend, &Backend::messageStatus, &conversation,
                     [&](const QString &, const QString &clientId, const QString &finalId, MessageStatus status) {
                         conversation.applyStatus(clientId, finalId, status);
                     });
    backend.requestHistory(QStringLiteral("big"), {}, messageCount);

    QElapsedTimer t;
    t.start();
    MessageListModel model(conversation, chats, contacts, time);
    const double build = double(t.nsecsElapsed()) / 1e6;
    out << "messages: " << model.rowCount() << "\n";
    out << "build model rows:        " << build << " ms\n";

    // Each send is followed by its two status changes (sent at 600 ms, read at 2 s).
    Spread sends, statuses, edits;
    for (int i = 0; i < 30; ++i) {
        sends.time([&] { conversation.send(QStringLiteral("yangi")); });
        statuses.time([&] { time.advance(DemoBackend::sentDelayMs); });
        statuses.time([&] { time.advance(DemoBackend::readDelayMs - DemoBackend::sentDelayMs); });
        time.advance(1000);
    }
    out << "one send (insert at row 0):  " << sends.report(1) << "\n";
    out << "  of which the first send after opening: " << sends.ms.value(0) << " ms\n";
    out << "one status change:           " << statuses.report(1) << "\n";

    // The newest, one in the middle and the oldest (which m1 quotes).
    for (int i = 0; i < 10; ++i) {
        for (const int k : {messageCount - 1, messageCount / 2, 0})
            edits.time([&] { conversation.edit(QStringLiteral("m%1").arg(k), QStringLiteral("tahrir %1").arg(i)); });
    }
    out << "one edit:                    " << edits.report(1) << "\n";

    // A new model shares the conversation's list until either side changes it.
    t.restart();
    MessageListModel rebuilt(conversation, chats, contacts, time);
    out << "full rebuild, for comparison: " << double(t.nsecsElapsed()) / 1e6 << " ms\n";
    return 0;
}
