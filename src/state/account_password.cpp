/*
 * Holds one account's password in memory between the secret store and whoever takes it. Loading,
 * keeping and forgetting each start a store request whose answer comes through a callback, while
 * the status signal tells listeners how far things are. A turn counter, shared by all three, ties
 * a read's answer to the state it was asked for.
 */
#include "state/account_password.h"

#include "platform/secret_memory.h"

#include <QPointer>
#include <utility>

AccountPassword::AccountPassword(SecretStore &store, QObject *parent) : QObject(parent), m_store(store) {}

void AccountPassword::set(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void AccountPassword::load(const QString &account)
{
    // The stored password is about to be in memory.
    SecretMemory::keepOutOfCrashReports();
    const quint64 turn = ++m_turn;
    m_account = account;
    m_password.clear();
    set(Status::Loading);
    m_store.read(account,
                 [self = QPointer<AccountPassword>(this), turn](SecretStore::Result result, const QString &secret) {
                     // With load A as turn 1 and load B as turn 2, A's answer carries 1 and is
                     // dropped.
                     if (!self || self->m_turn != turn)
                         return;
                     switch (result) {
                     case SecretStore::Result::Done:
                         // Set before the status, so a listener reacting to Ready can already take
                         // it.
                         self->m_password = secret;
                         self->set(secret.isEmpty() ? Status::NotKept : Status::Ready);
                         return;
                     case SecretStore::Result::NotFound:
                         self->set(Status::NotKept);
                         return;
                     case SecretStore::Result::NoService:
                         self->set(Status::NoService);
                         return;
                     case SecretStore::Result::Failed:
                         break;
                     }
                     self->set(Status::Unreadable);
                 });
}

void AccountPassword::keep(const QString &account, const QString &password, std::function<void(bool kept)> done)
{
    SecretMemory::keepOutOfCrashReports();
    // Without this, a read still under way could replace the typed password with the stored one.
    ++m_turn;
    m_account = account;
    m_password = password;
    set(Status::Ready);
    // Captures only the callback, so the caller hears the result even if this object has gone.
    m_store.write(account, password, [done = std::move(done)](SecretStore::Result result) {
        if (done)
            done(result == SecretStore::Result::Done);
    });
}

QString AccountPassword::take(const QString &account)
{
    if (account != m_account)
        return {};
    return std::exchange(m_password, QString());
}

void AccountPassword::forget(const QString &account, std::function<void(bool removed)> done)
{
    if (account == m_account) {
        // A pending read must not bring the password back after sign-out.
        ++m_turn;
        m_password.clear();
        m_account.clear();
        set(Status::None);
    }
    m_store.remove(account, [done = std::move(done)](SecretStore::Result result) {
        if (done)
            done(result == SecretStore::Result::Done);
    });
}
