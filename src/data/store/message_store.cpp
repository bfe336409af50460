/*
 * Holds what message stores share: turning a problem into the sentence shown to the user, and
 * sending out the signals of one finished write. An implementation collects what a write changed
 * in a StoreChanges and hands it to announce, while report keeps the first real problem for the
 * life of the object.
 */
#include "data/store/message_store.h"

bool StoreChanges::isEmpty() const
{
    return contactsAdded.isEmpty() && contactsUpdated.isEmpty() && contactsRemoved.isEmpty() && chatsAdded.isEmpty() &&
           chatsUpdated.isEmpty() && chatsRemoved.isEmpty() && messagesAdded.isEmpty() && messagesUpdated.isEmpty() &&
           messagesRemoved.isEmpty();
}

QString MessageStore::textOf(Problem problem)
{
    // No default label, so the compiler can warn when a new Problem has no text; None leaves the
    // switch and gives an empty string.
    switch (problem) {
    case Problem::None:
        break;
    case Problem::Damaged:
        return tr("Xabarlar bazasi shikastlangan ekan: u chetga olib qo'yildi va yangisi ochildi.");
    case Problem::NewerSchema:
        return tr(
            "Xabarlar bazasi ilovaning yangiroq versiyasiga tegishli: u chetga olib qo'yildi va yangisi ochildi.");
    case Problem::ReadOnly:
        return tr(
            "Xabarlar bazasi faqat o'qish uchun ekan: u chetga olib qo'yildi, xabarlar uning nusxasida davom etadi.");
    case Problem::Unwritable:
        return tr("Xabarlar papkasiga yozib bo'lmaydi: bu safar yangi xabarlar saqlanmaydi.");
    case Problem::Locked:
        return tr("Xabarlar bazasi boshqa dasturda band: bu safar yangi xabarlar saqlanmaydi.");
    case Problem::DiskFull:
        return tr("Diskda joy qolmadi: yangi xabarlar saqlanmayapti.");
    case Problem::WriteFailed:
        return tr("Xabarni saqlab bo'lmadi.");
    }
    return {};
}

void MessageStore::announce(const StoreChanges &c)
{
    for (const PvUser &u : c.contactsAdded)
        emit contactAdded(u);
    for (const PvUser &u : c.contactsUpdated)
        emit contactUpdated(u);
    for (const Chat &chat : c.chatsAdded)
        emit chatAdded(chat);
    for (const Message &m : c.messagesAdded)
        emit messageAdded(m);
    for (const Message &m : c.messagesUpdated)
        emit messageUpdated(m);
    for (const auto &[chatId, id] : c.messagesRemoved)
        emit messageRemoved(chatId, id);
    // A chat's update follows its messages, so a listener handling chatUpdated has already been
    // told of the message behind it.
    for (const Chat &chat : c.chatsUpdated)
        emit chatUpdated(chat);
    for (const QString &id : c.chatsRemoved)
        emit chatRemoved(id);
    for (const QString &id : c.contactsRemoved)
        emit contactRemoved(id);
}

void MessageStore::report(Problem problem)
{
    // Later problems are dropped, so a Locked found at opening is not replaced by a DiskFull from
    // a later write.
    if (m_problem != Problem::None || problem == Problem::None)
        return;
    m_problem = problem;
    emit problemChanged();
}
