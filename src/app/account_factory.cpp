#include "app/account_factory.h"

#include "data/backend/demo_backend.h"
#include "data/mock/mock_data.h"
#include "data/repositories/mock_chat_repository.h"
#include "data/store/memory_message_store.h"
#include "data/xmpp/avatar_file.h"
#include "data/xmpp/xmpp_backend.h"
#include "state/account_session.h"
#include "state/session_state.h"

namespace {
// The demonstration's seed and the repository that serves it, kept alive by the account.
struct DemoData
{
    MockData seed;
    MockChatRepository repo;
    DemoData(const Clock &clock, Scheduler &scheduler) : seed(clock), repo(seed, clock, scheduler) {}
};

AccountSession *makeDemo(Clock &clock, Scheduler &scheduler, QObject *parent)
{
    auto data = std::make_shared<DemoData>(clock, scheduler);
    auto backend = std::make_unique<DemoBackend>(data->repo, data->seed.users(), clock, scheduler);
    // The demonstration keeps nothing between runs: every start shows the seed again.
    return new AccountSession(std::move(backend), std::make_unique<MemoryMessageStore>(), data, clock, parent);
}
} // namespace

AccountSession *AppAccountFactory::make(const SessionState &session, Clock &clock, Scheduler &scheduler,
                                        QObject *parent)
{
    if (!session.onServer())
        return makeDemo(clock, scheduler, parent);
    XmppAccount account;
    account.jid = session.account;
    account.host = session.serverHost;
    account.port = session.serverPort;
    account.trustedFingerprint = session.trustedFingerprint;
    auto backend = std::make_unique<XmppBackend>(account, clock, scheduler);
    backend->setAvatarFolder(AvatarFile::accountFolder(session.account));
    return new AccountSession(std::move(backend), std::make_unique<MemoryMessageStore>(), nullptr, clock, parent);
}
