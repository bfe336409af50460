// Two accounts on bare libstrophe, the yardstick the app's chat connection
// is measured against, and the filler of an archive. No Qt, no app code: one
// context with both connections, driven by a plain xmpp_run_once loop on
// this process's only thread. That loop is the library's own way and its
// fastest: every write is made inside a handler and leaves at the top of the
// very next run_once, and select() wakes the moment a reply arrives, so the
// loop's timeout never adds latency. The app pays for what it adds on top
// (its socket notifiers, the hop to the UI thread and back, its stanza
// conversion and bookkeeping), and that is what the ratio shows.
//
// Run by the benches, spoken to in lines:
//   argv: HOST PORT CAFILE; stdin: "JID PASSWORD" twice (never on a command line)
//   -> "ready" once both are online
//   "round N": N messages from the first to the second account, one at a
//     time, each answered by a receipt (as the app sends them: body, origin
//     id, receipt request, markable, active state)
//   -> "round CPU_MS ARRIVAL_MS RECEIPT_MS ..." (a pair per message)
//   "fill N": N messages, in turns from each side to the other, none answered
//   -> "filled"
//   "quit"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <strophe.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <vector>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

struct Client
{
    xmpp_conn_t *conn = nullptr;
    std::string jid;
    std::string bare;
    bool online = false;
    bool failed = false;
    int pingsAnswered = 0;
};

struct Pair
{
    xmpp_ctx_t *ctx = nullptr;
    Client a, b;
    int counter = 0;
    // The round being run.
    int toSend = 0;
    std::string pendingId;
    double sentAt = 0;
    std::vector<double> arrival, receipt;
};

Pair pair;

void addChild(xmpp_stanza_t *parent, const char *name, const char *ns, const char *id = nullptr)
{
    xmpp_stanza_t *c = xmpp_stanza_new(pair.ctx);
    xmpp_stanza_set_name(c, name);
    xmpp_stanza_set_ns(c, ns);
    if (id)
        xmpp_stanza_set_id(c, id);
    xmpp_stanza_add_child_ex(parent, c, 0);
}

void sendMessage(Client &from, const Client &to, const std::string &id)
{
    xmpp_stanza_t *m = xmpp_message_new(pair.ctx, "chat", to.bare.c_str(), id.c_str());
    xmpp_message_set_body(m, "Salom! Bugun uchrashamizmi?");
    addChild(m, "origin-id", "urn:xmpp:sid:0", id.c_str());
    addChild(m, "request", "urn:xmpp:receipts");
    addChild(m, "markable", "urn:xmpp:chat-markers:0");
    addChild(m, "active", "http://jabber.org/protocol/chatstates");
    xmpp_send(from.conn, m);
    xmpp_stanza_release(m);
}

std::string nextId()
{
    return "bare-" + std::to_string(++pair.counter);
}

void sendNext()
{
    pair.pendingId = nextId();
    pair.sentAt = nowMs();
    --pair.toSend;
    sendMessage(pair.a, pair.b, pair.pendingId);
}

int onMessage(xmpp_conn_t *conn, xmpp_stanza_t *stanza, void *)
{
    xmpp_stanza_t *r = xmpp_stanza_get_child_by_ns(stanza, "urn:xmpp:receipts");
    if (!r || pair.pendingId.empty())
        return 1;
    const char *name = xmpp_stanza_get_name(r);
    if (conn == pair.b.conn && std::strcmp(name, "request") == 0) {
        const char *id = xmpp_stanza_get_id(stanza);
        if (!id || pair.pendingId != id)
            return 1;
        pair.arrival.push_back(nowMs() - pair.sentAt);
        xmpp_stanza_t *answer = xmpp_message_new(pair.ctx, "chat", pair.a.bare.c_str(), nullptr);
        addChild(answer, "received", "urn:xmpp:receipts", id);
        xmpp_send(pair.b.conn, answer);
        xmpp_stanza_release(answer);
    } else if (conn == pair.a.conn && std::strcmp(name, "received") == 0) {
        const char *id = xmpp_stanza_get_id(r);
        if (!id || pair.pendingId != id)
            return 1;
        pair.receipt.push_back(nowMs() - pair.sentAt);
        pair.pendingId.clear();
        if (pair.toSend > 0)
            sendNext();
    }
    return 1;
}

int onPong(xmpp_conn_t *conn, xmpp_stanza_t *, void *)
{
    Client &c = conn == pair.a.conn ? pair.a : pair.b;
    ++c.pingsAnswered;
    return 1;
}

void onConnection(xmpp_conn_t *conn, xmpp_conn_event_t event, int, xmpp_stream_error_t *, void *data)
{
    auto *c = static_cast<Client *>(data);
    if (event == XMPP_CONN_CONNECT) {
        c->online = true;
        xmpp_stanza_t *presence = xmpp_presence_new(pair.ctx);
        xmpp_send(conn, presence);
        xmpp_stanza_release(presence);
    } else {
        c->online = false;
        c->failed = true;
    }
}

// As the app does: without it, Nagle's delay holds back the acknowledgement
// request the library sends after every stanza.
int onSocket(xmpp_conn_t *conn, void *sock)
{
    const int on = 1;
    ::setsockopt(*static_cast<int *>(sock), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return xmpp_sockopt_cb_keepalive(conn, sock);
}

bool connect(Client &c, const std::string &password, const char *host, unsigned short port, const char *caFile)
{
    c.bare = c.jid.substr(0, c.jid.find('/'));
    c.conn = xmpp_conn_new(pair.ctx);
    xmpp_conn_set_flags(c.conn, XMPP_CONN_FLAG_MANDATORY_TLS);
    xmpp_conn_set_jid(c.conn, c.jid.c_str());
    xmpp_conn_set_pass(c.conn, password.c_str());
    xmpp_conn_set_cafile(c.conn, caFile);
    xmpp_conn_set_sockopt_callback(c.conn, onSocket);
    xmpp_handler_add(c.conn, onMessage, nullptr, "message", nullptr, nullptr);
    return xmpp_connect_client(c.conn, host, port, onConnection, &c) == XMPP_EOK;
}

template <typename Done> bool runUntil(Done done, double limitMs)
{
    const double end = nowMs() + limitMs;
    while (!done()) {
        if (pair.a.failed || pair.b.failed || nowMs() > end)
            return false;
        xmpp_run_once(pair.ctx, 10);
    }
    return true;
}

void ping(Client &c)
{
    const std::string id = nextId();
    xmpp_stanza_t *iq = xmpp_iq_new(pair.ctx, "get", id.c_str());
    addChild(iq, "ping", "urn:xmpp:ping");
    xmpp_id_handler_add(c.conn, onPong, id.c_str(), nullptr);
    xmpp_send(c.conn, iq);
    xmpp_stanza_release(iq);
}

bool round(int count)
{
    pair.arrival.clear();
    pair.receipt.clear();
    pair.toSend = count;
    const double cpu = cpuMs();
    sendNext();
    if (!runUntil([&] { return int(pair.receipt.size()) == count; }, 120000))
        return false;
    std::printf("round %.3f", cpuMs() - cpu);
    for (int k = 0; k < count; ++k)
        std::printf(" %.4f %.4f", pair.arrival[size_t(k)], pair.receipt[size_t(k)]);
    std::printf("\n");
    return true;
}

// In batches, each closed by a ping on both connections: the server answers
// it after everything sent before it, so the whole batch is archived.
bool fill(int count)
{
    constexpr int batch = 200;
    for (int done = 0; done < count;) {
        const int n = std::min(batch, count - done);
        for (int k = 0; k < n; ++k, ++done) {
            if (done % 2 == 0)
                sendMessage(pair.a, pair.b, nextId());
            else
                sendMessage(pair.b, pair.a, nextId());
        }
        const int a = pair.a.pingsAnswered, b = pair.b.pingsAnswered;
        ping(pair.a);
        ping(pair.b);
        if (!runUntil([&] { return pair.a.pingsAnswered > a && pair.b.pingsAnswered > b; }, 120000))
            return false;
    }
    std::printf("filled\n");
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s HOST PORT CAFILE (accounts on stdin)\n", argv[0]);
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string password[2];
    if (!(std::cin >> pair.a.jid >> password[0] >> pair.b.jid >> password[1]))
        return 2;
    xmpp_initialize();
    pair.ctx = xmpp_ctx_new(nullptr, nullptr);
    const auto port = static_cast<unsigned short>(std::atoi(argv[2]));
    if (!connect(pair.a, password[0], argv[1], port, argv[3]) ||
        !connect(pair.b, password[1], argv[1], port, argv[3]) ||
        !runUntil([] { return pair.a.online && pair.b.online; }, 30000)) {
        std::printf("failed to sign in\n");
        return 1;
    }
    password[0].assign(password[0].size(), '\0');
    password[1].assign(password[1].size(), '\0');
    std::printf("ready\n");

    std::string command;
    int count = 0;
    while (std::cin >> command) {
        bool ok = true;
        if (command == "round" && std::cin >> count)
            ok = round(count);
        else if (command == "fill" && std::cin >> count)
            ok = fill(count);
        else
            break;
        if (!ok) {
            std::printf("failed\n");
            return 1;
        }
    }
    xmpp_disconnect(pair.a.conn);
    xmpp_disconnect(pair.b.conn);
    runUntil([] { return !pair.a.online && !pair.b.online; }, 5000);
    xmpp_conn_release(pair.a.conn);
    xmpp_conn_release(pair.b.conn);
    xmpp_ctx_free(pair.ctx);
    xmpp_shutdown();
    return 0;
}
