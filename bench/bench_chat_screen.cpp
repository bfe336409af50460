// The conversation screen at 100 000 messages against 100: the time from
// pushing "/chat/<id>" to the first frame that shows bubbles, and the frame
// times while scrolling up through 2 000 messages; with the argument "top",
// instead, the long conversation is scrolled to its first message a page at
// a time (several minutes), for the memory that costs and the frames there. Both conversations run in
// one process, interleaved, so they share the machine's state. Run it under
// Xvfb for real frames (bench/chat_screen.sh does); offscreen works too.
#include "app/app_bootstrap.h"
#include "app/app_container.h"
#include "core/router/router.h"
#include "core/services/app_services.h"
#include "data/backend/demo_backend.h"
#include "data/repositories/chat_repository.h"
#include "data/store/memory_message_store.h"
#include "platform/manual_time.h"
#include "platform/memory_preferences_store.h"
#include "real_app.h"
#include "state/account_session.h"
#include "state/chats_notifier.h"
#include "state/messages_notifier.h"
#include "state/typing_chats.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <malloc.h>
#include <memory>

namespace {
constexpr int bigCount = 100000;
constexpr int smallCount = 100;
constexpr int scrollThrough = 2000;

QList<Message> makeMessages(const QString &chatId, int count, const QDateTime &now)
{
    QList<Message> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        Message m;
        m.id = QStringLiteral("%1_%2").arg(chatId).arg(i);
        m.chatId = chatId;
        m.senderId = i % 3 ? QStringLiteral("u1") : QStringLiteral("me");
        m.text = i % 7
                     ? QStringLiteral("Xabar %1").arg(i)
                     : QStringLiteral("Uzunroq xabar %1: bir necha qatorga o'raladigan matn, ko'rinishi uchun.").arg(i);
        // Three minutes apart: a new day every 480 messages.
        m.time = now.addSecs(-qint64(count - i) * 180);
        m.status = MessageStatus::Read;
        if (i % 50 == 1)
            m.replyToId = QStringLiteral("%1_%2").arg(chatId).arg(i - 1);
        list.append(m);
    }
    return list;
}

Chat makeChat(const QString &id, const Message &last)
{
    Chat c;
    c.id = id;
    c.user.id = QStringLiteral("u1");
    c.user.firstName = QStringLiteral("Borimat");
    c.user.lastName = QStringLiteral("Aliyeva");
    c.user.colorIndex = 3;
    c.lastMessage = last;
    return c;
}

// Serves the two conversations; writes are not used.
class FixtureRepository : public ChatRepository
{
public:
    explicit FixtureRepository(const QDateTime &now)
    {
        m_messages.insert(QStringLiteral("big"), makeMessages(QStringLiteral("big"), bigCount, now));
        m_messages.insert(QStringLiteral("small"), makeMessages(QStringLiteral("small"), smallCount, now));
    }
    void getChats(std::function<void(QList<Chat>)> done) override
    {
        done({makeChat(QStringLiteral("big"), m_messages.value(QStringLiteral("big")).constLast()),
              makeChat(QStringLiteral("small"), m_messages.value(QStringLiteral("small")).constLast())});
    }
    // Answers on the next turn of the event loop, as the demonstration's
    // repository does after its delay.
    void getMessages(const QString &chatId, std::function<void(QList<Message>)> done) override
    {
        QTimer::singleShot(0, [done = std::move(done), page = m_messages.value(chatId)] { done(page); });
    }
    void sendMessage(const Message &, std::function<void(Message)>) override {}
    void editMessage(const QString &, const QString &, const QString &, std::function<void()>) override {}
    void deleteMessage(const QString &, const QString &, std::function<void()>) override {}

private:
    QHash<QString, QList<Message>> m_messages;
};

// The app's services with an account over the two fixture conversations in place of the seed chats.
class BenchServices : public AppServices
{
public:
    BenchServices(AppContainer &base, ChatRepository &repo)
        : m_base(base), m_account(std::make_unique<DemoBackend>(repo, QList<PvUser>{}, base.clock(), base.scheduler()),
                                  std::make_unique<MemoryMessageStore>(), nullptr, base.clock())
    {
    }

    PreferencesStore &prefs() const override { return m_base.prefs(); }
    Clock &clock() const override { return m_base.clock(); }
    Scheduler &scheduler() const override { return m_base.scheduler(); }
    Haptics &haptics() const override { return m_base.haptics(); }
    SessionNotifier *session() override { return m_base.session(); }
    ThemeModeNotifier *themeMode() override { return m_base.themeMode(); }
    TextScaleNotifier *textScale() override { return m_base.textScale(); }
    LanguageNotifier *language() override { return m_base.language(); }
    Translations *translations() override { return m_base.translations(); }
    Router *router() override { return m_base.router(); }
    AppTheme *theme() override { return m_base.theme(); }
    NoticeHost *notices() override { return m_base.notices(); }
    AccountSession *account() override { return &m_account; }
    Contacts *contacts() override { return m_account.contacts(); }
    ChatsNotifier *chats() override { return m_account.chats(); }
    TypingChats *typingChats() override { return m_account.typing(); }
    WalletNotifier *wallet() override { return m_base.wallet(); }
    MeProvider *me() override { return m_base.me(); }
    AccountPassword *accountPassword() override { return m_base.accountPassword(); }
    MessagesNotifier *messages(const QString &chatId) override { return m_account.messages(chatId); }

private:
    AppContainer &m_base;
    AccountSession m_account;
};

// Waits for the next frame the window presents and returns when it came.
qint64 nextFrame(QQuickWindow &window, const QElapsedTimer &clock)
{
    bool swapped = false;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    window.update();
    QElapsedTimer guard;
    guard.start();
    while (!swapped && guard.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Outside exec(), processEvents() leaves deleteLater() alone: the
        // delegates a scroll drops would pile up as they never do in the app.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QObject::disconnect(connection);
    return clock.nsecsElapsed();
}

struct Figures
{
    double openMs = 0;
    double medianFrameMs = 0;
    double p95FrameMs = 0;
    double worstFrameMs = 0;
    int frames = 0;
};

// Frames of one scroll: set by the first run through the long conversation.
int framesWanted = 100000;

Figures measure(QQuickWindow &window, Router &router, const QString &chatId)
{
    Figures f;
    QElapsedTimer clock;
    clock.start();
    router.push(QStringLiteral("/chat/") + chatId);
    const QString newest =
        QStringLiteral("entry_%1_%2").arg(chatId).arg(chatId == QLatin1String("big") ? bigCount - 1 : smallCount - 1);
    qint64 shown = -1;
    for (int i = 0; i < 200 && shown < 0; ++i) {
        const qint64 at = nextFrame(window, clock);
        if (findItem(window.contentItem(), newest, true))
            shown = at;
    }
    f.openMs = double(shown) / 1e6;
    QTest::qWait(600); // the push transition ends

    QQuickItem *list = findItem(window.contentItem(), QStringLiteral("messageList"), true);
    if (!list)
        return f;
    // Up through 2 000 messages of the long conversation; the short one is
    // scrolled up and started again from the newest for as many frames, so
    // both figures cover the same number of frames.
    const bool big = chatId == QLatin1String("big");
    const double newestY = list->property("contentY").toDouble();
    QList<double> frames;
    qint64 last = nextFrame(window, clock);
    for (int i = 0; i < 4000 && frames.size() < framesWanted; ++i) {
        list->setProperty("contentY", list->property("contentY").toDouble() - 120);
        const qint64 now = nextFrame(window, clock);
        frames << double(now - last) / 1e6;
        last = now;
        if (qEnvironmentVariableIsSet("BENCH_TRACE") && frames.last() > 100)
            QTextStream(stderr) << chatId << " slow frame " << i << ": " << frames.last() << " ms\n";
        int row = -1;
        QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, list->width() / 2),
                                  Q_ARG(qreal, list->property("contentY").toDouble() + 1));
        if (big && row >= scrollThrough) {
            framesWanted = int(frames.size());
            break;
        }
        if (!big && list->property("atYBeginning").toBool())
            list->setProperty("contentY", newestY);
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.isEmpty()) {
        f.medianFrameMs = frames.at(frames.size() / 2);
        f.p95FrameMs = frames.at(frames.size() * 95 / 100);
        f.worstFrameMs = frames.last();
        f.frames = int(frames.size());
    }
    router.pop();
    QTest::qWait(600);
    return f;
}
qint64 settledKiB(QQmlEngine &engine)
{
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    malloc_trim(0);
    return residentKiB();
}

struct Top
{
    int jumps = 0;
    bool reached = false;
    double addedMiB = 0; // at the top, against before the push
    double keptMiB = 0;  // after going back to the list
    double medianFrameMs = 0;
    double worstFrameMs = 0;
};

// The long conversation to its first message, a page at a time as the user
// scrolls up: what it adds to the resident memory, and the frames of a
// scroll among the oldest messages.
Top toTheTop(QQuickWindow &window, Router &router, QQmlEngine &engine)
{
    Top t;
    QElapsedTimer clock;
    clock.start();
    const qint64 before = settledKiB(engine);
    router.push(QStringLiteral("/chat/big"));
    QTest::qWait(600);
    QQuickItem *list = findItem(window.contentItem(), QStringLiteral("messageList"), true);
    if (!list)
        return t;
    for (; t.jumps < 20000; ++t.jumps) {
        if (list->property("count").toInt() >= bigCount && list->property("atYBeginning").toBool()) {
            t.reached = true;
            break;
        }
        list->setProperty("contentY", list->property("originY").toDouble());
        nextFrame(window, clock);
        if (qEnvironmentVariableIsSet("BENCH_TRACE") && t.jumps % 20 == 0)
            QTextStream(stderr) << "jump " << t.jumps << ": " << list->property("count").toInt() << " rows, "
                                << residentKiB() / 1024 << " MiB, "
                                << list->property("contentItem").value<QQuickItem *>()->childItems().size()
                                << " items\n";
    }
    t.addedMiB = (settledKiB(engine) - before) / 1024.0;
    QList<double> frames;
    qint64 last = nextFrame(window, clock);
    for (int i = 0; i < 200; ++i) {
        list->setProperty("contentY", list->property("contentY").toDouble() + 120);
        const qint64 now = nextFrame(window, clock);
        frames << double(now - last) / 1e6;
        last = now;
    }
    std::sort(frames.begin(), frames.end());
    t.medianFrameMs = frames.at(frames.size() / 2);
    t.worstFrameMs = frames.last();
    router.pop();
    QTest::qWait(600);
    t.keptMiB = (settledKiB(engine) - before) / 1024.0;
    return t;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    AppBootstrap::prepareApplication();
    QTextStream out(stdout);

    MemoryPreferencesStore prefs({{"theme_mode", qint64(1)}, {"logged_in", true}});
    ManualTime time;
    time.setNow(QDateTime(QDate(2024, 5, 15), QTime(12, 0)));
    AppContainer container(&prefs, time, time);
    FixtureRepository repo(time.now());
    BenchServices services(container, repo);
    time.flush();

    QQmlApplicationEngine engine;
    AppServices::install(engine, services);
    auto *window = qobject_cast<QQuickWindow *>(AppBootstrap::loadRoot(engine));
    if (!window) {
        out << "the window did not load\n";
        return 1;
    }
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        out << "the window was not shown\n";
        return 1;
    }
    Router &router = *services.router();
    router.go(QStringLiteral("/chats"));
    QTest::qWait(800);

    const bool toTop = argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("top");
    const int rounds = argc > 1 && !toTop ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QList<Figures> big;
    QList<Figures> small;
    for (int r = 0; r < rounds && !toTop; ++r) {
        big << measure(*window, router, QStringLiteral("big"));
        small << measure(*window, router, QStringLiteral("small"));
    }
    if (toTop) {
        const Top top = toTheTop(*window, router, engine);
        out << "to the first of 100 000 messages: " << (top.reached ? "reached" : "NOT reached") << " after "
            << top.jumps << " jumps to the top\n";
        out << "scroll frames among the oldest messages, median / worst: " << top.medianFrameMs << " / "
            << top.worstFrameMs << " ms\n";
        out << "memory: +" << top.addedMiB << " MiB at the top, " << (top.keptMiB >= 0 ? "+" : "") << top.keptMiB
            << " MiB once back in the list\n";
        return top.reached ? 0 : 1;
    }
    const auto median = [](QList<Figures> list, double Figures::*field) {
        std::sort(list.begin(), list.end(),
                  [field](const Figures &a, const Figures &b) { return a.*field < b.*field; });
        return list.at(list.size() / 2).*field;
    };
    out << "platform " << QGuiApplication::platformName() << ", " << rounds << " rounds, medians:\n";
    out << "                     open (push to first frame with bubbles)   scroll frame median / p95 / worst\n";
    for (const auto &[name, list] :
         {std::pair{QStringLiteral("100 messages    "), small}, std::pair{QStringLiteral("100 000 messages"), big}}) {
        out << name << "     " << median(list, &Figures::openMs) << " ms"
            << "                              " << median(list, &Figures::medianFrameMs) << " / "
            << median(list, &Figures::p95FrameMs) << " / " << median(list, &Figures::worstFrameMs) << " ms ("
            << list.first().frames << " frames)\n";
    }
    out << "open ratio 100 000 / 100: " << median(big, &Figures::openMs) / median(small, &Figures::openMs) << "\n";
    return 0;
}
