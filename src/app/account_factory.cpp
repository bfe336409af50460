#include "app/account_factory.h"

#include "data/backend/demo_backend.h"
#include "data/mock/mock_data.h"
#include "data/repositories/mock_chat_repository.h"
#include "data/store/memory_message_store.h"
#include "data/store/sqlite_message_store.h"
#include "data/xmpp/avatar_file.h"
#include "data/xmpp/xmpp_backend.h"
#include "state/account_password.h"
#include "state/account_session.h"
#include "state/session_state.h"

#include <QDir>

namespace {
// The demonstration's seed and the repository that serves it, kept alive by the account.
struct DemoData
{
    MockData seed;
    MockChatRepository repo;
    DemoData(const Clock &clock, Scheduler &scheduler) : seed(clock), repo(seed, clock, scheduler) {}
};
} // namespace

AccountSession *makeDemoAccount(Clock &clock, Scheduler &scheduler, QObject *parent)
{
    auto data = std::make_shared<DemoData>(clock, scheduler);
    auto backend = std::make_unique<DemoBackend>(data->repo, data->seed.users(), clock, scheduler);
    // The demonstration keeps nothing between runs: every start shows the seed again.
    return new AccountSession(std::move(backend), std::make_unique<MemoryMessageStore>(), data, clock, parent);
}

AppAccountFactory::AppAccountFactory(AccountPassword &passwords, AccountFiles files)
    : m_passwords(passwords), m_files(std::move(files))
{
}

AccountSession *AppAccountFactory::make(const SessionState &session, Clock &clock, Scheduler &scheduler,
                                        QObject *parent)
{
    if (!session.onServer())
        return makeDemoAccount(clock, scheduler, parent);
    XmppAccount account;
    account.jid = session.account;
    // Handed over, not copied: from here only the connection holds it.
    account.password = m_passwords.take(session.account);
    account.host = session.serverHost;
    account.port = session.serverPort;
    account.trustedFingerprint = session.trustedFingerprint;
    auto backend = std::make_unique<XmppBackend>(std::move(account), clock, scheduler);
    backend->setAvatarFolder(AvatarFile::accountFolder(session.account));
    auto store = std::make_unique<SqliteMessageStore>(m_files.databaseOf(session.account));
    return new AccountSession(std::move(backend), std::move(store), nullptr, clock, parent);
}

void AppAccountFactory::erase(const QString &address)
{
    m_files.erase(address);
    // The pictures can always be fetched again; they go with the account.
    QDir(AvatarFile::accountFolder(address)).removeRecursively();
}
