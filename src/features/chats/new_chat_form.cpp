/*
 * Checks a typed address and, when it is well formed, adds it as a contact and opens the chat. A
 * failed check only sets a flag; the error text is worked out from the flag and the current
 * address on each read. Editing the address clears the flag, so no complaint appears while typing,
 * until start() runs again.
 */
#include "features/chats/new_chat_form.h"

#include "core/components/notice_host.h"
#include "core/i18n/translations.h"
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
    // The error text is not stored, so announcing a change is enough to have it read in the new
    // language.
    connect(services.translations(), &Translations::changed, this, &NewChatForm::errorChanged);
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
    setWrong(false);
}

void NewChatForm::setWrong(bool wrong)
{
    if (wrong == m_wrong)
        return;
    m_wrong = wrong;
    emit errorChanged();
}

bool NewChatForm::start()
{
    if (!canStart())
        return false;
    // The flag is updated before the account is looked at, so a malformed address is reported even
    // without an account.
    setWrong(!errorFor(m_address).isEmpty());
    if (m_wrong || !m_account)
        return false;
    if (!m_account->onServer()) {
        // The demonstration has nobody to add.
        if (m_notices)
            m_notices->soon(tr("Yangi suhbat"));
        return false;
    }
    const QString chatId = m_account->addContact(m_address);
    // Without a chat id there is nothing to open, so the form stays where it is with the address
    // kept.
    if (chatId.isEmpty())
        return false;
    if (m_router) {
        // The chat takes this page's place: back leads to the list.
        m_router->pop();
        m_router->open(QStringLiteral("/chat/") + chatId, std::optional<QString>());
    }
    return true;
}
