// Random input for the real app: starts it on a manual clock and performs
// seeded random actions (taps and long presses on visible controls, drags and
// swipes, typing, long pastes, keys, going back, theme and language changes, resizes
// across the wide-layout width, clock advances) for a
// given time. After every step it checks that the app is alive and on a
// screen, that the chat list agrees with every loaded conversation (a chat's
// last message is the newest message of its conversation), and now and then
// that the window is not blank. Exits non-zero on the first fault.
//
//   parlavo_monkey --seconds N [--seed S] [--quiet]
//
// tools/monkey.sh runs it for minutes under the sanitizer build.
#include "support/test_app.h"

#include "core/router/router.h"
#include "state/chats_notifier.h"
#include "state/language_notifier.h"
#include "state/messages_notifier.h"
#include "state/session_notifier.h"
#include "state/text_scale_notifier.h"
#include "state/theme_mode_notifier.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlProperty>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QStyleHints>
#include <QTest>
#include <cstdio>
#include <functional>

namespace {

// Messages Qt logs while the app runs: a QML error or warning (a TypeError,
// a missing property, an attached property that cannot apply) is a fault of
// the app even when nothing crashes.
QStringList g_qmlErrors;
QtMessageHandler g_previousHandler = nullptr;

void logHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg &&
        (message.contains(QLatin1String("Error:")) || message.contains(QLatin1String("TypeError")) ||
         message.contains(QLatin1String("ReferenceError")) || message.contains(QLatin1String("Binding loop")) ||
         message.contains(QLatin1String("binding loop")) || message.contains(QLatin1String("Cannot read property")) ||
         message.contains(QLatin1String("is not a function")) || message.contains(QLatin1String("Unable to assign")) ||
         message.startsWith(QLatin1String("qrc:/"))))
        g_qmlErrors << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

const QStringList entryScreens = {QStringLiteral("SplashScreen"),       QStringLiteral("OnboardingScreen"),
                                  QStringLiteral("PhoneScreen"),        QStringLiteral("OtpScreen"),
                                  QStringLiteral("ProfileSetupScreen"), QStringLiteral("AccountScreen")};

// Text a user might type or paste, hostile bits included. None holds an
// "@": the account sign-in never gets an address to connect to.
const QStringList texts = {
    QStringLiteral("Salom"),
    QStringLiteral("901234567"),
    QStringLiteral("123456"),
    QStringLiteral("Aziz"),
    QStringLiteral("  "),
    QStringLiteral("O'zbekiston"),
    QStringLiteral("😀👍🏽🇺🇿"),
    QStringLiteral("مرحبا بالعالم"),
    QStringLiteral("<b>qalin</b> <img src=x>"),
    QStringLiteral("e\u0301\u0301\u0301"),
    QStringLiteral("\u200f\u202eabc"),
    QString(300, QLatin1Char('w')),
    QStringLiteral("50000"),
    QStringLiteral("-1"),
    QStringLiteral("1e309"),
};

bool enabledAll(const QQuickItem *item)
{
    return item->isEnabled();
}

bool interactive(const QQuickItem *item)
{
    static const char *const kinds[] = {"QQuickAbstractButton", "QQuickMouseArea", "QQuickTextInput",
                                        "QQuickTextEdit",       "QQuickSlider",    "QQuickFlickable",
                                        "QQuickComboBox",       "QQuickSpinBox",   "QQuickItemDelegate"};
    for (const char *kind : kinds) {
        if (item->inherits(kind))
            return true;
    }
    // Items with their own tap or drag handler.
    const auto children = item->children();
    for (const QObject *child : children) {
        if (child->inherits("QQuickPointerHandler"))
            return true;
    }
    return false;
}

class Monkey
{
public:
    Monkey(quint32 seed, bool quiet)
        : m_rng(seed), m_quiet(quiet), m_app({}, QDateTime(QDate(2024, 5, 15), QTime(9, 0)))
    {
    }

    bool start()
    {
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(250);
        if (!m_app.start())
            return fail(QStringLiteral("the window did not load"));
        return true;
    }

    // Runs until `seconds` of real time have passed or a fault is found.
    bool run(int seconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < qint64(seconds) * 1000) {
            act();
            if (!check())
                return false;
        }
        return true;
    }

    qint64 steps() const { return m_steps; }
    int signIns() const { return m_signIns; }
    int grabs() const { return m_grabs; }

private:
    int pick(int n) { return n > 0 ? int(m_rng.bounded(quint32(n))) : 0; }

    void note(const QString &what)
    {
        if (!m_quiet)
            std::printf("%lld %s\n", static_cast<long long>(m_steps), qPrintable(what));
        std::fflush(stdout);
    }

    bool fail(const QString &why)
    {
        std::fprintf(stderr, "FAULT at step %lld on %s: %s\n", static_cast<long long>(m_steps),
                     qPrintable(m_app.currentScreen()), qPrintable(why));
        return false;
    }

    QQuickItem *root() const
    {
        QQuickItem *r = m_app.window()->contentItem();
        while (r->parentItem())
            r = r->parentItem();
        return r;
    }

    // Every visible, enabled control whose centre lies inside the window.
    QList<QQuickItem *> controls() const
    {
        QList<QQuickItem *> out;
        const QRectF window(QPointF(0, 0), QSizeF(m_app.window()->size()));
        QList<QQuickItem *> stack{root()};
        while (!stack.isEmpty()) {
            QQuickItem *item = stack.takeLast();
            if (!item->isVisible() || item->opacity() <= 0.01 || !enabledAll(item))
                continue;
            if (item->width() >= 4 && item->height() >= 4 && interactive(item)) {
                const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                if (window.contains(r.center()))
                    out << item;
            }
            stack << item->childItems();
        }
        return out;
    }

    QPointF pointIn(QQuickItem *item)
    {
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))
                             .intersected(QRectF(QPointF(0, 0), QSizeF(m_app.window()->size())));
        // Mostly the centre, sometimes anywhere inside.
        if (pick(3) > 0)
            return r.center();
        return {r.left() + 1 + m_rng.bounded(qMax(1.0, r.width() - 2)),
                r.top() + 1 + m_rng.bounded(qMax(1.0, r.height() - 2))};
    }

    static QString describe(QQuickItem *item)
    {
        const QVariant acc = QQmlProperty::read(item, QStringLiteral("Accessible.name"), qmlContext(item));
        QString name = item->objectName();
        if (acc.isValid() && !acc.toString().isEmpty())
            name += QLatin1Char('"') + acc.toString().left(30) + QLatin1Char('"');
        return QString::fromLatin1(item->metaObject()->className()).section(QLatin1Char('_'), 0, 0) + QLatin1Char(' ') +
               name;
    }

    // A text of a few thousand up to a few hundred thousand characters, in
    // lines and words, with emoji and right-to-left runs among them.
    QString longText()
    {
        static const QStringList pieces = {QStringLiteral("so'z "),       QStringLiteral("😀"),
                                           QStringLiteral("\n"),          QStringLiteral("مرحبا "),
                                           QString(40, QLatin1Char('w')), QStringLiteral("<b>x</b> ")};
        const int length = pick(3) == 0 ? 100000 + pick(200000) : 3000 + pick(3000);
        QString out;
        out.reserve(length + 64);
        while (out.size() < length)
            out += pieces.at(pick(int(pieces.size())));
        return out;
    }

    void drag(QPointF from, QPointF delta, int steps, int holdMs)
    {
        QQuickWindow *w = m_app.window();
        // The pointer stays on the window.
        const QPointF to(qBound(1.0, from.x() + delta.x(), w->width() - 2.0),
                         qBound(1.0, from.y() + delta.y(), w->height() - 2.0));
        delta = to - from;
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from.toPoint());
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(w, (from + delta * (double(i) / steps)).toPoint(), 16);
        if (holdMs > 0)
            QTest::qWait(holdMs);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, (from + delta).toPoint(), 16);
    }

    void act()
    {
        ++m_steps;
        QQuickWindow *w = m_app.window();
        const int roll = pick(100);
        const QList<QQuickItem *> items = controls();
        QQuickItem *target = items.isEmpty() ? nullptr : items.at(pick(int(items.size())));

        if (roll < 38 && target) {
            note(QStringLiteral("click ") + describe(target));
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, pointIn(target).toPoint());
        } else if (roll < 43 && target) {
            note(QStringLiteral("long press ") + describe(target));
            const QPoint at = pointIn(target).toPoint();
            QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
            QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 80);
            QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
        } else if (roll < 55 && target) {
            // Swipes and drags: mostly sideways (rows, pagers, sliders), some
            // vertical (scrolling, pulling sheets), sometimes held at the end.
            const bool sideways = pick(3) > 0;
            const qreal amount = (pick(2) ? 1 : -1) * (20 + pick(380));
            const QPointF delta = sideways ? QPointF(amount, pick(9) - 4) : QPointF(pick(9) - 4, amount);
            note(QStringLiteral("drag %1,%2 ").arg(delta.x()).arg(delta.y()) + describe(target));
            drag(pointIn(target), delta, 4 + pick(16), pick(4) == 0 ? 300 : 0);
        } else if (roll < 65) {
            const QString text = texts.at(pick(int(texts.size())));
            note(QStringLiteral("type %1").arg(text.left(20)));
            for (const char32_t cp : text.toUcs4()) {
                const QString ch = QString::fromUcs4(&cp, 1);
                const Qt::Key code = cp >= 0x20 && cp < 0x7f ? Qt::Key(QChar(cp).toUpper().unicode()) : Qt::Key_unknown;
                QTest::sendKeyEvent(QTest::Press, w, code, ch, Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, w, code, ch, Qt::NoModifier);
            }
        } else if (roll < 76) {
            static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
                {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier},
                {Qt::Key_Up, Qt::NoModifier},     {Qt::Key_Down, Qt::NoModifier},
                {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Backtab, Qt::ShiftModifier},
                {Qt::Key_Space, Qt::NoModifier},  {Qt::Key_Backspace, Qt::NoModifier},
                {Qt::Key_Left, Qt::AltModifier},  {Qt::Key_Enter, Qt::NoModifier},
            };
            const auto &k = keys[pick(int(std::size(keys)))];
            note(
                QStringLiteral("key %1%2").arg(k.second ? QStringLiteral("mod+") : QString()).arg(int(k.first), 0, 16));
            QTest::keyClick(w, k.first, k.second);
        } else if (roll < 80) {
            note(QStringLiteral("mouse back"));
            QTest::mouseClick(w, Qt::BackButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
        } else if (roll < 83 && pick(4) == 0) {
            // Every text on every open page made anew, under open sheets and edits.
            const QString code = LanguageNotifier::codes().at(pick(int(LanguageNotifier::codes().size())));
            note(QStringLiteral("language %1").arg(code));
            m_app.container().language()->set(code);
        } else if (roll < 83) {
            const int mode = pick(3);
            note(QStringLiteral("theme %1").arg(mode));
            m_app.container().themeMode()->set(ThemeModeNotifier::Mode(mode));
        } else if (roll < 84) {
            const double size = 12 + pick(13);
            note(QStringLiteral("text size %1").arg(size));
            m_app.container().textScale()->set(size);
        } else if (roll < 87) {
            // Across the width where the list and the page stand side by
            // side, and back: layouts rebuilt under open pages.
            const QSize size(pick(2) ? 700 + pick(199) : 901 + pick(400), 560 + pick(360));
            note(QStringLiteral("resize %1x%2").arg(size.width()).arg(size.height()));
            w->resize(size);
        } else if (roll < 89) {
            note(QStringLiteral("paste long"));
            QGuiApplication::clipboard()->setText(longText());
            QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        } else {
            // The app's own timers: replies, statuses, delays, notices.
            const qint64 ms = pick(4) == 0 ? 1000 + pick(9000) : pick(700);
            note(QStringLiteral("advance %1").arg(ms));
            m_app.advance(ms);
        }
        // Animations run on real time: let some of them play, sometimes not at all.
        const int wait = pick(5) == 0 ? 0 : 20 + pick(260);
        if (wait)
            QTest::qWait(wait);
        else
            QCoreApplication::processEvents();
        keepGoing();
    }

    // A signed-out app sits in the entry flow, where random input rarely gets
    // through the phone and code screens: after a while, sign in directly.
    void keepGoing()
    {
        const bool inEntry = entryScreens.contains(m_app.currentScreen());
        m_entrySteps = inEntry ? m_entrySteps + 1 : 0;
        if (m_entrySteps < 60)
            return;
        note(QStringLiteral("sign in again"));
        m_entrySteps = 0;
        ++m_signIns;
        AppContainer &c = m_app.container();
        c.session()->seenOnboarding();
        c.session()->login(QStringLiteral("Aziz"), QStringLiteral("Karimov"), QStringLiteral("+998 90 123 45 67"));
        c.router()->go(QStringLiteral("/chats"));
        m_app.advance(2000);
        QTest::qWait(300);
    }

    bool check()
    {
        QQuickWindow *w = m_app.window();
        if (!w || !w->isVisible() || !w->contentItem())
            return fail(QStringLiteral("the window is gone"));
        if (!g_qmlErrors.isEmpty())
            return fail(QStringLiteral("QML error: ") + g_qmlErrors.join(QLatin1String(" | ")));
        if (!onAPage()) {
            // The stack may be between pages for a moment.
            QTest::qWait(500);
            if (!onAPage())
                return fail(QStringLiteral("no page on the stack"));
        }
        if (!agree())
            return false;
        if (m_steps % 15 == 0 && !notBlank())
            return false;
        return true;
    }

    // A page on the stack; in a wide window the chat list alone in its
    // column (the right pane then says "Chatni tanlang") counts too.
    bool onAPage() const
    {
        if (!m_app.currentScreen().isEmpty())
            return true;
        QQuickItem *list = m_app.find(QStringLiteral("listPane"));
        return list && list->isVisible() && qvariant_cast<QQuickItem *>(list->property("currentItem"));
    }

    // Every loaded conversation's newest message is its chat's last message.
    bool agree()
    {
        AppContainer &c = m_app.container();
        ChatsNotifier *chats = c.chats();
        if (!chats->loaded())
            return true;
        const auto holders = c.findChildren<MessagesNotifier *>(Qt::FindDirectChildrenOnly);
        for (const MessagesNotifier *holder : holders) {
            if (!holder->loaded() || holder->disposed() || holder->state().isEmpty())
                continue;
            const Chat *chat = chats->find(holder->chatId());
            if (!chat)
                continue; // deleted
            const Message &newest = holder->state().constLast();
            const Message &shown = chat->lastMessage;
            if (shown.id != newest.id || shown.text != newest.text || shown.status != newest.status)
                return fail(QStringLiteral("chat %1 shows %2 \"%3\" (status %4) but its newest message is %5 \"%6\" "
                                           "(status %7)")
                                .arg(holder->chatId(), shown.id, shown.text.left(40))
                                .arg(int(shown.status))
                                .arg(newest.id, newest.text.left(40))
                                .arg(int(newest.status)));
        }
        return true;
    }

    bool notBlank()
    {
        ++m_grabs;
        const QImage image = m_app.window()->grabWindow();
        if (image.isNull())
            return fail(QStringLiteral("the window could not be grabbed"));
        const QRgb first = image.pixel(0, 0);
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 0; x < image.width(); x += 7) {
                if (image.pixel(x, y) != first)
                    return true;
            }
        }
        return fail(QStringLiteral("the window is blank (one colour %1)").arg(first, 8, 16));
    }

    QRandomGenerator m_rng;
    bool m_quiet;
    TestApp m_app;
    qint64 m_steps = 0;
    int m_entrySteps = 0;
    int m_signIns = 0;
    int m_grabs = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    int seconds = 60;
    quint32 seed = 1;
    bool quiet = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--seconds") && i + 1 < args.size())
            seconds = args[++i].toInt();
        else if (args[i] == QLatin1String("--seed") && i + 1 < args.size())
            seed = args[++i].toUInt();
        else if (args[i] == QLatin1String("--quiet"))
            quiet = true;
        else {
            std::fprintf(stderr, "usage: parlavo_monkey [--seconds N] [--seed S] [--quiet]\n");
            return 2;
        }
    }
    g_previousHandler = qInstallMessageHandler(logHandler);

    bool ok = false;
    qint64 steps = 0;
    {
        Monkey monkey(seed, quiet);
        ok = monkey.start() && monkey.run(seconds);
        steps = monkey.steps();
        std::printf("monkey: seed %u, %d s, %lld actions, %d sign-ins, %d window grabs, %s\n", seed, seconds,
                    static_cast<long long>(steps), monkey.signIns(), monkey.grabs(), ok ? "no faults" : "FAULT");
    }
    return ok ? 0 : 1;
}
