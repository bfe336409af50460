/*
 * Carries out what the user does on the chat list screen by passing it to shared services, and
 * keeps only the search state itself. bind() supplies the account, chats, notices and router.
 * Until then the title is the product's name, chat operations do nothing and lookups come back
 * empty. The pointers clear themselves when their object is destroyed, so the same null checks
 * cover both cases. Changes to chats go to the chats notifier by chat id, while connection changes
 * flow the other way, into the title and the refusal notice.
 */
#include "features/chats/chat_list_actions.h"

#include "core/components/notice_host.h"
#include "core/i18n/translations.h"
#include "core/product/product.h"
#include "core/router/router.h"
#include "core/services/app_services.h"
#include "core/utils/bidi_isolate.h"
#include "state/account_session.h"
#include "state/chats_notifier.h"

ChatListActions::ChatListActions(QObject *parent) : QObject(parent) {}

void ChatListActions::bind(AppServices &services)
{
    m_account = services.account();
    // The title is worked out on each read and not stored, so forwarding the signal is enough to
    // refresh it.
    connect(m_account, &AccountSession::connectionChanged, this, &ChatListActions::titleChanged);
    connect(m_account, &AccountSession::connectionChanged, this, &ChatListActions::tellIfRefused);
    // "Ulanmoqda..." in the new language.
    connect(services.translations(), &Translations::changed, this, &ChatListActions::titleChanged);
    m_chats = services.chats();
    m_notices = services.notices();
    m_router = services.router();
    // Turned away before this list was made: it says so all the same.
    tellIfRefused();
}

// The values of an entry go by position: key, icon, label, outlined, danger. Labels and icons
// follow the chat's state but keys do not, because runEntry() matches on them: a pinned chat gets
// "Pin'dan olish" with outlined true, still under the key "pin".
QList<ChatListActions::MenuEntry> ChatListActions::menuFor(const Chat &chat)
{
    // "Unpin" shows the outlined pin.
    return {
        {QStringLiteral("pin"), QStringLiteral("push_pin"), chat.pinned ? tr("Pin'dan olish") : tr("Pin qilish"),
         chat.pinned, false},
        {QStringLiteral("mute"), chat.muted ? QStringLiteral("volume_up") : QStringLiteral("volume_off"),
         chat.muted ? tr("Ovozni yoqish") : tr("Ovozsiz qilish"), false, false},
        {QStringLiteral("read"), QStringLiteral("mark_chat_read"), tr("O'qildi deb belgilash"), false, false},
        {QStringLiteral("archive"), QStringLiteral("archive"), tr("Arxivlash"), false, false},
        {QStringLiteral("delete"), QStringLiteral("delete"), tr("Chatni o'chirish"), false, true},
    };
}

QString ChatListActions::titleFor(bool onServer, Backend::Connection connection)
{
    // Refused is not counted as waiting: an account on a server shows "Ulanmoqda..." while
    // Connecting, but the product's name once Refused.
    const bool waiting = connection == Backend::Connection::Offline || connection == Backend::Connection::Connecting;
    if (onServer && waiting)
        return tr("Ulanmoqda...");
    return Product::name();
}

QString ChatListActions::refusedText(Backend::Refusal why)
{
    // With no default case, a compiler that checks enum switches can point out a refusal not
    // handled here. None leaves the switch and gives the empty text, on which tellIfRefused()
    // stays silent.
    switch (why) {
    case Backend::Refusal::None:
        break;
    case Backend::Refusal::Password:
        return tr("Server bu hisobning parolini qabul qilmadi: qayta kiring.");
    case Backend::Refusal::Certificate:
        return tr("Server sertifikati ishonilganidan boshqa, shuning uchun ulanilmadi: qayta kiring va uni "
                  "tekshiring.");
    }
    return {};
}

void ChatListActions::tellIfRefused()
{
    // Runs on every connection change as well as at the end of bind(), so any state but Refused
    // has to end here.
    if (!m_account || !m_notices || m_account->connection() != Backend::Connection::Refused)
        return;
    const QString text = refusedText(m_account->backend().refusal());
    if (text.isEmpty())
        return;
    // The sign-in fills in the account's address and server itself; a
    // successful one makes the account's session anew.
    QPointer<Router> router = m_router;
    // The action holds a guarded copy of the router and not `this`, so it can still run after this
    // object is gone, and does nothing if the router is gone too.
    m_notices->show(
        text, tr("Qayta kirish"),
        [router] {
            if (router)
                router->push(QStringLiteral("/auth/account"), std::optional<QString>());
        },
        refusedNoticeMs);
}

QString ChatListActions::title() const
{
    return m_account ? titleFor(m_account->onServer(), m_account->connection()) : Product::name();
}

// The name is isolated so that a right-to-left name does not reorder the words around it.
QString ChatListActions::archivedText(const QString &displayName)
{
    //: %1 is the chat's name.
    return tr("%1 arxivlandi").arg(BidiIsolate::wrap(displayName));
}

QString ChatListActions::deleteQuestion(const Chat &chat)
{
    //: %1 is the chat's name.
    return tr("%1 bilan suhbat o'chirilsinmi?").arg(BidiIsolate::wrap(chat.displayName()));
}

void ChatListActions::setQuery(const QString &query)
{
    // Setting the same text again emits nothing, so a two-way binding settles instead of echoing.
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
}

void ChatListActions::toggleSearch()
{
    // The order matters to listeners. Closing a search for "ali" first sets the flag to false,
    // then empties the query and emits queryChanged, and emits searchingChanged last, so handlers
    // of either signal see both new values. Opening emits searchingChanged alone.
    m_searching = !m_searching;
    if (!m_searching)
        setQuery({});
    emit searchingChanged();
}

QVariantList ChatListActions::menuEntries(const QString &chatId) const
{
    QVariantList out;
    const Chat *chat = m_chats ? m_chats->find(chatId) : nullptr;
    if (!chat)
        return out;
    // Built afresh on each call, so the labels match the chat's state and the language at that
    // moment; a list kept by the caller does not update itself.
    for (const MenuEntry &e : menuFor(*chat))
        out.append(QVariant::fromValue(e));
    return out;
}

void ChatListActions::runEntry(const QString &key, const QString &chatId)
{
    if (!m_chats)
        return;
    // Keys are those given out by menuFor(). One that matches no branch, "delete" included, has no
    // effect.
    if (key == QLatin1String("pin"))
        m_chats->togglePin(chatId);
    else if (key == QLatin1String("mute"))
        m_chats->toggleMute(chatId);
    else if (key == QLatin1String("read"))
        m_chats->markRead(chatId);
    else if (key == QLatin1String("archive"))
        archive(chatId, false);
}

QString ChatListActions::deleteQuestion(const QString &chatId) const
{
    const Chat *chat = m_chats ? m_chats->find(chatId) : nullptr;
    return chat ? deleteQuestion(*chat) : QString();
}

void ChatListActions::deleteChat(const QString &chatId)
{
    if (m_chats)
        m_chats->deleteChat(chatId);
}

void ChatListActions::swipeRead(const QString &chatId)
{
    if (m_chats)
        m_chats->markRead(chatId);
}

void ChatListActions::swipeArchive(const QString &chatId)
{
    archive(chatId, true);
}

void ChatListActions::archive(const QString &chatId, bool withUndo)
{
    if (!m_chats)
        return;
    const Chat *chat = m_chats->find(chatId);
    // The name is read before the chat leaves the list.
    const QString name = chat ? chat->displayName() : QString();
    // From here on `chat` only tells whether the chat was found and is not dereferenced, since the
    // toggle may change the list it points into. An id that was not found is still passed on, but
    // no notice follows.
    m_chats->toggleArchive(chatId);
    if (!m_notices || !chat)
        return;
    if (!withUndo) {
        m_notices->show(archivedText(name));
        return;
    }
    // The undo may come after this screen is gone; it needs only the chat state.
    QPointer<ChatsNotifier> chats = m_chats;
    // Undo is the same toggle run a second time, found by id and not through the earlier pointer.
    m_notices->show(archivedText(name), tr("Bekor", "undo"), [chats, chatId] {
        if (chats)
            chats->toggleArchive(chatId);
    });
}

void ChatListActions::open(const QString &chatId)
{
    if (m_router)
        m_router->open(QStringLiteral("/chat/") + chatId, std::optional<QString>());
}

void ChatListActions::newChat()
{
    // Both a missing service and an account that is not on a server lead to the coming-soon
    // notice.
    if (m_account && m_account->onServer() && m_router)
        m_router->open(QStringLiteral("/new-chat"), std::optional<QString>());
    else
        soon(tr("Yangi suhbat"));
}

void ChatListActions::soon(const QString &label)
{
    if (m_notices)
        m_notices->soon(label);
}
