#include "features/chats/new_chat_form.h"

#include "core/components/notice_host.h"
#include "core/router/router.h"
#include "core/services/app_services.h"
#include "models/chat_address.h"
#include "state/account_session.h"

NewChatForm::NewChatForm(QObject *parent) : QObject(parent) {}

void NewChatForm::bind(AppServices &services)
{
    m_account = services.account();
    m_notices = services.notices();
    m_router = services.router();
}

QString NewChatForm::errorFor(const QString &text)
{
    if (!ChatAddress::normalized(text).isEmpty())
        return {};
    return tr("Manzil ism@server.uz ko'rinishida bo'lsin");
}

int NewChatForm::maxLength()
{
    return ChatAddress::maxLength;
}

void NewChatForm::setAddress(const QString &address)
{
    if (address == m_address)
        return;
    m_address = address;
    emit addressChanged();
    setError({});
}

void NewChatForm::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    emit errorChanged();
}

bool NewChatForm::start()
{
    if (!canStart())
        return false;
    setError(errorFor(m_address));
    if (!m_error.isEmpty() || !m_account)
        return false;
    if (!m_account->onServer()) {
        // The demonstration has nobody to add.
        if (m_notices)
            m_notices->soon(QStringLiteral("Yangi suhbat"));
        return false;
    }
    const QString chatId = m_account->addContact(m_address);
    if (chatId.isEmpty())
        return false;
    if (m_router) {
        // The chat takes this page's place: back leads to the list.
        m_router->pop();
        m_router->open(QStringLiteral("/chat/") + chatId, std::optional<QString>());
    }
    return true;
}
