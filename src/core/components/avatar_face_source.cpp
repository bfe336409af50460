/*
 * Resolves a chat id, user id or user record into one cached face. Setters and service
 * notifications all lead to `refresh`, which recomputes the whole face and signals only when it
 * differs. Before `bind` the ids resolve to nobody, since there is nothing to look them up in, but
 * a user record works at once.
 */
#include "core/components/avatar_face_source.h"

#include "core/services/app_services.h"
#include "state/chats_notifier.h"
#include "state/contacts.h"

AvatarFaceSource::AvatarFaceSource(QObject *parent) : QObject(parent) {}

void AvatarFaceSource::bind(AppServices &services)
{
    m_services = &services;
    m_chats = services.chats();
    connect(m_chats, &ChatsNotifier::stateChanged, this, [this] {
        if (!m_chatId.isEmpty())
            refresh();
    });
    m_contacts = services.contacts();
    // A chat id outranks the user id, so contact changes matter only without one.
    connect(m_contacts, &Contacts::changed, this, [this](const QString &id) {
        if (m_chatId.isEmpty() && id == m_userId)
            refresh();
    });
    refresh();
}

void AvatarFaceSource::setChatId(const QString &chatId)
{
    if (chatId == m_chatId)
        return;
    m_chatId = chatId;
    emit sourceChanged();
    refresh();
}

void AvatarFaceSource::setUserId(const QString &userId)
{
    if (userId == m_userId)
        return;
    m_userId = userId;
    emit sourceChanged();
    refresh();
}

void AvatarFaceSource::setUser(const QVariant &user)
{
    if (user == m_user)
        return;
    m_user = user;
    emit sourceChanged();
    refresh();
}

void AvatarFaceSource::refresh()
{
    // A chat id that is not found keeps this "?" face; it does not fall through to the user id.
    AvatarFace next = AvatarFace::forUser(std::nullopt);
    if (!m_chatId.isEmpty()) {
        const Chat *chat = m_chats ? m_chats->find(m_chatId) : nullptr;
        if (chat)
            next = AvatarFace::forChat(*chat);
    } else if (!m_userId.isEmpty()) {
        if (m_contacts)
            next = AvatarFace::forUser(m_contacts->user(m_userId));
    } else if (m_user.metaType() == QMetaType::fromType<PvUser>()) {
        next = AvatarFace::forUser(m_user.value<PvUser>());
    }
    if (next == m_face)
        return;
    m_face = std::move(next);
    emit faceChanged();
}
